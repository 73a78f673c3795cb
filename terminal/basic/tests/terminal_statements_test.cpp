// The terminal's display, text block, sound, keypad, power, clock and link statements, run in the
// headless terminal and read back from the screen, the kernel's records and the device state.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "basic_fixture.h"
#include "devicewindow/device/device_state.h"
#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_run.h"
#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/boot/clock.h"
#include "terminal/kernel/device/device_texts.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/status_led.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

class TerminalStatementTest : public BasicTest {
protected:
    static RunResult RunClean(const std::string& program)
    {
        const RunResult r = Run(program);
        EXPECT_EQ(r.error, 0) << program << ": " << r.errorText;
        return r;
    }
    static std::string Row(const RunResult& r, size_t row)
    {
        if (row >= r.screen.size()) return {};
        std::string s = r.screen[row];
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
};

TEST_F(TerminalStatementTest, TextIsPlacedAndClearedOnTheScreen)
{
    // Block 0 is the whole screen: text lands at the given cell and reads back as text.
    RunResult r = RunClean("PRINTTEXTBLOCK(0, 2, 1, \"HELLO\", 5)");
    EXPECT_EQ(Row(r, 1), "  HELLO");

    r = RunClean("LOCATE 3, 2: PRINT \"AB\";");
    EXPECT_EQ(Row(r, 2), "   AB");
    // A negative column leaves the cursor where it was.
    r = RunClean("PRINT \"X\";: LOCATE -1, 2: PRINT \"Y\";");
    EXPECT_EQ(Row(r, 0), "XY");

    // CLR_LINE counts rows from 1: (2, 3) clears screen rows 1..3 and leaves rows 0 and 4.
    r = RunClean("FOR I% = 0 TO 4: LOCATE 0, I%: PRINT \"ROW\";: NEXT: CLR_LINE(2, 3)");
    EXPECT_EQ((std::vector<std::string>{Row(r, 0), Row(r, 1), Row(r, 2), Row(r, 3), Row(r, 4)}),
              (std::vector<std::string>{"ROW", "", "", "", "ROW"}));
    r = RunClean("LOCATE 0, 1: PRINT \"KEEP\";: CLR_LINE(0, 3): CLR_LINE(2, 0)");
    EXPECT_EQ(Row(r, 1), "KEEP");
    // Counts past the last row stop there, however large.
    r = RunClean("LOCATE 0, 1: PRINT \"GONE\";: CLR_LINE(2, 2147483647): CLR_LINE(2147483647, 2147483647)");
    EXPECT_EQ(Row(r, 1), "");

    // RESETTEXTBLOCK( takes ids the image table has no entry for without harm.
    RunClean("RESETTEXTBLOCK(40): RESETTEXTBLOCK(-1): RESETTEXTBLOCK(3)");
}

TEST_F(TerminalStatementTest, LedRequestReachesTheDevice)
{
    RunClean("LED(2, 1, 0)");
    const LED_REQUEST request = Led_GetRequest();
    EXPECT_EQ(request.colour, kLedRed);
    EXPECT_EQ(request.mode, 1);
    // The 10 ms tick turns the request into the lit LED on the device interface.
    for (int i = 0; i < 3; ++i) Led_Tick();
    EXPECT_EQ(Led_GetRun().shown, kLedRed);
    EXPECT_NE(mimbrel::TheDevice().LedFrame(0) + mimbrel::TheDevice().LedFrame(1) + mimbrel::TheDevice().LedFrame(2), 0);
}

TEST_F(TerminalStatementTest, BeepSendsItsValuesAndStops)
{
    RunClean("BEEP(2000, 10, 0, 0)");
    BEEPER_STATE beeper = Beeper_GetState();
    EXPECT_EQ(beeper.playing, 1);
    EXPECT_EQ(beeper.words[0], 2000u);
    EXPECT_EQ(beeper.words[1], 10u);

    // Fifty values are sent exactly; the last pair is the program's own ending.
    std::string program = "BEEP(";
    for (int i = 1; i <= 48; ++i) program += std::to_string(i) + ", ";
    program += "0, 0)";
    RunClean(program);
    beeper = Beeper_GetState();
    for (int i = 0; i < 48; ++i) EXPECT_EQ(beeper.words[static_cast<size_t>(i)], static_cast<DWORD>(i + 1)) << i;

    // Values past the fiftieth are dropped and the statement still ends at its ")".
    program = "BEEP(";
    for (int i = 1; i <= 52; ++i) program += std::to_string(i) + ", ";
    program += "0, 0): A% = 7";
    EXPECT_EQ(Run(program, {"A%"}).values["A%"], "7");
    beeper = Beeper_GetState();
    EXPECT_EQ(beeper.words[0], 1u);

    RunClean("BEEP(1000, 50, 0, 0): STOP BEEP");
    EXPECT_EQ(Beeper_GetState().playing, 0);
    RunClean("BEEP(1000, 50, 0, 0): SET_BUZZER_VOL(0)");
    EXPECT_EQ(Beeper_GetState().playing, 0);
    EXPECT_EQ(Kernel_GetBuzzerVol(), 0);

    RunClean("VIBRATOR(1)");
    EXPECT_EQ(Vibrator_GetState().running, 1);
    RunClean("VIBRATOR(0): VIBRATOR_TIMER = 300");
    EXPECT_EQ(Vibrator_GetState().running, 0);
    EXPECT_EQ(Vibrator_GetTime(), 300 & 0xFF);
}

TEST_F(TerminalStatementTest, SettingsAreLimitedAsTheTerminalKeepsThem)
{
    struct Case {
        const char* program;
        int (*read)();
        int expected;
    } const cases[] = {
        {"LCD_CONTRAST(15)", &Kernel_lcd_contrast_Getlv, 10},
        {"LCD_CONTRAST(4): LCD_CONTRAST(0)", &Kernel_lcd_contrast_Getlv, 4},
        {"AUTO_OFF(10)", &Kernel_GetAutoPWOff, 30},
        {"AUTO_OFF(70000)", &Kernel_GetAutoPWOff, 65535},
        {"AUTO_OFF(120): AUTO_OFF(-1)", &Kernel_GetAutoPWOff, 120},
        {"AUTO_OFF(120): AUTO_OFF(0)", &Kernel_GetAutoPWOff, 0},
        {"SET_PRECISION(9)", [] { return gBasRun.printPrecision; }, 6},
        {"SET_PRECISION(-3)", [] { return gBasRun.printPrecision; }, 0},
        {"SET_COM(1, 5, 1, 2, 1)", [] { return gBasRun.comLineSetting; }, 76},
        {"SET_COM(2, 7, 3, 1, 1)", [] { return gBasRun.comLineSetting; }, 6 + 16 + 32 + 128},
        {"SET_COM(3, 1, 2, 1, 2)", [] { return gBasRun.comLineSetting; }, 16 + 64 + 128},
        // Values outside the codes are used unchanged; their sum wraps in 32 bits.
        {"SET_COM(3, 2147483647, 0, 2147483647, 2147483647)", [] { return gBasRun.comLineSetting; }, 2147483575},
        {"COM_DELIMITER(1, -1)", [] { return gBasRun.comDelimiterOn ? 1 : 0; }, 0},
        {"COM_DELIMITER(1, 35)", [] { return gBasRun.comDelimiter; }, 35},
    };
    for (const Case& c : cases) {
        RunClean(c.program);
        EXPECT_EQ(c.read(), c.expected) << c.program;
    }
    // The precision reaches PRINT.
    EXPECT_EQ(Row(RunClean("SET_PRECISION(0): PRINT 2.5 * 3"), 0).substr(0, 1), "8");
}

std::tm FixedTime()
{
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 4;
    t.tm_mday = 6;
    t.tm_hour = 7;
    t.tm_min = 8;
    t.tm_sec = 9;
    return t;
}

TEST_F(TerminalStatementTest, DateAndTimeReplaceTheirPartOfTheClock)
{
    Clock_SetSource(&FixedTime);
    RunClean("DATE$ = \"20250102\"");
    CLOCK_SET_VALUES set = Clock_GetLastSet();
    EXPECT_EQ(set.year % 100, 25);
    EXPECT_EQ(set.month, 1);
    EXPECT_EQ(set.day, 2);
    EXPECT_EQ(set.hour, 7);
    EXPECT_EQ(set.minute, 8);

    RunClean("TIME$ = \"235958\"");
    set = Clock_GetLastSet();
    EXPECT_EQ(set.year % 100, 24);
    EXPECT_EQ(set.day, 6);
    EXPECT_EQ(set.hour, 23);
    EXPECT_EQ(set.minute, 59);
    EXPECT_EQ(set.second, 58);

    // Values too short for their field, or the form without "=", set nothing.
    RunClean("TIME$ = \"1200\": DATE$ = \"2025\"");
    EXPECT_EQ(Clock_GetLastSet().hour, 23);
    Clock_SetSource(nullptr);
}

TEST_F(TerminalStatementTest, StatementsReadAllTheirArguments)
{
    // Each of these must leave the statement loop right after its arguments.
    const RunResult r = Run("DEF_PKEY(4, 65): DEF_PKEY(1, 300): DEF_PKEY(2, 66): CLR_KBD: INPUT_MODE(2): INPUT_MODE(7)\n"
             "INPUT_S_VIBRATE(1): INPUT_S_CARRYENT(1): INPUT_S_SLEEP(0): KEYPAD_BL(2): KEYPAD_BL_TIMER = 20\n"
             "BACK_LIGHT_DURATION(30): CURSOR(0): FILL_RECT(0, 0, 8, 8): CLR_RECT(0, 0, 4, 4): CLR_EOL\n"
             "TEXTBLOCK_SETBGCOLOR(3): SETTEXTBLOCKCUR(0, 1, 1): SHOWTEXTBLOCKCURSOR(0, 0, 1)\n"
             "SHOW_IMAGE(0, 0, 10, 10, \"C:\\NONE.BMP\"): POWER_ON(0)\n"
             "READER_CONFIG_START: READER_CONFIG_END: SLEEP_READER(0): SIM_SCANKEY_PRESS(0)\n"
             "USB_OPEN: USB_WRITE(\"ABC\", 3): USB_CLOSE\n"
             "A% = 1", {"A%"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("A%"), "1");
    RunClean("BACK_LIGHT_DURATION(30): KEYPAD_BL_TIMER = 20");
    EXPECT_EQ(Kernel_lcd_backlit_GetTimer(), 20);
}

class ShowImageTest : public TerminalStatementTest {
protected:
    void SetUp() override
    {
        TerminalStatementTest::SetUp();
        FormatVolumes();
    }
    // An 8 x 8 one-bit BMP whose every pixel has the palette index `bit`.
    static std::vector<BYTE> Image(BYTE bit)
    {
        std::vector<BYTE> bmp(62 + 8 * 4, 0);
        auto put32 = [&](size_t at, DWORD v) {
            for (int i = 0; i < 4; ++i) bmp[at + static_cast<size_t>(i)] = static_cast<BYTE>(v >> (8 * i));
        };
        bmp[0] = 'B';
        bmp[1] = 'M';
        put32(2, static_cast<DWORD>(bmp.size()));
        put32(10, 62);
        put32(14, 40);
        put32(18, 8);
        put32(22, 8);
        bmp[26] = 1;
        bmp[28] = 1;
        put32(58, 0xFFFFFF);  // palette: index 0 black, index 1 white
        for (int row = 0; row < 8; ++row) bmp[62 + static_cast<size_t>(row) * 4] = bit ? 0xFF : 0x00;
        return bmp;
    }
    static void WriteImage(const char* path, BYTE bit) { WriteFile(path, Image(bit)); }
    static void WriteFile(const char* path, const std::vector<BYTE>& bmp)
    {
        FAT_FILE* file = Kernel_fopen(path, "w");
        ASSERT_NE(file, nullptr);
        Kernel_fwrite(bmp.data(), 1, static_cast<UINT>(bmp.size()), file);
        Kernel_fclose(file);
    }
    // Runs the program and returns the distinct colours of the LCD's 8 x 8 corner as the run
    // ends, before the run's cleanup restores the screen.
    static std::set<COLORREF> CornerColoursAfter(const char* program)
    {
        static std::set<COLORREF> colours;
        colours.clear();
        bas_set_run_end_hook([] {
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) colours.insert(mimbrel::TheDevice().Lcd().Get(x, y));
        });
        bas_run_text(program);
        bas_set_run_end_hook(nullptr);
        EXPECT_EQ(bas_last_error_number(), 0) << program;
        return colours;
    }
};

TEST_F(ShowImageTest, DrawsTheFileAndIgnoresAMissingOne)
{
    WriteImage("C:\\DARK.BMP", 0);
    WriteImage("C:\\LIGHT.BMP", 1);
    const std::set<COLORREF> dark = CornerColoursAfter("SHOW_IMAGE(0, 0, 8, 8, \"C:\\DARK.BMP\")");
    const std::set<COLORREF> light = CornerColoursAfter("SHOW_IMAGE(0, 0, 8, 8, \"C:\\LIGHT.BMP\")");
    const std::set<COLORREF> none = CornerColoursAfter("SHOW_IMAGE(0, 0, 8, 8, \"C:\\NONE.BMP\")");
    // Each image fills the corner with one colour, and the two images differ.
    ASSERT_EQ(dark.size(), 1u);
    ASSERT_EQ(light.size(), 1u);
    EXPECT_NE(*dark.begin(), *light.begin());
    // A file that cannot be opened draws nothing: the corner keeps the empty screen's colour.
    EXPECT_EQ(none, light);
}

struct MessageBoxes : mimbrel::DeviceObserver {
    std::vector<std::string> texts;
    void OnMessageBox(std::string_view, std::string_view text) override { texts.emplace_back(text); }
};

TEST_F(ShowImageTest, AnImageThatDoesNotFitItsFileIsRefusedWithAMessage)
{
    // What the header says is believed only as far as the file reaches.
    std::vector<BYTE> farPixels = Image(0);
    farPixels[10] = 0xF0, farPixels[11] = 0xFF, farPixels[12] = 0xFF, farPixels[13] = 0x7F;  // pixel offset
    std::vector<BYTE> cutRows = Image(0);
    cutRows.resize(cutRows.size() - 5);
    std::vector<BYTE> tallHeader = Image(0);
    tallHeader[22] = 0x00, tallHeader[23] = 0x40;  // height 16384
    const std::vector<BYTE> dark = Image(0);
    const std::vector<BYTE> headerOnly(dark.begin(), dark.begin() + 20);
    const std::set<COLORREF> empty = CornerColoursAfter("SHOW_IMAGE(0, 0, 8, 8, \"C:\\NONE.BMP\")");
    const std::pair<const char*, const std::vector<BYTE>*> files[] = {
        {"C:\\FAR.BMP", &farPixels}, {"C:\\CUT.BMP", &cutRows}, {"C:\\TALL.BMP", &tallHeader}, {"C:\\HEAD.BMP", &headerOnly}};
    for (const auto& [path, bytes] : files) {
        WriteFile(path, *bytes);
        MessageBoxes boxes;
        mimbrel::TheDevice().AddObserver(&boxes);
        const std::set<COLORREF> drawn = CornerColoursAfter(("SHOW_IMAGE(0, 0, 8, 8, \"" + std::string(path) + "\")").c_str());
        mimbrel::TheDevice().RemoveObserver(&boxes);
        EXPECT_EQ(drawn, empty) << path;
        char expected[128];
        std::snprintf(expected, sizeof expected, device_texts::kImageRefused, path);
        EXPECT_EQ(boxes.texts, std::vector<std::string>{expected}) << path;
    }
}

}  // namespace
