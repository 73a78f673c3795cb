// The message list's edits, renumbering and checks.
#include "devicewindow/device/string_table.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace mimbrel {

// The table keeps values as text and turns them into numbers when it renumbers or counts. Insert
// and Remove edit the list first and then shift the values behind the edit, marking what they
// touch. HasChanges combines those marks with removed_, and MarkSaved or Replace clears the flag.
// Check is separate: the edits do not call it, so callers must do so beforehand.
int ValueNumber(std::string_view value)
{
    return std::atoi(std::string(value).c_str());
}

std::string CaptionRecordBytes(std::string_view caption)
{
    std::string bytes;
    bytes.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // The four characters a\nb give three bytes. A backslash at the very end, or before
        // another character, is kept.
        if (caption[i] == '\\' && i + 1 < caption.size() && caption[i + 1] == 'n') {
            bytes.push_back('\n');
            ++i;
        } else {
            bytes.push_back(caption[i]);
        }
    }
    return bytes;
}

void StringTable::Replace(std::vector<StringItem> items)
{
    items_ = std::move(items);
    removed_ = false;
}

void StringTable::Renumber(std::size_t from, int step)
{
    for (std::size_t i = from; i < items_.size(); ++i) {
        const int number = ValueNumber(items_[i].value);
        // This ends the pass, so smaller numbers behind a large value keep theirs.
        if (number > kLastMessageValue) break;
        items_[i].value = std::to_string(number + step);
        items_[i].changed = true;
    }
}

void StringTable::Insert(std::size_t position, StringItem item)
{
    position = std::min(position, items_.size());
    item.changed = true;
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), std::move(item));
    // The new item keeps the value it came with. Inserting value 1 at position 1 of 0, 1, 2 gives
    // 0, 1, 2, 3.
    Renumber(position + 1, 1);
}

void StringTable::Remove(std::size_t index)
{
    if (index >= items_.size()) return;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    // The erased item takes its mark with it, and removing the last one renumbers nothing, so the
    // flag must record the loss.
    removed_ = true;
    // After the erase, index is already the following item.
    Renumber(index, -1);
}

void StringTable::Modify(std::size_t index, std::string id, std::string caption)
{
    if (index >= items_.size()) return;
    items_[index].id = std::move(id);
    items_[index].caption = std::move(caption);
    items_[index].changed = true;
}

void StringTable::MarkSaved()
{
    for (StringItem& item : items_) item.changed = false;
    removed_ = false;
}

bool StringTable::HasChanges() const
{
    return removed_ || std::any_of(items_.begin(), items_.end(), [](const StringItem& item) { return item.changed; });
}

int StringTable::MessageCount() const
{
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const StringItem& item) {
        return ValueNumber(item.value) <= kLastMessageValue;
    }));
}

ItemProblem StringTable::Check(std::string_view id, std::string_view caption, std::size_t self) const
{
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // Without excluding self, an item edited under its own ID would count as its own
        // duplicate.
        if (i != self && items_[i].id == id) return ItemProblem::kDuplicateId;
    }
    // The record keeps 23 bytes and its closing 0; a line feed takes one of them too.
    if (CaptionRecordBytes(caption).size() > kCaptionMaxBytes) return ItemProblem::kCaptionTooLong;
    return ItemProblem::kNone;
}

}  // namespace mimbrel
