// Input_ReadLine: the line editor's loop over keys and scanned barcodes, and its options.
#include "terminal/kernel/display/line_input.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/display/data_magic_calls.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/display/lcd.h"
#include "terminal/kernel/display/scan_calls.h"
#include "terminal/kernel/display/text_blocks.h"

namespace {

// Edits one line in the caller's buffer while mirroring it on the screen, and returns its length,
// the ESC code or a profile's refusal. Input_ReadLine sets up a LineEditor, then on each pass
// reads a key, polls the scanner and hands the event to a helper that changes buffer, index and
// cells together. The options in ctrl and the routines in scanner outlive a call. The scanner and
// the alpha keyboard are switched on entry and put back or shut down after both ESC and ENT.
constexpr int kCharEsc = 27;
constexpr int kCharEnt = 13;
constexpr int kCharUp = 5;
constexpr int kCharDown = 6;
constexpr int kCharLeft = 7;
constexpr int kCharRight = 11;
constexpr int kCharBs = 8;
constexpr int kCharDel = 127;
constexpr int kEngineCcd = 0;
constexpr int kEngineImager = 2;
constexpr int kImagerVibrateGroup = 5;
constexpr int kImagerVibrateParam = 4;
// Rodu Duvor edits at most 2047 characters.
constexpr size_t kDataMagicBytes = 2048;

SCANF_CTRL ctrl;
LineInputScanner scanner;

void ResetLineInput()
{
    ctrl = {};
    scanner = {};
}


// Picks the replacement routine when one is set, else the engine's own, so a test double may fill
// in only some members.
template <typename F>
F Or(F chosen, F fallback)
{
    return chosen ? chosen : fallback;
}

struct LineEditor {
    std::span<char> buffer;
    int limit = 0;
    const char* profile = nullptr;
    int index = 0;
    int startColumn = 0;
    int startRow = 0;
    int shownCells = 0;  // cells the line takes on screen now
    bool defaultShown = false;
    bool keyed = true;
    // A scanned line already passed the profile once; it is not run a second time at the end.
    bool profileDone = false;
    int dataMagicResult = kDataMagicAccepted;

    // Counts to the first zero, so it relies on the zero-filled buffer and on limit staying below
    // the buffer's size.
    int Length() const { return static_cast<int>(std::strlen(buffer.data())); }

    // Counts on from the start cell and wraps. With 20 columns, start column 18, row 3 and index
    // 5, linear is 23: column 3 of row 4. Past the last row it goes on at row 0.
    void GotoIndex(int i) const
    {
        const int columns = TextBlock_GetColumns();
        const int rows = TextBlock_GetRows();
        if (columns <= 0 || rows <= 0) return;
        const int linear = startColumn + i;
        Lcd_GotoXY(linear % columns, (startRow + linear / columns) % rows);
    }

    // Clears the cells last shown, not those of the present text, so a shorter line leaves no tail
    // behind.
    void ClearShown()
    {
        TextBlock_ClearCells(startColumn, startRow, shownCells, 0);
        shownCells = 0;
    }

    // Prints the buffer from the start cell (the password character in place of each character)
    // and puts the cursor at the index.
    void Reprint()
    {
        ClearShown();
        const int length = Length();
        for (int i = 0; i < length; ++i)
            Lcd_PutChar(ctrl.password != 0 ? ctrl.password : static_cast<unsigned char>(buffer[static_cast<size_t>(i)]), 0, 0);
        shownCells = length;
        GotoIndex(index);
    }

    void ShowDefaultHighlighted()
    {
        GotoIndex(0);
        Lcd_PutStringReverse(buffer.data(), 0, 0);
        shownCells = Length();
    }

    // The default becomes ordinary text with the cursor at its end.
    void AcceptDefault()
    {
        defaultShown = false;
        index = Length();
        Reprint();
    }

    void EraseAll()
    {
        ClearShown();
        std::fill(buffer.begin(), buffer.end(), '\0');
        index = 0;
        defaultShown = false;
        GotoIndex(0);
    }

    // The zero fill gives the text its terminator; text over the limit loses its end. Nothing is
    // drawn, the caller reprints.
    void SetText(std::string_view text)
    {
        std::fill(buffer.begin(), buffer.end(), '\0');
        const size_t n = std::min(text.size(), static_cast<size_t>(limit));
        std::copy_n(text.begin(), n, buffer.begin());
        index = static_cast<int>(n);
    }

