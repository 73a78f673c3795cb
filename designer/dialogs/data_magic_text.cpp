// Rodu Duvor texts.
#include "designer/dialogs/data_magic_text.h"

#include <algorithm>
#include <cstring>

namespace {

// Turns the numbers, flags and byte strings of a rule file into display texts, keeping no state
// between calls. Code type names come from a search of a constant table, header words are unpacked
// byte by byte, and rule and action fields are formatted by small functions of their own.
// ActionSettingsText switches on the same type numbers as ActionTypeText, so a new action type
// needs a case in both.
struct CodeType {
    int number;
    const char* name;
};

// The numbers have gaps, such as 117 between 116 and 118, so the table is searched by number and
// cannot be indexed by it.
constexpr CodeType kCodeTypes[] = {
    {0, "All Codes"}, {100, "Code 11"}, {101, "Code 39"}, {102, "Code 93"}, {103, "Code 128"}, {104, "Codabar"},
    {105, "EAN8"}, {106, "EAN13"}, {107, "Industrial 2 of 5"}, {108, "Interleaved 2 of 5"}, {109, "Standard 2 of 5"},
    {110, "MSI Plessey"}, {111, "UK Plessey"}, {112, "Telepen"}, {113, "UPCA"}, {114, "UPCE"}, {115, "Matrix 2 of 5"},
    {116, "PDF-417"}, {118, "China Post"}, {119, "RSS 14"}, {120, "RSS Limited"}, {121, "RSS Expanded"},
    {122, "Pharama code39"}, {123, "Micro PDF"}, {125, "IATA"}, {133, "TLC-39"}, {134, "Planet (US)"},
    {135, "Postnet (US)"}, {136, "Postal (Australia)"}, {138, "Postbar (CA)"}, {139, "Postal (Japan)"},
    {142, "4State US"}, {143, "4State US4"}, {144, "Aztec"}, {145, "DataMatrix"}, {146, "Maxicode"},
    {147, "Micro QR Code"}, {149, "OCR"}, {152, "Discrete 2 of 5"}, {153, "Code 39 Trioptic"}, {156, "UPCE1"},
    {157, "Bookland"}, {158, "Coupon Code"}, {159, "GS1 DataBar-14"}, {160, "GS1 DataBar Limited"},
    {161, "GS1 DataBar Expanded"}, {162, "ISBT-128"}, {209, "UPC-E"}, {215, "GS1-128"}, {219, "Code 39 Full ASCII"},
    {229, "Micro PDF CCA"}, {232, "Code 32"}, {233, "ISBT-128 Concat."}, {236, "Postal (Dutch)"}, {239, "Postal (UK)"},
    {240, "Macro PDF"}, {241, "Macro QR"}, {244, "QR Code"}, {246, "Aztec Rune"}, {254, "ISSN"}, {272, "UPC-A + 2"},
    {273, "UPC-E + 2"}, {274, "EAN-8 + 2"}, {275, "EAN-13 + 2"}, {280, "UPCE1 + 2"}, {281, "CC-A + GS1-128"},
    {282, "CC-A + EAN-13"}, {283, "CC-A + EAN-8"}, {284, "CC-A + GS1 DataBar Expanded"},
    {285, "CC-A + GS1 DataBar Limited"}, {286, "CC-A + GS1 DataBar-14"}, {287, "CC-A + UPC-A"}, {288, "CC-A + UPC-E"},
    {289, "CC-C + GS1-128"}, {297, "CC-B + GS1-128"}, {298, "CC-B + EAN-13"}, {299, "CC-B + EAN-8"},
    {300, "CC-B + GS1 DataBar Expanded"}, {301, "CC-B + GS1 DataBar Limited"}, {302, "CC-B + GS1 DataBar-14"},
    {303, "CC-B + UPC-A"}, {304, "CC-B + UPC-E"}, {314, "Chinese 2 of 5"}, {315, "Korean 3 of 5"}, {336, "UPC-A + 5"},
    {337, "UPC-E + 5"}, {338, "EAN-8 + 5"}, {339, "EAN-13 + 5"}, {344, "UPCE1 + 5"}, {354, "Macro Micro PDF"},
};

// The model text takes bytes 12 to 31, the end being exclusive: 20 bytes, which are words 3 to 7
// of the header.
constexpr std::size_t kModelAt = 12;
constexpr std::size_t kModelEnd = 32;

CString positionLength(const DataMagicAction& action)
{
    CString text;
    text.Format("Pos: %d, Len: %d", action.m_nPosition, action.m_nLength);
    return text;
}

}  // namespace

