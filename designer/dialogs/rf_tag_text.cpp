// RF tag ID texts.
#include "designer/dialogs/rf_tag_text.h"

#include "designer/dialogs/action_dialog_messages.h"

#include <cstring>

namespace {

// Builds tag IDs from a seven-character head and six padded digits, and cuts a data file's text
// into complete lines and fixed-width fields.
constexpr int kPrefixLength = 7;

// Text already six long or longer passes unchanged, which also keeps the count of zeros from going
// negative; "42" becomes "000042".
CString padded(const CString& digits)
{
    if (digits.GetLength() >= kTagIdDigits) return digits;
    return CString(std::string(static_cast<size_t>(kTagIdDigits - digits.GetLength()), '0')) + digits;
}

}  // namespace

CString FullTagIdOfPartial(const CString& digits) { return dlg_msg::kRfTagPrefix + padded(digits); }

CString PaddedFullTagId(const CString& text)
{
    if (text.GetLength() <= kPrefixLength) return text;
    return text.Left(kPrefixLength) + padded(text.Mid(kPrefixLength));
}

std::vector<std::string_view> CompleteLines(std::string_view text, size_t maxLines)
{
    // The views point into text, so its buffer must outlive them.
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (lines.size() < maxLines) {
        const size_t end = text.find("\r\n", start);
        // A last piece without CR LF is dropped: "a\r\nb" gives only "a".
        if (end == std::string_view::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

CString LineField(const CDataFile& file, std::string_view line, DWORD fieldNo)
{
    if (fieldNo == 0 || fieldNo > kMaxFields) return {};
    size_t offset = 0;
    for (DWORD i = 0; i + 1 < fieldNo; ++i) offset += file.m_anFieldLength[i];
    // A line that ends before the field gives an empty text, and substr never gets a start past
    // the end.
    if (offset >= line.size()) return {};
    CString field(std::string(line.substr(offset, file.m_anFieldLength[fieldNo - 1])));
    if (file.m_nFieldAlign == 1) field.TrimLeft(' ');
    else field.TrimRight(' ');
    return field;
}
