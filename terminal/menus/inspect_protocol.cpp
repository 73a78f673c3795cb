// The inspection program's command protocol on the COM port: frames in, commands run, replies out.
#include <array>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/device/serial_channels.h"
#include "terminal/kernel/device/tick_counter.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/menus/factory_programs.h"
#include "terminal/menus/factory_texts.h"
#include "terminal/menus/menu_resets.h"

namespace {

// Outside 0..255, so "no byte waiting" can't be mistaken for a received byte, not even for 0xFF.
constexpr DWORD kNothing = 0xFFFFFFFFu;
constexpr int kByteTries = 50;
constexpr int kByteWaitUnits = 50;
constexpr int kSendWaitUnits = 10;
// Counted for one byte, not for the whole frame: each byte that is taken starts the next one at
// zero refusals.
constexpr int kMaxRefusals = 50000;
constexpr unsigned kAckPauseMs = 50;
// Dispatch drops higher numbers. Numbers below it that have no case, such as 18, count as run but
// send nothing.
constexpr int kHighestCommand = 80;

// The received frame and the command taken from it, all on the inspection program's task.
struct InspectState {
    InspectBuffer received{};
    std::array<BYTE, kInspectBufferSize> data{};
    int dataLength = 0;  // the data bytes the current command brought
    BYTE command = 0;
    bool hwWritten = false;  // the station wrote the hardware version
    char hwVersion[12] = {};
};
InspectState state;

// A view into the state, not a copy: it holds the current command's data only until
// inspect_take_command fills the buffer again.
std::span<const BYTE> Data() { return std::span<const BYTE>(state.data.data(), static_cast<std::size_t>(state.dataLength)); }

void Reply(BYTE kind, std::initializer_list<BYTE> bytes)
{
    inspect_send_reply(kind, std::span<const BYTE>(bytes.begin(), bytes.size()));
}

// Sends exactly `length` bytes: a longer text is cut and a shorter one is filled with zeros.
// "AB12" as an 8-byte serial number goes out as four letters and four zeros. A text that fills the
// field has no closing zero.
void ReplyText(BYTE kind, const char* text, std::size_t length)
{
    std::vector<BYTE> bytes(length, 0);
    const std::size_t n = std::min(length, std::strlen(text));
    std::memcpy(bytes.data(), text, n);
    inspect_send_reply(kind, bytes);
}

// The stored language on the screen; the board test replies with it at once, the language read
// after its own line.
void ReplyLanguage(DWORD lcid) { Reply(kReplyLanguage, {static_cast<BYTE>(lcid), static_cast<BYTE>(lcid >> 8)}); }

// With `reply` false the caller can draw more before it answers the station, as ReadLanguage does
// for row 3.
DWORD ReportLanguage(bool reply = true)
{
    const DWORD lcid = Inspect_StoredLanguage();
    inspect_show_title();
    Inspect_ShowName(kTextReadLanguage);
    char outcome[24];
    std::snprintf(outcome, sizeof outcome, "%s(%s)", kTextReadOk, Inspect_LanguageCode(lcid));
    Inspect_ShowOutcome(outcome);
    // The id goes out low byte first: 1033 is 0x0409 and is sent as 09 04.
    if (reply) ReplyLanguage(lcid);
    return lcid;
}

// Answers one command with five replies: the line result, the USB result, the memory sizes, the
// language and the clock result. The three results share one reply kind, so only their order tells
// them apart.
void BoardTest()
{
    inspect_show_title();
    Inspect_ShowName(kTextRs232Test);
    Inspect_ShowOutcome(kTextTestFinish);
    inspect_send_result(1);
    inspect_send_result(Inspect_UsbTest());
    int cMb = 0;
    int dMb = 0;
    Inspect_MemorySizes(cMb, dMb);
    inspect_show_title();
    Inspect_ShowName(kTextMemorySizeTest);
    char sizes[24];
    std::snprintf(sizes, sizeof sizes, "C:%dMB D:%dMB", cMb, dMb);
    Inspect_ShowOutcome(sizes);
    // One byte for each drive is enough, as Inspect_MemorySizes gives 16 or 32 for C: and 20 or 60
    // for D:.
    Reply(kReplyMemorySize, {static_cast<BYTE>(cMb), static_cast<BYTE>(dMb)});
    ReportLanguage();
    inspect_send_result(Inspect_RtcTest() == 1 ? 1 : 0);
}

void RsUsbTest()
{
    inspect_show_title();
    Inspect_ShowName(kTextRs232Test);
    Inspect_ShowOutcome(kTextTestFinish);
    inspect_send_result(1);
    inspect_send_result(Inspect_UsbTest() == 1 ? 1 : 0);
}

void PowerOffTest()
{
    inspect_show_title();
    Inspect_ShowName(kTextPowerOffTest);
    Factory_Wait(100);
    Inspect_ShowOutcome(kTextPowerOn);
    inspect_send_result(1);
}

// Identity reads: the title, the read's name, "Read ok...", the reply.
void ShowRead(const char* name)
{
    inspect_show_title();
    Inspect_ShowName(name);
    Inspect_ShowOutcome(kTextReadOk);
}

// Identity writes need as many data bytes as the field takes: a short frame would write what
// an earlier command left in the data buffer.
bool StartWrite(const char* name, int needed)
{
    inspect_show_title();
    Inspect_ShowName(name);
    // Checked before the defaults are written, so a short frame leaves the identity as it was.
    if (state.dataLength < needed) {
        Inspect_ShowOutcome(kTextWriteShort);
        inspect_send_result(0);
        return false;
    }
    // The defaults go in before the caller sets its own field. In the other order they could
    // overwrite the value just written.
    Inspect_IdentityDefaults();
    return true;
}

void EndWrite()
{
    // The identity block is redrawn first, so the new value is on the screen by the time the
    // station gets its result.
    inspect_show_identity();
    Inspect_ShowOutcome(kTextWriteOk);
    inspect_send_result(1);
}

void WriteSerial()
{
    // Eight bytes are the minimum. Further data bytes are accepted and ignored.
    if (!StartWrite(kTextWriteSn, 8)) return;
    Ident_SetSerialNumber(reinterpret_cast<const char*>(state.data.data()), 8);
    EndWrite();
}

void WritePcba()
{
    if (!StartWrite(kTextWritePcba, 10)) return;
    Ident_SetPcbaVersion(reinterpret_cast<const char*>(state.data.data()), 10);
    EndWrite();
}

void WriteHwVersion()
{
    // Copied before StartWrite, because the defaults written there may change the stored version
    // and spoil the comparison below.
    char before[12] = {};
    std::memcpy(before, Ident_GetHwVersion(), 11);
    if (!StartWrite(kTextWriteHw, 11)) return;
    Ident_SetHwVersion(reinterpret_cast<const char*>(state.data.data()), 11);
    // Remembered before the terminal is prepared: Inspect_IdentityDefaults, called after it, puts
    // the version back from this copy.
    std::memcpy(state.hwVersion, state.data.data(), 11);
    state.hwWritten = true;
    // Writing the version the terminal already had skips the preparation, so settings and screens
    // are left alone.
    if (std::memcmp(before, Ident_GetHwVersion(), 11) != 0) {
        Inspect_PrepareTerminal();
        // Loading the factory settings rewrites the identity's defaults.
        Inspect_IdentityDefaults();
    }
    EndWrite();
}

void WriteLanguage()
{
    if (!StartWrite(kTextWriteLanguage, 2)) return;
    // Low byte first, as in the reply: data 15 04 gives 0x0415, which is 1045, Polish.
    Ident_SetDefaultLanguage(static_cast<DWORD>(state.data[0] | state.data[1] << 8));
    EndWrite();
}

void ReadLanguage()
{
    const DWORD lcid = ReportLanguage(false);
    const char* shown = Inspect_LanguageCode(lcid);
    // Changes only the letters on row 3. Row 2 still shows "CT", and the reply carries the numeric
    // id.
    if (std::strcmp(shown, "CT") == 0) shown = "TC";
    Kernel_gotoxy(0, 3);
    Kernel_printf("%s%s", kTextDefaultLanguage, shown);
    ReplyLanguage(lcid);
}

// Numbers 0 to 17 run the board tests, 48 to 57 write and read the identity, and 80 is just
// acknowledged. A command with a case sends at least one reply, and a number without one sends
// none.
void RunCommand(BYTE command)
{
    switch (command) {
    case 0: BoardTest(); break;
    case 1: inspect_send_result(Inspect_KeypadTest55()); break;
    case 2: inspect_send_result(Inspect_KeypadTest57()); break;
    case 3: Inspect_BacklightBuzzerVibrator(); inspect_send_result(1); break;
    case 4: Inspect_LedTest(); inspect_send_result(1); break;
    case 5: inspect_send_result(Inspect_ScanTest()); break;
    case 6: PowerOffTest(); break;
    case 7: Inspect_LcdTest(); inspect_send_result(1); break;
    case 8: inspect_send_result(Inspect_CurrentTest(0)); break;
    case 9: inspect_send_result(Inspect_CurrentTest(1)); break;
    case 10: RsUsbTest(); break;
    // Here 0 means passed and 1 to 4 name the failing step, although the reply kind is the one in
    // which the keypad, scan and current tests report 1 for a pass.
    case 11: inspect_send_result(Inspect_BluetoothTest(Data())); break;
    case 12: inspect_send_result(Inspect_CurrentTest(3)); break;
    // The card test has its own reply kind. Its byte is 0 for a pass and 1 to 6 for the step that
    // stopped it.
    case 13: Reply(kReplySdCard, {static_cast<BYTE>(Inspect_SdCardTest())}); break;
    case 14: inspect_send_reply(kReplyWifi, Inspect_WifiTest(Data())); break;
    case 15: inspect_send_result(Inspect_CurrentTest(2)); break;
    case 16: inspect_send_result(Inspect_RfTagCallTest(Data())); break;
    case 17: inspect_send_result(Inspect_CurrentTest(4)); break;
    case 48: WriteSerial(); break;
    case 49:
        ShowRead(kTextReadSn);
        ReplyText(kReplySerial, Ident_GetSerialNumber(), 8);
        break;
    case 50: WritePcba(); break;
    case 51:
        ShowRead(kTextReadPcba);
        // Written as 10 bytes but read back as 12, with zeros after a shorter text.
        ReplyText(kReplyPcba, Ident_GetPcbaVersion(), 12);
        break;
    case 52:
        ShowRead(kTextReadInspect);
        ReplyText(kReplyInspectVersion, kInspectVersion, 5);
        break;
    case 53: {
        ShowRead(kTextReadFirmware);
        char version[32] = {};
        Kernel_GetKernelVer(version);
        // Sent at its own length without filling, so the station must take the size from the
        // frame's length byte.
        ReplyText(kReplyFirmware, version, std::strlen(version));
        break;
    }
    case 54: WriteHwVersion(); break;
    case 55:
        ShowRead(kTextReadHw);
        ReplyText(kReplyHwVersion, Ident_GetHwVersion(), 12);
        break;
    case 56: WriteLanguage(); break;
    case 57: ReadLanguage(); break;
    case 80:
        inspect_send_result(1);
        Factory_Wait(kAckPauseMs);
        break;
    default: break;
    }
}

}  // namespace

