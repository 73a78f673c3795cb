// The Run In Test: the factory burn-in program that cycles the terminal's devices on the charger
// or on battery until the battery runs down.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>

#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/comms/radio.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/menus/factory_programs.h"
#include "terminal/menus/factory_texts.h"
#include "terminal/menus/menu_engine.h"
#include "terminal/menus/system_screens.h"
#include "terminal/scan/scan_engine.h"

namespace {

// Drives the burn-in from a two-item menu that never exits: a charge cycle of separate device
// tests, and a discharge cycle that keeps the devices working together. The charge tests return 1
// when they ran to the end and 0 when ESC was pressed, and runin_charge_cycle uses that to go on
// or stop. Hold supplies both the pauses and the ESC check for them. The discharge cycle uses
// plain waits, so the keyboard cannot stop it. Both cycles share TestMemory, and a memory fault
// holds its screen for good.
constexpr int kBlock = 1;
constexpr int kColumns = 20;
constexpr int kRows = 9;
constexpr unsigned kStepMs = 100;
constexpr unsigned kSearchStepMs = 300;
constexpr unsigned kBacklightStepMs = 200;
constexpr unsigned kSecond = 1000;
constexpr int kEsc = 27;
constexpr int kScreenSide = 160;
constexpr int kSquare = 16;
constexpr int kContrastAfter = 5;
constexpr int kScanSteps = 20;
constexpr int kDischargeCountdown = 5;
constexpr unsigned kDischargeScanMs = 2500;
constexpr unsigned kDischargeSettleMs = 3000;
constexpr int kVibratorTime = 15;
// The terminal tests RAM it owns, never fixed board addresses: 1 MB of words allocated for the test.
constexpr unsigned kTestWords = 256 * 1024;

// Waits ms in steps that look at the keyboard: false as soon as ESC came.
bool Hold(unsigned ms, unsigned step = kStepMs)
{
    // Time passes in whole steps, so a wait that is no multiple of the step runs over: 1000 ms in
    // steps of 300 takes four steps, 1200 ms. Keys other than ESC are read and dropped.
    for (unsigned waited = 0; waited < ms; waited += step) {
        if (Kernel_getchar() == kEsc) return false;
        Factory_Wait(step);
    }
    return true;
}

void Line(const char* text)
{
    Kernel_printf("%s\n", text);
}

void Clear()
{
    Kernel_clr_scr();
    Kernel_gotoxy(0, 0);
}

// Options '2' and '4' carry Bluetooth beside their second radio, so these two get the Bluetooth
// test as well as their own.
bool HasBluetooth(char radio) { return radio == '1' || radio == '2' || radio == '4'; }

const char* MemorySizeLine()
{
    int cMb = 0;
    int dMb = 0;
    Inspect_MemorySizes(cMb, dMb);
    // Any size other than 16 is shown as 32MB.
    return cMb == 16 ? "Test for 16MB..." : "Test for 32MB...";
}

// The default value means the test passed. A failure with address and value both 0 names no faulty
// word: either the memory could not be allocated or the second look found no mismatch.
struct MemoryFault {
    bool failed = false;
    unsigned address = 0;
    unsigned value = 0;
};

// Every word written with (the low half of) its own address and read back in order.
MemoryFault TestMemory()
{
    // The nothrow form returns null when 1 MB is not available, which is reported as a failed
    // test. The block is freed on each return, so repeated passes do not use up memory.
    std::unique_ptr<unsigned[]> words(new (std::nothrow) unsigned[kTestWords]);
    if (!words) return {true, 0, 0};
    if (MemoryTest_Run(words.get(), kTestWords)) return {};
    // MemoryTest_Run tells only whether the test passed, so after a failure the words are searched
    // again for the first one that does not hold its own address.
    for (unsigned i = 0; i < kTestWords; ++i) {
        const auto address = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(words.get() + i));
        if (words[i] != address) return {true, address, words[i]};
    }
    return {true, 0, 0};
}

// The failed memory test's screen, for good.
[[noreturn]] void StayOnFault(const MemoryFault& fault)
{
    Line("Test Fail !");
    Factory_Wait(kSecond);
    Kernel_printf("Fail Addr = 0x%x\nFail value= 0x%x\n", fault.address, fault.value);
    for (;;) Factory_Wait(kSecond);
}

[[noreturn]] void StayForGood()
{
    for (;;) Factory_Wait(kSecond);
}

void Charge() { runin_charge_cycle(); }
void Discharge() { runin_discharge_cycle(); }

}  // namespace

void runin_screen_init()
{
    unsigned int colour = 0;
    // The 20 columns just fit the longest headings: "LCDBL+Buzzer+Vibrate" is exactly 20
    // characters.
    Kernel_DefineTextBlock(kBlock, 0, kBlockModeNormal, &colour, kColumns, kRows, 0, 0);
    Kernel_SetTextBlock(kBlock, 0);
    Kernel_SwitchTextBlock(kBlock);
    Kernel_clr_scr();
}

