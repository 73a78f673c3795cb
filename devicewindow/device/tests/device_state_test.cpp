// The device's buttons, key ring, LEDs, shaking, LCD store and message boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devicewindow/device/device_state.h"
#include "devicewindow/device/device_texts.h"
#include "simdevice.h"

namespace mimbrel {
namespace {

// Drives the one device behind TheDevice(), partly directly and partly through the SimDevice_
// calls, and checks both its state and what it reports. Two sets of doubles collect the evidence:
// this observer notes what the device announces, and the Fake functions bound as the runtime note
// what it hands over. The fixture's SetUp resets the shared counters, constructs the device, binds
// the fakes and then registers the observer; TearDown takes both away again.
struct Recorder : DeviceObserver {
    std::vector<std::pair<int, int>> leds;
    int refreshes = 0;
    std::vector<int> shakes;
    std::vector<std::string> boxes;
    // The dialog's answer: true confirms, false cancels.
    bool answerScan = false;
    int scanIndex = 0;
    std::string scanText;
    int dialogs = 0;

    void OnLcdRefresh() override { ++refreshes; }
    void OnLedChanged(int which, int frame) override { leds.emplace_back(which, frame); }
    void OnShake(int ms) override { shakes.push_back(ms); }
    void OnMessageBox(std::string_view caption, std::string_view text) override
    {
        // Caption and text are joined with a bar, so one comparison checks both and their order.
        boxes.push_back(std::string(caption) + "|" + std::string(text));
    }
    bool RunScanDialog(int& index, std::string& text) override
    {
        ++dialogs;
        // Index and text are filled in even when the answer is false, so the cancel case shows
        // that the return value decides and not missing data.
        index = scanIndex;
        text = scanText;
        return answerScan;
    }
};

// The fakes are plain functions without a context argument, so what they see has to go into
// globals, and SetUp must clear it between tests.
int startCalls = 0;
std::string startPath;
int scannerOpen = 0;
std::vector<std::pair<int, std::string>> handedOver;

int FakeStart(char* path)
{
    ++startCalls;
    // Copied into a string, so the check does not depend on how long the caller's buffer lives.
    startPath = path;
    return 0;
}
int FakeIsOpen() { return scannerOpen; }
int FakeSetBarcode(int type, const char* text)
{
    handedOver.emplace_back(type, text);
    // Reports the length of the text as the result, 5 for "12345".
    return static_cast<int>(std::string(text).size());
}

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startCalls = 0;
        scannerOpen = 0;
        handedOver.clear();
        TheDevice().Construct(1, "/tmp/prog.bas");
        TheDevice().BindRuntime({FakeStart, FakeIsOpen, FakeSetBarcode});
        // The device gets the address of a fixture member, so TearDown has to remove it before the
        // fixture is destroyed.
        TheDevice().AddObserver(&recorder);
    }
    void TearDown() override
    {
        TheDevice().RemoveObserver(&recorder);
        TheDevice().BindRuntime({});
    }
    // GoogleTest builds a new fixture for each test, so these lists start out empty without a
    // reset.
    Recorder recorder;
};

TEST_F(DeviceTest, PowerStartsTheRuntimeOnceWithTheProgramPath)
{
    TheDevice().PressPower();
    // The second press must find the power button disarmed; a second start would make startCalls
    // 2.
    TheDevice().PressPower();
    EXPECT_EQ(startCalls, 1);
    EXPECT_EQ(startPath, "/tmp/prog.bas");
    EXPECT_FALSE(TheDevice().PowerArmed());
}

TEST_F(DeviceTest, PowerWithoutRuntimeDoesNothingAndStaysDisarmed)
{
    TheDevice().BindRuntime({});
    // This press has no runtime to start, yet it uses up the button: binding the fakes afterwards
    // and pressing again still starts nothing.
    TheDevice().PressPower();
    TheDevice().BindRuntime({FakeStart, FakeIsOpen, FakeSetBarcode});
    TheDevice().PressPower();
    EXPECT_EQ(startCalls, 0);
}