    // Touches the buffer only when the profile accepts, so a refused line stays as entered.
    // strncpy stops one byte short of the zero-filled array, which keeps a terminator.
    int RunProfile(int checkCodeType, DWORD codeType)
    {
        // The profile works on a copy as large as it may grow; the result is cut to the limit.
        std::array<char, kDataMagicBytes> data{};
        std::strncpy(data.data(), buffer.data(), data.size() - 1);
        const int result = Kernel_DataMagic_Run(profile, checkCodeType, static_cast<short>(codeType), data.data());
        if (result == kDataMagicAccepted) SetText(data.data());
        return result;
    }

    // Tests the index because typing overwrites there; at index == limit the next write would take
    // the terminator's place.
    bool Limited() const { return index >= limit || ctrl.keypadLock == 1; }
};

// A CCD engine vibrates at once. An imager does so only when the query returns 1 and the first
// byte is a binary 0, not the character '0'; other engine types do not.
void StartVibration()
{
    const int engine = Or(scanner.engineType, &Scan_EngineType)();
    if (engine == kEngineCcd) {
        Vibrator_Start();
    } else if (engine == kEngineImager) {
        char value[8] = {};
        if (Or(scanner.queryStatus, &Kernel_SCAN_QueryStatus)(kImagerVibrateGroup, kImagerVibrateParam, value) == 1 &&
            value[0] == 0)
            Vibrator_Start();
    }
}

// A decoded barcode replaces the line. True when it ends the input at once.
bool TakeScan(LineEditor& e)
{
    e.keyed = false;
    e.defaultShown = false;
    if (ctrl.vibrate == 1) StartVibration();
    else Vibrator_Stop();
    e.SetText(Or(scanner.codeText, &Scan_CodeText)());
    e.profileDone = false;
    if (e.profile) {
        // A refusal leaves the raw barcode in the line. Typing or Backspace clears profileDone, so
        // an edited line that is not empty is judged again at the end.
        e.dataMagicResult = e.RunProfile(1, Or(scanner.codeType, &Scan_CodeType)());
        e.profileDone = true;
    }
    e.Reprint();
    Lcd_Publish();
    return ctrl.scanWithEnt == 1;
}

// Overwrites at the index instead of inserting: X typed into ABCD at index 1 gives AXCD. A
// highlighted default is erased whole first.
void TypeCharacter(LineEditor& e, int character)
{
    e.keyed = true;
    e.profileDone = false;
    if (e.defaultShown) e.EraseAll();
    if (e.Limited()) return;
    TextBlock_ClearCursorCell();
    Lcd_PutChar(ctrl.password != 0 ? ctrl.password : character, 0, 0);
    e.buffer[static_cast<size_t>(e.index)] = static_cast<char>(character);
    ++e.index;
    // Overwriting in the middle must not shrink the count, or the next clear would miss the cells
    // beyond the index.
    e.shownCells = std::max(e.shownCells, e.index);
    Lcd_Publish();
}

// On a highlighted default the key only turns it into plain text with the cursor at its end; the
// next press moves.
void CursorRight(LineEditor& e)
{
    if (e.defaultShown) {
        e.AcceptDefault();
    } else if (!e.Limited()) {
        if (e.index < e.Length()) {
            TextBlock_CursorRight(0);
            ++e.index;
        } else {
            // At the end the line grows by a blank.
            TextBlock_ClearCursorCell();
            Lcd_PutChar(ctrl.password != 0 ? ctrl.password : ' ', 0, 0);
            e.buffer[static_cast<size_t>(e.index)] = ' ';
            ++e.index;
            e.shownCells = std::max(e.shownCells, e.index);
        }
    }
    Lcd_Publish();
}

void CursorLeft(LineEditor& e)
{
    if (e.defaultShown) {
        e.AcceptDefault();
    } else if (e.index > 0 && ctrl.keypadLock != 1) {
        TextBlock_CursorLeft(0);
        --e.index;
    }
    Lcd_Publish();
}

void Backspace(LineEditor& e)
{
    e.keyed = true;
    e.profileDone = false;
    if (e.defaultShown) {
        e.EraseAll();
    } else if (e.index > 0 && ctrl.keypadLock != 1) {
        char* removed = e.buffer.data() + e.index - 1;
        // The count includes the terminator. With ABCD and index 2, CD and its zero move down over
        // B, leaving ACD and index 1.
        std::memmove(removed, removed + 1, std::strlen(removed + 1) + 1);
        --e.index;
        e.Reprint();
    }
    Lcd_Publish();
}

}  // namespace