CString SupportDeviceText(std::string_view model)
{
    if (model.find("QV-40") == std::string_view::npos && model.find("QV-42") == std::string_view::npos)
        return "Unknow device";
    CString text;
    // A string_view need not end in a zero, which %s relies on, so the view is copied into a
    // string first.
    text.Format("%sxx", std::string(model).c_str());
    return text;
}

CString HeaderModelText(const DWORD header[9])
{
    char bytes[kModelEnd - kModelAt];
    for (std::size_t i = 0; i < sizeof(bytes); ++i) {
        const std::size_t at = kModelAt + i;
        // Takes the lowest byte of a word first, whatever the machine's byte order. For i = 0, at
        // is 12, the low 8 bits of header[3]; for i = 5, at is 17, bits 8 to 15 of header[4].
        bytes[i] = static_cast<char>((header[at / 4] >> (8 * (at % 4))) & 0xFF);
    }
    // strnlen stops at the end of the array, so a text that fills all 20 bytes without a zero is
    // still read within bounds.
    return CString(std::string(bytes, strnlen(bytes, sizeof(bytes))));
}

const char* CodeTypeName(int codeType)
{
    const auto* found = std::find_if(std::begin(kCodeTypes), std::end(kCodeTypes),
                                     [codeType](const CodeType& type) { return type.number == codeType; });
    return found == std::end(kCodeTypes) ? nullptr : found->name;
}

CString EscapedBytes(std::string_view bytes)
{
    CString text;
    for (char ch : bytes) {
        // Where char is signed, a byte such as 0xE9 would be negative and print with extra hex
        // digits; the cast makes it \xe9. A space, 0x20, lies below the plain range and becomes
        // \x20.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x21 && byte <= 0x7F) text += ch;
        else text.AppendFormat("\\x%02x", byte);
    }
    return text;
}

CString RuleLengthText(const DataMagicRule& rule)
{
    if (rule.m_nLength == 0) return "none";
    CString text;
    text.Format("%d", static_cast<int>(rule.m_nLength));
    return text;
}

CString RulePositionText(const DataMagicRule& rule)
{
    if (rule.m_nPositionFlag == 0) return "Any";
    CString text;
    text.Format("Start: %d digit.", static_cast<int>(rule.m_nStartPosition));
    return text;
}

CString ActionCountText(DWORD count)
{
    if (count == 0) return "No Action";
    CString text;
    text.Format(count == 1 ? "%d Action" : "%d Actions", static_cast<int>(count));
    return text;
}

const char* ActionTypeText(const DataMagicAction& action)
{
    switch (action.m_nType) {
    case 1: return "Cut";
    case 2: return "Paste";
    case 3: return "Copy";
    case 4: return "Delete";
    case 5: return "Replace";
    default: return "---";
    }
}

CString ActionSettingsText(const DataMagicAction& action)
{
    CString text;
    switch (action.m_nType) {
    case 1:
    case 3:
    case 4: return positionLength(action);
    case 2: {
        CString position;
        // Only the low 16 bits are compared, so the end mark is found whether the field holds
        // 65535 or -1.
        if (static_cast<std::uint16_t>(action.m_nPosition) == 0xFFFF) position = "Pos: End";
        else position.Format("Pos: %d", action.m_nPosition);
        // A length of 0 means the pasted text is the action's own string; any other length means
        // the buffer, and the number itself is not shown.
        if (action.m_nLength == 0) {
            text.Format("%s, From String: ", position.GetString());
            text += EscapedBytes(action.m_strFirst.view());
        } else {
            text.Format("%s, From Buffer", position.GetString());
        }
        return text;
    }
    case 5:
        // For a replace the position field is shown as a quantity and the first string as the text
        // to compare. The second string is the replacement, used when the length is 0.
        text.Format("Compare: %s, Qty.: %d, ", EscapedBytes(action.m_strFirst.view()).GetString(), action.m_nPosition);
        if (action.m_nLength == 0) text.AppendFormat("From String: %s", EscapedBytes(action.m_strSecond.view()).GetString());
        else text += "From Buffer";
        return text;
    default: return text;
    }
}
