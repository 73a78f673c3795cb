// Line input on the booted terminal: keys pressed on the device, the line read back from the screen
// and the caller's variables; scanned barcodes through a scan engine double.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <mutex>
#include <sstream>
#include <string>

#include "terminal/harness/headless_terminal.h"
#include "terminal/harness/keypad_typing.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/display/line_input.h"
#include "terminal/kernel/display/text_output.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/menus/boot_state.h"

namespace {

using namespace std::chrono_literals;

// The scan engine as line input sees it: a barcode waits until the next decode publishes it.
struct ScanDouble {
    std::mutex mutex;
    std::string pending;
    std::string published;
    int inits = 0;
    int halts = 0;
} scanDouble;

int DoubleIsOpened() { return 0; }
void DoubleInit() { std::lock_guard lock(scanDouble.mutex); ++scanDouble.inits; }
void DoubleHalt() { std::lock_guard lock(scanDouble.mutex); ++scanDouble.halts; }
void DoubleSleep(int) {}
int DoubleEngine() { return 0; }
int DoubleDecode()
{
    std::lock_guard lock(scanDouble.mutex);
    if (scanDouble.pending.empty()) return 0;
    scanDouble.published = std::move(scanDouble.pending);
    scanDouble.pending.clear();
    return static_cast<int>(scanDouble.published.size());
}
const char* DoubleText() { return scanDouble.published.c_str(); }
DWORD DoubleCodeType() { return 0; }

class LineInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The inputs run on a thread of the test: the user menu must not take their keys.
        MainUI_SetNoMenuForTests(1);
        terminal.Boot("/pc/prog.bas");
        WaitForTheApplicationsLoad();
        MainUI_SetAppStarted(1);  // as the dispatcher does: key polling yields
        {
            std::lock_guard lock(scanDouble.mutex);
            scanDouble.pending.clear();
            scanDouble.published.clear();
            scanDouble.inits = scanDouble.halts = 0;
        }
        Input_SetScanner({&DoubleIsOpened, &DoubleInit, &DoubleSleep, &DoubleHalt, &DoubleEngine, &DoubleDecode,
                          nullptr, &DoubleText, &DoubleCodeType});
        Lcd_GotoXY(0, 2);
    }
    void TearDown() override
    {
        terminal.Shutdown();
        MainUI_SetNoMenuForTests(0);
    }

    // The application task loads the settings as it starts (factory defaults: the flash is empty
    // at every start), resetting the display; the inputs begin after that.
    static void WaitForTheApplicationsLoad()
    {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while ((Bios_LiveMagic() != kBiosMagic || Bios_LoadInProgress() || !MainUI_AppStarted()) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(2ms);
    }

    // Runs the input on a thread of its own (as the application task would) and returns once it
    // waits for keys: the marker left in the ring is gone when the editor has emptied it.
    template <typename F>
    std::future<int> Start(F input)
    {
        Key_Push(kKeyUnused, 0);
        auto result = std::async(std::launch::async, input);
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!Key_RingIsEmpty() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
        return result;
    }

    void Keys(const std::string& names)
    {
        std::string error;
        ASSERT_TRUE(terminal.PressKeys(names, &error)) << error;
    }

    void Type(const std::string& text)
    {
        std::string error;
        ASSERT_TRUE(TypeText(terminal, text, error)) << error;
    }

    void Scan(const std::string& text)
    {
        std::lock_guard lock(scanDouble.mutex);
        scanDouble.pending = text;
    }

    // The input's result; an input that never ends is ended with ESC so the test cannot hang.
    static int Result(std::future<int>& result)
    {
        if (result.wait_for(30s) == std::future_status::ready) return result.get();
        while (result.wait_for(50ms) != std::future_status::ready) Key_Push(kKeyEsc, 0);
        ADD_FAILURE() << "the input did not end";
        return result.get();
    }

    // A row of the screen once it has stopped changing: the engine may still be drawing below.
    std::string Row(int row) const { return terminal.StableScreenText().at(static_cast<size_t>(row)); }

    HeadlessTerminal terminal;
    char text[64] = {};
};

TEST_F(LineInputTest, AWidthOfFiveTakesFiveCharactersAndTheRestIsIgnored)
{
    auto result = Start([&] { return Kernel_scanf("%5s", text); });
    Type("1234567");
    Keys("ENT");
    EXPECT_EQ(Result(result), 1);
    EXPECT_STREQ(text, "12345");
    EXPECT_EQ(Row(2).substr(0, 6), "12345 ");
}

TEST_F(LineInputTest, ASpaceStaysInsideAStringField)
{
    auto result = Start([&] { return Kernel_scanf("%s", text); });
    Type("12");
    Keys("RIGHT");  // at the end of the line: a blank
    Type("34");
    Keys("ENT");
    EXPECT_EQ(Result(result), 1);
    EXPECT_STREQ(text, "12 34");
}

