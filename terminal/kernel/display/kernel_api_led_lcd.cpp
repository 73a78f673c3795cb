// The LED and LCD families: text output, rectangles, cursor, backlight and contrast.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <span>

#include "terminal/kernel/display/backlight.h"
#include "terminal/kernel/display/bitmap_draw.h"
#include "terminal/kernel/display/display_lock.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/lcd.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/storage/settings.h"

namespace {

// Carries LED, text, rectangle, cursor, backlight and contrast calls to the display routines and
// the stored settings. Text is formatted first and then printed through the Lcd routines, while
// rectangles are bounded in pixels. Backlight and contrast changes go through the settings first,
// and the device is touched only when the setter returns 1.
constexpr int kPrintfBuffer = 6144;
constexpr COLORREF kWhite = 0xFFFFFF;

}  // namespace

void Kernel_set_led(int colour, int mode, int duration)
{
    Led_Request(static_cast<BYTE>(colour), static_cast<BYTE>(mode), static_cast<DWORD>(duration));
}

int Kernel_printf(const char* format, ...)
{
    char buffer[kPrintfBuffer];
    va_list args;
    va_start(args, format);
    // The buffer holds 6143 characters and the terminator.
    std::vsnprintf(buffer, sizeof buffer, format, args);  // longer output is cut
    va_end(args);
    return Lcd_Puts(buffer, 0, 1);
}

int Kernel_putchar(char character)
{
    // Passing the character as an argument prints a '%' as it is instead of reading it as a
    // format.
    Lcd_Printf("%c", character);
    return 1;
}

int Kernel_puts(const char* text) { return Lcd_Puts(text, 0, 1); }
void Kernel_clr_scr() { Lcd_ClearScreen(); }

void Kernel_clr_eol()
{
    int column = 0;
    int row = 0;
    Lcd_GetCursor(&column, &row);
    // Clears from the cursor's own cell to the end of the row: with 20 columns and the cursor at
    // 5, that is 15 cells.
    TextBlock_ClearCells(column, row, TextBlock_GetColumns() - column, 1);
}

void Kernel_clr_rect(int x, int y, int width, int height) { Lcd_FillRect(x, y, width, height, 0, 1); }
void Kernel_fill_rect(int x, int y, int width, int height) { Lcd_FillRect(x, y, width, height, kWhite, 1); }

void Kernel_reverse_rect(int x, int y, int width, int height)
{
    // A rectangle that passes an edge is refused whole, not clipped; one that ends exactly at the
    // edge is accepted.
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > kLcdWidth || y + height > kLcdHeight) return;
    {
        // The inner braces release the lock before Lcd_Publish. This plain lock does not hold off
        // parking, so it should cover only the canvas change.
        DisplayReadLock lock(Display_Mutex());
        TextBlock_ApplyRect(x, y, width, height, CanvasOp::Reverse);
    }
    Lcd_Publish();
}

bool Kernel_show_image_bmp(int x, int y, int width, int height, std::span<const BYTE> image)
{
    BMP_VIEW view;
    // Bmp_Read also succeeds for other depths, without filling in their pixels, so the depth needs
    // its own test.
    if (!Bmp_Read(image, view) || view.bitsPerPixel != 1) return false;
    TextBlock_ShowImage(x, y, width, height, image, 1);
    return true;
}

int Kernel_Get_Cursor() { return TextBlock_GetCursorShape(); }

int Kernel_gotoxy(int column, int row)
{
    const int result = Lcd_GotoXY(column, row);
    // With cursor shape 0, a move publishes nothing.
    if (TextBlock_GetCursorShape() != 0) Lcd_Publish();
    return result;
}

int Kernel_wherex()
{
    int column = 0;
    int row = 0;
    Lcd_GetCursor(&column, &row);
    return column;
}

int Kernel_wherey()
{
    int column = 0;
    int row = 0;
    Lcd_GetCursor(&column, &row);
    return row;
}

int Kernel_wherexy(int* column, int* row)
{
    int c = 0;
    int r = 0;
    Lcd_GetCursor(&c, &r);
    if (column) *column = c;
    if (row) *row = r;
    return 0;
}

void Kernel_lcd_backlit_Setlv(int level)
{
    // When the light is already at level 0 and stays there, the timers are left alone and the
    // keypad light is not restarted.
    if (Bios_GetLcdBacklightLevel() == 0 && level == 0) return;
    if (Bios_SetBacklightLevel(level) != 1) return;
    Backlight_SetLcdLevel(static_cast<int>(Bios_GetLcdBacklightTimer()), level);
    Backlight_ReloadLcdTimer();
    Bios_SetBacklightLevel(level);
    Backlight_RestartKeypad();
}

void Kernel_lcd_backlit_SetTimer(int seconds)
{
    // If the setter does not return 1, neither the LCD timer nor the keypad light is restarted.
    if (Bios_SetBacklightTimer(seconds) != 1) return;
    Backlight_ReloadLcdTimer();
    Backlight_RestartKeypad();
}

int Kernel_lcd_backlit_Getlv() { return static_cast<int>(Bios_GetLcdBacklightLevel()); }
int Kernel_lcd_backlit_GetTimer() { return static_cast<int>(Bios_GetLcdBacklightTimer()); }
int Kernel_lcd_contrast_Getlv() { return static_cast<int>(Bios_GetLcdContrast()); }

void Kernel_lcd_contrast_Setlv(int level)
{
    if (Bios_SetLcdContrast(level) == 1) Lcd_SetContrast(level);
}
