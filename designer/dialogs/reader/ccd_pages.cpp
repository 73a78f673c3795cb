// The description table of the 1D reader pages. The symbology pages share one form (Read,
// checksum list, lengths, truncation, Code ID) and add their own options; each row below
// says which parts it has, and the fields follow from it.
#include "designer/dialogs/reader/ccd_pages.h"

#include "designer/project/reader_settings.h"

#include <array>

namespace {

using Items = std::span<const char* const>;

// Builds the rows that describe the 1D reader's settings pages: fields with a control id, a label,
// an offset and limits or list items. The Setup page is written out by hand, while the symbology
// pages come from kSymbologies, whose compact rows symbologyPage expands into fields. Control ids
// are handed out during that expansion and depend on which parts a page has, whereas offsets are
// fixed by the record. CcdReaderPages joins both kinds once and hands out a view of the result.
constexpr const char* kDisableEnable[] = {"Disable", "Enable"};
// The first word of each item is transmission, the second verification. There is no
// "Enable/Disable" item, so transmitting without verifying can't be chosen. Lists in this table
// give no codes, so the order of the items decides what is stored.
constexpr const char* kChecksumTransVerify[] = {"Disable/Disable", "Disable/Enable", "Enable/Enable"};
constexpr const char* kCode11Checksum[] = {"Disable/Disable", "Disable/One digit", "Disable/Two digits",
                                           "Enable/One digit", "Enable/Two digits"};
// Item 0 turns both off, items 1 to 3 verify only, and items 4 to 6 repeat the same three
// algorithms with transmission on.
constexpr const char* kMsiChecksum[] = {"Disable/Disable",  "Disable/MOD 10",   "Disable/MOD 10/10", "Disable/MOD 11/10",
                                        "Enable/MOD 10",    "Enable/MOD 10/10", "Enable/MOD 11/10"};
// The positions add up like bits: 1 for 2 digits, 2 for 5 digits, 4 for UCC/EAN 128. Item 5 is
// thus 1 + 4, "2, UCC/EAN 128", and item 7 is all three, so the items can't be reordered.
constexpr const char* kSupplementDigits[] = {"None", "2 digits", "5 digits", "2, 5 digits", "UCC/EAN 128",
                                             "2, UCC/EAN 128", "5, UCC/EAN 128", "All"};
constexpr const char* kEanTruncation[] = {"None", "Truncate leading zero", "Expand to EAN13"};
// The first three items match kEanTruncation, so the same number means the same thing on both
// kinds of page; only UPCE has the fourth.
constexpr const char* kUpceTruncation[] = {"None", "Truncate leading zero", "Expand to EAN13", "Expand to UPCA"};
constexpr const char* kCode39Format[] = {"Standard", "Full ASCII"};
constexpr const char* kCode128Format[] = {"Standard", "UCC/EAN 128"};
constexpr const char* kCodabarStartStop[] = {"ABCD/ABCD", "abcd/abcd", "ABCD/TN*E", "abcd/tn*e"};
constexpr const char* kTelepenFormat[] = {"Numeric", "Full ASCII"};

constexpr const char* kTransVerify = "Checksum trans./verify";
constexpr const char* kTrans = "Checksum trans.";

// An option list after the common controls: its label, its word in the record, its items.
struct Option {
    const char* label;
    // Counted from the start of the symbology's record, not of the whole block. Offsets may leave
    // gaps: EAN13 uses 36 and 44 but not 40.
    size_t offset;
    Items items;
};

// One symbology page: which common controls it has and the options it adds.
struct Symbology {
    int templateId;
    const char* caption;
    size_t record;
    const char* checksumLabel;  // nullptr: no checksum list
    Items checksum;
    int lengthLimit;            // 0: no length edits
    int truncateLeadingLimit;
    // Filled from the front. Unused slots are value-initialized, so their label is null, and
    // symbologyPage stops at the first such slot; an option placed after an empty one would be
    // lost.
    std::array<Option, 4> options;
    bool code128Characters = false;
};

constexpr int kLength = 64;
// Limit of the "Truncate ending" edit on every symbology page, and of "Truncate leading" on all
// but Code 39, whose row gives 20.
constexpr int kTruncate = 15;

// The row order is the page order after Setup. A row with no checksum label also passes an empty
// item list, and a length limit of 0 drops both length edits, as on the EAN, UPC, RSS 14 and RSS
// Limited pages.
constexpr Symbology kSymbologies[] = {
    {173, "Code 11", ccd::kCode11, kTransVerify, kCode11Checksum, kLength, kTruncate, {}},
    {175, "Code 39", ccd::kCode39, kTransVerify, kChecksumTransVerify, kLength, 20,
     {{{"Format", 36, kCode39Format}, {"Start/Stop trans.", 48, kDisableEnable}}}},
    {176, "Code 93", ccd::kCode93, kTransVerify, kChecksumTransVerify, kLength, kTruncate, {}},
    {177, "Code 128", ccd::kCode128, kTransVerify, kChecksumTransVerify, kLength, kTruncate,
     {{{"Format", 36, kCode128Format}}}, true},
    {178, "Codabar", ccd::kCodabar, kTransVerify, kChecksumTransVerify, kLength, kTruncate,
     {{{"Start/Stop type", 36, kCodabarStartStop}, {"Start/Stop trans.", 40, kDisableEnable}}}},
    {179, "EAN8", ccd::kEAN8, kTrans, kDisableEnable, 0, kTruncate,
     {{{"Supplement digits", 36, kSupplementDigits},
       {"Truncate/Expansion", 40, kEanTruncation},
       {"Expansion", 44, kDisableEnable}}}},
    {180, "EAN13", ccd::kEAN13, kTrans, kDisableEnable, 0, kTruncate,
     {{{"Supplement digits", 36, kSupplementDigits}, {"ISBN/ISSN Conversion", 44, kDisableEnable}}}},
    {181, "Industrial 2 of 5", ccd::kIndustrial25, nullptr, {}, kLength, kTruncate, {}},
    {182, "Interleaved 2 of 5", ccd::kInterleaved25, kTransVerify, kChecksumTransVerify, kLength, kTruncate, {}},
    {183, "Standard 2 of 5", ccd::kStandard25, kTransVerify, kChecksumTransVerify, kLength, kTruncate, {}},
    {184, "MSI Plessey", ccd::kMSIPlessey, kTransVerify, kMsiChecksum, kLength, kTruncate, {}},
    {185, "UK Plessey", ccd::kUKPlessey, kTransVerify, kChecksumTransVerify, kLength, kTruncate, {}},
    {186, "Telepen", ccd::kTelepen, kTransVerify, kChecksumTransVerify, kLength, kTruncate,
     {{{"Format", 36, kTelepenFormat}}}},
    {187, "UPCA", ccd::kUPCA, kTrans, kDisableEnable, 0, kTruncate,
     {{{"Supplement digits", 36, kSupplementDigits}, {"Truncate/Expansion", 40, kEanTruncation}}}},
    {188, "UPCE", ccd::kUPCE, kTrans, kDisableEnable, 0, kTruncate,
     {{{"Supplement digits", 36, kSupplementDigits},
       {"Truncate/Expansion", 40, kUpceTruncation},
       {"Expansion", 44, kDisableEnable},
       {"UPCE-1", 48, kDisableEnable}}}},
    {189, "Matrix 2 of 5", ccd::kMatrix25, kTransVerify, kChecksumTransVerify, kLength, kTruncate, {}},
    {190, "China post", ccd::kChinaPost, nullptr, {}, kLength, kTruncate, {}},
    {191, "RSS 14", ccd::kRSS14, nullptr, {}, 0, kTruncate, {{{"UCC/EAN 128 emulation", 40, kDisableEnable}}}},
    {192, "RSS Limited", ccd::kRSSLimited, nullptr, {}, 0, kTruncate,
     {{{"UCC/EAN 128 emulation", 40, kDisableEnable}}}},
    {193, "RSS Expanded", ccd::kRSSExpanded, nullptr, {}, 99, kTruncate,
     {{{"UCC/EAN 128 emulation", 40, kDisableEnable}}}},
    {194, "Italian Pharmacode 39", ccd::kItalianPharmacode39, nullptr, {}, kLength, kTruncate,
     {{{"Leading \"A\"", 36, kDisableEnable}}}},
};

// First ids of the lists (from 1192), of the edits (from 1202) and of the two Code 128 character
// fields (from 1207). The longest run of edits, four numbers and the Code ID, ends at 1206, just
// below the character fields.
constexpr int kRead = 1191, kChecksum = 1192, kFirstNumber = 1202, kFirstCharacter = 1207;

// Expands one table row into a page. Fields are appended in a fixed order, Read, checksum,
// numbers, Code ID, options, characters, and two running counters give the edits and the lists
// their ids.
ReaderPageRow symbologyPage(const Symbology& symbology)
{
    ReaderPageRow row{symbology.templateId, symbology.caption, symbology.record, {}};
    auto& fields = row.fields;
    fields.push_back({.kind = FieldKind::Check, .id = kRead, .label = "Read", .offset = ccd::kRead});
    if (symbology.checksumLabel)
        fields.push_back({.id = kChecksum, .label = symbology.checksumLabel, .offset = ccd::kChecksum,
                          .items = symbology.checksum});
    // Pages without lengths move the truncation edits and the Code ID up to the first ids.
    int number = kFirstNumber;
    // Takes the next id on each call, so the order of the calls fixes the ids. With lengths, Max.
    // and Min. Length get 1202 and 1203, the truncation edits 1204 and 1205. Without them,
    // truncation starts at 1202.
    auto addNumber = [&](const char* label, size_t offset, int limit) {
        fields.push_back({.kind = FieldKind::Number, .id = number++, .label = label, .offset = offset, .maxValue = limit});
    };
    if (symbology.lengthLimit) {
        addNumber("Max. Length", ccd::kMaxLength, symbology.lengthLimit);
        addNumber("Min. Length", ccd::kMinLength, symbology.lengthLimit);
    }
    addNumber("Truncate leading", ccd::kTruncateLeading, symbology.truncateLeadingLimit);
    addNumber("Truncate ending", ccd::kTruncateEnding, kTruncate);
    // number now holds the first id after the truncation edits: 1206 on a page with lengths, 1204
    // on one without.
    fields.push_back({.kind = FieldKind::Text, .id = number, .label = "Code ID", .offset = ccd::kCodeIdChars,
                      .width = static_cast<int>(ccd::kCodeIdWidth)});
    // Options follow the checksum list or take its id when there is none. On UPCE the four options
    // get 1193 to 1196; on RSS 14 the single one gets 1192.
    int list = symbology.checksumLabel ? kChecksum + 1 : kChecksum;
    for (const Option& option : symbology.options) {
        if (!option.label) break;
        fields.push_back({.id = list++, .label = option.label, .offset = option.offset, .items = option.items});
    }
    if (symbology.code128Characters) {
        // Two neighbouring one-byte fields, at 44 and 45, so the width must stay 1: a wider first
        // field would run into the second.
        fields.push_back({.kind = FieldKind::Text, .id = kFirstCharacter, .label = "UCC/EAN 128 ID", .offset = 44,
                          .width = 1, .wholeWidth = true});
        fields.push_back({.kind = FieldKind::Text, .id = kFirstCharacter + 1, .label = "Concatenation Code",
                          .offset = 45, .width = 1, .wholeWidth = true});
    }
    return row;
}

ReaderPageRow setupPage()
{
    // Static because the returned row keeps only spans over these arrays and is used long after
    // this function has returned.
    static constexpr const char* kIdPosition[] = {"Before Data", "After Data"};
    static constexpr const char* kCodeId[] = {"Disable", "Proprietary ID", "AIM ID"};
    static constexpr const char* kConversion[] = {"Disable", "Upper", "Lower"};
    // Named because each is used twice: as the id of a Disable/Enable list and as the enabledBy of
    // the matching character field. The two must stay equal for the link to hold.
    constexpr int kPreamble = 1194, kPostamble = 1195;
    constexpr int kAffix = static_cast<int>(ccd::kSetupCharsWidth);
    // Rows stand in display order, not id order: lists have 1192 to 1201, numbers 1202 to 1205,
    // texts 1206 to 1209. That is why Inverted Image, 1201, comes after 1205. A group name is
    // given only on the row that opens the group.
    return {171, "Setup", ccd::kSetup, {
        {.id = 1192, .label = "LED", .offset = ccd::kSetupLED, .items = kDisableEnable, .group = "Indication"},
        {.id = 1193, .label = "Buzzer", .offset = ccd::kSetupBuzzer, .items = kDisableEnable},
        {.kind = FieldKind::Number, .id = 1202, .label = "Vibrator\n(0.1 sec)", .offset = ccd::kSetupVibrator,
         .maxValue = 255},
        {.id = kPreamble, .label = "Preamble", .offset = ccd::kSetupPreamble, .items = kDisableEnable,
         .group = "Transmission"},
        {.id = kPostamble, .label = "Postamble", .offset = ccd::kSetupPostamble, .items = kDisableEnable},
        {.id = 1196, .label = "ID Position", .offset = ccd::kSetupIdPosition, .items = kIdPosition},
        {.id = 1197, .label = "Code ID", .offset = ccd::kSetupCodeId, .items = kCodeId},
        {.id = 1198, .label = "Code Length", .offset = ccd::kSetupCodeLength, .items = kDisableEnable},
        {.id = 1199, .label = "Code Name", .offset = ccd::kSetupCodeName, .items = kDisableEnable},
        {.id = 1200, .label = "Conversion", .offset = ccd::kSetupConversion, .items = kConversion},
        {.kind = FieldKind::Number, .id = 1203, .label = "Double Confirm", .offset = ccd::kSetupDoubleConfirm,
         .maxValue = 9, .group = "Scan", .newColumn = true},
        {.kind = FieldKind::Number, .id = 1204, .label = "Min. Code Length", .offset = ccd::kSetupMinCodeLength,
         .maxValue = 99},
        {.kind = FieldKind::Number, .id = 1205, .label = "Max. Code Length", .offset = ccd::kSetupMaxCodeLength,
         .maxValue = 99},
        {.id = 1201, .label = "Inverted Image", .offset = ccd::kSetupInvertedImage, .items = kDisableEnable},
        {.kind = FieldKind::Text, .id = 1206, .label = "Prefix char.", .offset = ccd::kSetupPrefixChars,
         .width = kAffix, .group = "String Setting"},
        {.kind = FieldKind::Text, .id = 1207, .label = "Suffix char.", .offset = ccd::kSetupSuffixChars,
         .width = kAffix},
        {.kind = FieldKind::Text, .id = 1208, .label = "Preamble char.", .offset = ccd::kSetupPreambleChars,
         .width = kAffix, .enabledBy = kPreamble},
        {.kind = FieldKind::Text, .id = 1209, .label = "Postamble char.", .offset = ccd::kSetupPostambleChars,
         .width = kAffix, .enabledBy = kPostamble},
    }};
}

}  // namespace

std::span<const ReaderPageRow> CcdReaderPages()
{
    // Built on the first call and kept until the program ends, so the returned span stays valid
    // for callers. Setup goes in first, then the symbologies in table order.
    static const std::vector<ReaderPageRow> pages = [] {
        std::vector<ReaderPageRow> rows{setupPage()};
        for (const Symbology& symbology : kSymbologies) rows.push_back(symbologyPage(symbology));
        return rows;
    }();
    return pages;
}
