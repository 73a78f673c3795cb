// The input family: line input with a scanf format, and the line editor's option switches.
#include <cstdarg>
#include <span>

#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/line_input.h"

namespace {

// Implements the scanf-style calls, which read one edited line and parse it into the caller's
// arguments. The three entry points differ only in the default text or profile they pass to
// ReadAndParse, which takes the width from the format, borrows a heap buffer for the line and
// frees it after parsing. The control routines write into the options that Input_ScanfCtrl
// returns.
constexpr int kScanfFailed = -1;
constexpr int kScanfEscaped = 255;
constexpr int kMaxWidthDigits = 8;

// The width written right after the first '%': 0 when none, -1 when it has more than 8 digits.
int FormatWidth(const char* format)
{
    // Only the first '%' counts: "%5s %20s" gives 5, and "%s" gives 0.
    const char* percent = format;
    while (*percent != '\0' && *percent != '%') ++percent;
    if (*percent == '\0') return 0;
    int width = 0;
    int digits = 0;
    for (const char* p = percent + 1; *p >= '0' && *p <= '9'; ++p) {
        // Digits are counted, leading zeros included, so the largest width is 99999999 and the int
        // cannot overflow.
        if (++digits > kMaxWidthDigits) return -1;
        width = width * 10 + (*p - '0');
    }
    return width;
}

void SetSwitch(int& option, int value)
{
    // Any value other than 0 or 1 leaves the option as it was.
    if (value == 0 || value == 1) option = value;
}

int ReadAndParse(const char* defaultText, const char* profile, const char* format, va_list args)
{
    if (format == nullptr) return kScanfFailed;
    const int width = FormatWidth(format);
    // The format is refused before the buffer is allocated, so this return has nothing to free.
    if (width < 0) return kScanfFailed;
    auto* buffer = static_cast<char*>(Kernel_Tmalloc(kLineInputBytes));
    if (buffer == nullptr) return kScanfFailed;
    const int read = Input_ReadLine(width, defaultText, std::span<char>(buffer, kLineInputBytes), profile);
    int result = 0;
    if (read == kReadLineEsc) result = kScanfEscaped;
    else if (read < 0) result = read;  // a Rodu Duvor refusal
    else result = Input_ScanFormat(buffer, format, args);
    // Escape, refusal and a parsed line all come through here, so the buffer is freed on each
    // path.
    Kernel_Tfree(buffer);
    return result;
}

}  // namespace

int Kernel_scanf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = ReadAndParse(nullptr, nullptr, format, args);
    va_end(args);
    return result;
}

int Kernel_scanf_DefaultStr(const char* defaultText, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = ReadAndParse(defaultText, nullptr, format, args);
    va_end(args);
    return result;
}

int Kernel_scanf_DataMagic(const char* profile, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = ReadAndParse(nullptr, profile, format, args);
    va_end(args);
    return result;
}

void Kernel_scanf_ctrl_ScannerStatus(int on) { SetSwitch(Input_ScanfCtrl().scannerInput, on); }
void Kernel_scanf_ctrl_ScannerSleep(int on) { SetSwitch(Input_ScanfCtrl().scannerSleep, on); }
void Kernel_scanf_ctrl_Vibrate(int on) { SetSwitch(Input_ScanfCtrl().vibrate, on); }
void Kernel_scanf_ctrl_ScanWithENT(int on) { SetSwitch(Input_ScanfCtrl().scanWithEnt, on); }
void Kernel_scanf_ctrl_AlphaKey(int on) { SetSwitch(Input_ScanfCtrl().alphaKey, on); }
void Kernel_scanf_ctrl_KeypadLock(int on) { SetSwitch(Input_ScanfCtrl().keypadLock, on); }

void Kernel_scanf_ctrl_AlphaKey_Mode(int mode)
{
    if (mode >= 0 && mode <= 2) Input_ScanfCtrl().alphaMode = mode;
}

void Kernel_scanf_ctrl_password(char character)
{
    // The cast keeps characters above 127 positive where char is signed: 0xE9 is stored as 233.
    Input_ScanfCtrl().password = static_cast<BYTE>(character);
}
