// The RF host driver: open and close, the start sequence for the stored region, commands and their
// replies, and the calls of programs.
#include <array>
#include <atomic>
#include <cctype>
#include <cstring>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/comms/radio_internal.h"
#include "terminal/kernel/comms/rf_host.h"
#include "terminal/kernel/device/serial_channels.h"
#include "terminal/kernel/device/tick_counter.h"
#include "terminal/kernel/storage/settings.h"

namespace {

constexpr DWORD kRfBaud = 115200;
constexpr int kStartCycles = 30;
constexpr int kRegionCommands = 7;
constexpr int kRegionCommand = 56;
constexpr int kTagCommand = 25;
constexpr int kCommand55 = 55;
constexpr int kTransmitCommand = 57;
constexpr unsigned kReplyWaitMs = 40;
constexpr int kReplyMax = 10;
constexpr int kPieceMax = 16;
constexpr int kEmptyReadsGivingUp = 30;
constexpr int kReadPauseUnits = 15;
constexpr DWORD kNothing = 0xFFFFFFFF;
constexpr char kVersion[kRfVersionLength] = "HS000000";

struct RegionRegister {
    BYTE reg;
    BYTE region1;  // 868 MHz
    BYTE region2;  // 920 MHz
};
constexpr std::array<RegionRegister, kRegionCommands> kRegionTable{{
    {0x0C, 0x56, 0x5C},
    {0x0D, 0xCC, 0x0F},
    {0x0E, 0xCC, 0x5C},
    {0x12, 0x04, 0x04},
    {0x13, 0x50, 0x55},
    {0x1C, 0xF7, 0xFF},
    {0x1D, 0x0F, 0x17},
}};

std::atomic<int> state{kRfClosed};
std::atomic<int> countdown{0};
std::atomic<int> commandIndex{0};
std::atomic<int> cycles{0};
std::array<std::atomic<DWORD>, 2> tagWords{};
std::atomic<int> reply55{0};

bool Allowed(int command)
{
    return command == kTagCommand || command == 53 || command == kCommand55 || command == kRegionCommand ||
           command == kTransmitCommand;
}

void EmptyRing()
{
    UartRingResetRadio();
    Uart_Flush(kUartRadio);
}

void SendRegionCommands()
{
    const DWORD region = Bios_GetRfRegion();
    for (const RegionRegister& r : kRegionTable) {
        const BYTE value = region == 1 ? r.region1 : region == 2 ? r.region2 : 0;
        const BYTE data[3] = {0x2F, r.reg, value};
        RFHost_Command(kRegionCommand, 0, data, 3);
    }
}

// Waits while the start sequence runs; where the housekeeping task does not run, the caller runs
// the sequence's steps itself.
void AwaitStart()
{
    while (state == kRfStarting) {
        if (Radio_HousekeepingRuns()) Kernel_SysDelay(50);
        else RFHost_Tick();
    }
}

// The module's reply: after 40 ms up to 10 bytes; the count read.
int ReadReply(std::array<BYTE, kReplyMax>& reply)
{
    Kernel_SysDelay(kReplyWaitMs);
    int n = 0;
    while (n < kReplyMax) {
        const DWORD byte = Uart_ReadByte(kUartRadio);
        if (byte == kNothing) break;
        reply[static_cast<size_t>(n++)] = static_cast<BYTE>(byte);
    }
    return n;
}

DWORD Word(const std::array<BYTE, kReplyMax>& reply, size_t at)
{
    return reply[at] | (reply[at + 1] << 8) | (reply[at + 2] << 16) | (static_cast<DWORD>(reply[at + 3]) << 24);
}

bool HexTag(const char* tag)
{
    if (!tag) return false;
    const size_t n = strnlen(tag, 9);
    if (n < 1 || n > 8) return false;
    for (size_t i = 0; i < n; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(tag[i]))) return false;
    return true;
}

}  // namespace

int RFHost_Open()
{
    int expected = kRfClosed;
    if (state.compare_exchange_strong(expected, kRfStarting)) {
        Uart_OpenRadio(kRfBaud);
        countdown = kStartCycles;
        return kRfStarting;
    }
    return expected;
}

void RFHost_Close()
{
    state = kRfClosed;
    countdown = 0;
    Uart_CloseRadio();
    Kernel_SysDelay(100);
}

int RFHost_GetState() { return state; }
int RFHost_GetRegion() { return static_cast<int>(Bios_GetRfRegion()); }

