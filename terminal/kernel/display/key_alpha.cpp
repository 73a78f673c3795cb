// Alpha modes and multi-tap letters: a digit key steps through its letters, previewed at the
// cursor, until another key or the idle time commits the letter to the key ring.
#include <atomic>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/display/text_output.h"

namespace {

constexpr int kNoRow = 255;
constexpr int kFirstPKeyRow = 11;
constexpr int kLastPKeyRow = 13;
constexpr DWORD kCommitWaitMs = 200;

// The key task and the application (through alpha mode changes) both touch this state; every
// field is a word of its own, as the terminal keeps them.
struct ALPHA_STATE {
    std::atomic<int> enabled{1};
    std::atomic<int> mode{kAlphaNumeric};
    std::atomic<int> savedMode{kAlphaNumeric};
};

struct MULTI_TAP {
    std::atomic<int> lastRow{kNoRow};
    std::atomic<int> tapIndex{0};
    std::atomic<int> pendingCode{kKeyNone};
    std::atomic<int> pendingChar{0};
    std::atomic<int> pending{0};
    std::atomic<int> idleCount{0};
    std::atomic<int> previewMark{0};
};

ALPHA_STATE alpha;
MULTI_TAP tap;

void ResetAlpha()
{
    alpha.enabled = 1;
    alpha.mode = kAlphaNumeric;
    alpha.savedMode = kAlphaNumeric;
    tap.lastRow = kNoRow;
    tap.tapIndex = 0;
    tap.pendingCode = kKeyNone;
    tap.pendingChar = 0;
    tap.pending = 0;
    tap.idleCount = 0;
    tap.previewMark = 0;
}


// Any mode other than 0 and 1 reads the upper-case table.
int TableOfMode(int mode)
{
    return mode == kAlphaNumeric ? kAlphaNumeric : mode == kAlphaLower ? kAlphaLower : kAlphaUpper;
}

// Draws the character at the cursor and leaves the cursor where it was.
void Preview(int character)
{
    int column = 0;
    int row = 0;
    Lcd_GetCursor(&column, &row);
    TextBlock_ClearCursorCell();
    Lcd_PutChar(character, 0, 0);
    Lcd_GotoXY(column, row);
    Lcd_Publish();
}

}  // namespace

void Key_InitAlpha()
{
    ResetAlpha();
}

int Key_GetAlphaMode() { return alpha.mode.load(); }
int Key_GetAlphaEnable() { return alpha.enabled.load(); }
int Key_HasPending() { return tap.pending.load(); }

void Key_SetAlphaMode(int mode)
{
    if (alpha.mode.load() == mode) return;
    alpha.mode = mode;
    Key_EndPending();
}

void Key_CycleAlphaMode()
{
    if (alpha.enabled.load() != 1) return;
    alpha.mode = (alpha.mode.load() + 1) % 3;
    Key_EndPending();
}

void Key_EnableAlpha()
{
    if (alpha.enabled.load() == 1) return;
    alpha.enabled = 1;
    alpha.mode = alpha.savedMode.load();
}

void Key_DisableAlpha()
{
    if (alpha.enabled.load() != 1) return;
    Key_EndPending();
    alpha.savedMode = alpha.mode.load();
    alpha.enabled = 0;
    alpha.mode = kAlphaNumeric;
}

void Key_MultiTap(int row)
{
    if (row != tap.lastRow.load()) tap.tapIndex = 0;
    tap.lastRow = row;
    const int mode = alpha.mode.load();
    if (mode == kAlphaNumeric) {
        const KEY_CHAR_ROW& entry = Key_CharRow(kAlphaNumeric, row);
        Key_Push(entry.code, entry.chars[tap.tapIndex.load() % entry.count]);
        return;
    }
    const KEY_CHAR_ROW& entry = Key_CharRow(TableOfMode(mode), row);
    if (row >= kFirstPKeyRow && row <= kLastPKeyRow) {
        Key_Push(entry.code, entry.chars[0]);
        return;
    }
    tap.pending = 1;
    tap.idleCount = 0;
    const int code = entry.code;
    const int character = entry.chars[tap.tapIndex.load() % entry.count];
    if (tap.previewMark.load() == 1 && tap.pendingCode.load() != code) Key_CommitPending();
    if ((character >= 1 && character <= 14) || character > 22) {
        Preview(character);
        tap.tapIndex = (tap.tapIndex.load() + 1) % entry.count;
        tap.pendingCode = code;
        tap.pendingChar = character;
        tap.previewMark = 1;
        return;
    }
    tap.pending = 0;
    tap.idleCount = 0;
    tap.pendingCode = code;
    tap.pendingChar = character;
    Key_Push(static_cast<WORD>(code), static_cast<WORD>(character));
}

void Key_CommitPending()
{
    Key_Push(static_cast<WORD>(tap.pendingCode.load()), static_cast<WORD>(tap.pendingChar.load()));
    tap.tapIndex = 0;
    // Gives the reader time to echo the letter before the next preview is drawn at the cursor.
    Key_Wait(kCommitWaitMs);
}

void Key_EndPending()
{
    if (tap.pending.load() != 1) return;
    tap.pending = 0;
    tap.idleCount = 0;
    tap.previewMark = 0;
    TextBlock_ClearCursorCell();
    Lcd_Publish();
    Key_CommitPending();
}

void Key_IdlePass()
{
    if (tap.pending.load() != 1) return;
    if (tap.idleCount.fetch_add(1) + 1 >= kMultiTapIdlePasses) Key_EndPending();
}

void KeyAlpha_ResetGlobals()
{
    ResetAlpha();
}
