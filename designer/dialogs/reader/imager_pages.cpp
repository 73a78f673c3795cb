// The description table of the 2D reader pages. Each page edits the words from its first one
// on, one control per word in word order; a few lists store the imager's own codes rather
// than their item numbers.
#include "designer/dialogs/reader/imager_pages.h"

#include <initializer_list>

namespace {

using Items = std::span<const char* const>;

// Describes the 2D reader's settings pages as rows of fields over one block of words. Small
// helpers make a field of each kind, and others wrap it to add stored codes, a group or a note.
// The helper page then sets each field's offset from its position in the list, so the order of the
// fields is the storage layout, while the control ids are free to follow another order.
// ImagerReaderPages puts the Setup page before the symbology pages and keeps the finished rows for
// its callers.
constexpr const char* kDisableEnable[] = {"Disable", "Enable"};
constexpr const char* kInverse[] = {"Regular", "Inverse", "Auto"};
constexpr const char* kLevels1To4[] = {"Level 1", "Level 2", "Level 3", "Level 4"};
constexpr const char* kPreamble[] = {"Disable", "System Char.", "System Char. & Country Code"};

// Parallel to kLevels1To4: item 0, "Level 1", is stored as 1. Without these codes the item number
// would be stored and each level would come out one too low.
constexpr LONG kLevelCodes[] = {1, 2, 3, 4};
// For Disable/Enable lists whose enabled state is stored as 2: item 0 gives 0, item 1 gives 2.
constexpr LONG kEnableAsTwo[] = {0, 2};

// kLength is the upper limit of the Length 1 and Length 2 edits, which accept 0 to 55.
constexpr int kRead = 1191, kLength = 55;

// Like the other helpers, leaves the offset unset, because page assigns it. Where a page has this
// field it stands first, and so takes the page's first word.
ReaderField read() { return {.kind = FieldKind::Check, .id = kRead, .label = "Read"}; }

// Without an items argument the list is Disable/Enable, stored as 0 or 1 unless coded adds other
// values.
ReaderField list(int id, const char* label, Items items = kDisableEnable)
{
    return {.id = id, .label = label, .items = items};
}

ReaderField number(int id, const char* label, int minValue, int maxValue)
{
    return {.kind = FieldKind::Number, .id = id, .label = label, .minValue = minValue, .maxValue = maxValue};
}

// Pairs each item with the value stored for it: codes[i] belongs to items[i], so both must have
// the same length and order. The unknown argument says how a stored value that is not among the
// codes is to be shown. The field comes in by value, so the caller's own copy is unchanged and
// helpers can be nested.
ReaderField coded(ReaderField field, std::span<const LONG> codes, UnknownValue unknown)
{
    field.codes = codes;
    field.unknown = unknown;
    return field;
}

// Used on the field that opens a group; the fields after it carry no group name. newColumn is
// overwritten too, so a call without it clears the flag.
ReaderField grouped(ReaderField field, const char* group, bool newColumn = false)
{
    field.group = group;
    field.newColumn = newColumn;
    return field;
}

ReaderField noted(ReaderField field, const char* note)
{
    field.note = note;
    return field;
}

// A page over the words from firstWord on, its fields given in word order.
ReaderPageRow page(int templateId, const char* caption, size_t firstWord, std::initializer_list<ReaderField> fields)
{
    // Words are 4 bytes, so Code 11 with first word 13 starts at byte 52. The fields are copied
    // into the row here, which lets several pages share one ReaderField constant.
    ReaderPageRow row{templateId, caption, firstWord * 4, fields};
    // Offsets count from the start of the page: the fourth field of Code 11, Length 1, gets 12,
    // which is byte 64 of the block, or word 16. Inserting or removing a field moves all those
    // after it to other words.
    for (size_t i = 0; i < row.fields.size(); ++i) row.fields[i].offset = i * 4;
    return row;
}

ReaderPageRow setupPage()
{
    // The arrays in this function are static because the fields hold spans over them that are read
    // after it returns.
    static constexpr const char* kCodeId[] = {"None", "AIM ID", "Symbol ID"};
    static constexpr const char* kTrigger[] = {"Trigger", "Hand-Free Mode ", "Auto "};
    static constexpr const char* kInverse1D[] = {"Regular", "Inverse ", "Auto"};
    // Parallel to kTrigger: "Trigger" is stored as 0, "Hand-Free Mode" as 7 and "Auto" as 9.
    static constexpr LONG kTriggerCodes[] = {0, 7, 9};
    static constexpr LONG kEnableAsThree[] = {0, 3};
    static constexpr const char* kTenths = "(0.1 sec.)";
    // The thirteen fields fill words 0 to 12, and Code 11 follows at 13. Lists have ids 1192 to
    // 1201 and numbers 1202 to 1204, but position alone sets the word: Timeout, id 1202, is the
    // fifth field and so sits at offset 16.
    return page(231, "Setup", 0,
                {grouped(list(1192, "LED"), "Indication"), list(1193, "Buzzer"), list(1194, "Vibrator"),
                 grouped(list(1195, "Code ID", kCodeId), "Transmission"),
                 grouped(noted(number(1202, "Timeout", 5, 99), kTenths), "Scan", true),
                 coded(list(1196, "Tirgger Mode", kTrigger), kTriggerCodes, UnknownValue::NoItem),
                 coded(list(1197, "Picklist Mode"), kEnableAsTwo, UnknownValue::LastItem),
                 noted(number(1203, "Same Barcode Timeout", 5, 99), kTenths),
                 coded(list(1198, "Mobile Phone/ Display Mode"), kEnableAsThree, UnknownValue::LastItem),
                 number(1204, "Illumination Level ", 1, 10), list(1199, "Illumination"),
                 coded(list(1200, "Aiming Pattern"), kEnableAsTwo, UnknownValue::LastItem),
                 list(1201, "Inverse 1D ", kInverse1D)});
}

// Returns the symbology pages in sheet order. The lists used by a single page are kept here as
// static arrays, since the rows refer to them for as long as the sheet's table exists.
std::vector<ReaderPageRow> symbologyPages()
{
    static constexpr const char* kCode11CheckDigit[] = {"Disable", "1 Check Digit", "2 Check Digits"};
    static constexpr const char* kIsbtConcatenation[] = {"Disable", "Enable", "Auto"};
    static constexpr const char* kI2of5CheckDigit[] = {"Disable", "USS", "OPCC"};
    static constexpr const char* kMsiCheckDigit[] = {"1 check digit", "2 check digits"};
    static constexpr const char* kMsiAlgorithm[] = {"MOD 10/11", "MOD 10/10"};
    static constexpr const char* kIsbnFormat[] = {"ISBN-10", "ISBN-13"};
    // Stored by item number, 0 to 12, so a new entry may only go at the end.
    static constexpr const char* kSupplementals[] = {"Ignore",
                                              "Decode with Supplemental",
                                              "Auto",
                                              "Smart",
                                              "378/379",
                                              "978/979",
                                              "414/419/434/439",
                                              "977",
                                              "491",
                                              "User-Programmable Type 1",
                                              "User-Programmable Type 1 & 2",
                                              "Smart/User-Programmable 1",
                                              "Smart/User-Programmable 1 & 2"};
    static constexpr const char* kAimId[] = {"Separate", "Combined", "Separate Transmission"};
    static constexpr const char* kCoupon[] = {"Old Coupon", "New Coupon", "Both Coupon"};
    static constexpr const char* kAustraliaFormat[] = {"Auto", "Raw Format", "Alphanumeric", "Numeric"};
    static constexpr const char* kOcrRead[] = {"Disable", "OCR-A", "OCR-B", "US Currency", "MICR E13B"};
    // The two reserved items hold places 1 and 2, so that "Banking" is stored as 3.
    static constexpr const char* kOcrA[] = {"Full ASCII", "Reserved 1", "Reserved 2", "Banking"};
    static constexpr const char* kOcrB[] = {"Full ASCII",    "Banking",          "Limited",
                                     "TD1 3 Line ID Cards", "Passport ",    "ISBN 10-Digit",
                                     "ISBN 10/13-Digit",    "TD2 2-Line ID Cards ", "Visa Type A ",
                                     "Visa Type B",         "Auto Detect TD 1/2"};
    // One code for each of the eleven items of kOcrB. The numbers part from the positions after
    // "Passport": item 5, "ISBN 10-Digit", is stored as 6, and item 10, the last, as 14.
    static constexpr LONG kOcrBCodes[] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 14};
    static constexpr LONG kOcrLineCodes[] = {1, 2, 3};
    // Stored by item number and not in rising order of angle: 1 is 270 degrees and 3 is 90.
    static constexpr const char* kOrientation[] = {"0 degree", "270 degree", "180 degree", "90 degree", "Auto"};
    static constexpr const char* kOcrLines[] = {"1 Line", "2 Lines", "3 Lines"};
    static constexpr const char* kCompositeMode[] = {"Never Linked", "Always Linked", "Auto"};
    // Starts at level 0, so the item number already equals the level and no codes are needed,
    // unlike with kLevels1To4.
    static constexpr const char* kSecurity[] = {"Level 0", "Level 1", "Level 2", "Level 3"};
    static constexpr const char* kGap[] = {"Normal", "Large"};
    // "Normal" is stored as 6 and "Large" as 10.
    static constexpr LONG kGapCodes[] = {6, 10};

