// The settings record's accessors: single settings, port and radio records, equipment ID, password.
#include <cstring>

#include "terminal/kernel/display/lcd.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/storage/bios_internal.h"
#include "terminal/kernel/boot/upper_layers.h"

namespace {

constexpr size_t kEquipmentIdLength = 4;
constexpr size_t kPasswordLength = 5;

// The poll and housekeeping tasks read settings while the application task loads or edits the
// record, so every access goes through the settings lock.
DWORD Load(DWORD& field)
{
    // The mutex behind this lock is not recursive, so none of these four helpers may be called by
    // code that already holds it.
    const auto lock = Bios_LockSettings();
    return field;
}

void Store(DWORD& field, DWORD value)
{
    const auto lock = Bios_LockSettings();
    field = value;
}

void CopyOut(void* buffer, const void* field, size_t size)
{
    const auto lock = Bios_LockSettings();
    std::memcpy(buffer, field, size);
}

void CopyIn(void* field, const void* buffer, size_t size)
{
    const auto lock = Bios_LockSettings();
    std::memcpy(field, buffer, size);
}

// The accessors work on whichever copy Bios_SelectCopy chose. In edit mode a setter therefore
// writes to the edit copy, and the value reaches the live record and flash when
// Bios_CommitEditCopy runs.
BIOS_SETTING& R()
{
    return Bios_CurrentRecord();
}

// Stores value into field when it lies in low..high.
int SetInRange(DWORD& field, int value, int low, int high)
{
    // The test is made on the signed value before the cast; with bounds of 0 or more, -1 is
    // refused here instead of being stored as 4294967295.
    if (value < low || value > high) return 0;
    Store(field, static_cast<DWORD>(value));
    return 1;
}

bool ValidPortIndex(int index)
{
    return index >= 0 && index < kPortRecords;
}

}  // namespace

int Bios_GetPort(PORT_SETTING* buffer, int index)
{
    if (!buffer || !ValidPortIndex(index)) return 0;
    CopyOut(buffer, &R().ports[index], sizeof(PORT_SETTING));
    return 1;
}

int Bios_SetPort(const PORT_SETTING* buffer, int index)
{
    // Only the five records: a sixth would overwrite the radio settings that follow them.
    if (!buffer || !ValidPortIndex(index)) return 0;
    CopyIn(&R().ports[index], buffer, sizeof(PORT_SETTING));
    return 1;
}

void Bios_GetBtLocal(BT_LOCAL_SETTING* buffer)
{
    if (buffer) CopyOut(buffer, &R().btLocal, sizeof(BT_LOCAL_SETTING));
}

int Bios_SetBtLocal(const BT_LOCAL_SETTING* buffer)
{
    if (buffer) CopyIn(&R().btLocal, buffer, sizeof(BT_LOCAL_SETTING));
    return 1;
}

void Bios_GetWifiLocal(WIFI_LOCAL_SETTING* buffer)
{
    if (buffer) CopyOut(buffer, &R().wifiLocal, sizeof(WIFI_LOCAL_SETTING));
}

int Bios_SetWifiLocal(const WIFI_LOCAL_SETTING* buffer)
{
    if (buffer) CopyIn(&R().wifiLocal, buffer, sizeof(WIFI_LOCAL_SETTING));
    return 1;
}

DWORD Bios_GetFileTransInterface() { return Load(R().ports[0].interface); }
DWORD Bios_GetFileTransBaud() { return Load(R().ports[0].comBaudIndex); }

int Bios_SetLanguage(int value)
{
    if (value == 0) return 0;
    const DWORD old = Load(R().uiLanguage);
    Store(R().uiLanguage, static_cast<DWORD>(value));
    // Store has released the settings lock by now, so the menu text code can read settings itself.
    // An unchanged language skips the call.
    if (old != static_cast<DWORD>(value)) Upper_MenuTextApplyLanguage(static_cast<DWORD>(value));
    return 1;
}
DWORD Bios_GetLanguage() { return Load(R().uiLanguage); }

int Bios_SetLcdContrast(int value) { return SetInRange(R().lcdContrast, value, 1, 10); }
DWORD Bios_GetLcdContrast() { return Load(R().lcdContrast); }

// Both fields share one range, so a value the first accepts cannot fail on the second, and a
// refused value leaves both levels as they were.
int Bios_SetBacklightLevel(int value)
{
    if (!SetInRange(R().lcdBacklightLevel, value, 0, 3)) return 0;
    return SetInRange(R().keypadBacklightLevel, value, 0, 3);
}

int Bios_StoreBacklightLevel(int value)
{
    return Bios_SetBacklightLevel(value);
}

DWORD Bios_GetLcdBacklightLevel() { return Load(R().lcdBacklightLevel); }
DWORD Bios_GetKeypadBacklightLevel() { return Load(R().keypadBacklightLevel); }

