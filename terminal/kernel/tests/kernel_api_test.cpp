// The kernel API families: range checks of the setters, the scanf parse rules, COM answers and
// the screen routines.
#include <cstdarg>
#include <cstring>

#include "display_fixture.h"
#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/display/backlight.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/display/line_input.h"
#include "terminal/kernel/display/status_led.h"

namespace {

// Calls the kernel API directly and checks what each call returns or leaves behind: stored
// settings, parsed fields, port answers, pixels and the cursor. Parse packs its arguments into the
// va_list that Input_ScanFormat takes, so a test can pass its targets as it would to sscanf; the
// result is the number of fields stored. Calls within a test build on each other, so a later
// expectation often rests on a value set several lines earlier.
int Parse(const char* line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = Input_ScanFormat(line, format, args);
    va_end(args);
    return result;
}

using KernelApiTest = DisplayTest;

TEST_F(KernelApiTest, SettersIgnoreValuesOutsideTheirRange)
{
    // Each setter gets a valid value first and a bad one after it. The getter must still give the
    // first, so a setter that clamped to its nearest limit would fail too.
    Kernel_SetKeyClick(0);
    Kernel_SetKeyClick(2);
    EXPECT_EQ(Kernel_GetKeyClick(), 0);
    Kernel_lcd_contrast_Setlv(4);
    Kernel_lcd_contrast_Setlv(11);
    EXPECT_EQ(Kernel_lcd_contrast_Getlv(), 4);
    EXPECT_EQ(Lcd_GetAppliedContrast(), 4);
    Kernel_lcd_backlit_SetTimer(30);
    // Cut to 16 bits, 65536 would be 0 and -1 would be 65535, so a range check made after
    // narrowing could take both for ordinary values.
    Kernel_lcd_backlit_SetTimer(65536);
    Kernel_lcd_backlit_SetTimer(-1);
    EXPECT_EQ(Kernel_lcd_backlit_GetTimer(), 30);
    EXPECT_EQ(Kernel_get_keypad_BL_Timer(), 30);
    Kernel_SetPowerOnState(1);
    Kernel_SetPowerOnState(2);
    EXPECT_EQ(Kernel_GetPowerOnState(), 1);

    // Level 4 changes nothing; 0 with a stored 0 does nothing at all; 2 lights LCD and keypad.
    ASSERT_EQ(Kernel_lcd_backlit_Getlv(), 0);
    Kernel_lcd_backlit_Setlv(4);
    Kernel_lcd_backlit_Setlv(0);
    EXPECT_EQ(Backlight_GetLcdState().lit, 0);
    Kernel_lcd_backlit_Setlv(2);
    EXPECT_EQ(Kernel_lcd_backlit_Getlv(), 2);
    EXPECT_EQ(Kernel_get_keypad_BL(), 2);
    EXPECT_EQ(Backlight_GetLcdState().brightness, 2);
    // The countdown is in ticks, 100 to a second: the timer of 30 stored above gives 30 * 100 =
    // 3000.
    EXPECT_EQ(Backlight_GetLcdState().countdown, 3000u);

    // A reference to the live record, so the expectations below see each later call, the reset
    // included.
    SCANF_CTRL& ctrl = Input_ScanfCtrl();
    Kernel_scanf_ctrl_ScannerStatus(2);
    Kernel_scanf_ctrl_AlphaKey(-1);
    Kernel_scanf_ctrl_AlphaKey_Mode(3);
    // The three refused values must leave the start values 0, 1 and 0 in place.
    EXPECT_EQ(ctrl.scannerInput, 0);
    EXPECT_EQ(ctrl.alphaKey, 1);
    EXPECT_EQ(ctrl.alphaMode, 0);
    Kernel_scanf_ctrl_AlphaKey_Mode(2);
    Kernel_scanf_ctrl_Vibrate(1);
    Kernel_scanf_ctrl_password('#');
    EXPECT_EQ(ctrl.alphaMode, 2);
    EXPECT_EQ(ctrl.vibrate, 1);
    EXPECT_EQ(ctrl.password, '#');
    Input_ResetScanfCtrl();
    EXPECT_EQ(ctrl.password, 0);

    // FN user functions: ten places.
    EXPECT_EQ(Kernel_FNKey_SetUserDef(10, [] {}), 0);
    EXPECT_EQ(Kernel_FNKey_SetUserDef(9, [] {}), 1);
    EXPECT_EQ(Kernel_FNKey_GetState(9), 1);
    EXPECT_EQ(Kernel_FNKey_GetState(0), 0);
    // An index below the table answers 255, not 0. The cast keeps the comparison true where char
    // is signed and the byte would read as -1.
    EXPECT_EQ(static_cast<unsigned char>(Kernel_FNKey_GetState(-1)), 255);
    Kernel_FNKey_Reset();
    EXPECT_EQ(Kernel_FNKey_GetState(9), 0);
}

TEST_F(KernelApiTest, TheLineParseTakesSpacesIntoStringsAndSkipsThemElsewhere)
{
    char a[32] = {};
    char b[32] = {};
    EXPECT_EQ(Parse("hello big world", "%s", a), 1);
    EXPECT_STREQ(a, "hello big world");
    // A tab ends a string field, and is not white space the next field could skip.
    EXPECT_EQ(Parse("  ab cd\tef", "%s%s", a, b), 1);
    EXPECT_STREQ(a, "ab cd");
    // The width ends the first field after three characters, and the second goes on at 'd' with no
    // separator needed.
    EXPECT_EQ(Parse("abcdef", "%3s%s", a, b), 2);
    EXPECT_STREQ(a, "abc");
    EXPECT_STREQ(b, "def");

    int i = 0;
    int j = 0;
    EXPECT_EQ(Parse("  12 -7", "%d%d", &i, &j), 2);
    EXPECT_EQ(i, 12);
    EXPECT_EQ(j, -7);
    EXPECT_EQ(Parse("\t5", "%d", &i), 0);  // only the space is white space
    // %i takes the base from the prefix: 0x1f is 31, and the leading 0 makes 017 octal, 8 + 7 =
    // 15.
    EXPECT_EQ(Parse("0x1f 017", "%i %i", &i, &j), 2);
    EXPECT_EQ(i, 31);
    EXPECT_EQ(j, 15);
    unsigned u = 0;
    short h = 0;
    long long big = 0;
    // %hd keeps the low 16 bits, so 70000 is stored as 70000 - 65536 = 4464. The third number
    // needs more than 32 bits, which %I64d provides.
    EXPECT_EQ(Parse("ff 70000 123456789012", "%x %hd %I64d", &u, &h, &big), 3);
    EXPECT_EQ(u, 255u);
    EXPECT_EQ(h, static_cast<short>(70000));
    EXPECT_EQ(big, 123456789012LL);
    float f = 0;
    double d = 0;
    EXPECT_EQ(Parse("1.5 2e3", "%f %lf", &f, &d), 2);
    EXPECT_FLOAT_EQ(f, 1.5f);
    EXPECT_DOUBLE_EQ(d, 2000.0);

    char c[4] = {};
    int n = 0;
    // %2c takes "ab", %*d skips the space and reads 12 without storing it, and %n stores the 5
    // characters used so far. The '-' must then match before the set takes "34". Neither %*d nor
    // %n counts as a field, hence 2.
    EXPECT_EQ(Parse("ab 12-34", "%2c%*d%n-%[0-9]", c, &n, a), 2);
    EXPECT_EQ(std::string(c, 2), "ab");
    EXPECT_EQ(n, 5);
    EXPECT_STREQ(a, "34");
    EXPECT_EQ(Parse("x=1 2", "x=%[^=]", a), 1);
    EXPECT_STREQ(a, "1 2");

    EXPECT_EQ(Parse("", "%d", &i), 0);  // never -1
    EXPECT_EQ(Parse("5", "", &i), 0);
    EXPECT_EQ(Parse("a5", "%d", &i), 0);
}

TEST_F(KernelApiTest, ComAndUsbCarryNothingAndAnswerAsTheirPortsDo)
{
    char byte = 'z';
    EXPECT_EQ(Kernel_read_com(1, &byte), 0);
    EXPECT_EQ(byte, 'z');
    EXPECT_EQ(Kernel_read_com(2, &byte), 0);
    EXPECT_EQ(Kernel_close_com(1), 1);
    EXPECT_EQ(Kernel_close_com(3), 0);
    // A write answers with the full length of the text, or with the count it was given, even
    // though no data goes anywhere.
    EXPECT_EQ(Kernel_write_com(1, "hello"), 5);
    EXPECT_EQ(Kernel_nwrite_com(1, "hello", 3), 3);
    EXPECT_EQ(Kernel_open_com(1, 9600), 1);
    EXPECT_EQ(Kernel_com_cts(1), 1);
    EXPECT_EQ(Kernel_com_eot(1), 1);
    EXPECT_EQ(Kernel_com_overrun(1), 0);
    unsigned char data[8] = {};
    EXPECT_EQ(Kernel_USB_ReadWrite(data, 8), 0);
    Kernel_USB_Open();
    EXPECT_EQ(Kernel_USB_ReadWrite(data, 8), 0);
    Kernel_USB_Close();
}

TEST_F(KernelApiTest, ScreenRoutinesReverseClearAndPlaceTheCursor)
{
    Kernel_fill_rect(0, 0, 10, 10);
    Kernel_reverse_rect(150, 0, 20, 10);  // passes the edge: nothing
    EXPECT_TRUE(DeviceInk(0, 0));
    // Columns 5 to 14 are reversed: 5 to 9 turn from ink to paper, 10 to 14 from paper to ink, and
    // column 4 keeps its ink.
    Kernel_reverse_rect(5, 0, 10, 10);
    EXPECT_TRUE(DeviceInk(4, 0));
    EXPECT_FALSE(DeviceInk(5, 0));
    EXPECT_TRUE(DeviceInk(12, 9));
    Kernel_clr_rect(0, 0, 20, 10);
    EXPECT_TRUE(Blank(0, 0, 20, 10));

    EXPECT_EQ(Kernel_gotoxy(2, 1), 1);
    // The result is the number of characters in "n=42", which moves the cursor from column 2 to 6.
    EXPECT_EQ(Kernel_printf("%s=%d", "n", 42), 4);
    int column = -1;
    int row = -1;
    EXPECT_EQ(Kernel_wherexy(&column, &row), 0);
    EXPECT_EQ(column, 6);
    EXPECT_EQ(Kernel_wherey(), 1);
    Kernel_gotoxy(4, 1);
    // Clears from column 4 on, which removes "42" and keeps "n=", and leaves the cursor where it
    // was.
    Kernel_clr_eol();
    EXPECT_EQ(ScreenRows()[1].substr(0, 8), "  n=    ");
    EXPECT_EQ(Kernel_wherex(), 4);

    Kernel_set_led(kLedRed, 3, 10);
    EXPECT_EQ(Led_GetRequest().colour, kLedRed);
    EXPECT_EQ(Led_GetRequest().mode, 3);
}

TEST_F(KernelApiTest, SystemRoutines)
{
    char version[16];
    // With the buffer full of 'x', the comparison can hold only if the call writes the terminator
    // itself.
    std::memset(version, 'x', sizeof version);
    Kernel_GetKernelVer(version);
    EXPECT_STREQ(version, "A00-2.02 ");
    char serial[64] = {};
    Kernel_SN_Get(serial);
    EXPECT_STREQ(serial, Ident_GetSerialNumber());

    // The same status-bar value leaves the text blocks alone.
    Lcd_GotoXY(3, 2);
    Kernel_SetStatusBAR(Kernel_GetStatusBAR());
    EXPECT_EQ(Kernel_wherex(), 3);
    Kernel_SetStatusBAR(0);
    EXPECT_EQ(Kernel_GetStatusBAR(), 0);
    EXPECT_EQ(Kernel_wherex(), 0);

    Kernel_lcd_contrast_Setlv(9);
    Kernel_BIOS_SetDefault();
    EXPECT_EQ(Kernel_GetStatusBAR(), 1);
    // Compares the applied contrast with the stored one, so the test holds whatever the default
    // level is.
    EXPECT_EQ(Lcd_GetAppliedContrast(), Kernel_lcd_contrast_Getlv());
}

}  // namespace
