// The Option Menu Setup dialog's rules that need no window: the preview's body text, the
// resizing of the option lists and the fields of a reference file's records.
#pragma once

#include "designer/project/data_objects.h"
#include "platform/archive/cstring.h"

#include <array>
#include <span>
#include <vector>

inline constexpr int kOptionSlots = 10;

// What the preview's body shows of the options.
struct OptionPreviewInput {
    bool withData = false;  // else "With Keypad"
    int menuFormat = 0;     // 0 one column, 1 two columns, 2 alternating
    bool bigFont = false;
    size_t dataOptions = 0;  // "With Data": the options shown (the count or the records)
    std::array<int, kOptionSlots> keys{};
    const std::vector<CString>* inputs = nullptr;
    const std::vector<CString>* prompts = nullptr;
};
CString OptionPreviewBody(const OptionPreviewInput& input);

// Each list keeps max(10, count) entries; entries from count on are removed above the
// tenth and emptied up to it.
void ResizeOptionList(std::vector<CString>& list, size_t count);

// The bytes of a reference file's records: each record is its fields' lengths plus a line end.
size_t ReferenceRecordLength(const CDataFile& file);
// Field `field` (1-based) of record `record`: at most the field's length, up to a NUL,
// without the blanks on the side the file's alignment pads.
CString ReferenceFieldText(std::span<const char> records, const CDataFile& file, size_t record, DWORD field);
