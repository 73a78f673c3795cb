// The reader's factory test screens: the depth-of-field read rate of the CCD reader and of the
// imager, and the scan-line test that shows each decoded text.
#include <cstdio>

#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/device/serial_channels.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/scan_calls.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/menus/factory_programs.h"
#include "terminal/menus/factory_texts.h"
#include "terminal/scan/ccd_auto_sense.h"
#include "terminal/scan/imager_driver.h"
#include "terminal/scan/scan_engine.h"
#include "terminal/scan/scan_state.h"

namespace {

// Runs three reader tests, each a loop that ESC ends. The CCD test polls the engine's serial line
// for finished rate reports, while the imager test works out its own rate with ReadRate_Measure;
// both pass the figure through ShowIfRate. The scan-line test pulses the scan key and prints what
// was decoded. Each test halts the scan engine on its way out.
constexpr int kEsc = 27;
constexpr DWORD kNothing = 0xFFFFFFFFu;
constexpr int kRateLimit = 100;
constexpr int kRateGood = 20;
constexpr int kScanModeGroup = 7;
constexpr int kScanModeParam = 1;
constexpr char kScanModeTest = 7;
constexpr char kScanModeNormal = 1;
// The CCD reader's read-rate reports come over the engine's serial line, which the CCD does not
// otherwise use: it is open for the length of the test.
constexpr DWORD kCcdReportBaud = 9600;
constexpr int kPresses = 10;
constexpr int kPressPolls = 40;
constexpr unsigned kPollMs = 50;
constexpr unsigned kBetweenPressesMs = 100;
constexpr int kPressesBeforeGivingUp = 5;
constexpr int kScanLinePolls = 5;
constexpr unsigned kScanLineWaitMs = 500;

void ClearRow(int row)
{
    Kernel_gotoxy(0, row);
    Kernel_clr_eol();
}

void ScreenHead()
{
    ClearRow(3);
    ClearRow(2);
    ClearRow(1);
    Kernel_puts(kTextDofHead);
}

// The command is sent between Scan_ConfigStart and Scan_ConfigEnd, and it takes the mode by
// address, here that of the local copy.
void SetScanMode(char mode)
{
    Scan_ConfigStart();
    Kernel_SCAN_SendCommand(kScanModeGroup, kScanModeParam, &mode);
    Scan_ConfigEnd();
}

void ShowIfRate(int rate)
{
    // A serial report can be any byte, so a value such as 255 is dropped here without light, beep
    // or display.
    if (rate < 0 || rate > kRateLimit) return;
    Kernel_set_led(1, 2, 10);
    Beeper_PlayShort();
    Reader_ShowRate(rate);
}

}  // namespace

void Reader_ShowRate(int rate)
{
    ClearRow(3);
    ClearRow(2);
    Kernel_gotoxy(0, 2);
    // The limit itself passes: 19 shows NG, 20 shows OK.
    Kernel_printf(rate < kRateGood ? "Read Rate = %d%%\nRead Rate = NG" : "Read Rate = %d%%\nRead Rate = OK", rate);
}

void Ccd_TestModeOn()
{
    SetScanMode(kScanModeTest);
    Scan_Init();
}

void Ccd_TestModeOff()
{
    SetScanMode(kScanModeNormal);
    Scan_Halt();
    Scan_State().ccdScanLoop = 1;
    Ccd_ClearAutoSense();
    Scan_State().ccdFirstRead = 0;
}

void Ccd_DofTest()
{
    Kernel_clr_scr();
    Ccd_TestModeOn();
    inspect_show_title();
    ScreenHead();
    Uart_OpenEngine(kCcdReportBaud, 0, 0, 0, 0);
    Scan_ScanKeyPress(1);
    // ESC is looked for once per pass and there is no wait, so reports are picked up as fast as
    // the loop turns.
    while (Kernel_getchar() != kEsc) {
        const DWORD report = Uart_ReadByte(kUartEngine);
        if (report != kNothing) ShowIfRate(static_cast<int>(report));
    }
    // The set-up is undone in reverse: scan key, serial line, then test mode.
    Scan_ScanKeyPress(0);
    Uart_CloseEngine();
    Ccd_TestModeOff();
    inspect_show_title();
}

// Gives the share of ten presses that decoded, in percent: 7 good presses return 70. Each press
// polls up to 40 times at 50 ms, so about 2 seconds without a read. ESC returns -1, which callers
// must tell apart from a rate of 0.
int ReadRate_Measure(const ReadRateProbe& probe)
{
    int good = 0;
    for (int press = 1; press <= kPresses; ++press) {
        probe.scanKey(1);
        for (int poll = 0; poll < kPressPolls; ++poll) {
            if (probe.key() == kEsc) {
                probe.scanKey(0);
                return -1;
            }
            probe.wait(kPollMs);
            if (probe.decode()) {
                ++good;
                break;
            }
        }
        probe.scanKey(0);
        // Five misses in a row end the measurement early with 0; the key has been released by
        // then.
        if (press == kPressesBeforeGivingUp && good == 0) return 0;
        probe.wait(kBetweenPressesMs);
    }
    return good * 10;
}

int Imager_MeasureReadRate()
{
    return ReadRate_Measure({&Kernel_getchar, [](int on) { Scan_ScanKeyPress(on); }, &Kernel_Decode, &Factory_Wait});
}

void Imager_DofTest()
{
    Kernel_clr_scr();
    Imager_Reset(1);
    Scan_Init();
    inspect_show_title();
    ScreenHead();
    for (;;) {
        const int key = Kernel_getchar();
        if (key == kEsc) break;
        // A key other than ESC is used up and the loop looks again, so a measurement starts only
        // when no key is waiting.
        if (key != 0) continue;
        const int rate = Imager_MeasureReadRate();
        // ReadRate_Measure has already taken the ESC from the keyboard, so the negative rate is
        // the only sign of it left.
        if (rate < 0) break;
        ShowIfRate(rate);
    }
    Imager_Reset(0);
    Scan_Halt();
    inspect_show_title();
}

void Scan_ScanLineTest()
{
    inspect_show_title();
    Key_Flush();
    ClearRow(1);
    Kernel_puts(kTextScanLineTitle);
    ClearRow(2);
    Kernel_puts(kTextCode);
    ClearRow(3);
    Kernel_puts(kTextEscToExit);
    Scan_Init();
    int polls = 0;
    for (int key = Kernel_getchar(); key != kEsc; key = Kernel_getchar()) {
        // A count of 0 means the scan key is up. Without a decode it is pressed on poll 1 and
        // released on poll 5, four waits or about 2 seconds later, then stays up for one 500 ms
        // wait.
        if (polls == 0) Scan_ScanKeyPress(1);
        ++polls;
        if (Kernel_Decode()) {
            ClearRow(2);
            Kernel_printf("%s%s", kTextCode, Scan_CodeText());
            Scan_ScanKeyPress(0);
            polls = 0;
        } else if (polls >= kScanLinePolls) {
            Scan_ScanKeyPress(0);
            polls = 0;
        }
        Factory_Wait(kScanLineWaitMs);
    }
    // ESC can arrive while the key is still held, so it is released before the engine halts.
    Scan_ScanKeyPress(0);
    Scan_Halt();
    inspect_show_title();
}