void RunIn_Main()
{
    Kernel_clr_scr();
    Bios_MarkForDefaults();
    Kernel_SetStatusBAR(0);
    Kernel_lcd_backlit_SetTimer(0);
    Kernel_SetAutoPWOff(0);
    Kernel_lcd_backlit_SetTimer(0);
    runin_screen_init();
    RunIn_SetClockLine(1);
    SMENU_SCROLL_ITEM items[] = {{kTextCharge, &Charge, nullptr}, {kTextDischarge, &Discharge, nullptr}};
    SMENU_SCROLL menu{2, 1, 0, kTextRunInTitle, 0, 2, items};
    // The menu is run again whenever it returns, so leaving it or ending a charge cycle leads back
    // to it.
    for (;;) Kernel_prc_menu_scroll(&menu);
}

int runin_led_test()
{
    Clear();
    Line("LED TEST");
    struct Step {
        const char* text;
        int colour;
    };
    constexpr Step kSteps[] = {{" RED..", 2}, {" GREEN..", 1}, {" ORANGE..", 3}};
    for (const Step& step : kSteps) {
        Line(step.text);
        Kernel_set_led(step.colour, 3, 10);
        if (!Hold(kSecond)) {
            // The early exit makes the same closing LED call for the current colour as the full
            // run makes for colour 3.
            Kernel_set_led(step.colour, 2, 0);
            return 0;
        }
    }
    Kernel_set_led(3, 2, 0);
    Line(" Test Finish...");
    return Hold(kSecond) ? 1 : 0;
}

int runin_lcd_test()
{
    Clear();
    Line("   [ LCD  TEST ]");
    // Once ESC turns this flag false, the remaining pictures are skipped, but control still
    // reaches the contrast reset and the clear at the end.
    bool on = Hold(kSecond);
    if (on) {
        Kernel_fill_rect(0, 0, kScreenSide, kScreenSide);
        on = Hold(kSecond);
    }
    if (on) {
        Kernel_reverse_rect(0, 0, kScreenSide, kScreenSide);
        on = Hold(kSecond);
    }
    if (on) {
        Kernel_clr_scr();
        // Draws a checkerboard of 16-pixel squares. Odd rows start one square in, so row 0 fills x
        // = 0, 32, 64 and row 1 fills x = 16, 48, 80; the 160-pixel side gives ten rows of five
        // squares.
        for (int y = 0; y < kScreenSide; y += kSquare)
            for (int x = (y / kSquare % 2) * kSquare; x < kScreenSide; x += 2 * kSquare) Kernel_fill_rect(x, y, kSquare, kSquare);
        on = Hold(kSecond);
    }
    for (int level = 1; on && level <= 10; ++level) {
        Kernel_lcd_contrast_Setlv(level);
        on = Hold(400);
    }
    // Needed after ESC as well, since the sweep may have stopped at any level from 1 to 10.
    Kernel_lcd_contrast_Setlv(kContrastAfter);
    Kernel_clr_scr();
    return on ? 1 : 0;
}

int runin_bl_buzzer_vibrator_test()
{
    Clear();
    Line("LCDBL+Buzzer+Vibrate");
    if (!Hold(kSecond, kBacklightStepMs)) return 0;
    Line("Testing...");
    for (int level = 0; level <= 3; ++level) {
        Kernel_lcd_backlit_Setlv(level);
        Beeper_PlayShort();
        Vibrator_Start();
        if (!Hold(600, kBacklightStepMs)) {
            // ESC stops the vibrator here but leaves the backlight at the level reached;
            // runin_charge_cycle sets that back to 0.
            Vibrator_Stop();
            return 0;
        }
    }
    Kernel_lcd_backlit_Setlv(0);
    Line("Test Finish...");
    return Hold(kSecond, kBacklightStepMs) ? 1 : 0;
}

int runin_memory_test()
{
    Clear();
    Line(" [ MEMORY  TEST ]");
    Line("Test DDR RAM...");
    Line(MemorySizeLine());
    const MemoryFault fault = TestMemory();
    // Does not return on a fault, so the OK line below is reached only after a good test.
    if (fault.failed) StayOnFault(fault);
    Line("Test OK !");
    return Hold(kSecond) ? 1 : 0;
}

int runin_scanner_test()
{
    Clear();
    Line(" [  Scanner Test  ]");
    if (!Hold(kSecond)) return 0;
    Scan_Init();
    bool on = Hold(kSecond);
    bool decoded = false;
    if (on) {
        Scan_ScanKeyPress(1);
        // The scan key is held for up to 20 steps of 100 ms, about 2 seconds. A decode does not
        // end the loop, so several codes can be printed.
        for (int step = 0; on && step < kScanSteps; ++step) {
            if (Kernel_Decode()) {
                decoded = true;
                Kernel_printf("\nCodeName:%s", Scan_Result().codeName);
                Kernel_printf("\nFullCodeBuf:%s", Scan_Result().fullCodeBuf);
            }
            on = Hold(kStepMs);
        }
        // The message is left out after ESC, because the scan was cut short and proves nothing.
        if (on && !decoded) Kernel_printf(kTextNoBarcode);
        Scan_ScanKeyPress(0);
    }
    if (on) on = Hold(kSecond);
    // Reached on every path after Scan_Init, so ESC does not leave the engine running.
    Scan_Halt();
    if (on) on = Hold(kSecond);
    return on ? 1 : 0;
}

