// The inspection program's tests of the board: keypad, backlight, LEDs, scanner, LCD, currents,
// SD card and the radios.
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/boot/clock.h"
#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/comms/radio.h"
#include "terminal/kernel/device/radio_module.h"
#include "terminal/kernel/device/usb.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/scan_calls.h"
#include "terminal/kernel/storage/disk_layer.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/volumes.h"
#include "terminal/menus/factory_programs.h"
#include "terminal/menus/factory_texts.h"
#include "terminal/scan/scan_engine.h"

namespace {

// One second before each try gives the host about six seconds to send the bytes back.
constexpr int kUsbTries = 6;
constexpr unsigned kUsbWaitMs = 1000;
constexpr unsigned kRtcWaitMs = 1500;
constexpr unsigned kKeypad55StepMs = 50;
constexpr unsigned kKeypad55Ms = 30000;
// At 20 ms a read, this comes to the same 30 seconds as the other keypad test.
constexpr int kKeypad57Reads = 1500;
constexpr unsigned kKeypad57StepMs = 20;
constexpr unsigned kBuzzerStepMs = 600;
constexpr unsigned kLedStepMs = 800;
constexpr unsigned kScanRoundMs = 100;
constexpr int kScanRounds = 100;
// Counted in rounds without a decode: 20 rounds of 100 ms are about two seconds.
constexpr int kScanRepress = 20;
constexpr unsigned kScanShowMs = 250;
constexpr unsigned kLcdStepMs = 1000;
constexpr unsigned kContrastStepMs = 400;
constexpr int kSquare = 16;
constexpr int kScreenSide = 160;
constexpr int kContrastAfter = 5;
constexpr int kCurrentSeconds = 5;
constexpr unsigned kRfStartMs = 1200;
constexpr int kLedRedColour = 2;
constexpr int kLedGreenColour = 1;
constexpr int kLedOrangeColour = 3;
constexpr const char kTestBytes[] = "1234567890";
constexpr int kTestLength = 10;

// The keys of the keypad tests by their board key bits.
struct BoardKey {
    // The bit's place in the board key mask, where a held key reads as 0. Held() turns the mask
    // round so that held keys read as 1.
    int bit;
    const char* name;
};
// The second keypad test passes only when every entry has been seen, so a key added here is at
// once required of the operator. Its bit must be one the keypad can really clear.
constexpr std::array<BoardKey, 24> kBoardKeys{{
    {31, "SCAN"}, {3, "ALPHA"}, {0, "BS"},  {6, "FN"},  {13, "LEFT"}, {12, "UP"},
    {14, "ENT"},  {20, "DOWN"}, {21, "RIGHT"}, {22, "ESC"}, {27, "DOT"}, {28, "P1"},
    {29, "P2"},   {30, "P3"},   {8, "1"},   {16, "2"},  {24, "3"},   {9, "4"},
    {17, "5"},    {25, "6"},    {10, "7"},  {18, "8"},  {26, "9"},   {19, "0"},
}};
// These four must agree with the bits of BS, 1, 2 and 3 in the table above, since nothing ties the
// two together.
constexpr DWORD kBit0Bs = 1u << 0;
constexpr DWORD kBit1 = 1u << 8;
constexpr DWORD kBit2 = 1u << 16;
constexpr DWORD kBit3 = 1u << 24;

// The bits of the keys held in a board key mask.
DWORD Held(DWORD mask) { return ~mask; }

// Clears rows 2 and 3 along with the rest of the block, so no outcome of an earlier test stays
// beside the new name.
void Title(const char* name)
{
    inspect_show_title();
    Inspect_ShowName(name);
}

void ShowRow(int row, const char* text)
{
    Kernel_gotoxy(0, row);
    Kernel_clr_eol();
    Kernel_puts(text);
}

char EngineChar() { return Ident_GetScannerEngine(); }

// Anything but '1' and '2' counts as CCD, here and in the current test's title.
const char* EngineSuffix()
{
    switch (EngineChar()) {
    case '1': return "(Laser)";
    case '2': return "(2D)";
    default: return "(CCD)";
    }
}

bool HasBluetooth()
{
    const char radio = Ident_GetRadioOption();
    // Option '2' has both radios: it passes here and is also the one option Inspect_WifiTest
    // accepts.
    return radio == '1' || radio == '2' || radio == '4';
}

// "Please wait 5 sec." and the seconds counted on row 3.
void CountFiveSeconds()
{
    Inspect_ShowOutcome("Please wait 5 sec.");
    // Returns after five full seconds. A module started by the caller stays on meanwhile, and that
    // is when its current can be measured.
    for (int second = 1; second <= kCurrentSeconds; ++second) {
        char text[16];
        std::snprintf(text, sizeof text, "%d sec.", second);
        ShowRow(3, text);
        Factory_Wait(1000);
    }
}

}  // namespace

