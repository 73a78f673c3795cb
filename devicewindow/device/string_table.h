// The string-table editor's list of messages: inserting and deleting with renumbering, the
// item checks, and the changed marks that decide whether there is anything to save.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mimbrel {

// One message. Texts are bytes in the string file's code page, as the files hold them; a line
// feed in a caption is written as the two characters "\n".
struct StringItem {
    std::string id;
    std::string value;
    std::string caption;
    bool changed = false;
};

// Values above this are not message numbers: renumbering stops at them and TOTAL_MSG skips them.
inline constexpr int kLastMessageValue = 9999;
inline constexpr std::size_t kMaxStringItems = 9999;
// A message record is 24 bytes, the last always 0.
inline constexpr std::size_t kMessageRecordBytes = 24;
inline constexpr std::size_t kCaptionMaxBytes = kMessageRecordBytes - 1;

// The number a value text starts with, 0 when none (as the C library reads it).
int ValueNumber(std::string_view value);
// The caption as the message record holds it: each "\n" pair becomes a line feed.
std::string CaptionRecordBytes(std::string_view caption);

enum class ItemProblem { kNone, kDuplicateId, kCaptionTooLong };

class StringTable {
public:
    const std::vector<StringItem>& Items() const { return items_; }
    std::size_t Size() const { return items_.size(); }
    const StringItem& At(std::size_t index) const { return items_.at(index); }

    // A freshly loaded list: nothing removed, changed marks as given.
    void Replace(std::vector<StringItem> items);
    // item goes in at position, marked; every following message number goes up by one.
    void Insert(std::size_t position, StringItem item);
    // Removes the item; every following message number goes down by one.
    void Remove(std::size_t index);
    void Modify(std::size_t index, std::string id, std::string caption);
    // After a save: no marks, nothing removed.
    void MarkSaved();
    // Something would be lost by closing: a marked item or a removed one.
    bool HasChanges() const;
    // Messages with a value of kLastMessageValue or less.
    int MessageCount() const;

    // The item dialog's checks: an ID another item carries (self excepted; npos: none), and a
    // caption whose record would not fit its 23 bytes.
    ItemProblem Check(std::string_view id, std::string_view caption, std::size_t self) const;

private:
    void Renumber(std::size_t from, int step);

    std::vector<StringItem> items_;
    bool removed_ = false;
};

}  // namespace mimbrel
