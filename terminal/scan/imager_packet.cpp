// The imager's packet layer: checksums, the request-line handshake and reading one packet.
#include "terminal/scan/imager_packet.h"

#include <algorithm>

#include "terminal/kernel/boot/sys_delay.h"
#include "terminal/kernel/device/tick_counter.h"
#include "terminal/scan/imager_port.h"

namespace {

constexpr unsigned kStatusSettleMs = 50;
constexpr unsigned kSettleMs = 10;
constexpr unsigned kBusyPollMs = 20;
constexpr int kBusyPolls = 50;
constexpr int kByteGapWait = 15;
constexpr int kEmptyReadsEndPacket = 25;

}  // namespace

WORD EngineChecksum(std::span<const BYTE> bytes, int length)
{
    unsigned sum = 0;
    for (int i = 0; i < length && static_cast<std::size_t>(i) < bytes.size(); ++i) sum += bytes[static_cast<std::size_t>(i)];
    // For the acknowledge packet 04 D0 04 00 the sum is 0xD8 and the checksum 0xFF28, sent as FF
    // 28. A sum of 0 wraps to 0.
    return static_cast<WORD>(0x10000u - (sum & 0xFFFFu));
}

int EngineAppendChecksum(std::span<BYTE> packet, int length)
{
    // The negative test must come first, as the cast would turn a negative length into a huge
    // size.
    if (length < 0 || length > kImagerMaxLength || packet.size() < static_cast<std::size_t>(length) + 2) return 0;
    const WORD sum = EngineChecksum(packet, length);
    packet[static_cast<std::size_t>(length)] = static_cast<BYTE>(sum >> 8);
    packet[static_cast<std::size_t>(length) + 1] = static_cast<BYTE>(sum & 0xFF);
    return 1;
}

int EngineChecksumOk(std::span<const BYTE> packet)
{
    // Only the bytes that arrived count: a packet shorter than it says is not good.
    if (packet.empty()) return 0;
    const std::size_t length = packet[0];
    // The length byte counts itself but not the two checksum bytes. Bytes beyond those are
    // ignored.
    if (packet.size() < length + 2) return 0;
    const WORD sum = EngineChecksum(packet, static_cast<int>(length));
    return packet[length] == (sum >> 8) && packet[length + 1] == (sum & 0xFF) ? 1 : 0;
}

int EngineSendPacket(const BYTE* bytes, int n)
{
    // The status line is sampled before the request is raised, and its level then selects the 50
    // or 10 ms settle time.
    const int status = ImagerPort_StatusLine();
    ImagerPort_Request(1);
    Kernel_SysDelay(status == 1 ? kStatusSettleMs : kSettleMs);
    for (int waits = 0; ImagerPort_BusyLine() == 1;) {
        Kernel_SysDelay(kBusyPollMs);
        // The 51st wait gives up, after about 1020 ms of busy line. Every way out drops the
        // request line again.
        if (++waits > kBusyPolls) {
            ImagerPort_Request(0);
            return 0;
        }
    }
    // Tested only after the handshake, so an empty send still raises and drops the request line.
    if (n < 1 || !bytes) {
        ImagerPort_Request(0);
        return 0;
    }
    for (int i = 0; i < n; ++i) ImagerPort_Write(bytes[i]);
    ImagerPort_Request(0);
    return n;
}

int EngineReadPacket(std::span<BYTE> buffer)
{
    if (buffer.empty()) return 0;
    int byte = ImagerPort_Read();
    // There is no wait for a first byte, so an idle line returns 0 at once and callers delay
    // beforehand.
    if (byte < 0) return 0;
    std::size_t count = 0;
    buffer[count++] = static_cast<BYTE>(byte);
    // The packet ends after its stated length and checksum; what follows is the next packet's.
    const std::size_t wanted = std::min<std::size_t>(buffer.size(), std::size_t{buffer[0]} + 2);
    // A first byte of 4 makes 6 bytes wanted. Each byte received restarts the count of empty
    // reads, and a packet that breaks off is returned short, which EngineChecksumOk then rejects.
    for (int empty = 0; count < wanted && empty < kEmptyReadsEndPacket;) {
        byte = ImagerPort_Read();
        if (byte < 0) {
            BusyWaitDelay(kByteGapWait);
            ++empty;
            continue;
        }
        buffer[count++] = static_cast<BYTE>(byte);
        empty = 0;
    }
    return static_cast<int>(count);
}