TEST_F(DeviceTest, ScanHandsOverOnlyWhenOpenConfirmedAndNotEmpty)
{
    recorder.answerScan = true;
    recorder.scanText = "12345";
    SimDevice_Scan();
    EXPECT_EQ(recorder.dialogs, 0) << "closed scanner shows no dialog";

    scannerOpen = 1;
    struct Case {
        int index;
        int type;
    };
    // The dialog index is not always the barcode type. In these cases 0, 12 and 15 pass unchanged,
    // while 16, 17 and 20 come out two higher as 18, 19 and 22.
    for (Case c : {Case{17, 19}, Case{12, 12}, Case{0, 0}, Case{15, 15}, Case{16, 18}, Case{20, 22}}) {
        handedOver.clear();
        recorder.scanIndex = c.index;
        SimDevice_Scan();
        // ASSERT and not EXPECT, because the next lines read element 0.
        ASSERT_EQ(handedOver.size(), 1u) << c.index;
        EXPECT_EQ(handedOver[0].first, c.type) << c.index;
        EXPECT_EQ(handedOver[0].second, "12345");
    }

    handedOver.clear();
    // Two refusals share one check at the end: first a confirmed dialog with empty text, then text
    // "1" with the dialog cancelled.
    recorder.scanIndex = 1;
    recorder.scanText.clear();
    SimDevice_Scan();
    recorder.scanText = "1";
    recorder.answerScan = false;
    SimDevice_Scan();
    EXPECT_TRUE(handedOver.empty()) << "empty text or cancel hands nothing over";
}

TEST_F(DeviceTest, KeyMasksComeOutOnceInOrder)
{
    EXPECT_EQ(SimDevice_Keypad_GetScanKey(), 0xFFFFFFFFu);
    TheDevice().PressKey(DeviceKey::Esc);
    // A pressed key is a cleared bit in a word of ones: 0xFFBFFFFF has bit 22 at zero. The next
    // read gives 0xFFFFFFFF, the reading for no key.
    EXPECT_EQ(SimDevice_Keypad_GetScanKey(), 0xFFBFFFFFu);
    EXPECT_EQ(SimDevice_Keypad_GetScanKey(), 0xFFFFFFFFu);

    const std::pair<DeviceKey, unsigned> table[] = {
        {DeviceKey::Up, 0xFFFFEFFF},   {DeviceKey::Down, 0xFFEFFFFF}, {DeviceKey::Right, 0xFFDFFFFF},
        {DeviceKey::Left, 0xFFFFDFFF}, {DeviceKey::Ent, 0xFFFFBFFF},  {DeviceKey::Fn, 0xFFFFFFBF},
        {DeviceKey::Bs, 0xFFFFFFFE},   {DeviceKey::Digit1, 0xFFFFFEFF}, {DeviceKey::Digit0, 0xFFF7FFFF},
        {DeviceKey::Digit9, 0xFBFFFFFF}, {DeviceKey::Alpha, 0xFFFFFFF7}, {DeviceKey::Point, 0xF7FFFFFF},
        {DeviceKey::P1, 0xEFFFFFFF},   {DeviceKey::P3, 0xBFFFFFFF},
    };
    for (auto [key, mask] : table) TheDevice().PressKey(key);
    // Neighbouring masks differ here, so the keys must come out back to back, with no idle reading
    // between them.
    for (auto [key, mask] : table) EXPECT_EQ(SimDevice_Keypad_GetScanKey(), mask);
}

TEST_F(DeviceTest, FullKeyRingRefusesNewKeysAndKeepsThePendingOnes)
{
    int accepted = 0;
    // The hundredth press is the one refused; the return value tells the caller.
    for (int i = 0; i < 100; ++i) accepted += TheDevice().PressKey(DeviceKey::Digit1) ? 1 : 0;
    EXPECT_EQ(accepted, 99);
    int read = 0;
    // More polls than keys, since presses of one key have an idle reading between them: 99 masks
    // with a gap after each need up to 198 polls.
    for (int poll = 0; poll < 300; ++poll) read += SimDevice_Keypad_GetScanKey() != 0xFFFFFFFFu ? 1 : 0;
    EXPECT_EQ(read, 99);
    // Once drained, the ring takes keys again.
    EXPECT_TRUE(TheDevice().PressKey(DeviceKey::Digit2));
}

