// The imager's life cycle on the channel: what opening, configuring and resetting send to the
// engine, and the simulated engine that answers in the simulator.
#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "terminal/scan/imager_packet.h"
#include "terminal/scan/imager_sim_engine.h"
#include "terminal/scan/sim_input.h"
#include "terminal/scan/tests/imager_fixture.h"

namespace {

std::vector<BYTE> V(std::span<const BYTE> bytes) { return {bytes.begin(), bytes.end()}; }

TEST_F(ImagerDriver, OpeningPowersUpDisablesPushesTheRecordAndEnables)
{
    engine->ReplyToNextPackets({ScriptedImagerEngine::Ack(), ScriptedImagerEngine::Ack(), ScriptedImagerEngine::Ack(),
                                ScriptedImagerEngine::Ack()});
    Scan_Init();
    EXPECT_EQ(Scan_IsOpened(), 1);
    EXPECT_EQ(engine->powerOns, 1);
    EXPECT_EQ(engine->bauds, std::vector<DWORD>{460800});
    ASSERT_EQ(engine->received.size(), 4u);
    EXPECT_EQ(engine->received[0], V(kImagerScanDisable));
    EXPECT_EQ(engine->received[1], Imager_BuildParamPacket1(Record(), 0));
    EXPECT_EQ(engine->received[2], Imager_BuildParamPacket2(Record(), 0));
    EXPECT_EQ(engine->received[3], V(kImagerScanEnable));

    Scan_ScanKeyPress(1);
    EXPECT_EQ(engine->trigger, 1);
    Scan_ScanKeyPress(2);
    EXPECT_EQ(engine->trigger, 0) << "only 1 asserts the trigger";

    Scan_Halt();
    EXPECT_EQ(engine->powerOffs, 1);
    EXPECT_EQ(Scan_IsOpened(), 0);
}

TEST_F(ImagerDriver, ResetSwitchesBaudsRestoresDefaultsAndPushesThemPermanently)
{
    SetWord(7, 17, 20);
    Imager_Reset(1);
    EXPECT_EQ(Word(7, 17), 99) << "factory value";
    EXPECT_EQ(Word(5, 3), 0) << "read-rate test defaults";
    EXPECT_EQ(Scan_IsConfigMode(), 0) << "config mode ended as it was off";
    EXPECT_EQ(Scan_IsOpened(), 0);

    const std::vector<std::vector<BYTE>> expected = {
        V(kImagerScanDisable),    V(kImagerBaudTemporary), V(kImagerBaudTemporary), V(kImagerSetDefaults),
        V(kImagerBaudPermanent),  V(kImagerBaudTemporary), Imager_BuildParamPacket1(Record(), 1),
    };
    ASSERT_GE(engine->received.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(engine->received[i], expected[i]) << i;
    EXPECT_EQ(engine->bauds, (std::vector<DWORD>{460800, 9600, 460800, 9600, 460800}));
}

// The application task wakes the reader for a form while the scanner task, seeing the asleep flag
// already cleared, wakes it too: one enable goes out, whole.
TEST_F(ImagerDriver, TwoTasksWakingTheEngineAtOnceSendOneWholeEnable)
{
    Scan_State().imagerScanEnabled = 0;
    std::latch start(2);
    auto wake = [&start] {
        start.arrive_and_wait();
        Imager_ScanEnable();
    };
    std::thread application(wake);
    std::thread scanner(wake);
    application.join();
    scanner.join();
    EXPECT_EQ(engine->received, std::vector<std::vector<BYTE>>{V(kImagerScanEnable)});
    EXPECT_EQ(Scan_State().imagerScanEnabled.load(), 1);
}

TEST_F(ImagerDriver, TheSimulatedEngineAcknowledgesAndAnswersTheRevision)
{
    engine.reset();  // the simulator's own engine on the channel
    Scan_ConfigStart();
    EXPECT_EQ(Imager_PushConfig(1), 1);
    char version[24] = {};
    ASSERT_EQ(Scan_GetVersion(version), 1);
    EXPECT_STREQ(version, "PAABLS00-004-R02FS");
    Scan_ConfigEnd();
}

// Up to `most` bytes the engine sends, as the terminal's reads take them.
std::vector<BYTE> Read(SimulatedImagerEngine& engine, std::size_t most = 4096)
{
    std::vector<BYTE> bytes;
    for (int value; bytes.size() < most && (value = engine.ToTerminal()) >= 0;) bytes.push_back(static_cast<BYTE>(value));
    return bytes;
}

// The text of a one-packet decode: length, opcode, source, status, symbology, text, checksum.
std::string DecodedText(const std::vector<BYTE>& packet)
{
    if (packet.size() < 7 || packet[1] != kImagerOpDecodeData) return "<no decode packet>";
    return std::string(packet.begin() + 5, packet.end() - 2);
}

// The driver clears its receive side around each scan enable and disable while the scanner task
// may be reading: the window's barcode must not vanish in between, nor arrive twice.
TEST(SimulatedImagerEngineTest, ABarcodeDroppedBeforeItWasReadWholeIsSentAgainOnce)
{
    Scan_ClearSimInput();
    SimulatedImagerEngine engine;
    engine.PowerOn();

    Scan_HandOverDecoded("QR-2D-0042", " ");
    const std::vector<BYTE> part = Read(engine, 3);
    engine.DropPending();
    const std::vector<BYTE> whole = Read(engine);
    EXPECT_EQ(DecodedText(whole), "QR-2D-0042");
    ASSERT_GE(whole.size(), part.size());
    EXPECT_TRUE(std::equal(part.begin(), part.end(), whole.begin())) << "sent again from its start";
    engine.DropPending();
    EXPECT_EQ(engine.ToTerminal(), -1) << "a barcode read whole is not sent again";

    Scan_HandOverDecoded("OLD", " ");
    Read(engine, 1);
    engine.DropPending();
    Scan_HandOverDecoded("NEW", " ");
    EXPECT_EQ(DecodedText(Read(engine)), "NEW") << "a newer hand-over replaces the dropped one";
    EXPECT_EQ(engine.ToTerminal(), -1);

    Scan_HandOverDecoded("GONE", " ");
    Read(engine, 1);
    engine.DropPending();
    engine.PowerOff();
    engine.PowerOn();
    EXPECT_EQ(engine.ToTerminal(), -1) << "an engine powered off keeps nothing";
    Scan_ClearSimInput();
}

}  // namespace
