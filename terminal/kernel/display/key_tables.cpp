// The keypad's character tables (numeric, lower case, upper case) and the characters P keys send.
#include <array>

#include "terminal/kernel/display/keypad.h"

namespace {

using Table = std::array<KEY_CHAR_ROW, kKeyCharRows>;

using Head = std::array<KEY_CHAR_ROW, 11>;

// Rows 0..10 (digits and point) differ by table; rows 11..22 are the same in all three: the P
// keys, then the keys without a character.
constexpr Table WithCommonRows(const Head& head)
{
    // Position decides the row: 11 head rows plus these 12 fill all 23. Key_SendPKey and
    // Key_MultiTap address the P keys as rows 11..13, so they must stay first.
    constexpr std::array<KEY_CHAR_ROW, 12> tail{{
        {kKeyP1, 1, {21}}, {kKeyP2, 1, {22}}, {kKeyP3, 1, {23}}, {kKeyLeft, 1, {0}},
        {kKeyRight, 1, {0}}, {kKeyUp, 1, {0}}, {kKeyDown, 1, {0}}, {kKeyEsc, 1, {0}},
        {kKeyFn, 1, {0}}, {kKeyUnused, 1, {0}}, {kKeyBs, 1, {8}}, {kKeyEnt, 1, {0}},
    }};
    Table table{};
    for (size_t i = 0; i < head.size(); ++i) table[i] = head[i];
    for (size_t i = 0; i < tail.size(); ++i) table[head.size() + i] = tail[i];
    return table;
}

constexpr Table kNumeric = WithCommonRows({{
    {0, 1, {'0'}}, {1, 1, {'1'}}, {2, 1, {'2'}}, {3, 1, {'3'}}, {4, 1, {'4'}}, {5, 1, {'5'}},
    {6, 1, {'6'}}, {7, 1, {'7'}}, {8, 1, {'8'}}, {9, 1, {'9'}}, {kKeyPoint, 1, {'.'}},
}});

// Three-letter rows have a zero fourth byte, which the count keeps out of reach: taps wrap from
// 'C' back to 'A'.
constexpr Table kUpper = WithCommonRows({{
    {0, 4, {' ', '@', ',', ';'}}, {1, 4, {'+', '-', '*', '/'}}, {2, 3, {'A', 'B', 'C'}},
    {3, 3, {'D', 'E', 'F'}}, {4, 3, {'G', 'H', 'I'}}, {5, 3, {'J', 'K', 'L'}}, {6, 3, {'M', 'N', 'O'}},
    {7, 4, {'P', 'Q', 'R', 'S'}}, {8, 3, {'T', 'U', 'V'}}, {9, 4, {'W', 'X', 'Y', 'Z'}},
    {kKeyPoint, 4, {'$', '%', '&', '#'}},
}});

constexpr Table kLower = WithCommonRows({{
    {0, 4, {' ', '@', ',', ';'}}, {1, 4, {'+', '-', '*', '/'}}, {2, 3, {'a', 'b', 'c'}},
    {3, 3, {'d', 'e', 'f'}}, {4, 3, {'g', 'h', 'i'}}, {5, 3, {'j', 'k', 'l'}}, {6, 3, {'m', 'n', 'o'}},
    {7, 4, {'p', 'q', 'r', 's'}}, {8, 3, {'t', 'u', 'v'}}, {9, 4, {'w', 'x', 'y', 'z'}},
    {kKeyPoint, 4, {'$', '%', '&', '#'}},
}});

// Searched in this order within a row.
constexpr std::array<const Table*, 3> kSearchOrder{&kNumeric, &kUpper, &kLower};

}  // namespace

const KEY_CHAR_ROW& Key_CharRow(int table, int row)
{
    const Table& chosen = table == kAlphaNumeric ? kNumeric : table == kAlphaLower ? kLower : kUpper;
    // The row is not checked here, so callers must pass 0..22.
    return chosen[static_cast<size_t>(row)];
}

void Key_MapChar(int character)
{
    // Control codes are settled before the search because the tables also hold 0 and 8: backspace
    // goes out with character 0, not the 8 of its row.
    switch (character) {
    case 5: Key_Push(kKeyUp, 0); return;
    case 6: Key_Push(kKeyDown, 0); return;
    case 7: Key_Push(kKeyLeft, 0); return;
    case 11: Key_Push(kKeyRight, 0); return;
    case 8: Key_Push(kKeyBs, 0); return;
    case 13: Key_Push(kKeyEnt, 0); return;
    case 27: Key_Push(kKeyEsc, 0); return;
    // The tables list 21..23 as the P keys' own characters, so without this return the search
    // would push a P key press.
    case 21:
    case 22:
    case 23: return;
    case 0: Key_Push(kKeyNone, 0); return;
    default: break;
    }
    if (character > 127) {
        Key_Push(kKeyPChar, static_cast<WORD>(character));
        return;
    }
    // The first match wins, row by row. For 'b', row 2 fails on '2' and on 'A' to 'C', then
    // matches in kLower and pushes code 2 with 98.
    for (int row = 0; row < kKeyCharRows; ++row) {
        for (const Table* table : kSearchOrder) {
            const KEY_CHAR_ROW& entry = (*table)[static_cast<size_t>(row)];
            for (int i = 0; i < entry.count; ++i) {
                if (entry.chars[i] == character) {
                    Key_Push(entry.code, static_cast<WORD>(character));
                    return;
                }
            }
        }
    }
    // Printable characters found on no key, such as '!', go out as kKeyPChar; leftovers such as 10
    // or a negative value become kKeyNone.
    if (character >= 32 && character <= 126) Key_Push(kKeyPChar, static_cast<WORD>(character));
    else Key_Push(kKeyNone, 0);
}