// The terminal's key scan drops a mask equal to the one it read last (a key still held), so
// presses of one key queued faster than it polls must each read as down and then up.
TEST_F(DeviceTest, EveryPressOfOneKeyReachesAPollThatDropsHeldKeys)
{
    const unsigned one = 0xFFFFFEFFu;
    const unsigned two = 0xFFFEFFFFu;
    std::vector<unsigned> taken;
    unsigned last = 0xFFFFFFFFu;
    auto poll = [&] {
        const unsigned mask = SimDevice_Keypad_GetScanKey();
        if (mask != 0xFFFFFFFFu && mask != last) taken.push_back(mask);
        // Idle readings are remembered too. That is what lets the same mask count again as a new
        // press.
        last = mask;
    };
    TheDevice().PressKey(DeviceKey::Digit1);
    TheDevice().PressKey(DeviceKey::Digit1);
    poll();
    TheDevice().PressKey(DeviceKey::Digit1);  // queued after a poll took the first press
    TheDevice().PressKey(DeviceKey::Digit2);
    TheDevice().PressKey(DeviceKey::Digit2);
    // Four presses are still queued. Idle, 1, idle, 1, 2, idle, 2 takes seven polls, so ten are
    // enough; without the idle readings the repeats would be lost.
    for (int i = 0; i < 10; ++i) poll();
    EXPECT_EQ(taken, (std::vector<unsigned>{one, one, one, two, two}));
}

TEST_F(DeviceTest, LedsTakeOnlyTheThreeLedsAndTheirFiveFrames)
{
    SimDevice_LED(1, 3);
    SimDevice_LED(3, 4);
    // This call and the next two are out of range: LEDs run from 1 to 3 and frames from 0 to 4.
    // They must neither change a frame nor reach the observer.
    SimDevice_LED(4, 1);
    SimDevice_LED(2, 5);
    SimDevice_LED(0, 1);
    EXPECT_EQ(TheDevice().LedFrame(1), 3);
    EXPECT_EQ(TheDevice().LedFrame(2), 0);
    EXPECT_EQ(TheDevice().LedFrame(3), 4);
    EXPECT_EQ(recorder.leds, (std::vector<std::pair<int, int>>{{1, 3}, {3, 4}}));
}

TEST_F(DeviceTest, PixelsAreStoredRefreshedAndBoundsChecked)
{
    SimDevice_LCD_SetPixelIndex(0, 0, 0);
    // The screen is 160 by 160, so 159 is the last valid coordinate and 160 the first one outside.
    SimDevice_LCD_SetPixelIndex(159, 159, 0);
    SimDevice_LCD_SetPixelIndex(160, 0, 0);
    SimDevice_LCD_SetPixelIndex(-1, 5, 0);
    EXPECT_EQ(SimDevice_LCD_GetPixelIndex(0, 0), 0u);
    EXPECT_EQ(SimDevice_LCD_GetPixelIndex(159, 159), 0u);
    EXPECT_EQ(SimDevice_LCD_GetPixelIndex(1, 0), 0xFFFFFFu);
    // Reading outside the screen gives the paper colour, the same as a pixel never written.
    EXPECT_EQ(SimDevice_LCD_GetPixelIndex(160, 0), 0xFFFFFFu);
    EXPECT_EQ(recorder.refreshes, 0) << "nothing shows before the refresh";
    SimDevice_LCD_Reflash();
    EXPECT_EQ(recorder.refreshes, 1);
}