TEST_F(LineInputTest, ADefaultIsCutToTheWidthAndReplacedByTheFirstKey)
{
    auto untouched = Start([&] { return Kernel_scanf_DefaultStr("789", "%2s", text); });
    Keys("ENT");
    EXPECT_EQ(Result(untouched), 1);
    EXPECT_STREQ(text, "78");
    EXPECT_EQ(Row(2).substr(0, 3), "78 ");  // shown unhighlighted at the end

    Lcd_GotoXY(0, 3);
    auto replaced = Start([&] { return Kernel_scanf_DefaultStr("789", "%2s", text); });
    Keys("5 ENT");
    EXPECT_EQ(Result(replaced), 1);
    EXPECT_STREQ(text, "5");
    EXPECT_EQ(Row(3).substr(0, 3), "5  ");

    auto erased = Start([&] { return Kernel_scanf_DefaultStr("789", "%s", text); });
    Keys("BS ENT");
    EXPECT_EQ(Result(erased), 0);  // an empty line assigns nothing
}

TEST_F(LineInputTest, CursorKeysOverwriteAndBackspaceRemovesBeforeTheCursor)
{
    auto overwrite = Start([&] { return Kernel_scanf("%s", text); });
    Keys("BS");  // at the start: nothing
    Type("123");
    Keys("LEFT LEFT");
    Type("9");
    Keys("ENT");
    EXPECT_EQ(Result(overwrite), 1);
    EXPECT_STREQ(text, "193");

    Lcd_GotoXY(0, 4);
    auto removed = Start([&] { return Kernel_scanf("%s", text); });
    Type("1234");
    Keys("LEFT BS ENT");
    EXPECT_EQ(Result(removed), 1);
    EXPECT_STREQ(text, "124");
    EXPECT_EQ(Row(4).substr(0, 4), "124 ");

    Kernel_scanf_ctrl_KeypadLock(1);
    auto locked = Start([&] { return Kernel_scanf("%s", text); });
    Type("55");
    Keys("ENT");
    EXPECT_EQ(Result(locked), 0);
}

TEST_F(LineInputTest, EscReturns255AndLeavesTheTextOnScreen)
{
    std::strcpy(text, "unchanged");
    auto result = Start([&] { return Kernel_scanf("%s", text); });
    Type("42");
    Keys("ESC");
    EXPECT_EQ(Result(result), 255);
    EXPECT_STREQ(text, "unchanged");
    EXPECT_EQ(Row(2).substr(0, 3), "42 ");
}

TEST_F(LineInputTest, LettersAreTypedByMultiTapInTheInputsAlphaMode)
{
    Kernel_scanf_ctrl_AlphaKey_Mode(kAlphaLower);
    auto result = Start([&] { return Kernel_scanf("%s", text); });
    Type("hi a.");
    Keys("ENT");
    EXPECT_EQ(Result(result), 1);
    EXPECT_STREQ(text, "hi a.");
    EXPECT_EQ(Row(2).substr(0, 6), "hi a. ");
    EXPECT_EQ(Key_GetAlphaMode(), kAlphaNumeric);  // the mode from before the input is back
}

TEST_F(LineInputTest, AScannedBarcodeReplacesTheLineAndShowsAsPasswordCharacters)
{
    Kernel_scanf_ctrl_ScannerStatus(1);
    Kernel_scanf_ctrl_password('*');
    auto result = Start([&] { return Kernel_scanf("%s", text); });
    Type("77");
    const auto typed = std::chrono::steady_clock::now() + 30s;  // both keys taken before the scan
    while (Row(2).substr(0, 3) != "** " && std::chrono::steady_clock::now() < typed) std::this_thread::sleep_for(2ms);
    Scan("ABCD1234");
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (Row(2).substr(0, 8) != "********" && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(Row(2).substr(0, 9), "******** ");
    Keys("ENT");
    EXPECT_EQ(Result(result), 1);
    EXPECT_STREQ(text, "ABCD1234");
    std::lock_guard lock(scanDouble.mutex);
    EXPECT_EQ(scanDouble.inits, 1);  // opened for the input, closed after it
    EXPECT_EQ(scanDouble.halts, 1);
}

TEST_F(LineInputTest, WithScanWithEntAScanEndsTheInputCutToTheWidth)
{
    Kernel_scanf_ctrl_ScannerStatus(1);
    Kernel_scanf_ctrl_ScanWithENT(1);
    auto result = Start([&] { return Kernel_scanf("%4s", text); });
    Scan("ABCDEFGH");
    EXPECT_EQ(Result(result), 1);
    EXPECT_STREQ(text, "ABCD");
}

TEST_F(LineInputTest, TheBufferBoundsTheLineAndBadWidthsAreRefused)
{
    char small[4] = {'x', 'x', 'x', 'x'};
    auto result = Start([&] { return Input_ReadLine(0, nullptr, std::span<char>(small), nullptr); });
    Type("123456");
    Keys("ENT");
    EXPECT_EQ(Result(result), 3);
    EXPECT_STREQ(small, "123");

    EXPECT_EQ(Input_ReadLine(-1, nullptr, std::span<char>(small), nullptr), kReadLineRefused);
    EXPECT_EQ(Kernel_scanf("%123456789s", text), -1);
}

TEST_F(LineInputTest, AProfileRefusalIsPassedOnAndAnEmptyLineSkipsTheProfile)
{
    // No Rodu Duvor setup is loaded, so the profile reports -10 for any line.
    auto refused = Start([&] { return Kernel_scanf_DataMagic("Items", "%s", text); });
    Type("12");
    Keys("ENT");
    EXPECT_EQ(Result(refused), -10);

    auto empty = Start([&] { return Kernel_scanf_DataMagic("Items", "%s", text); });
    Keys("ENT");
    EXPECT_EQ(Result(empty), 0);
}

}  // namespace