int Kernel_RFHost_CallTagID(const char* tag, int)
{
    if (!HexTag(tag)) return -2;
    if (state == kRfClosed) return -1;
    AwaitStart();
    return 1;
}

int Kernel_RFHost_GetVersion(char* buffer)
{
    if (state == kRfClosed) return -1;
    AwaitStart();
    tagWords[0] = 0;
    tagWords[1] = 0;
    reply55 = 0;
    if (buffer) std::memcpy(buffer, kVersion, kRfVersionLength);
    return 1;
}

int RFHost_SetRegion(int region)
{
    if (static_cast<DWORD>(region) == Bios_GetRfRegion()) return 1;
    if (const int stored = Bios_SetRfRegion(region); stored != 1) return stored;
    if (state != kRfClosed) {
        AwaitStart();
        SendRegionCommands();
        Kernel_SysDelay(20);
        EmptyRing();
    }
    return 1;
}

int RFHost_SetTransmit(int on)
{
    if (state == kRfClosed) return -1;
    AwaitStart();
    const BYTE data = on == 1 ? 1 : 0;
    return RFHost_Command(kTransmitCommand, 0, &data, 1) == kRfAck ? 1 : 0;
}

int RFHost_Command(int command, DWORD address, const BYTE* data, int length)
{
    if (!Allowed(command) || length <= 0 || !data) return 0;
    int last = 0;
    while (length > 0) {
        const int piece = std::min(length, kPieceMax);
        for (BYTE byte : RfFrame_Build(command, address, std::span(data, static_cast<size_t>(piece))))
            Uart_WriteByte(kUartRadio, byte);
        std::array<BYTE, kReplyMax> reply{};
        const int got = ReadReply(reply);
        const int answer = got > 0 ? reply[0] : 0;
        if (answer == kRfRefused) return kRfRefused;
        if (answer != kRfAck && answer != kRfAckMore) return 0;
        if (command == kTagCommand && got >= 9) {
            tagWords[0] = Word(reply, 1);
            tagWords[1] = Word(reply, 5);
        } else if (command == kCommand55 && got >= 2) {
            reply55 = reply[1];
        }
        last = answer;
        length -= piece;
        address += static_cast<DWORD>(piece);
        data += piece;
    }
    return last;
}

DWORD RFHost_TagReplyWord(int index) { return index == 0 || index == 1 ? tagWords[static_cast<size_t>(index)].load() : 0; }
int RFHost_Reply55() { return reply55; }

int RFHost_Write(const BYTE* data, int n, int* count)
{
    if (state != kRfOpen || !data || !count || n < 0) return 0;
    int written = 0;
    while (written < n && Uart_WriteByte(kUartRadio, data[written])) ++written;
    *count = written;
    return 1;
}

int RFHost_Read(BYTE* buffer, int n, int* count)
{
    if (state != kRfOpen || !buffer || !count || n < 0) return 0;
    int got = 0;
    for (int empty = 0; got < n;) {
        const DWORD byte = Uart_ReadByte(kUartRadio);
        if (byte != kNothing) {
            empty = 0;
            buffer[got++] = static_cast<BYTE>(byte);
        } else if (++empty > kEmptyReadsGivingUp) {
            break;
        } else {
            BusyWaitDelay(kReadPauseUnits);
        }
    }
    *count = got;
    return 1;
}

void RFHost_Flush() { EmptyRing(); }

void RFHost_Suspend()
{
    if (state == kRfClosed) return;
    Uart_SuspendHook(kUartRadio);
    countdown = kStartCycles;
    state = kRfStarting;
}

void RFHost_Resume()
{
    if (state == kRfClosed) return;
    Uart_ResumeHook(kUartRadio);
    countdown = kStartCycles;
    state = kRfStarting;
}

void RFHost_Tick()
{
    if (state != kRfStarting) return;
    if (countdown > 0) {
        if (--countdown == 0) {
            commandIndex = 0;
            cycles = 0;
            EmptyRing();
        }
        return;
    }
    if (commandIndex < kRegionCommands) {
        if (++cycles == 1) {
            SendRegionCommands();
            commandIndex = kRegionCommands;
            cycles = 0;
        }
        return;
    }
    if (++cycles == 1) {
        EmptyRing();
        state = kRfOpen;
    }
}

void RfHostDriver_ResetGlobals()
{
    state = kRfClosed;
    countdown = 0;
    commandIndex = 0;
    cycles = 0;
    tagWords[0] = 0;
    tagWords[1] = 0;
    reply55 = 0;
}
