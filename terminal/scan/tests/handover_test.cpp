// Barcodes handed over by the window's scan button and published at the next decode call.
#include <chrono>
#include <sstream>
#include <thread>

#include "devicewindow/device/task_emulation.h"

#include "terminal/harness/headless_terminal.h"
#include "terminal/harness/script.h"
#include "terminal/harness/waits.h"
#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/boot/task_set.h"
#include "terminal/kernel/display/status_led.h"
#include "scan_fixture.h"
#include "tervane.h"

namespace {

// Follows a barcode from the window to the decode call. The scan button, a script line or
// fnScan_SetBarcodeData leaves one pending text, and Kernel_Decode takes it, fills the code
// buffers and returns its length. Tests with a HeadlessTerminal boot a whole terminal and park its
// application task before they call the kernel from the test's thread; the others use the
// ScanEngine fixture with no terminal booted. Engine state decides whether a text is accepted:
// closed or asleep, the hand-over returns 0 and leaves nothing pending.
bool ApplicationParked()
{
    for (const auto& slot : mimbrel::TheTasks().Table())
        if (slot.priority == kPrioApplication) return slot.parked;
    return false;
}

// The engine is driven from the test's thread in place of a program: the application task is
// let finish its start (the user menu drawn, waiting for keys) and then parked, so the two never
// run kernel code at once.
void ParkApplicationTask(const HeadlessTerminal& terminal)
{
    ASSERT_TRUE(terminal.WaitForText("4.Information", kGenerousWait)) << terminal.ScreenDump();
    Task_SuspendWord(kWordApplication);
    // The suspend is confirmed by the parked flag in the task table, so the test's kernel calls
    // start only after the task has stopped.
    ASSERT_TRUE(WaitUntil(&ApplicationParked));
}

TEST(ScanHandOverTerminalTest, ScannedTextIsPublishedOnceAtTheNextDecode)
{
    HeadlessTerminal terminal;
    terminal.Boot("/pc/start.bas");
    ParkApplicationTask(terminal);
    EXPECT_FALSE(terminal.Scan("999")) << "closed: the window offers no Scan dialog";
    EXPECT_EQ(fnScan_SetBarcodeData(5, "999"), 0) << "closed: a hand-over is refused";

    Scan_Init();
    ASSERT_EQ(fnScan_IsOpen(), 1);
    EXPECT_EQ(Kernel_Decode(), 0) << "the refused text must not be pending";
    ASSERT_TRUE(terminal.Scan("12345"));
    EXPECT_EQ(Kernel_Decode(), 5);
    EXPECT_EQ(CodeBuf(), "12345");
    EXPECT_EQ(FullCodeBuf(), "12345");
    EXPECT_EQ(*SDK_CodeLen, 5u);
    // This hand-over brings text alone, so the name is a single space, the type 0 and the ID
    // empty.
    EXPECT_EQ(CodeName(), " ");
    EXPECT_EQ(*SDK_CodeType, 0u);
    EXPECT_EQ(CodeId(), "");
    EXPECT_EQ(Kernel_Decode(), 0) << "taken once";
    EXPECT_EQ(CodeBuf(), "12345") << "a decode with nothing pending leaves the result";

    // A second hand-over before the decode replaces the first, whole.
    ASSERT_TRUE(terminal.Scan("ABCDEFGH"));
    // Shorter than the pending text on purpose: a partial overwrite would leave "CDEFGH" behind
    // it.
    ASSERT_TRUE(terminal.Scan("XY"));
    EXPECT_EQ(Kernel_Decode(), 2);
    EXPECT_EQ(CodeBuf(), "XY");
    EXPECT_EQ(FullCodeBuf(), "XY");
    terminal.Shutdown();
}

TEST(ScanHandOverTerminalTest, ScriptScanReachesTheEngineWhileItIsOpen)
{
    HeadlessTerminal terminal;
    terminal.Boot("");
    ParkApplicationTask(terminal);
    Scan_Init();
    std::istringstream script("scan 4711\n");
    ASSERT_TRUE(RunScript(terminal, script, std::chrono::steady_clock::now() + kGenerousWait).ok);
    EXPECT_EQ(Kernel_Decode(), 4);
    EXPECT_EQ(CodeBuf(), "4711");
    terminal.Shutdown();
}

TEST_F(ScanEngine, OpenReportsFollowInitSleepAndHalt)
{
    EXPECT_EQ(fnScan_IsOpen(), 0);
    Scan_Init();
    EXPECT_EQ(fnScan_IsOpen(), 1);
    Scan_Sleep(1);
    // The window sees a sleeping engine as closed. Scan_Sleep(1) sets that state and 0 ends it.
    EXPECT_EQ(fnScan_IsOpen(), 0);
    EXPECT_EQ(fnScan_SetBarcodeData(0, "1"), 0) << "asleep: refused";
    Scan_Sleep(2);
    EXPECT_EQ(fnScan_IsOpen(), 0) << "2 leaves the asleep flag";
    Scan_Sleep(0);
    EXPECT_EQ(fnScan_IsOpen(), 1);
    Scan_Halt();
    EXPECT_EQ(fnScan_IsOpen(), 0);
    EXPECT_EQ(Scan_IsOpened(), 0);
}

TEST_F(ScanEngine, APendingTextIsDroppedWhenTheEngineReopens)
{
    Scan_Init();
    ASSERT_EQ(fnScan_SetBarcodeData(0, "OLD"), 3);
    Scan_Halt();
    // The text was accepted while the engine was open, yet a closed engine does not publish it.
    EXPECT_EQ(Kernel_Decode(), 0) << "closed engine";
    Scan_Init();
    // Returning 0 here shows the text was discarded, not merely held back until the engine opened
    // again.
    EXPECT_EQ(Kernel_Decode(), 0) << "opening clears the simulator input";
}

TEST_F(ScanEngine, TextsAreCutToTheBufferLessItsTerminator)
{
    Scan_Init();
    const std::string longText(kCodeBufSize + 100, 'L');
    // With a buffer of 6144 bytes, the 6244 characters offered are cut to 6143, and the return
    // value is the length kept, not the length offered.
    EXPECT_EQ(fnScan_SetBarcodeData(0, longText.c_str()), kCodeBufSize - 1);
    EXPECT_EQ(Kernel_Decode(), kCodeBufSize - 1);
    EXPECT_EQ(CodeBuf(), std::string(kCodeBufSize - 1, 'L'));
    EXPECT_EQ(FullCodeBuf(), CodeBuf());
    // A null pointer and an empty text are both refused with 0, and the decode below finds nothing
    // pending.
    EXPECT_EQ(fnScan_SetBarcodeData(0, nullptr), 0);
    EXPECT_EQ(fnScan_SetBarcodeData(0, ""), 0);
    EXPECT_EQ(Kernel_Decode(), 0);
}

TEST_F(ScanEngine, GoodReadLedAndBeepFollowTheirParameters)
{
    Scan_Init();
    ASSERT_EQ(fnScan_SetBarcodeData(0, "1"), 1);
    ASSERT_EQ(Kernel_Decode(), 1);
    const LED_REQUEST led = Led_GetRequest();
    EXPECT_EQ(led.pending, 1);
    EXPECT_EQ(led.colour, kLedGreen);
    EXPECT_EQ(led.mode, 2);
    EXPECT_EQ(led.duration, 10u);
    EXPECT_EQ(Beeper_GetState().playing, 1);

    // Silences the beep of the first decode; otherwise the last check could see that one still
    // playing.
    Kernel_off_beeper();
    Scan_ConfigStart();
    const char off = 0;
    // Parameters 2 and 3 of group 5 switch off the good-read LED and beep; the value is passed by
    // address, one byte each.
    ASSERT_EQ(Kernel_SCAN_SendCommand(5, 2, &off), 1);
    ASSERT_EQ(Kernel_SCAN_SendCommand(5, 3, &off), 1);
    Scan_ConfigEnd();
    // A marker request shows whether the decode asks for the LED again.
    Led_Request(kLedRed, 1, 77);
    ASSERT_EQ(fnScan_SetBarcodeData(0, "2"), 1);
    ASSERT_EQ(Kernel_Decode(), 1);
    // Red and 77 are the marker's own values, so the second decode made no LED request.
    EXPECT_EQ(Led_GetRequest().colour, kLedRed);
    EXPECT_EQ(Led_GetRequest().duration, 77u);
    EXPECT_EQ(Beeper_GetState().playing, 0);
}

}  // namespace