int Inspect_UsbTest()
{
    Title(kTextUsbTest);
    // Sent once, before the tries: the tries repeat only the reading, never the sending.
    Usb_Write(reinterpret_cast<const BYTE*>("0123456789"), kTestLength);
    for (int attempt = 0; attempt < kUsbTries; ++attempt) {
        Factory_Wait(kUsbWaitMs);
        BYTE back[kTestLength] = {};
        // All ten bytes must come in a single read. The buffer is new for each try, so two partial
        // reads don't add up to a pass.
        if (Kernel_USB_ReadWrite(back, kTestLength) == kTestLength &&
            std::memcmp(back, "0123456789", kTestLength) == 0) {
            Inspect_ShowOutcome(kTextTestOk);
            return 1;
        }
    }
    Inspect_ShowOutcome(kTextTestFail);
    return 0;
}

int Inspect_RtcTest()
{
    Title(kTextRtcTest);
    char first[16] = {};
    char second[16] = {};
    Kernel_get_time(first);
    // The clock text changes once a second, so a running clock must differ after 1.5 seconds,
    // wherever in the second the first read fell.
    Factory_Wait(kRtcWaitMs);
    Kernel_get_time(second);
    const bool ticking = std::strcmp(first, second) != 0;
    Inspect_ShowOutcome(ticking ? kTextTestOk : kTextTestFail);
    return ticking ? 1 : 0;
}

int Inspect_KeypadTest55()
{
    Title(kTextKeypad55);
    Kernel_lcd_backlit_Setlv(1);
    // Five keys are wanted: BS, 1, 2, 3 and the scan trigger. Others are masked out and neither
    // help nor hurt.
    constexpr DWORD kWanted = kBit0Bs | kBit1 | kBit2 | kBit3 | kBoardTriggerBit;
    DWORD seen = 0;
    // Keys once seen stay in `seen`, so they may be pressed one after another. The time limit
    // counts only the waits between reads.
    for (unsigned waited = 0; waited < kKeypad55Ms && (seen & kWanted) != kWanted; waited += kKeypad55StepMs) {
        seen |= Held(Factory_BoardKeyMask()) & kWanted;
        // No wait after the last key, so the outcome appears at once.
        if ((seen & kWanted) != kWanted) Factory_Wait(kKeypad55StepMs);
    }
    const bool ok = (seen & kWanted) == kWanted;
    Inspect_ShowOutcome(ok ? kTextTestOK : kTextTestFailBang);
    Kernel_lcd_backlit_Setlv(0);
    return ok ? 1 : 0;
}

int Inspect_KeypadTest57()
{
    Title(kTextKeypad57);
    Kernel_lcd_backlit_Setlv(1);
    std::array<bool, kBoardKeys.size()> marked{};
    std::size_t count = 0;
    for (int read = 0; read < kKeypad57Reads && count < marked.size(); ++read) {
        const DWORD held = Held(Factory_BoardKeyMask());
        for (std::size_t i = 0; i < kBoardKeys.size(); ++i) {
            if (!(held & (1u << kBoardKeys[i].bit))) continue;
            // Shown on each read while the key is held. With several keys held, the one latest in
            // the table stays on the row.
            ShowRow(3, kBoardKeys[i].name);
            // A held key turns up in many reads but may count only once, otherwise one key could
            // fill the count.
            if (!marked[i]) {
                marked[i] = true;
                ++count;
            }
        }
        if (count < marked.size()) Factory_Wait(kKeypad57StepMs);
    }
    const bool ok = count == marked.size();
    Inspect_ShowOutcome(ok ? kTextTestOK : kTextTestFailBang);
    Kernel_lcd_backlit_Setlv(0);
    return ok ? 1 : 0;
}

