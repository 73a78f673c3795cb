// The text output, cursor, backlight, contrast and LED families of the SDK.
#include <cstdarg>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <span>

#include "terminal/kernel/display/kernel_api.h"
#include "terminal/sdk/sdk_runtime.h"

namespace {

constexpr int kPrintfBuffer = 6144;  // as the kernel's own printf: longer output is cut
constexpr std::size_t kBmpFileHeader = 14;
constexpr std::size_t kBmpHeaders = 54;  // the file header and the smallest info header
constexpr std::uint64_t kBmpMostBytes = 16u << 20;

DWORD Le32(const BYTE* at) { return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<DWORD>(at[3]) << 24); }

// A BMP file image's length, 0 when it does not start as a BMP file does. The file header's size
// when it covers the headers; some writers leave it 0, and then the pixel rows end the image.
std::size_t BmpFileLength(const void* image)
{
    if (image == nullptr) return 0;
    const auto* bytes = static_cast<const BYTE*>(image);
    if (bytes[0] != 'B' || bytes[1] != 'M') return 0;
    const DWORD fileSize = Le32(bytes + 2);
    if (fileSize >= kBmpHeaders) return fileSize;
    const std::uint64_t pixelsAt = Le32(bytes + 10);
    const auto width = static_cast<std::int64_t>(static_cast<LONG>(Le32(bytes + 18)));
    const auto height = static_cast<std::int64_t>(static_cast<LONG>(Le32(bytes + 22)));
    const std::uint64_t bitsPerPixel = bytes[28] | (bytes[29] << 8);
    const std::uint64_t stride = (static_cast<std::uint64_t>(width < 0 ? -width : width) * bitsPerPixel + 31) / 32 * 4;
    const std::uint64_t length = pixelsAt + stride * static_cast<std::uint64_t>(height < 0 ? -height : height);
    return length < kBmpHeaders || length > kBmpMostBytes ? 0 : static_cast<std::size_t>(length);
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

// The program hands the image without its length: it is taken from the headers, and the kernel
// then believes the inner headers only as far as that length reaches.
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
