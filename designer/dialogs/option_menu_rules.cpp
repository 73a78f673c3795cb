// The Option Menu Setup dialog's preview text, option list sizes and reference file fields.
#include "designer/dialogs/option_menu_rules.h"

#include <algorithm>
#include <string>

namespace {

// Composes the preview text from copies of the dialog's settings, keeps the option lists at a
// usable size and cuts fields out of raw record bytes. Missing lists or entries read as empty text
// through entry(), so short lists do no harm. Offsets rest on ReferenceRecordLength, which the
// dialog also uses to count records.
const CString& entry(const std::vector<CString>* list, size_t index)
{
    static const CString none;
    return list && index < list->size() ? (*list)[index] : none;
}

CString padded(CString text, int width)
{
    while (text.GetLength() < width) text += " ";
    return text;
}

}  // namespace

CString OptionPreviewBody(const OptionPreviewInput& input)
{
    CString text;
    if (input.withData) {
        for (size_t i = 0; i < std::min<size_t>(input.dataOptions, kOptionSlots); ++i) {
            const CString& data = entry(input.inputs, i);
            text += (data.IsEmpty() ? CString("(Null)") : data) + "." + entry(input.prompts, i) + "\r\n";
        }
        return text;
    }
    // Characters per column: a whole row for one column, half a row for the other two formats.
    const int width = input.menuFormat == 0 ? (input.bigFont ? 16 : 20) : (input.bigFont ? 8 : 10);
    std::vector<CString> plain;  // "n.prompt" whole
    std::vector<CString> cut;    // the prompt cut to the column
    for (size_t i = 0; i < kOptionSlots; ++i) {
        const int key = input.keys[i];
        if (key == 0) continue;
        CString line;
        // Key 10 stands for the 0 key, so 10 % 10 prints "0.".
        line.Format("%d.%s", key % 10, entry(input.prompts, i).GetString());
        plain.push_back(line);
        // Two characters go to the digit and full stop: a width of 10 leaves 8 for the prompt.
        line.Format("%d.%s", key % 10, entry(input.prompts, i).Left(width - 2).GetString());
        cut.push_back(line);
    }
    switch (input.menuFormat) {
    case 0:
        for (const CString& line : plain) text += line + "\r\n";
        break;
    case 1: {
        if (cut.size() < 3) {
            for (const CString& line : cut) text += line + "\r\n";
            break;
        }
        // Column by column: the first half starts the lines, the rest follow on them.
        const size_t half = (cut.size() + 1) / 2;
        // Five options give half = 3: rows hold options 1 and 4, 2 and 5, then 3 alone.
        std::vector<CString> lines(half);
        for (size_t j = 0; j < cut.size(); ++j) lines[j % half] += padded(cut[j], width);
        for (const CString& line : lines) text += line + "\r\n";
        break;
    }
    case 2:
        for (size_t j = 0; j < cut.size(); ++j) {
            text += padded(cut[j], width);
            if (j % 2 == 1) text += "\r\n";
        }
        break;
    default: break;
    }
    return text;
}

void ResizeOptionList(std::vector<CString>& list, size_t count)
{
    list.resize(std::max<size_t>(kOptionSlots, count));
    // A count of 3 empties entries 3 to 9; from 10 up the loop does not run.
    for (size_t i = count; i < kOptionSlots; ++i) list[i].Empty();
}

size_t ReferenceRecordLength(const CDataFile& file)
{
    // Starting at 2 also keeps the length above zero for the caller that divides by it.
    size_t length = 2;
    for (DWORD k = 0; k < std::min<DWORD>(file.m_nFieldCount, kMaxFields); ++k) length += file.m_anFieldLength[k];
    return length;
}

CString ReferenceFieldText(std::span<const char> records, const CDataFile& file, size_t record, DWORD field)
{
    if (field < 1 || field > std::min<DWORD>(file.m_nFieldCount, kMaxFields)) return {};
    size_t offset = record * ReferenceRecordLength(file);
    // With field lengths 4 and 6 a record takes 12 bytes, so field 2 of record 2 starts at 24 + 4
    // = 28.
    for (DWORD k = 1; k < field; ++k) offset += file.m_anFieldLength[k - 1];
    if (offset >= records.size()) return {};
    // A file that ends inside the field yields the bytes it has.
    const size_t length = std::min<size_t>(file.m_anFieldLength[field - 1], records.size() - offset);
    const std::string_view bytes(records.data() + offset, length);
    std::string text(bytes.substr(0, bytes.find('\0')));
    if (file.m_nFieldAlign == 1) {
        const size_t first = text.find_first_not_of(' ');
        text.erase(0, first == std::string::npos ? text.size() : first);
    } else {
        // For a field of blanks npos + 1 wraps to 0, and the whole text goes.
        text.erase(text.find_last_not_of(' ') + 1);
    }
    return CString(text);
}