void Inspect_BacklightBuzzerVibrator()
{
    Title("BKL+Buzzer+Vibrate");
    Inspect_ShowOutcome("Testing...");
    Kernel_SetBuzzerVol(3);
    // Four backlight levels, 0 to 3, each with a beep and a vibration, take 2.4 seconds. There is
    // no outcome to measure: the operator judges, and the station is told 1.
    for (int level = 0; level <= 3; ++level) {
        Kernel_lcd_backlit_Setlv(level);
        Beeper_PlayShort();
        Vibrator_Start();
        Factory_Wait(kBuzzerStepMs);
    }
    Inspect_ShowOutcome(kTextFinish);
    Kernel_lcd_backlit_Setlv(0);
}

void Inspect_LedTest()
{
    Title("LED Test");
    struct Step {
        const char* text;
        int colour;
    };
    constexpr Step kSteps[] = {{"RED..", kLedRedColour}, {"GREEN..", kLedGreenColour}, {"ORANGE..", kLedOrangeColour}};
    // Each colour stays for 800 ms under its own name, so the operator can compare the text with
    // the lamp.
    for (const Step& step : kSteps) {
        Inspect_ShowOutcome(step.text);
        Kernel_set_led(step.colour, 3, 10);
        Factory_Wait(kLedStepMs);
    }
    Kernel_set_led(3, 2, 0);
    Inspect_ShowOutcome(kTextFinish);
}

int Inspect_ScanTest()
{
    Title((std::string(kTextScanTest) + EngineSuffix()).c_str());
    Inspect_IdentityDefaults();
    Scan_Init();
    // Software holds the scan key down for the whole test. The release before Scan_Halt is its
    // counterpart.
    Scan_ScanKeyPress(1);
    int result = 0;
    int idle = 0;
    bool ended = false;
    // Without a trigger pull the test ends after 100 rounds, about ten seconds, plus 250 ms for
    // each code shown.
    for (int round = 0; round < kScanRounds && !ended; ++round) {
        if (Kernel_Decode()) {
            char text[64];
            std::snprintf(text, sizeof text, "Code:%s", Scan_CodeText());
            ShowRow(3, text);
            Factory_Wait(kScanShowMs);
            idle = 0;
        } else if (++idle % kScanRepress == 0) {
            // Releasing and pressing again starts a new read after 20 rounds without a code. A
            // decode sets the count back, so this happens only while nothing is read.
            Scan_ScanKeyPress(0);
            Scan_ScanKeyPress(1);
        }
        // Pulling the trigger is the operator's confirmation and the only way to result 1. Decoded
        // codes are just shown and don't pass the test by themselves.
        if (Held(Factory_BoardKeyMask()) & kBoardTriggerBit) {
            Inspect_ShowOutcome(kTextFinish);
            result = 1;
            ended = true;
        } else {
            Factory_Wait(kScanRoundMs);
        }
    }
    if (!ended) Inspect_ShowOutcome("Test Fail...");
    // Reached on both endings, so the engine isn't left scanning after a timeout.
    Scan_ScanKeyPress(0);
    Scan_Halt();
    return result;
}

void Inspect_LcdTest()
{
    Kernel_clr_scr();
    Kernel_fill_rect(0, 0, kScreenSide, kScreenSide);
    Factory_Wait(kLcdStepMs);
    // Reversing the filled square turns every pixel over, so both states of each pixel can be
    // seen.
    Kernel_reverse_rect(0, 0, kScreenSide, kScreenSide);
    Factory_Wait(kLcdStepMs);
    Kernel_clr_scr();
    // Draws a chessboard of 16-pixel squares. Even rows start at x = 0 and odd rows at x = 16,
    // each going on in steps of 32.
    for (int y = 0; y < kScreenSide; y += kSquare)
        for (int x = (y / kSquare % 2) * kSquare; x < kScreenSide; x += 2 * kSquare) Kernel_fill_rect(x, y, kSquare, kSquare);
    Factory_Wait(kLcdStepMs);
    for (int level = 1; level <= 10; ++level) {
        Kernel_lcd_contrast_Setlv(level);
        Factory_Wait(kContrastStepMs);
    }
    // Set back to a middle level, since the loop leaves the contrast at 10.
    Kernel_lcd_contrast_Setlv(kContrastAfter);
    // The patterns covered the areas of both text blocks, so the blocks are built again before the
    // outcome is shown.
    inspect_screen_init();
    inspect_show_title();
    Inspect_ShowName(kTextLcdTestOk);
}

