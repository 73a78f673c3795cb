// The 1D reader's command texts: "<command>#" followed by two-character fields taken from
// the project's Reader1DSettings.
#include "designer/generator/ccd_reader_block.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// Builds the 1D reader's command texts by walking two tables, one for the setup commands and one
// for the symbologies. Each entry yields a run of FieldSource values saying where a field comes
// from, and CommandText turns each into two characters. The fields have no separators, so position
// alone tells them apart and placeholders keep later fields in place. Numbers that do not fit go
// into a list that the caller owns and can pass to both public functions.
enum class Source : BYTE {
    kZero,      // a placeholder "00"
    kConstant,  // a fixed number
    kWord,      // a 32-bit word of the block, as two decimal digits
    kByte,      // one byte of the block, as two hexadecimal digits
};

struct FieldSource {
    Source source = Source::kZero;
    size_t at = 0;  // byte offset in the block, or the constant
    std::string_view label;
};

// The highest number that two decimal digits can hold.
constexpr DWORD kLargestField = 99;

// Collects one command's text. It keeps references to the settings and the oversized list, so both
// must outlive it.
class CommandText {
public:
    CommandText(char command, std::string_view page, const Reader1DSettings& settings,
                std::vector<CcdOversizedValue>& oversized)
        : m_text{command, '#'}, m_page(page), m_settings(settings), m_oversized(oversized)
    {
    }

    void Append(const FieldSource& field)
    {
        // Room for two digits and the terminating zero; snprintf would cut anything longer.
        char digits[3];
        switch (field.source) {
        case Source::kZero:
            m_text += "00";
            return;
        case Source::kConstant:
            // Constants are not range-checked, so a table entry must stay between 0 and 99.
            std::snprintf(digits, sizeof digits, "%02u", static_cast<unsigned>(field.at));
            break;
        case Source::kWord: {
            DWORD value = static_cast<DWORD>(m_settings.Word(field.at));
            // A wider number would shift every later field of the text.
            if (value > kLargestField) {
                // The original number is listed before it is lowered: a stored 120 is reported as
                // 120 and sent as 99.
                m_oversized.push_back({m_page, field.label, value});
                value = kLargestField;
            }
            std::snprintf(digits, sizeof digits, "%02u", static_cast<unsigned>(value));
            break;
        }
        case Source::kByte:
            // Two hexadecimal digits cover the whole byte range, so this case needs no limit: byte
            // 65 becomes "41".
            std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(m_settings.m_Bytes[field.at]));
            break;
        }
        m_text += digits;
    }

    // Moves the text out, so the object is finished with after this call.
    std::string Take() { return std::move(m_text); }

private:
    std::string m_text;
    std::string_view m_page;
    const Reader1DSettings& m_settings;
    std::vector<CcdOversizedValue>& m_oversized;
};

// Setup offsets are relative to the setup part of the block, hence the added base.
FieldSource word(size_t at, std::string_view label) { return {Source::kWord, ccd::kSetup + at, label}; }
FieldSource constant(size_t value) { return {Source::kConstant, value, {}}; }
constexpr FieldSource kZero{};

// --- Setup commands ---------------------------------------------------------------------

struct SetupCommand {
    char command;
    std::vector<FieldSource> fields;
};

// The table is built on the first call and shared by later ones. The order of the entries is the
// order of sending, and the order of the fields is their position in the text.
const std::vector<SetupCommand>& setupCommands()
{
    static const std::vector<SetupCommand> commands = {
        {'5', {kZero, word(ccd::kSetupLED, "LED"), word(ccd::kSetupBuzzer, "Buzzer")}},
        {'6',
         {word(ccd::kSetupPreamble, "Preamble"), word(ccd::kSetupPostamble, "Postamble"), kZero, kZero, kZero, kZero,
          word(ccd::kSetupIdPosition, "ID Position"), word(ccd::kSetupCodeId, "Code ID"),
          word(ccd::kSetupCodeLength, "Code Length"), word(ccd::kSetupCodeName, "Code Name"),
          word(ccd::kSetupConversion, "Conversion")}},
        // The scan mode, hold time and the third constant are fixed by the designer.
        {'7',
         {constant(1), constant(6), constant(50), word(ccd::kSetupDoubleConfirm, "Double Confirm"), kZero,
          word(ccd::kSetupMinCodeLength, "Min. Code Length"), word(ccd::kSetupMaxCodeLength, "Max. Code Length"),
          word(ccd::kSetupInvertedImage, "Inverted Image")}},
    };
    return commands;
}

