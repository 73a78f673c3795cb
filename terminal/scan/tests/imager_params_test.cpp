// The imager's parameters: writes checked against the table, reads, factory values, the two
// parameter packets and their acknowledgement by the engine.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "terminal/scan/imager_packet.h"
#include "terminal/scan/tests/imager_fixture.h"

namespace {

// Runs the imager's parameter code against a scripted engine, with config mode switched on so that
// writes are let through. A write goes in as a group, a parameter number and raw bytes, is checked
// against the parameter table, and lands in the settings record that the tests read back. The
// packet tests build both packets from that record and compare bytes. The push and revision tests
// queue replies first, because the scripted engine answers as soon as a whole packet has arrived.
class ImagerParams : public ImagerDriver {
protected:
    // The base set-up runs first, then config mode goes on; a test of the refused case has to
    // switch it off itself.
    void SetUp() override
    {
        ImagerDriver::SetUp();
        Scan_State().configMode = 1;
    }
    // Config mode lives in shared scan state, so it is put back to 0 here and does not leak into
    // the next test.
    void TearDown() override
    {
        Scan_State().configMode = 0;
        ImagerDriver::TearDown();
    }
    // Only the low byte of the value is sent and the other three are zero, so -1 goes out as FF 00
    // 00 00, not as a four-byte -1. Settings that need the sign go through SetWide.
    static int SetByte(int group, int param, int value)
    {
        const char bytes[4] = {static_cast<char>(value), 0, 0, 0};
        return Kernel_SCAN_SendCommand(group, param, bytes);
    }
    static int SetWide(int group, int param, std::int32_t value)
    {
        char bytes[4];
        std::memcpy(bytes, &value, 4);
        return Kernel_SCAN_SendCommand(group, param, bytes);
    }
};

TEST_F(ImagerParams, WritesAreCheckedAgainstEachSettingsValues)
{
    // The cases share one record and run in order, so a refused value must leave the last accepted
    // one. For (7, 20), 7 and then 9 are stored, 5 is refused, and the word must still be 9.
    const struct {
        int group, param, value, accepted;
    } cases[] = {
        {7, 20, 7, 1},  {7, 20, 9, 1},  {7, 20, 5, 0},   {7, 21, 2, 1},  {7, 21, 1, 0},   {7, 23, 3, 1},
        {7, 17, 5, 1},  {7, 17, 4, 0},  {7, 17, 99, 1},  {7, 17, 100, 0}, {68, 3, 6, 1},  {68, 3, 10, 1},
        {68, 3, 8, 0},  {58, 3, 14, 1}, {58, 3, 5, 0},   {58, 3, 11, 0}, {58, 3, 12, 0},  {58, 3, 13, 0},
        {58, 3, 10, 1}, {10, 4, 55, 1}, {10, 4, 56, 0},  {10, 4, -1, 0}, {61, 5, 0, 0},   {58, 6, 100, 1},
        {7, 25, 10, 1}, {67, 2, 2, 1},  {6, 3, 0, 0},    {4, 1, 0, 0},   {69, 1, 0, 0},   {17, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.group << ", " << c.param << ") = " << c.value);
        const IMAGER_PARAM* entry = Imager_FindParam(c.group, c.param);
        // A pair without a table entry has no word to read. The 0 is then only a filler, and the
        // return value alone is checked.
        const std::int32_t before = entry ? Word(c.group, c.param) : 0;
        EXPECT_EQ(SetByte(c.group, c.param, c.value), c.accepted);
        if (entry) {
            EXPECT_EQ(Word(c.group, c.param), c.accepted ? c.value : before);
        }
    }
}

TEST_F(ImagerParams, UserSupplementalsTakeTheWholeSignedWord)
{
    EXPECT_EQ(SetWide(35, 7, 999), 1);
    EXPECT_EQ(Word(35, 7), 999);
    EXPECT_EQ(SetWide(35, 7, -1), 1);
    EXPECT_EQ(Word(35, 7), -1);
    // These two values lie one step outside the accepted ends, -1 and 999. The word must still be
    // -1 after both refusals.
    EXPECT_EQ(SetWide(35, 8, -2), 0);
    EXPECT_EQ(SetWide(35, 8, 1000), 0);
    EXPECT_EQ(Word(35, 8), -1);
    char value[24] = {};
    ASSERT_EQ(Kernel_SCAN_QueryStatus(35, 7, value), 1);
    std::int32_t back = 0;
    std::memcpy(&back, value, 4);
    EXPECT_EQ(back, -1);
}

TEST_F(ImagerParams, AffixTextsTakeAtMostTwelveCharacters)
{
    EXPECT_EQ(Kernel_SCAN_SendCommand(8, 3, "ABCDEFGHIJKL"), 1);
    char value[24];
    // Filling the buffer with 'z' makes the string comparison depend on the query writing its own
    // terminator after the twelve characters.
    std::memset(value, 'z', sizeof value);
    ASSERT_EQ(Kernel_SCAN_QueryStatus(8, 3, value), 1);
    EXPECT_STREQ(value, "ABCDEFGHIJKL");
    EXPECT_EQ(Kernel_SCAN_SendCommand(8, 3, "ABCDEFGHIJKLM"), 0);
    // An empty text is a valid value, and it goes to parameter 4 so that parameter 3 keeps its
    // twelve characters for the next check.
    EXPECT_EQ(Kernel_SCAN_SendCommand(8, 4, ""), 1);
    ASSERT_EQ(Kernel_SCAN_QueryStatus(8, 3, value), 1);
    EXPECT_STREQ(value, "ABCDEFGHIJKL") << "unchanged by the refused text";
}

TEST_F(ImagerParams, OutsideConfigModeEveryWriteIsRefusedButReadsWork)
{
    Scan_State().configMode = 0;
    for (const IMAGER_PARAM& entry : Imager_ParamTable())
        EXPECT_EQ(SetByte(entry.group, entry.param, entry.factory), 0) << int(entry.group) << "," << int(entry.param);
    char value[24] = {};
    EXPECT_EQ(Kernel_SCAN_QueryStatus(7, 17, value), 1);
    EXPECT_EQ(value[0], 99);
    EXPECT_EQ(Kernel_SCAN_QueryStatus(6, 3, value), 0) << "not a parameter, though inside group 6's range";
}

TEST_F(ImagerParams, FactoryValuesAndTheReadRateTestDefaults)
{
    IMAGER_SETTING normal{};
    IMAGER_SETTING test{};
    Imager_FillDefaults(normal, 0);
    Imager_FillDefaults(test, 1);
    EXPECT_EQ(normal.magic, 0x98761234u);
    EXPECT_EQ(normal.formatVersion, 1u);
    EXPECT_STREQ(normal.text640, "54R");
    EXPECT_STREQ(normal.text740, "121212121212");
    const IMAGER_PARAM& beep = *Imager_FindParam(5, 3);
    EXPECT_EQ(Imager_Word(normal, beep), 1);
    EXPECT_EQ(Imager_Word(test, beep), 0);
    // The expected record is the normal one with the four bytes of the beep word cleared.
    // Comparing whole records then catches a read-rate default that changes anything else.
    IMAGER_SETTING expected = normal;
    std::memset(reinterpret_cast<BYTE*>(&expected) + beep.offset, 0, 4);
    EXPECT_EQ(std::memcmp(&expected, &test, sizeof test), 0) << "only the beep differs";
    for (const IMAGER_PARAM& entry : Imager_ParamTable())
        if (entry.kind != ImagerValueKind::kText) {
            EXPECT_TRUE(Imager_ValueAccepted(entry, Imager_Word(normal, entry))) << int(entry.group) << "," << int(entry.param);
        }
}

TEST_F(ImagerParams, PacketOneCarriesTheCodeIdFirstThenTheRecordInOffsetOrder)
{
    const std::vector<BYTE> permanent = Imager_BuildParamPacket1(Record(), 1);
    const std::vector<BYTE> start = {0xD3, 0xC6, 0x04, 0x08, 0xFF, 0x2D, 0x00, 0x88, 0x63, 0x8A, 0x00};
    // The length byte leaves out itself-independent checksum bytes: 213 bytes in all less the two
    // of the checksum give 211, the 0xD3 that opens the packet.
    ASSERT_EQ(permanent.size(), 213u);
    EXPECT_EQ(std::vector<BYTE>(permanent.begin(), permanent.begin() + 11), start);
    EXPECT_EQ(EngineChecksumOk(permanent), 1);
    EXPECT_EQ(Imager_BuildParamPacket1(Record(), 0)[3], 0x00) << "temporary";

    // The user supplementals go as F4 F1 43/44 and two value bytes, high first: -1 is FF FF.
    const std::vector<BYTE> wide = {0xF4, 0xF1, 0x43, 0xFF, 0xFF, 0xF4, 0xF1, 0x44, 0xFF, 0xFF};
    EXPECT_NE(std::search(permanent.begin(), permanent.end(), wide.begin(), wide.end()), permanent.end());
    // 999 is 0x03E7, so its value bytes must appear as 03 E7. Setting (6, 8) to 2 in the same step
    // shows that byte 6 of the packet does not follow the record.
    SetWord(35, 7, 999);
    SetWord(6, 8, 2);
    const std::vector<BYTE> changed = Imager_BuildParamPacket1(Record(), 1);
    const std::vector<BYTE> wide999 = {0xF4, 0xF1, 0x43, 0x03, 0xE7};
    EXPECT_NE(std::search(changed.begin(), changed.end(), wide999.begin(), wide999.end()), changed.end());
    EXPECT_EQ(changed[6], 0x00) << "the Symbol code ID is the terminal's: the engine sends none";
}

TEST_F(ImagerParams, PacketTwoSwitchesTheOcrReadersByTheOcrSetting)
{
    const std::vector<BYTE> fixedTail = {0xEE, 0x01, 0xEC, 0x00, 0x80, 0x01};
    const struct {
        int read;
        // Position i in the list stands for code A8 + i. Settings 3 and 4 do not follow the
        // numeric order: 3 turns on AB and 4 turns on AA.
        std::vector<BYTE> switches;  // F1 A8..AB values, empty when none are sent
    } cases[] = {
        {0, {0, 0, 0, 0}}, {1, {1, 0, 0, 0}}, {2, {0, 1, 0, 0}}, {3, {0, 0, 0, 1}}, {4, {0, 0, 1, 0}}, {5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        SetWord(58, 1, c.read);
        const std::vector<BYTE> packet = Imager_BuildParamPacket2(Record(), 1);
        // The listed entries make 132 bytes before the checksum (120 without the OCR switches).
        ASSERT_EQ(packet.size(), c.switches.empty() ? 122u : 134u);
        EXPECT_EQ(packet[0], packet.size() - 2);
        EXPECT_EQ(EngineChecksumOk(packet), 1);
        EXPECT_EQ(std::vector<BYTE>(packet.end() - 8, packet.end() - 2), fixedTail);
        const std::vector<BYTE> upu = {0xC6, 0x04, 0x08, 0xFF, 0xF1, 0x63, 0x00};
        // The comparison starts at byte 1 because the length byte before it changes with the
        // number of switches.
        EXPECT_TRUE(std::equal(upu.begin(), upu.end(), packet.begin() + 1)) << "UPU first";
        std::vector<BYTE> ocr;
        for (size_t i = 0; i < c.switches.size(); ++i) ocr.insert(ocr.end(), {0xF1, static_cast<BYTE>(0xA8 + i), c.switches[i]});
        const std::vector<BYTE> variantA = {0xF1, 0xAC, 0x00};
        const auto at = std::search(packet.begin(), packet.end(), variantA.begin(), variantA.end());
        ASSERT_NE(at, packet.end());
        // The switches must stand directly before F1 AC 00, so the bytes are taken backwards from
        // that point, as many as were expected.
        EXPECT_EQ(std::vector<BYTE>(at - static_cast<std::ptrdiff_t>(ocr.size()), at), ocr);
    }
}

TEST_F(ImagerParams, PushReportsWhetherTheEngineAcknowledgedBothPackets)
{
    // A refusal is a well-formed packet with a valid checksum and opcode D1, so it is its content
    // that makes the push fail.
    const std::vector<BYTE> nak = ScriptedImagerEngine::Packet(0xD1, 0, {0x01});
    const struct {
        const char* what;
        std::vector<std::vector<BYTE>> replies;
        int result;
        // The packets sent show where the push stops: after a refused or unanswered first packet
        // the second is not sent, and the first is not repeated.
        size_t sent;
    } cases[] = {
        {"both acknowledged", {ScriptedImagerEngine::Ack(), ScriptedImagerEngine::Ack()}, 1, 2},
        {"first refused", {nak}, 0, 1},
        {"second refused", {ScriptedImagerEngine::Ack(), nak}, 0, 2},
        {"no answer", {}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One engine serves all the cases, so its record is emptied to count only this push.
        // Queuing replies replaces any left over from the case before.
        engine->received.clear();
        engine->ReplyToNextPackets(c.replies);
        EXPECT_EQ(Imager_PushConfig(0), c.result);
        EXPECT_EQ(engine->received.size(), c.sent);
    }
}

TEST_F(ImagerParams, RevisionIsAskedOfTheEngineOnlyInConfigMode)
{
    char version[24];
    engine->ReplyToNextPackets({ScriptedImagerEngine::Packet(0xA4, 0, {'N', 'B', 'R', ' ', 0x01, '1', '2', ' ', 'X'})});
    std::memset(version, 0, sizeof version);
    ASSERT_EQ(Imager_GetVersion(version), 1);
    EXPECT_STREQ(version, "NBR12X") << "blanks and 0x01 taken out";
    ASSERT_EQ(engine->received.size(), 1u);
    EXPECT_EQ(engine->received[0][1], kImagerOpRevisionRequest);

    // The single queued reply was used up by the first call. This request still reaches the
    // engine, which is why the count is 2 at the end of the test.
    EXPECT_EQ(Imager_GetVersion(version), 0) << "no answer";

    Scan_State().configMode = 0;
    std::memset(version, 0, sizeof version);
    EXPECT_EQ(Imager_GetVersion(version), 1);
    // The stored text keeps its blanks, unlike the engine's answer above.
    EXPECT_STREQ(version, "PAABLS00-004-R02   F S");
    EXPECT_EQ(engine->received.size(), 2u) << "the stored text: the engine is not asked";
}

}  // namespace