int Bios_SetBacklightTimer(int value)
{
    if (!SetInRange(R().lcdBacklightTime, value, 0, 65535)) return 0;
    return SetInRange(R().keypadBacklightTime, value, 0, 65535);
}
DWORD Bios_GetLcdBacklightTimer() { return Load(R().lcdBacklightTime); }
DWORD Bios_GetKeypadBacklightTimer() { return Load(R().keypadBacklightTime); }

int Bios_SetKeyClick(int value) { return SetInRange(R().keyClick, value, 0, 1); }
DWORD Bios_GetKeyClick() { return Load(R().keyClick); }
int Bios_SetBuzzerVolume(int value) { return SetInRange(R().buzzerVolume, value, 0, 3); }
DWORD Bios_GetBuzzerVolume() { return Load(R().buzzerVolume); }
int Bios_SetVibratorTimer(int value) { return SetInRange(R().vibratorTime, value, 0, 255); }
DWORD Bios_GetVibratorTimer() { return Load(R().vibratorTime); }
int Bios_SetPowerOnState(int value) { return SetInRange(R().powerOnState, value, 0, 1); }
DWORD Bios_GetPowerOnState() { return Load(R().powerOnState); }

int Bios_SetAutoPowerOff(int value)
{
    // 0 is allowed beside 30..65535, a gap SetInRange cannot express: 0 and 30 are stored, 1 and
    // 29 are refused.
    if (value != 0 && (value < 30 || value > 65535)) return 0;
    Store(R().autoPowerOff, static_cast<DWORD>(value));
    return 1;
}
DWORD Bios_GetAutoPowerOff() { return Load(R().autoPowerOff); }

int Bios_SetTimeFormat(int value) { return SetInRange(R().timeFormat, value, 0, 1); }
DWORD Bios_GetTimeFormat() { return Load(R().timeFormat); }

int Bios_SetStatusBar(int value)
{
    // A value out of range returns before the display is touched. An accepted one resets the text
    // blocks and clears the screen even when it equals the stored value.
    if (!SetInRange(R().statusBar, value, 0, 1)) return 0;
    TextBlock_ResetAll();
    Lcd_ClearScreen();
    return 1;
}
DWORD Bios_GetStatusBar() { return Load(R().statusBar); }

int Bios_SetDcInAlwaysOn(int value) { return SetInRange(R().dcInAlwaysOn, value, 0, 1); }
int Bios_GetDcInAlwaysOn() { return static_cast<int>(Load(R().dcInAlwaysOn)); }
int Bios_SetRfRegion(int value) { return SetInRange(R().rfRegion, value, 1, 2); }
DWORD Bios_GetRfRegion() { return Load(R().rfRegion); }

void Bios_SetEquipmentId(const char* text)
{
    // Counting stops one past the wanted length, which is enough to tell a longer text: four
    // characters give 4 and pass, while five or more give 5 and leave the stored ID unchanged.
    if (!text || strnlen(text, kEquipmentIdLength + 1) != kEquipmentIdLength) return;
    const auto lock = Bios_LockSettings();
    char (&field)[12] = R().equipmentId;
    // Clearing all 12 bytes leaves nothing of the former ID behind the four new characters; the
    // lock spans both steps, so Bios_GetEquipmentId cannot read the emptied field.
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text, kEquipmentIdLength);
}

// buffer needs room for five bytes, the four characters and the zero.
void Bios_GetEquipmentId(char* buffer)
{
    if (!buffer) return;
    CopyOut(buffer, R().equipmentId, kEquipmentIdLength);
    buffer[kEquipmentIdLength] = 0;
}

// Takes exactly five characters and returns 5 on success, not 1. The scrambling works on a local
// copy, so the lock is held just for the store.
int Bios_SetPassword(const char* text)
{
    if (!text || strnlen(text, kPasswordLength + 1) != kPasswordLength) return 0;
    BYTE scrambled[kPasswordLength];
    std::memcpy(scrambled, text, kPasswordLength);
    Bios_ScramblePassword(scrambled, kPasswordLength);
    const auto lock = Bios_LockSettings();
    std::memcpy(R().password, scrambled, kPasswordLength);
    R().password[kPasswordLength] = 0;
    return static_cast<int>(kPasswordLength);
}

// buffer needs six bytes. The record stays scrambled: only the local copy is turned back, so
// Bios_UnscramblePassword has to undo exactly what Bios_SetPassword applied.
void Bios_GetPassword(char* buffer)
{
    if (!buffer) return;
    BYTE plain[kPasswordLength];
    CopyOut(plain, R().password, kPasswordLength);
    Bios_UnscramblePassword(plain, kPasswordLength);
    std::memcpy(buffer, plain, kPasswordLength);
    buffer[kPasswordLength] = 0;
}
