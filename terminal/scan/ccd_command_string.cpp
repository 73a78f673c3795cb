// Parses a CCD command string and writes its fields into CCD_SETTING_A / CCD_SETTING_B.
// Field k stands at characters 2 + 2k and 3 + 2k, where the designer writes it.
#include "terminal/scan/ccd_command_string.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>

#include "terminal/scan/ccd_params.h"
#include "terminal/scan/ccd_settings.h"
#include "terminal/scan/scan_engine.h"

namespace {

constexpr char kFieldMark = '#';
constexpr size_t kFirstFieldAt = 2;
constexpr int kFieldWidth = 2;

std::string_view fieldText(std::string_view text, int k)
{
    const size_t at = kFirstFieldAt + kFieldWidth * static_cast<size_t>(k);
    // A field cut off by the end of the text is not carried.
    if (at + kFieldWidth > text.size()) return {};
    return text.substr(at, kFieldWidth);
}

constexpr unsigned fields(std::initializer_list<int> list)
{
    unsigned mask = 0;
    for (int field : list) mask |= 1u << field;
    return mask;
}

// --- Setup commands: field k sets parameter (group, k + 1) ------------------------------

struct SetupCommand {
    char command;
    int group;
    unsigned carried;
};
// Command 7's fields 1 and 2 (hold time and a constant) and all placeholders are not read.
constexpr SetupCommand kSetupCommands[] = {
    {'5', 5, fields({1, 2})},
    {'6', 6, fields({0, 1, 6, 7, 8, 9, 10})},
    {'7', 7, fields({0, 3, 5, 6, 7})},
};

void applySetup(const SetupCommand& command, std::string_view text)
{
    for (int k = 0; k < 32; ++k) {
        if (!(command.carried & (1u << k))) continue;
        const std::string_view field = fieldText(text, k);
        if (field.empty()) return;
        const CCD_PARAM* entry = Ccd_FindParam(command.group, k + 1);
        if (!entry) continue;
        BYTE* bytes = Ccd_ParamBytes(*entry, *Ccd_CurrentA(), *Ccd_CurrentB());
        bytes[0] = static_cast<BYTE>(Scan_ParseDecimal(field, kFieldWidth));
    }
}

// --- Symbology commands: field k sets byte k of the symbology's record -----------------

constexpr int kCodeIdFirst = 7, kCodeIdSecond = 8;
constexpr int kUccEanIdField = 12, kConcatenationField = 13;

constexpr unsigned kCommon = fields({0, 1, 3, 4, 5, 6, 7, 8});
constexpr unsigned kNoChecksum = fields({0, 3, 4, 5, 6, 7, 8});
constexpr unsigned kNoLengths = fields({0, 1, 5, 6, 7, 8});
constexpr unsigned kNoChecksumNoLengths = fields({0, 5, 6, 7, 8});

struct SymbologyCommand {
    char command;
    unsigned carried;
};
// Record index = command - 'A'; Q and R (records 16 and 17) are not listed and carry nothing.
constexpr SymbologyCommand kSymbologyCommands[] = {
    {'A', kCommon},
    {'B', kCommon | fields({10, 13})},
    {'C', kCommon},
    {'D', kCommon | fields({10, 12, 13})},
    {'E', kCommon | fields({10, 11})},
    {'F', kNoLengths | fields({10, 11, 12})},
    {'G', kNoLengths | fields({10, 12})},
    {'H', kNoChecksum},
    {'I', kCommon},
    {'J', kCommon},
    {'K', kCommon},
    {'L', kCommon},
    {'M', kCommon | fields({10})},
    {'N', kNoLengths | fields({10, 11})},
    {'O', kNoLengths | fields({10, 11, 12, 13})},
    {'P', kCommon},
    {'S', kNoChecksum},
    {'T', kNoChecksumNoLengths | fields({11})},
    {'U', kNoChecksumNoLengths | fields({11})},
    {'V', kNoChecksum | fields({11})},
    {'W', kNoChecksum | fields({10})},
};
constexpr char kCode128 = 'D';

// Character fields: the code ID's bytes, and on Code 128 its two characters.
bool isCharacterField(char command, int k)
{
    return k == kCodeIdFirst || k == kCodeIdSecond ||
           (command == kCode128 && (k == kUccEanIdField || k == kConcatenationField));
}

void applySymbology(const SymbologyCommand& command, std::string_view text)
{
    CCD_SETTING_A& a = *Ccd_CurrentA();
    CCD_SYMBOLOGY& record = Ccd_CurrentB()->symbology[command.command - 'A'];
    auto* bytes = reinterpret_cast<BYTE*>(&record);
    for (int k = 0; k < static_cast<int>(sizeof record); ++k) {
        if (!(command.carried & (1u << k))) continue;
        const std::string_view field = fieldText(text, k);
        if (field.empty()) return;
        const BYTE value = static_cast<BYTE>(isCharacterField(command.command, k) ? Scan_ParseHexByte(field)
                                                                                  : Scan_ParseDecimal(field, kFieldWidth));
        // Code 128's UCC/EAN 128 ID lives in record A, not in the symbology record.
        if (command.command == kCode128 && k == kUccEanIdField)
            a.uccEanId = value;
        else
            bytes[k] = value;
    }
}

void apply(std::string_view text)
{
    if (text.size() < kFirstFieldAt || text[1] != kFieldMark) return;
    const char command = text[0];
    for (const SetupCommand& setup : kSetupCommands)
        if (setup.command == command) return applySetup(setup, text);
    for (const SymbologyCommand& symbology : kSymbologyCommands)
        if (symbology.command == command) return applySymbology(symbology, text);
}

}  // namespace

int Scan_ParseDecimal(std::string_view text, int maxDigits)
{
    int value = 0;
    for (int i = 0; i < maxDigits && i < static_cast<int>(text.size()); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) break;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

int Scan_ParseHexByte(std::string_view text)
{
    int value = 0;
    for (char c : text.substr(0, 2)) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            value = value * 16 + (c - '0');
        else if (std::isupper(static_cast<unsigned char>(c)))
            value = value * 16 + (c - 'A' + 10);
    }
    return value & 0xFF;
}

int bas_reader_command(const char* text)
{
    if (!text || Scan_EngineType() != kEngineCcd || !Scan_IsConfigMode() || !Ccd_RecordsBound()) return 0;
    std::string command(text);
    std::transform(command.begin(), command.end(), command.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    apply(command);
    return Ccd_SaveChangedSettings();
}
