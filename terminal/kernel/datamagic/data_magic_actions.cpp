// The Rodu Duvor editing actions (Cut, Paste, Copy, Delete, Replace) and the \xHH escapes.
#include <algorithm>
#include <cstring>

#include "data_magic_format.h"
#include "terminal/kernel/datamagic/data_magic.h"
#include "terminal/kernel/datamagic/data_magic_state.h"

namespace {

// Edits a zero-terminated string in place, one stored action per call. DataMagic_ApplyAction
// unpacks the action's fields, decodes its first text where the type uses it, and passes both to
// the helper for that type. Cut and Copy fill the clipboard in the shared state, which a later
// Paste or Replace may read, so the order of actions matters. Paste and Replace leave the data
// unchanged when the result would not fit.
constexpr size_t kDataLimit = kDataMagicMaxData + 1;  // data may never reach this length

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

struct ActionFields {
    DWORD type;
    size_t pos;  // or the Qty of a Replace
    size_t len;  // or the source of a Paste or Replace: 0 the action's string, else the buffer
    char first[kDataMagicTextMax + 1];
    // Still the raw text inside the setup; Replace decodes it only when it needs it.
    const BYTE* second;
};

// Moves the span [pos, pos + len) of the data (cut at its end) into the buffer, or only copies it.
void Take(char* data, size_t n, const ActionFields& a, char* buffer, bool remove)
{
    // Emptied before the checks, so a Cut or Copy that finds nothing also clears what an earlier
    // one stored.
    buffer[0] = '\0';
    if (a.len == 0 || a.pos >= n) return;
    // With 10 characters, pos 7 and len 5, only the last 3 are taken.
    const size_t count = std::min(a.len, n - a.pos);
    std::memcpy(buffer, data + a.pos, count);
    buffer[count] = '\0';
    if (remove) std::memmove(data + a.pos, data + a.pos + count, n - a.pos - count + 1);
}

void Paste(char* data, size_t n, const ActionFields& a, const char* buffer)
{
    const char* text = a.len == 0 ? a.first : buffer;
    const size_t length = std::strlen(text);
    // The result may have at most 2047 characters: onto 2040, a text of 7 is pasted and one of 8
    // is dropped whole.
    if (length == 0 || n + length >= kDataLimit) return;
    const size_t at = a.pos == dmf::kPasteAtEnd ? n : std::min(a.pos, n);
    // The tail moves first, with its zero byte, to open the gap; the ranges can overlap, hence
    // memmove.
    std::memmove(data + at + length, data + at, n - at + 1);
    std::memcpy(data + at, text, length);
}

// Unlike a Cut, this leaves the clipboard as it was.
void Delete(char* data, size_t n, const ActionFields& a)
{
    if (a.pos >= n || a.len == 0) return;
    const size_t count = std::min(a.len, n - a.pos);
    std::memmove(data + a.pos, data + a.pos + count, n - a.pos - count + 1);
}

void Replace(char* data, size_t n, const ActionFields& a, const char* buffer, char* scratch)
{
    char decoded[kDataMagicTextMax + 1];
    const char* replacement = buffer;
    if (a.len == 0) {
        DataMagic_Decode(decoded, DataMagic_Text(a.second));
        replacement = decoded;
    }
    const char* compare = a.first;
    const size_t compareLength = std::strlen(compare);
    const size_t quantity = a.pos;
    // An empty compare string occurs everywhere and would replace nothing meaningful.
    if (compareLength == 0 || compareLength > n || quantity == 0) return;

    size_t count = 0;
    // Matches are counted without overlap, so "aa" is found twice in "aaaa".
    for (const char* at = data; count < quantity && (at = std::strstr(at, compare)); at += compareLength) ++count;
    const size_t replacementLength = std::strlen(replacement);
    // Checked before any writing, so either all counted matches are replaced or none.
    if (n - count * compareLength + count * replacementLength >= kDataLimit) return;

    // Built apart from data, since a longer replacement would overwrite text not yet searched.
    char* out = scratch;
    const char* from = data;
    for (size_t i = 0; i < count; ++i) {
        // Cannot be null: this repeats the counting scan over unchanged data.
        const char* at = std::strstr(from, compare);
        std::memcpy(out, from, static_cast<size_t>(at - from));
        out += at - from;
        std::memcpy(out, replacement, replacementLength);
        out += replacementLength;
        from = at + compareLength;
    }
    std::strcpy(out, from);
    std::strcpy(data, scratch);
}

}  // namespace

void DataMagic_Decode(char* output, const char* text)
{
    size_t out = 0;
    for (size_t i = 0; text[i] != '\0' && out < kDataMagicTextMax;) {
        if (text[i] == '\\' && text[i + 1] == 'x') {
            const int high = HexDigit(text[i + 2]);
            // The second digit is read only after a valid first, so a text ending in "\x" is not
            // read past its zero byte.
            const int low = high < 0 ? -1 : HexDigit(text[i + 3]);
            if (low >= 0) {
                output[out++] = static_cast<char>(high * 16 + low);
                i += 4;
                continue;
            }
        }
        // An incomplete escape such as "\x4G" is copied as plain characters.
        output[out++] = text[i++];
    }
    output[out] = '\0';
}

void DataMagic_ApplyAction(const BYTE* action, char* data)
{
    DATA_MAGIC_STATE& state = DataMagic_State();
    // The work buffers hold kDataMagicMaxData characters; longer data is left alone.
    if (!state.buffer || !action || !data || std::strlen(data) > kDataMagicMaxData) return;
    ActionFields a{};
    a.type = DataMagic_Word(action + dmf::kActionTypeAt);
    a.pos = DataMagic_Half(action + dmf::kActionPosAt);
    a.len = DataMagic_Half(action + dmf::kActionLenAt);
    a.second = action + dmf::kActionSecondAt;
    if (a.type == dmf::kPaste || a.type == dmf::kReplace) DataMagic_Decode(a.first, DataMagic_Text(action + dmf::kActionFirstAt));
    const size_t n = std::strlen(data);
    switch (a.type) {
    case dmf::kCut: Take(data, n, a, state.buffer, true); break;
    case dmf::kPaste: Paste(data, n, a, state.buffer); break;
    case dmf::kCopy: Take(data, n, a, state.buffer, false); break;
    case dmf::kDelete: Delete(data, n, a); break;
    case dmf::kReplace: Replace(data, n, a, state.buffer, state.scratch); break;
    default: break;
    }
}
