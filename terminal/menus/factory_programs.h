// The factory programs: the inspection program with its command protocol, the Run In Test and the
// reader's test screens, with what they share (the clock line, the board reads and the waits).
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "platform/types/types.h"

// What the factory programs read of the board and how they wait. The simulated board reports no
// key on its own key lines and the battery reading of the board; tests put their own clock,
// keys and battery here before booting (the kernel reset restores the board's).
struct FactoryBoard {
    void (*wait)(unsigned ms) = nullptr;  // nullptr: the kernel's task delay
    DWORD (*keyMask)() = nullptr;         // nullptr: no key (every bit set)
    int (*battery)() = nullptr;           // nullptr: the board's battery reading
};
void Factory_SetBoard(const FactoryBoard& board);
void Factory_Wait(unsigned ms);
DWORD Factory_BoardKeyMask();
int Factory_BatteryReading();

// The clock line: while its flag is 1, each 100 ms tick draws "YYYY/MM/DD hh:mm:ss" into the
// status-bar strip when the clock text changed. One line for each program.
void Inspect_SetClockLine(int on);
void RunIn_SetClockLine(int on);
// Clock text "YYYYMMDDhhmmss" as shown: "YYYY/MM/DD hh:mm:ss".
void Factory_FormatClock(const char* clockText, char (&shown)[20]);

// Board key masks (bits cleared for the keys held) of the inspection program's service
// combinations, read through the board's key lines: FN + P1 the DOF test, FN + P2 the scan line.
inline constexpr DWORD kInspectKeyDof = ~((1u << 6) | (1u << 28));
inline constexpr DWORD kInspectKeyScanLine = ~((1u << 6) | (1u << 29));
// The scan trigger's bit in a board key mask (cleared while pulled).
inline constexpr DWORD kBoardTriggerBit = 1u << 31;

// The inspection program's frame on the COM port: 02 01 L command data... 01 02 sum, where L
// counts the command and its data.
inline constexpr int kInspectBufferSize = 120;
inline constexpr int kInspectMaxLength = 105;
using InspectBuffer = std::array<BYTE, kInspectBufferSize>;
// The frame of a reply kind (or command) and its data (at most 104 bytes, more are cut).
std::vector<BYTE> InspectFrame_Encode(BYTE kind, std::span<const BYTE> data);
// Markers, length and sum of a received buffer; a frame whose markers are wrong clears the buffer.
bool inspect_check_frame(InspectBuffer& buffer);

// The reply kinds.
inline constexpr BYTE kReplyResult = 0;
inline constexpr BYTE kReplyMemorySize = 1;
inline constexpr BYTE kReplyLanguage = 2;
inline constexpr BYTE kReplySerial = 3;
inline constexpr BYTE kReplyPcba = 4;
inline constexpr BYTE kReplyInspectVersion = 5;
inline constexpr BYTE kReplyFirmware = 6;
inline constexpr BYTE kReplyHwVersion = 7;
inline constexpr BYTE kReplySdCard = 9;
inline constexpr BYTE kReplyWifi = 10;

inline constexpr const char* kInspectVersion = "1.00 ";

// The inspection program (boot mode 5); never returns.
[[noreturn]] void inspect_main();
void inspect_screen_init();
void inspect_show_title();
void inspect_show_identity();
void inspect_key_tests();
// Reads past the bytes before a frame start; at a start (0x02) the frame is collected into the
// receive buffer. False when the line held no frame start.
bool inspect_receive_frame();
// The command byte and its data (L - 1 bytes) from the checked receive buffer.
void inspect_take_command();
// Receives, checks and runs one command; false when no frame was run.
bool inspect_dispatch();
// A reply frame through the COM byte writer; false when the writer kept refusing.
bool inspect_send_reply(BYTE kind, std::span<const BYTE> data);
void inspect_send_result(int result);

// The inspection program's tests; each shows its name on row 1 and its outcome on row 2.
int Inspect_UsbTest();
void Inspect_MemorySizes(int& cMb, int& dMb);
int Inspect_RtcTest();
int Inspect_KeypadTest55();
int Inspect_KeypadTest57();
void Inspect_BacklightBuzzerVibrator();
void Inspect_LedTest();
int Inspect_ScanTest();
void Inspect_LcdTest();
// kind: 0 standby, 1 scanner, 2 WIFI, 3 Bluetooth, 4 RF; 1, or 0 when the module failed.
int Inspect_CurrentTest(int kind);
int Inspect_SdCardTest();
// The result byte, then (for 0) the signal strength and 15 bytes of connection data.
std::vector<BYTE> Inspect_WifiTest(std::span<const BYTE> data);
int Inspect_BluetoothTest(std::span<const BYTE> data);
int Inspect_RfTagCallTest(std::span<const BYTE> data);
// Rows 1 and 2 of block 1: the test's name, then its outcome.
void Inspect_ShowName(const char* name);
void Inspect_ShowOutcome(const char* outcome);
// After the hardware version changed: factory settings, defaults at the next start, no status
// bar, the screens redrawn, backlight timers and auto power-off 0.
void Inspect_PrepareTerminal();
// The identity defaults, keeping a hardware version the station wrote.
void Inspect_IdentityDefaults();
// The stored default language's two letters: "EN", "CT", "SC" or "PL".
const char* Inspect_LanguageCode(DWORD lcid);
// The stored default language as the station reads it: 1033, 1028, 2052 or 1045.
DWORD Inspect_StoredLanguage();

// The Run In Test (boot mode 4); never returns.
[[noreturn]] void RunIn_Main();
void runin_screen_init();
void runin_charge_cycle();
void runin_discharge_cycle();
int runin_led_test();
int runin_lcd_test();
int runin_bl_buzzer_vibrator_test();
int runin_memory_test();
int runin_scanner_test();
int runin_bt_search();
int runin_wifi_search();
int runin_rf_on();
inline constexpr int kRunInBatteryLow = 716;

// The reader's test screens.
void Ccd_DofTest();
void Imager_DofTest();
void Scan_ScanLineTest();
void Ccd_TestModeOn();
void Ccd_TestModeOff();
int Imager_MeasureReadRate();
// The read-rate measurement over its probes: the key read, the scan key, a decode and a wait.
struct ReadRateProbe {
    std::function<int()> key;
    std::function<void(int)> scanKey;
    std::function<int()> decode;
    std::function<void(unsigned)> wait;
};
int ReadRate_Measure(const ReadRateProbe& probe);
// The read-rate text under the DOF screen head, for a rate of 0..100.
void Reader_ShowRate(int rate);