void Inspect_IdentityDefaults()
{
    Ident_SetDefaults();
    // The defaults carry the board's hardware version; one the station wrote stays until the
    // station writes another.
    if (state.hwWritten) Ident_SetHwVersion(state.hwVersion, 11);
}

bool inspect_receive_frame()
{
    // Bytes before a frame start are line noise: all that waits goes in this one pass, or each
    // stray byte would cost the station a pass of the service loop.
    DWORD first = kNothing;
    // Ends in one of two ways: the line is empty, or a frame start was read and `first` holds it.
    do {
        first = Uart_ReadByte(kUartHost);
    } while (first != kNothing && first != 0x02);
    if (first != 0x02) return false;
    state.received.fill(0);
    state.received[0] = 0x02;
    // The length byte isn't consulted here. Collecting stops when the line falls silent or the 120
    // bytes are full, so bytes following a frame without a gap land in the same buffer.
    for (std::size_t at = 1; at < state.received.size(); ++at) {
        DWORD byte = kNothing;
        // The tries start afresh for each byte, so a slow sender is fine as long as no single gap
        // uses up all 50.
        for (int tries = 0; tries < kByteTries && byte == kNothing; ++tries) {
            BusyWaitDelay(kByteWaitUnits);
            byte = Uart_ReadByte(kUartHost);
        }
        if (byte == kNothing) break;
        state.received[at] = static_cast<BYTE>(byte);
    }
    // True says only that a start was seen. Whether the frame is complete is for
    // inspect_check_frame to decide.
    return true;
}

