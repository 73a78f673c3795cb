// The imager's packet layer against a scripted engine: checksums, reading one packet from the
// byte pipe, and sending with the busy-line handshake.
#include <gtest/gtest.h>

#include <array>

#include "terminal/scan/imager_packet.h"
#include "terminal/scan/tests/imager_fixture.h"

namespace {

// Tests the byte layer beneath the imager driver, first the checksum functions on plain buffers,
// then reading and sending against the scripted engine. A packet's first byte gives its length
// without the two checksum bytes, and both the reader and the checksum test rely on it.
// EngineReadPacket returns whatever bytes arrived, even a cut packet, so its result has to go
// through EngineChecksumOk before the data is used. Sending returns the number of bytes written,
// or 0 if nothing went out.
TEST(ImagerChecksum, IsTheTwosComplementOfTheSum)
{
    const std::array<BYTE, 4> disable = {0x04, 0xEA, 0x04, 0x00};
    const std::array<BYTE, 4> ack = {0x04, 0xD0, 0x04, 0x00};
    // The sum is 0x04 + 0xEA + 0x04 + 0x00 = 0xF2, and 0x10000 - 0xF2 = 0xFF0E.
    EXPECT_EQ(EngineChecksum(disable, 4), 0xFF0E);
    EXPECT_EQ(EngineChecksum(ack, 4), 0xFF28);
    // Every fixed packet of the terminal carries its own checksum.
    for (std::span<const BYTE> packet :
         {std::span<const BYTE>(kImagerScanDisable), std::span<const BYTE>(kImagerScanEnable),
          std::span<const BYTE>(kImagerSetDefaults), std::span<const BYTE>(kImagerBaudPermanent),
          std::span<const BYTE>(kImagerBaudTemporary), std::span<const BYTE>(kImagerRevisionRequest),
          std::span<const BYTE>(kImagerAck)})
        EXPECT_EQ(EngineChecksumOk(packet), 1) << int(packet[1]);
}

TEST(ImagerChecksum, AppendRefusesLengthsAbove240AndShortBuffers)
{
    // With 245 bytes there is room for 241 and a checksum, so the refusal below comes from the
    // length limit and not from the buffer.
    std::array<BYTE, 245> packet{};
    packet.fill(0x11);
    EXPECT_EQ(EngineAppendChecksum(packet, 241), 0);
    EXPECT_EQ(packet[241], 0x11) << "nothing written";
    EXPECT_EQ(EngineAppendChecksum(packet, -1), 0);
    EXPECT_EQ(EngineAppendChecksum(packet, 240), 1);
    // The checksum follows the data directly, high byte first.
    EXPECT_EQ((packet[240] << 8 | packet[241]), EngineChecksum(packet, 240));
    std::array<BYTE, 5> small{4, 1, 2, 3, 0};
    // Four bytes of data need a buffer of six.
    EXPECT_EQ(EngineAppendChecksum(small, 4), 0) << "no room for the second checksum byte";
}

TEST(ImagerChecksum, OnlyBytesThatArrivedCount)
{
    std::vector<BYTE> packet = {0x04, 0xD0, 0x00, 0x00, 0, 0};
    EngineAppendChecksum(packet, 4);
    EXPECT_EQ(EngineChecksumOk(packet), 1);
    // The first byte states 4, so six bytes are needed with the checksum; five fail although they
    // are all correct.
    EXPECT_EQ(EngineChecksumOk(std::span<const BYTE>(packet.data(), 5)), 0);
    EXPECT_EQ(EngineChecksumOk(std::span<const BYTE>()), 0);
    // A single changed bit in the checksum's high byte is enough to fail.
    packet[4] ^= 1;
    EXPECT_EQ(EngineChecksumOk(packet), 0);
}

using ImagerPacketRead = ImagerDriver;

TEST_F(ImagerPacketRead, ReadsOnePacketAtATimeWithinItsStatedLength)
{
    const std::vector<BYTE> first = ScriptedImagerEngine::Packet(0xF3, 1, {1, 'A'});
    const std::vector<BYTE> second = ScriptedImagerEngine::Packet(0xF3, 0, {1, 'B', 'C'});
    engine->Send(first);
    engine->Send(second);
    std::array<BYTE, kImagerReceiveSize> buffer{};
    // Both packets are already waiting, 8 and 9 bytes long. The stated length ends the first read,
    // so the second packet stays whole for the next call.
    ASSERT_EQ(EngineReadPacket(buffer), static_cast<int>(first.size()));
    EXPECT_TRUE(std::equal(first.begin(), first.end(), buffer.begin()));
    ASSERT_EQ(EngineReadPacket(buffer), static_cast<int>(second.size()));
    EXPECT_TRUE(std::equal(second.begin(), second.end(), buffer.begin()));
    EXPECT_EQ(EngineReadPacket(buffer), 0) << "nothing more";
}

TEST_F(ImagerPacketRead, GapsShorterThan25EmptyReadsKeepThePacketTogether)
{
    const std::vector<BYTE> packet = ScriptedImagerEngine::Packet(0xF3, 0, {1, 'A', 'B'});
    std::array<BYTE, kImagerReceiveSize> buffer{};

    engine->Send({packet.begin(), packet.begin() + 3});
    // One empty read short of the limit, so the reader is still waiting when the rest arrives.
    engine->Gap(24);
    engine->Send({packet.begin() + 3, packet.end()});
    EXPECT_EQ(EngineReadPacket(buffer), static_cast<int>(packet.size()));

    engine->Send({packet.begin(), packet.begin() + 3});
    engine->Gap(25);
    engine->Send({packet.begin() + 3, packet.end()});
    EXPECT_EQ(EngineReadPacket(buffer), 3) << "25 empty reads end the packet";
    // The three bytes are returned like any packet; only the checksum test shows that they are a
    // fragment.
    EXPECT_EQ(EngineChecksumOk(std::span<const BYTE>(buffer.data(), 3)), 0);
}

TEST_F(ImagerPacketRead, ABufferSmallerThanThePacketIsNeverOverrun)
{
    engine->Send(ScriptedImagerEngine::Packet(0xF3, 0, std::vector<BYTE>(200, 'x')));
    std::array<BYTE, 16> small{};
    // The packet has 206 bytes; reading stops when the 16 of the buffer are filled.
    EXPECT_EQ(EngineReadPacket(small), 16);
}

TEST_F(ImagerPacketRead, SendWritesTheBytesUnlessTheEngineStaysBusy)
{
    EXPECT_EQ(EngineSendPacket(kImagerScanEnable), 6);
    ASSERT_EQ(engine->received.size(), 1u);
    EXPECT_EQ(engine->received[0], std::vector<BYTE>(kImagerScanEnable.begin(), kImagerScanEnable.end()));
    // A length of 0 sends nothing, and the count of one received packet at the end covers this
    // call too.
    EXPECT_EQ(EngineSendPacket(kImagerScanEnable.data(), 0), 0);

    engine->busy = true;
    EXPECT_EQ(EngineSendPacket(kImagerScanEnable), 0) << "busy beyond 51 waits";
    EXPECT_EQ(engine->received.size(), 1u) << "nothing sent";
}

}  // namespace