    // Shared by the pages with two lengths. The id is the same each time, but page gives every
    // copy its own offset: 12 on Code 11, 4 on Code 93.
    const ReaderField length1 = number(1202, "Length 1:", 0, kLength);
    const ReaderField length2 = number(1203, "Length 2:", 0, kLength);
    // Has the fixed id 1193, so a page using it needs another field for 1192 and can't give 1193
    // to anything else. UPC-A and UPC-E, where this setting has id 1192, make their own field
    // instead.
    const ReaderField transmitCheckDigit = list(1193, "Transmit Check Digit:");
    // The pages cover the block without gaps: each first word is the previous one plus that page's
    // number of fields. Code 39 starts at 18 with nine fields, so Code 93 starts at 27; the last
    // page starts at 130 and ends with word 132. A field added to one page therefore shifts the
    // first word of all later pages. On UPC-E, UPCE-1 is third and gets offset 8 although its id
    // is 1195, while id 1193 comes after it at offset 12.
    return {
        page(232, "Code 11", 13,
             {read(), list(1192, "Check Digit:", kCode11CheckDigit), transmitCheckDigit, length1, length2}),
        page(233, "Code 39", 18,
             {read(), list(1192, "Check Digit:"), transmitCheckDigit, length1, length2, list(1194, "Full ASCII:"),
              list(1195, "Code 32 Prefix:"), list(1196, "Trioptic Code 39:"), list(1197, "Convert to Code 32:")}),
        page(234, "Code 93", 27, {read(), length1, length2}),
        page(235, "Code 128", 30,
             {read(), length1, length2, list(1192, "ISBT 128:"), list(1193, "GS1 128:"),
              list(1194, "ISBT Concatenation:", kIsbtConcatenation), list(1195, "Check ISBT Table:"),
              number(1204, "ISBT Concatenation Redundancy:", 2, 20)}),
        page(236, "Codabar", 38,
             {read(), length1, length2, list(1192, "CLSI Editing:"), list(1193, "NOTIS Editing:")}),
        page(237, "EAN 8", 43, {read(), list(1192, "Zero Extend:")}),
        page(238, "EAN 13", 45, {read()}),
        page(239, "Interleaved 2 of 5", 46,
             {read(), list(1192, "Check Digit:", kI2of5CheckDigit), transmitCheckDigit, length1, length2,
              list(1194, "Convert to EAN 13:")}),
        page(240, "MSI Plessey", 52,
             {read(), list(1192, "Check Digit:", kMsiCheckDigit), transmitCheckDigit, length1, length2,
              list(1194, "Check Digit Algorithm:", kMsiAlgorithm)}),
        page(242, "UPC-A", 58, {read(), list(1192, "Transmit Check Digit:"), list(1193, "Preamble:", kPreamble)}),
        // The controls of this page do not follow the word order.
        page(243, "UPC-E", 61,
             {read(), list(1192, "Transmit Check Digit:"), list(1195, "UPCE-1:"),
              list(1193, "Convert UPC-E to UPC-A:"), list(1196, "Transmit UPC-E1 Check Digit:"),
              list(1197, "Convert UPC-E1 to UPC-A:"), list(1194, "UPC-E Preamble:", kPreamble),
              list(1198, "UPC-E1 Preamble:", kPreamble)}),
        page(244, "Matrix 2 of 5", 69,
             {read(), list(1192, "Check Digit:"), transmitCheckDigit, length1, length2}),
        page(245, "PDF417", 74, {read()}),
        page(246, "MicroPDF", 75, {read(), list(1192, "Code 128 Emulation:")}),
        page(247, "UPC/EAN", 77,
             {list(1192, "Bookland EAN:"), list(1193, "Bookland ISBN Format:", kIsbnFormat),
              list(1194, "UCC Coupon Extended Code:"), list(1195, "Supplemental:", kSupplementals),
              number(1202, "Supplemental Redundancy:", 2, 30),
              number(1203, "User-Programmable Supplemental 1:", -1, 999),
              number(1204, "User-Programmable Supplemental 2:", -1, 999),
              list(1196, "UPC/EAN/JAN Supplemental AIM ID:", kAimId), list(1197, "Coupon Report:", kCoupon),
              list(1198, "ISSN EAN:")}),
        page(248, "Australia Post", 87, {read(), list(1192, "Format:", kAustraliaFormat)}),
        page(249, "Japan Postal", 89, {read()}),
        page(250, "KIX Code", 90, {read()}),
        page(251, "USPS", 91, {read()}),
        page(252, "UPU", 92, {read()}),
        page(253, "Aztec", 93, {read(), list(1192, "Inverse:", kInverse)}),
        page(254, "Data Matrix", 95, {read(), list(1192, "Inverse:", kInverse)}),
        page(255, "Maxicode", 97, {read()}),
        page(256, "OCR", 98,
             {list(1192, "Read:", kOcrRead), list(1193, "OCR-A Variant:", kOcrA),
              coded(list(1194, "OCR-B Variant:", kOcrB), kOcrBCodes, UnknownValue::FirstItem),
              list(1195, "Orientation:", kOrientation),
              coded(list(1196, "OCR Lines", kOcrLines), kOcrLineCodes, UnknownValue::NoItem),
              number(1202, "Min. Char.:", 3, 100), number(1203, "Max. Char.:", 3, 100),
              number(1204, "Quiet Zone:", 20, 99), list(1197, "Inverse:", kInverse)}),
        page(257, "Discrete 2 of 5", 107, {read(), length1, length2}),
        page(258, "Chinese 2 of 5", 110, {read()}),
        page(259, "GS1 Data Bar", 111,
             {list(1192, "GS1 DataBar-14:"), list(1193, "GS1 DataBar Limited:"), list(1194, "GS1 DataBar Expanded:"),
              list(1195, "Convert to UPC/EAN:"),
              coded(list(1196, "GS1 DataBar Limited Security:", kLevels1To4), kLevelCodes, UnknownValue::NoItem)}),
        page(261, "Korean 3 of 5", 116, {read()}),
        page(262, "Postal Codes", 117,
             {list(1192, "US Postnet:"), list(1193, "US Planet:"), list(1194, "Transmit US Postal Check Digits:"),
              list(1195, "UK Postal:"), list(1196, "Transmit UK Postal Check Digits:")}),
        page(263, "Composite", 122,
             {list(1192, "Composite CC-C:"), list(1193, "Composite CC-A/B:"), list(1194, "Composite TLC-39:"),
              list(1195, "UPC Composite Mode:", kCompositeMode), list(1196, "GS1-128 Emulation for UCC/EAN:")}),
        page(264, "QR Code", 127, {read(), list(1192, "Inverse:", kInverse)}),
        page(265, "Micro QR", 129, {read()}),
        page(266, "Symbology Security", 130,
             {coded(list(1192, "Redundancy Level:", kLevels1To4), kLevelCodes, UnknownValue::NoItem),
              list(1193, "Security Level:", kSecurity),
              coded(list(1194, "Intercharacter Gap Size:", kGap), kGapCodes, UnknownValue::NoItem)}),
    };
}

}  // namespace

std::span<const ReaderPageRow> ImagerReaderPages()
{
    // Runs once, on the first call. The static vector owns the rows and is not changed afterwards,
    // so the returned span remains valid.
    static const std::vector<ReaderPageRow> pages = [] {
        std::vector<ReaderPageRow> rows{setupPage()};
        // The temporary vector lives until the loop ends, so its rows can be moved out rather than
        // copied with all their fields.
        for (ReaderPageRow& row : symbologyPages()) rows.push_back(std::move(row));
        return rows;
    }();
    return pages;
}
