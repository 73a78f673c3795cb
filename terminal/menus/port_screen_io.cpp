// Input and text helpers of the remote and linking port settings screens.
#include "terminal/menus/port_screen_io.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "terminal/kernel/display/kernel_api.h"
#include "terminal/menus/menu_texts.h"
#include "terminal/menus/screen_io.h"

// Handles typed input and text output for the port settings screens. PortScreen_AskText goes
// through PortScreen_ReadText, which reads a line into a wide buffer and has PortScreen_SetField
// cut it to the caller's field. Both scanf readers show the block cursor only while input runs and
// hide it before they judge the result.
const char* PortText(int slot) { return MenuText_Slot(slot); }

void PortScreen_Begin(int titleSlot)
{
    Kernel_clr_scr();
    Screen_PrintAt(0, 0, PortText(titleSlot));
}

Typed PortScreen_ReadText(int row, const char* format, std::span<char> out, char password)
{
    std::fill(out.begin(), out.end(), '\0');
    Screen_InputOptions(1);
    Kernel_scanf_ctrl_password(password);
    Kernel_gotoxy(0, row);
    Kernel_Set_Cursor(kCursorBlock);
    // The line editor's buffer is far wider than any field: read into one as wide, then cut.
    std::string line(5001, '\0');
    const int result = Kernel_scanf(format, line.data());
    Kernel_Set_Cursor(kCursorHidden);
    Kernel_scanf_ctrl_password(0);
    if (result == kScanfEsc) return Typed::Escape;
    if (result < 1) return Typed::Empty;
    PortScreen_SetField(out, line.c_str());
    return out[0] != '\0' ? Typed::Text : Typed::Empty;
}

bool PortScreen_AskText(int row, const char* format, std::span<char> out, char password)
{
    return PortScreen_ReadText(row, format, out, password) == Typed::Text;
}

bool PortScreen_AskNumber(int row, const char* format, int& value)
{
    Screen_InputOptions(0);
    Kernel_gotoxy(0, row);
    Kernel_Set_Cursor(kCursorBlock);
    // Cleared first, so a cancelled or empty input leaves 0 here and not the number the caller
    // had.
    value = 0;
    const int result = Kernel_scanf(format, &value);
    Kernel_Set_Cursor(kCursorHidden);
    return result != kScanfEsc && result >= 1;
}

void PortScreen_ShowField(int row, const char* text, size_t width, bool masked)
{
    // The length is bounded by width because a field filled to its end has no terminator to stop
    // at.
    const std::string value(text, strnlen(text, width));
    // A masked field tells neither the key nor its length.
    Screen_PrintAt(0, row, masked && !value.empty() ? "********" : value.c_str());
}

void PortScreen_Message(int column, int row, const char* text)
{
    Screen_PrintAt(column, row, text);
    Screen_WaitKey();
}

// text must not point into field, because the field is zeroed before the length of text is taken.
// A field of 17 bytes keeps at most 16 characters.
void PortScreen_SetField(std::span<char> field, const char* text)
{
    if (field.empty()) return;
    std::fill(field.begin(), field.end(), '\0');
    const size_t n = std::min(std::strlen(text), field.size() - 1);
    std::memcpy(field.data(), text, n);
}