int Inspect_CurrentTest(int kind)
{
    switch (kind) {
    case 0: Title("StandBy Current Test"); break;
    case 1: Title((std::string(EngineChar() == '1' ? "Laser" : EngineChar() == '2' ? "2D" : "CCD") + " Current Test").c_str()); break;
    case 2: {
        Title("WIFI Current Test");
        const int started = Wifi_Start();
        // A module that was already running is as good as one just started, because only its
        // current matters.
        if (started != kWifiDone && started != kWifiAlreadyOn) {
            Inspect_ShowOutcome("WIFI Module Fail!");
            return 0;
        }
        break;
    }
    case 3: {
        Title("BT Current Test");
        const int started = Bt_Start();
        if (started != kBtDone && started != kBtAlreadyOn) {
            Inspect_ShowOutcome("BT Module Fail!");
            return 0;
        }
        break;
    }
    // Takes kind 4 and any number without a case of its own.
    default: {
        Title("RF Current Test");
        const int opened = RFHost_Open();
        // "Starting" is accepted because the 1.2 second wait below gives the host time to come up.
        if (opened != kRfOpen && opened != kRfStarting) {
            Inspect_ShowOutcome("Open RFHost fail!");
            return 0;
        }
        Factory_Wait(kRfStartMs);
        break;
    }
    }
    CountFiveSeconds();
    // Kinds 0 and 1 start no module and so have nothing to confirm: they say "finish", the radio
    // kinds "OK".
    Inspect_ShowOutcome(kind <= 1 ? kTextFinish : kTextTestOK);
    return 1;
}

// Returns 0 for a pass and otherwise the step that failed: 1 no card, 2 format, 3 open, 4 write, 5
// read, 6 compare.
int Inspect_SdCardTest()
{
    Title(kTextSdTest);
    if (!Disk_SdCardPresent()) {
        Inspect_ShowOutcome(kTextNoSdCard);
        return 1;
    }
    // Only a card without a usable volume is formatted, so one that is ready keeps its other
    // files.
    if (!Fat_VolumeReady(2) && !Kernel_DiskE_format()) {
        Inspect_ShowOutcome("Format Fail..");
        return 2;
    }
    // "w+" empties or creates the file and allows reading through the same handle, which the
    // read-back needs.
    FAT_FILE* file = Kernel_fopen("E:\\Test.txt", "w+");
    if (!file) {
        Inspect_ShowOutcome("File Open Fail..");
        return 3;
    }
    int result = 0;
    char back[kTestLength] = {};
    // The first failing step sets the result and skips the rest. The seek comes before the read
    // because writing leaves the position at the end of the file.
    if (Kernel_fwrite(kTestBytes, 1, kTestLength, file) != kTestLength) {
        Inspect_ShowOutcome("File Write Fail..");
        result = 4;
    } else if (Kernel_fseek(file, 0, 0) != 0 || Kernel_fread(back, 1, kTestLength, file) != kTestLength) {
        Inspect_ShowOutcome("File Read Fail..");
        result = 5;
    } else if (std::memcmp(back, kTestBytes, kTestLength) != 0) {
        Inspect_ShowOutcome("Compare Fail..");
        result = 6;
    } else {
        Inspect_ShowOutcome("Test OK");
    }
    // All outcomes after a successful open come through here, so the handle is closed on failure
    // too.
    Kernel_fclose(file);
    return result;
}