// --- Symbology commands -----------------------------------------------------------------

// Fields 0 to 6 are the record's head words, 7 and 8 its code ID bytes, 9 to 13 the words
// after the code ID (field 9 always a placeholder).
constexpr int kFieldsAtLeast = 9;
// One past the highest field number, 13, and so the bound for scanning a mask.
constexpr int kFieldsAtMost = 14;
constexpr int kCodeIdFirst = 7, kCodeIdSecond = 8, kFirstExtra = 9;
// Indexed by field number. Field 2 has no label because no mask below carries it, so it goes out
// as "00".
constexpr std::array<std::string_view, 7> kHeadLabels = {
    "Read", "Checksum", "", "Max. Length", "Min. Length", "Truncate leading", "Truncate ending"};

// Sets one bit for each listed field: fields({0, 1, 3}) is 1 + 2 + 8 = 11.
constexpr unsigned fields(std::initializer_list<int> list)
{
    unsigned mask = 0;
    for (int field : list) mask |= 1u << field;
    return mask;
}
// The common masks for fields 0 to 8. The others leave out the checksum (field 1), the two lengths
// (fields 3 and 4) or both; a symbology adds its own extras with |.
constexpr unsigned kCommon = fields({0, 1, 3, 4, 5, 6, 7, 8});
constexpr unsigned kNoChecksum = fields({0, 3, 4, 5, 6, 7, 8});
constexpr unsigned kNoLengths = fields({0, 1, 5, 6, 7, 8});
constexpr unsigned kNoChecksumNoLengths = fields({0, 5, 6, 7, 8});

// Describes one symbology's command. A field whose bit is clear in carried is sent as "00" even if
// a label is given for it.
struct SymbologyCommand {
    char command;
    size_t record;
    std::string_view page;
    unsigned carried;  // bit k: field k carries a value
    std::array<std::string_view, 5> extraLabels;  // fields 9 to 13
    bool characterExtras = false;                  // fields 12 and 13 are the bytes at 44 and 45
};

constexpr SymbologyCommand kSymbologies[] = {
    {'A', ccd::kCode11, "Code 11", kCommon, {}},
    {'B', ccd::kCode39, "Code 39", kCommon | fields({10, 13}), {"", "Format", "", "", "Start/Stop trans."}},
    {'C', ccd::kCode93, "Code 93", kCommon, {}},
    {'D', ccd::kCode128, "Code 128", kCommon | fields({10, 12, 13}), {"", "Format"}, true},
    {'E', ccd::kCodabar, "Codabar", kCommon | fields({10, 11}), {"", "Start/Stop type", "Start/Stop trans."}},
    {'F', ccd::kEAN8, "EAN8", kNoLengths | fields({10, 11, 12}),
     {"", "Supplement digits", "Truncate/Expansion", "Expansion"}},
    {'G', ccd::kEAN13, "EAN13", kNoLengths | fields({10, 12}), {"", "Supplement digits", "", "ISBN/ISSN Conversion"}},
    {'H', ccd::kIndustrial25, "Industrial 2 of 5", kNoChecksum, {}},
    {'I', ccd::kInterleaved25, "Interleaved 2 of 5", kCommon, {}},
    {'J', ccd::kStandard25, "Standard 2 of 5", kCommon, {}},
    {'K', ccd::kMSIPlessey, "MSI Plessey", kCommon, {}},
    {'L', ccd::kUKPlessey, "UK Plessey", kCommon, {}},
    {'M', ccd::kTelepen, "Telepen", kCommon | fields({10}), {"", "Format"}},
    {'N', ccd::kUPCA, "UPCA", kNoLengths | fields({10, 11}), {"", "Supplement digits", "Truncate/Expansion"}},
    {'O', ccd::kUPCE, "UPCE", kNoLengths | fields({10, 11, 12, 13}),
     {"", "Supplement digits", "Truncate/Expansion", "Expansion", "UPCE1"}},
    {'P', ccd::kMatrix25, "Matrix 2 of 5", kCommon, {}},
    {'S', ccd::kChinaPost, "China post", kNoChecksum, {}},
    {'T', ccd::kRSS14, "RSS 14", kNoChecksumNoLengths | fields({11}), {"", "", "UCC/EAN 128 emu."}},
    {'U', ccd::kRSSLimited, "RSS Limited", kNoChecksumNoLengths | fields({11}), {"", "", "UCC/EAN 128 emu."}},
    {'V', ccd::kRSSExpanded, "RSS Expanded", kNoChecksum | fields({11}), {"", "", "UCC/EAN 128 emu."}},
    {'W', ccd::kItalianPharmacode39, "Italian Pharmacode 39", kNoChecksum | fields({10}), {"", "Leading \"A\""}},
};