// Needs a buffer that inspect_check_frame accepted. That bounds L to 1..105, so at most 104 bytes
// are copied from offset 4, inside both 120-byte arrays.
void inspect_take_command()
{
    state.command = state.received[3];
    const int length = state.received[2];
    // L counts the command byte too: L = 3 brings two data bytes, L = 1 none.
    state.dataLength = length >= 2 ? length - 1 : 0;
    state.data.fill(0);
    std::memcpy(state.data.data(), state.received.data() + 4, static_cast<std::size_t>(state.dataLength));
}

bool inspect_send_reply(BYTE kind, std::span<const BYTE> data)
{
    for (BYTE byte : InspectFrame_Encode(kind, data)) {
        int refusals = 0;
        // The same byte is offered until the writer takes it. Giving up leaves the station with a
        // partial frame, as the bytes already taken can't be called back.
        for (;;) {
            const int taken = Uart_WriteByte(kUartHost, byte);
            BusyWaitDelay(kSendWaitUnits);
            if (taken) break;
            if (++refusals >= kMaxRefusals) return false;
        }
    }
    return true;
}

void inspect_send_result(int result)
{
    // Result 1 travels as 02 01 02 00 01 01 02 09: length 2 for the kind and the value, and 9 as
    // the sum of the seven bytes before it.
    Reply(kReplyResult, {static_cast<BYTE>(result)});
}

bool inspect_dispatch()
{
    // The order matters: the check works on the buffer just received, and the command may be taken
    // only from a frame that passed it.
    if (!inspect_receive_frame() || !inspect_check_frame(state.received)) return false;
    inspect_take_command();
    if (state.command > kHighestCommand) return false;
    RunCommand(state.command);
    return true;
}

void InspectProtocol_ResetGlobals()
{
    // Also forgets a hardware version the station wrote, so the next identity defaults keep the
    // board's own.
    state = InspectState{};
}