TEST_F(DeviceTest, PixelRunsAreStoredAlongTheirRowAndClippedToTheScreen)
{
    // Each run is four ink pixels (the third one red) written on a paper screen; the row read
    // back as a text where '#' is ink, 'r' red and '.' paper.
    const unsigned int run[] = {0, 0, 0x0000FF, 0};
    struct Case {
        int x, y, count;
        const unsigned int* colours;
        // For a run above or below the screen this is the nearest edge row, where a run clamped
        // instead of dropped would show up.
        int row;  // the row read back
        std::string near;  // pixels 0..5 when x < 80, else 154..159
    };
    const Case cases[] = {
        {1, 7, 4, run, 7, ".##r#."},
        {-2, 7, 4, run, 7, "r#...."},      // starts left of the screen
        {157, 7, 4, run, 7, "...##r"},     // runs off the right edge
        {160, 7, 4, run, 7, "......"},     // wholly right of the screen
        {0, -1, 4, run, 0, "......"},      // above the screen
        {0, 160, 4, run, 159, "......"},   // below the screen
        {0, 3, 0, run, 3, "......"},       // empty
        {0, 3, -5, run, 3, "......"},      // negative count
        {0, 3, 4, nullptr, 3, "......"},   // no colours
    };
    for (const Case& c : cases) {
        // Back to paper, so a case cannot pass or fail on pixels left by the one before.
        TheDevice().Lcd().Clear();
        SimDevice_LCD_SetPixelRun(c.x, c.y, c.colours, c.count);
        std::string seen;
        // Six pixels at one edge are enough to see the clipping. A run at -2 loses its first two
        // pixels and leaves red at 0 and ink at 1; one at 157 keeps its first three, at 157 to
        // 159.
        const int from = c.x < 80 ? 0 : 154;
        for (int x = from; x < from + 6; ++x) {
            const unsigned int colour = SimDevice_LCD_GetPixelIndex(x, c.row);
            seen.push_back(colour == 0 ? '#' : colour == 0x0000FF ? 'r' : '.');
        }
        EXPECT_EQ(seen, c.near) << "run at " << c.x << "," << c.y << " of " << c.count;
    }
    EXPECT_EQ(recorder.refreshes, 0) << "nothing shows before the refresh";
}

TEST_F(DeviceTest, ShakeLastsTenTimesTPlusAHundredMilliseconds)
{
    SimDevice_Shake(0);
    SimDevice_Shake(3);
    // Zero is a case of its own and gives 0, not 100; 3 gives 3 * 10 + 100 = 130.
    EXPECT_EQ(recorder.shakes, (std::vector<int>{0, 130}));
    SimDevice_ShakeStop();
    EXPECT_EQ(TheDevice().ShakeDurationMs(), 0);
}

TEST_F(DeviceTest, DebugMessageBoxFormatsIntoAtMost255Characters)
{
    DebugMessageBox("The file '%s' was not opened\n", "C:\\Data\\A.TXT");
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0], std::string(texts::kDebugCaption) + "|The file 'C:\\Data\\A.TXT' was not opened\n");

    const std::string longName(400, 'x');
    DebugMessageBox("%s", longName.c_str());
    ASSERT_EQ(recorder.boxes.size(), 2u);
    // The 400 characters are cut to 255, and the caption with its bar adds 8, so the whole entry
    // is 263 long.
    EXPECT_EQ(recorder.boxes[1].size(), std::string("Tervane|").size() + 255);
}

TEST_F(DeviceTest, BadSerialPortNumberIsReported)
{
    EXPECT_EQ(SimDevice_OpenCOM_Port(5), 0);
    ASSERT_FALSE(recorder.boxes.empty());
    EXPECT_EQ(recorder.boxes.back(), std::string(texts::kWindowTitle) + "|" + texts::kPortNumberError);
    unsigned char byte = 0;
    // With no port opened, reading and writing must report zero bytes moved.
    EXPECT_EQ(SimDevice_SDK_ReadFile(&byte, 1), 0ul);
    EXPECT_EQ(SimDevice_SDK_WriteFile(&byte, 1), 0ul);
}

}  // namespace
}  // namespace mimbrel