int runin_bt_search()
{
    Clear();
    Line("[ Bluetooth search ]");
    if (!Hold(kSecond, kSearchStepMs)) return 0;
    Line("Searching...");
    Bt_Start();
    BT_INQUIRY_LIST list{};
    // A failed inquiry counts as no devices found and does not fail the test.
    const int found = Bt_Inquiry(&list, 0) == kBtDone ? static_cast<int>(list.count) : 0;
    Bt_Stop();
    if (found > 0) Kernel_printf("%d BT device found.\n", found);
    else Line("No other BT device..");
    return Hold(3 * kSecond, kSearchStepMs) ? 1 : 0;
}

int runin_wifi_search()
{
    Clear();
    Line("  [ WIFI search ]");
    if (!Hold(kSecond, kSearchStepMs)) return 0;
    Line("Searching...");
    Wifi_Start();
    // The module's driver looks for the one network of its settings and lists none: no count.
    const int found = 0;
    Wifi_Stop();
    if (found > 0) Kernel_printf("%d WIFI AP found.\n", found);
    else Line("No other WIFI device..");
    return Hold(3 * kSecond, kSearchStepMs) ? 1 : 0;
}

int runin_rf_on()
{
    Clear();
    Line("  [ RF On ]");
    if (!Hold(kSecond)) return 0;
    Line("Testing...");
    RFHost_Open();
    // The result is kept until the host is closed, so the radio is shut after ESC too.
    const bool on = Hold(4500);
    RFHost_Close();
    return on ? 1 : 0;
}

// Repeats the tests in a fixed order until ESC ends one of them. The radio option is read once and
// picks the extra tests: none for '0', Bluetooth for '1', Bluetooth and WIFI for '2', Bluetooth
// and RF for '4'.
void runin_charge_cycle()
{
    const char radio = Ident_GetRadioOption();
    while (runin_led_test()) {
        if (!runin_lcd_test()) return;
        // ESC in this test does not end the cycle: the backlight and buzzer volume are set and the
        // memory test follows.
        if (!runin_bl_buzzer_vibrator_test()) {
            Kernel_lcd_backlit_Setlv(0);
            Kernel_SetBuzzerVol(2);
        }
        if (!runin_memory_test() || !runin_scanner_test()) return;
        if (HasBluetooth(radio) && !runin_bt_search()) return;
        if (radio == '2' && !runin_wifi_search()) return;
        if (radio == '4' && !runin_rf_on()) return;
    }
    Kernel_set_led(3, 2, 0);
    Kernel_lcd_backlit_Setlv(0);
}

void runin_discharge_cycle()
{
    Clear();
    Line(kTextDischargeTitle);
    for (int second = kDischargeCountdown; second >= 1; --second) {
        Kernel_gotoxy(0, 1);
        Kernel_clr_eol();
        Kernel_printf(" Wait for %d Sec.", second);
        Factory_Wait(kSecond);
    }
    // A battery already below the limit cannot be used for a discharge run, so the request to
    // change it stays on the screen for good.
    if (Factory_BatteryReading() < kRunInBatteryLow) {
        Clear();
        Line("Battery need to");
        Line("charge.");
        Line("Change a new Battery");
        StayForGood();
    }
    const char radio = Ident_GetRadioOption();
    Bios_MarkForDefaults();
    Kernel_SetAutoPWOff(0);
    Scan_Init();
    Kernel_set_led(3, 1, 0);
    Kernel_lcd_backlit_SetTimer(0);
    Kernel_lcd_backlit_Setlv(3);
    Vibrator_SetTime(kVibratorTime);
    // The radios are started once and stay on through all passes; the loop below has no exit that
    // would need to stop them.
    if (HasBluetooth(radio)) Bt_Start();
    if (radio == '2') Wifi_Start();
    if (radio == '4') RFHost_Open();
    for (int pass = 1;; ++pass) {
        // The battery is checked at the start of each pass. When the suspend call returns, the
        // same pass simply carries on.
        if (Factory_BatteryReading() < kRunInBatteryLow) Kernel_SysSuspend();
        Clear();
        Line(kTextDischargeTitle);
        Line("Memory,Scanner,LED,");
        Line("Vibrator,KeyBL test.");
        Line("Test DDR RAM...");
        Line(MemorySizeLine());
        Kernel_printf("Test %d times..\n", pass);
        Vibrator_Start();
        Scan_ScanKeyPress(1);
        Factory_Wait(kDischargeScanMs);
        Scan_ScanKeyPress(0);
        // The result is held back until the settling wait is over. With the scan and the closing
        // second, a good pass takes at least 6.5 seconds.
        const MemoryFault fault = TestMemory();
        Factory_Wait(kDischargeSettleMs);
        if (fault.failed) StayOnFault(fault);
        Line("Test OK !");
        Factory_Wait(kSecond);
    }
}