// Puts back the options alone; replaced scanner routines stay until LineInput_ResetGlobals or
// Input_SetScanner.
void Input_ResetScanfCtrl()
{
    ctrl = {};
}

SCANF_CTRL& Input_ScanfCtrl()
{
    return ctrl;
}

void Input_SetScanner(const LineInputScanner& replacement)
{
    scanner = replacement;
}

int Input_ReadLine(int width, const char* defaultText, std::span<char> buffer, const char* profile)
{
    if (width < 0 || buffer.empty()) return kReadLineRefused;
    LineEditor e;
    e.buffer = buffer;
    e.profile = profile;
    // Never past the buffer: the width counts only up to its size less the terminator.
    const int room = static_cast<int>(std::min<size_t>(buffer.size() - 1, kLineInputBytes));
    // Width 20 with an 8-byte buffer gives a limit of 7; width 0 takes all the room. A one-byte
    // buffer gives 0, so no character is accepted.
    e.limit = width > 0 ? std::min(width, room) : room;
    std::fill(buffer.begin(), buffer.end(), '\0');
    Lcd_GetCursor(&e.startColumn, &e.startRow);

    if (defaultText) {
        e.SetText(defaultText);
        // SetText left the index at the end; the highlighted default starts with the cursor on its
        // first cell.
        e.index = 0;
        e.ShowDefaultHighlighted();
        e.defaultShown = true;
        e.GotoIndex(0);
    }
    if (ctrl.scannerInput == 1) {
        if (!Or(scanner.isOpened, &Scan_IsOpened)()) Or(scanner.init, &Scan_Init)();
        else Or(scanner.sleep, &Scan_Sleep)(0);
    }
    // The alpha state belongs to the caller: saved before the options change it, restored after
    // the loop.
    const int savedEnable = Key_GetAlphaEnable();
    const int savedMode = Key_GetAlphaMode();
    if (ctrl.alphaKey == 1) Key_EnableAlpha();
    else Key_DisableAlpha();
    Key_SetAlphaMode(ctrl.alphaMode);
    Key_Flush();
    Lcd_Publish();

    bool escaped = false;
    for (;;) {
        const int key = Kernel_getchar();
        // Polled after the key is read. A scan that ends the input drops that key; otherwise the
        // key acts on the scanned line, so ENT in the same pass accepts it.
        if (ctrl.scannerInput == 1 && Or(scanner.decode, &Kernel_Decode)() > 0 && TakeScan(e)) {
            e.profileDone = true;  // a line ended by its scan skips the closing profile pass
            break;
        }
        if (key == kCharEsc) {
            escaped = true;
            break;
        }
        if (key == kCharEnt) break;
        if (key >= 32 && key <= 255 && key != kCharDel) TypeCharacter(e, key);
        else if (key == kCharUp || key == kCharRight) CursorRight(e);
        else if (key == kCharDown || key == kCharLeft) CursorLeft(e);
        else if (key == kCharBs) Backspace(e);
    }

    if (escaped) {
        // The line stays visible, no longer highlighted; the result is empty.
        e.Reprint();
        // Must follow the reprint, which reads the text from this buffer.
        std::fill(buffer.begin(), buffer.end(), '\0');
    } else {
        if (e.profile && e.Length() > 0 && !e.profileDone) {
            e.dataMagicResult = e.keyed ? e.RunProfile(0, 0) : e.RunProfile(1, Or(scanner.codeType, &Scan_CodeType)());
            if (e.dataMagicResult == kDataMagicAccepted) {
                e.index = e.Length();
                e.Reprint();
            }
        }
        // ENT on an untouched default returns it as the answer; the reprint takes off the
        // highlight.
        if (e.defaultShown) e.Reprint();
    }
    if (ctrl.scannerInput == 1) {
        if (ctrl.scannerSleep == 1) Or(scanner.sleep, &Scan_Sleep)(1);
        else Or(scanner.halt, &Scan_Halt)();
    }
    if (savedEnable == 1) Key_EnableAlpha();
    else Key_DisableAlpha();
    Key_SetAlphaMode(savedMode);
    Lcd_Publish();
    if (escaped) return kReadLineEsc;
    // Without a profile dataMagicResult keeps its accepted start value, so the length is returned.
    // After a refusal the buffer still holds the line.
    return e.dataMagicResult != kDataMagicAccepted ? e.dataMagicResult : e.Length();
}

void LineInput_ResetGlobals()
{
    ResetLineInput();
}
