// The device identity record: its defaults, setters and the characters that select engine and radio.
#include "terminal/kernel/boot/identity.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "terminal/kernel/boot/kernel_reset.h"

namespace {

constexpr const char kFamilyName[] = "QV-4X";
constexpr size_t kFamilyFieldSize = 8;
constexpr const char kModelNumber[] = "1234";
constexpr const char kDefaultHwVersion[] = "10000000020";
constexpr const char kSerialNumberText[] = "12345678";
constexpr size_t kEngineCharIndex = 8;
constexpr size_t kRadioCharIndex = 9;
constexpr int kTextFieldSize = 32;

DeviceIdentity identity;
// The engine fitted to the simulated board; the default hardware version names it.
std::atomic<char> fittedEngine{'0'};
// The scanner task picks its engine from these two characters while the application task may be
// rewriting the record (factory defaults at start-up, the model name of a program): they are
// read from copies that every write of the hardware version refreshes whole.
std::atomic<char> engineChar{'\0'};
std::atomic<char> radioChar{'\0'};

void MirrorSelectors()
{
    engineChar.store(identity.hwVersion[kEngineCharIndex]);
    radioChar.store(identity.hwVersion[kRadioCharIndex]);
}

void ResetIdentity()
{
    identity = DeviceIdentity{};
    MirrorSelectors();
}


void SetField(char (&field)[kTextFieldSize], const char* text, int length)
{
    if (length < 0 || length > kTextFieldSize || (!text && length > 0)) return;
    std::memset(field, 0, sizeof field);
    if (length > 0) std::memcpy(field, text, static_cast<size_t>(length));
}

}  // namespace

void Ident_SetDefaults()
{
    std::memset(identity.modelBlock, 0, sizeof identity.modelBlock);
    std::memcpy(identity.modelBlock, kFamilyName, sizeof kFamilyName - 1);
    std::memcpy(identity.modelBlock + kFamilyFieldSize, kModelNumber, sizeof kModelNumber - 1);
    std::memset(identity.hwVersion, 0, sizeof identity.hwVersion);
    std::memcpy(identity.hwVersion, kDefaultHwVersion, sizeof kDefaultHwVersion);
    identity.hwVersion[kEngineCharIndex] = fittedEngine.load();
    MirrorSelectors();
}

void Ident_FitScannerEngine(char engine)
{
    if (engine == '0' || engine == '1' || engine == '2') fittedEngine.store(engine);
}

void Ident_SetSerialNumber(const char* text, int length) { SetField(identity.serialNumber, text, length); }
void Ident_SetPcbaVersion(const char* text, int length) { SetField(identity.pcbaVersion, text, length); }
void Ident_SetHwVersion(const char* text, int length)
{
    SetField(identity.hwVersion, text, length);
    MirrorSelectors();
}

const char* Ident_GetSerialNumber() { return kSerialNumberText; }
const char* Ident_GetModelBlock() { return identity.modelBlock; }
const char* Ident_GetPcbaVersion() { return identity.pcbaVersion; }
const char* Ident_GetHwVersion() { return identity.hwVersion; }

DWORD Ident_GetDefaultLanguage()
{
    const DWORD stored = identity.defaultLanguage;
    if (stored == kLangEnglish || stored == kLangTraditionalChinese || stored == kLangSimplifiedChinese)
        return stored;
    identity.defaultLanguage = kLangEnglish;
    return kLangEnglish;
}

void Ident_SetDefaultLanguage(DWORD lcid)
{
    identity.defaultLanguage = lcid;
}

char Ident_GetScannerEngine()
{
    const char c = engineChar.load();
    return (c >= '0' && c <= '2') ? c : '0';
}

char Ident_GetRadioOption()
{
    const char c = radioChar.load();
    return (c >= '0' && c <= '4') ? c : '0';
}

const DeviceIdentity& Ident_Record()
{
    return identity;
}

void Identity_ResetGlobals()
{
    ResetIdentity();
}

void BoardEngine_ResetGlobals()
{
    fittedEngine.store('0');
}
