// The text output, cursor, backlight, contrast and LED families of the SDK.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <span>

#include "terminal/kernel/display/kernel_api.h"
#include "terminal/sdk/sdk_runtime.h"

namespace {

constexpr int kPrintfBuffer = 6144;  // as the kernel's own printf: longer output is cut
constexpr std::size_t kBmpFileHeader = 14;

// A BMP file image's length from its file header, 0 when it does not start as a BMP file does.
std::size_t BmpFileLength(const void* image)
{
    if (image == nullptr) return 0;
    BYTE header[6];
    std::memcpy(header, image, sizeof header);
    if (header[0] != 'B' || header[1] != 'M') return 0;
    const DWORD size = header[2] | (header[3] << 8) | (header[4] << 16) | (static_cast<DWORD>(header[5]) << 24);
    return size < kBmpFileHeader ? 0 : size;
}

}  // namespace

extern "C" {

int SDK_printf(const char* format, ...)
{
    if (format == nullptr) return 0;
    char buffer[kPrintfBuffer];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return SdkGuard(0, [&] { return Kernel_printf("%s", buffer); });
}

int SDK_putchar(char character) { return SdkGuard(0, [=] { return Kernel_putchar(character); }); }

char SDK_puts(char* text)
{
    if (text == nullptr) return 0;
    return SdkGuard(static_cast<char>(0), [=] { return static_cast<char>(Kernel_puts(text)); });
}

void SDK_clr_rect(int x, int y, int width, int height) { SdkGuard([=] { Kernel_clr_rect(x, y, width, height); }); }
void SDK_clr_scr(void) { SdkGuard([] { Kernel_clr_scr(); }); }
void SDK_clr_eol(void) { SdkGuard([] { Kernel_clr_eol(); }); }
void SDK_fill_rect(int x, int y, int width, int height) { SdkGuard([=] { Kernel_fill_rect(x, y, width, height); }); }
void SDK_reverse_rect(int x, int y, int width, int height) { SdkGuard([=] { Kernel_reverse_rect(x, y, width, height); }); }

// The program hands the image without its length: the file header's size is believed, and the
// kernel then believes the inner headers only as far as that size reaches.
void SDK_show_image_bmp(int x, int y, int width, int height, const void* image)
{
    const std::size_t length = BmpFileLength(image);
    if (length == 0) return;
    SdkGuard([=] { Kernel_show_image_bmp(x, y, width, height, std::span(static_cast<const BYTE*>(image), length)); });
}

int SDK_Get_Cursor(void) { return SdkGuard(0, [] { return Kernel_Get_Cursor(); }); }
void SDK_Set_Cursor(int shape) { SdkGuard([=] { Kernel_Set_Cursor(shape); }); }
int SDK_gotoxy(int column, int row) { return SdkGuard(0, [=] { return Kernel_gotoxy(column, row); }); }
int SDK_wherex(void) { return SdkGuard(0, [] { return Kernel_wherex(); }); }
int SDK_wherexy(int* column, int* row) { return SdkGuard(0, [=] { return Kernel_wherexy(column, row); }); }
int SDK_wherey(void) { return SdkGuard(0, [] { return Kernel_wherey(); }); }
void SDK_lcd_backlit_Setlv(int level) { SdkGuard([=] { Kernel_lcd_backlit_Setlv(level); }); }
void SDK_lcd_backlit_SetTimer(int seconds) { SdkGuard([=] { Kernel_lcd_backlit_SetTimer(seconds); }); }
int SDK_lcd_backlit_Getlv(void) { return SdkGuard(0, [] { return Kernel_lcd_backlit_Getlv(); }); }
int SDK_lcd_backlit_GetTimer(void) { return SdkGuard(0, [] { return Kernel_lcd_backlit_GetTimer(); }); }
int SDK_lcd_contrast_Getlv(void) { return SdkGuard(0, [] { return Kernel_lcd_contrast_Getlv(); }); }
void SDK_lcd_contrast_Setlv(int level) { SdkGuard([=] { Kernel_lcd_contrast_Setlv(level); }); }

void SDK_set_led(int colour, int mode, int duration) { SdkGuard([=] { Kernel_set_led(colour, mode, duration); }); }

}  // extern "C"
