// The imager's life cycle on the channel: what opening, configuring and resetting send to the
// engine, and the simulated engine that answers in the simulator.
#include <gtest/gtest.h>

#include "terminal/scan/imager_packet.h"
#include "terminal/scan/imager_sim_engine.h"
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

}  // namespace