// Byte offset in the record of field 12 when characterExtras is set; field 13 is the byte after
// it.
constexpr size_t kCode128IdOffset = 44;

// The text ends at the last carried field but never before field 8. Code 11 ends at field 8 and
// has 9 fields, Telepen ends at 10 and has 11, Code 39 ends at 13 and has 14.
int fieldCount(unsigned carried)
{
    int last = 0;
    for (int k = 0; k < kFieldsAtMost; ++k)
        if (carried & (1u << k)) last = k;
    return std::max(kFieldsAtLeast, last + 1);
}

FieldSource symbologyField(const SymbologyCommand& symbology, int k)
{
    // This test has to come first: the offsets below are meaningful for carried fields alone.
    if (!(symbology.carried & (1u << k))) return kZero;
    const size_t record = symbology.record;
    if (k == kCodeIdFirst || k == kCodeIdSecond)
        return {Source::kByte, record + ccd::kCodeIdChars + (k - kCodeIdFirst), "Code ID"};
    // Head words are four bytes each, so field 3 lies 12 bytes into the record.
    if (k < kCodeIdFirst) return {Source::kWord, record + 4 * static_cast<size_t>(k), kHeadLabels[k]};
    // Must come before the general word case, which would read these two fields as 32-bit words.
    // The label stays empty because byte fields are never reported as oversized.
    if (symbology.characterExtras && k >= 12)
        return {Source::kByte, record + kCode128IdOffset + (k - 12), {}};
    // Field 10 is the first word at kSpecific and field 11 lies 4 bytes further. Field 9 must stay
    // out of the masks, since this formula would place it before kSpecific.
    return {Source::kWord, record + ccd::kSpecific + 4 * static_cast<size_t>(k - kFirstExtra - 1),
            symbology.extraLabels[k - kFirstExtra]};
}

}  // namespace

// Appends to oversized without clearing it, so entries from an earlier call remain.
std::vector<std::string> CcdSetupCommandTexts(const Reader1DSettings& settings,
                                              std::vector<CcdOversizedValue>& oversized)
{
    std::vector<std::string> texts;
    for (const SetupCommand& command : setupCommands()) {
        CommandText text(command.command, "Setup", settings, oversized);
        for (const FieldSource& field : command.fields) text.Append(field);
        texts.push_back(text.Take());
    }
    return texts;
}

std::vector<std::string> CcdSymbologyCommandTexts(const Reader1DSettings& settings,
                                                  std::vector<CcdOversizedValue>& oversized)
{
    std::vector<std::string> texts;
    for (const SymbologyCommand& symbology : kSymbologies) {
        // The page name travels with the text so that an oversized number can be traced to its
        // settings page.
        CommandText text(symbology.command, symbology.page, settings, oversized);
        const int count = fieldCount(symbology.carried);
        for (int k = 0; k < count; ++k) text.Append(symbologyField(symbology, k));
        texts.push_back(text.Take());
    }
    return texts;
}