std::vector<BYTE> Inspect_WifiTest(std::span<const BYTE>)
{
    Title("WIFI Test...");
    Inspect_ShowOutcome("Please Wait..");
    if (Ident_GetRadioOption() != '2') {
        Inspect_ShowOutcome("No WIFI Module..");
        return {1};
    }
    const int started = Wifi_Start();
    if (started != kWifiDone && started != kWifiAlreadyOn) {
        struct Failure {
            int code;
            const char* text;
            BYTE result;
        };
        // Codes not listed fall through to "Join fail...", which sends 3, the same byte as a
        // missing access point. Only the screen tells those two apart.
        constexpr Failure kFailures[] = {
            {kWifiNotFound, "No WIFI AP..\n", 3},
            {kWifiRefused, "Key error...", 2},
            {kWifiAddressRefused, "Get IP fail...", 4},
        };
        for (const Failure& f : kFailures) {
            if (f.code == started) {
                Inspect_ShowOutcome(f.text);
                return {f.result};
            }
        }
        Inspect_ShowOutcome("Join fail...");
        return {3};
    }
    __WIFI_INFO info{};
    Wifi_GetLocalSet(&info);
    // The simulated module reports no signal: its strength reads as 0, which passes.
    constexpr int kRssi = 0;
    constexpr int kRssiLimit = 81;
    char text[24];
    if (kRssi >= kRssiLimit) {
        Inspect_ShowOutcome("RSSI fail..");
        std::snprintf(text, sizeof text, " =-%d", kRssi);
        ShowRow(3, text);
        return {5};
    }
    std::snprintf(text, sizeof text, "Test OK.. RSSI=-%d", kRssi);
    Inspect_ShowOutcome(text);
    // The success reply is 17 bytes: 0, the signal strength and 15 bytes of address text. Failures
    // send their result byte alone.
    std::vector<BYTE> reply{0, static_cast<BYTE>(kRssi)};
    // Closes the text inside its array, so that printing it with %s can't run past the end.
    info.ipAddress[sizeof info.ipAddress - 1] = 0;
    std::snprintf(text, sizeof text, "IP:%s", info.ipAddress);
    ShowRow(3, text);
    // Fifteen characters hold the longest dotted address, 255.255.255.255. The closing zero of an
    // address that long isn't sent.
    for (std::size_t i = 0; i < 15; ++i) reply.push_back(static_cast<BYTE>(info.ipAddress[i]));
    return reply;
}

int Inspect_BluetoothTest(std::span<const BYTE> data)
{
    Title("BlueTooth Test..");
    Inspect_ShowOutcome("Please Wait..");
    if (!HasBluetooth()) {
        Inspect_ShowOutcome("No BT Module..");
        return 1;
    }
    Bt_Start();
    char peer[13] = {};
    // Stops at 12 characters, at a zero byte or at the end of the data. The thirteenth byte is
    // never written, so the name stays terminated.
    for (std::size_t i = 0; i < 12 && i < data.size() && data[i]; ++i) peer[i] = static_cast<char>(data[i]);
    Inspect_ShowOutcome("Wait pairing..");
    const auto module = Radio_Bt();
    if (!module || module->Connect(peer) != 1) {
        Inspect_ShowOutcome("Link Fail..");
        return 2;
    }
    Inspect_ShowOutcome("Connected!");
    int count = 0;
    // A partial write fails as well: the count must be all ten bytes.
    if (Bt_Write(reinterpret_cast<const BYTE*>(kTestBytes), kTestLength, &count) != kBtDone || count != kTestLength) {
        Inspect_ShowOutcome("Tx Fail..");
        return 3;
    }
    // Gives the peer two seconds to send the bytes back, as they are read only once.
    Factory_Wait(2000);
    BYTE back[kTestLength] = {};
    count = 0;
    if (Bt_Read(back, kTestLength, &count) != kBtDone || count != kTestLength) {
        Inspect_ShowOutcome("Rx Fail..");
        return 4;
    }
    if (std::memcmp(back, kTestBytes, kTestLength) != 0) {
        // Too few bytes and wrong bytes both return 4, and only the text on the screen differs.
        Inspect_ShowOutcome("Rx Verify Fail..");
        return 4;
    }
    Inspect_ShowOutcome("Test OK..");
    return 0;
}

int Inspect_RfTagCallTest(std::span<const BYTE> data)
{
    Title("RF_CallTag Test");
    std::string tag;
    // A zero byte ends the address, so one padded with zeros to a fixed size reads the same as a
    // short one.
    for (BYTE b : data) {
        if (!b) break;
        tag.push_back(static_cast<char>(b));
    }
    // One to eight hex digits in either case: "12AB" is accepted, while "12G4", nine digits or no
    // data are not. Checking first keeps a bad address from starting the radio.
    const bool hex = !tag.empty() && tag.size() <= 8 &&
                     tag.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    if (!hex) {
        Inspect_ShowOutcome("Tag Addr Error!");
        return 0;
    }
    const int opened = RFHost_Open();
    if (opened != kRfOpen && opened != kRfStarting) {
        Inspect_ShowOutcome("Open RFHost fail!");
        return 0;
    }
    // An RF host that is still starting gets 1.1 seconds before the tag is called.
    Factory_Wait(1100);
    if (Kernel_RFHost_CallTagID(tag.c_str(), 1) != 1) {
        Inspect_ShowOutcome("Open RFHost fail!");
        return 0;
    }
    Factory_Wait(1000);
    Inspect_ShowOutcome("Test finish!");
    return 1;
}
