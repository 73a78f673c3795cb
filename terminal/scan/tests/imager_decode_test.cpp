// The scanner task's reading of decode data from the engine: packets, continuations, multi-field
// data, the text composed for transmission, and what bad packets leave behind.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "terminal/scan/imager_packet.h"
#include "terminal/scan/tests/imager_fixture.h"

namespace {

// Feeds packets to ImagerReadDecodeData and checks what comes out: the code buffers, the decode
// flag and the acknowledgements sent back. The fixture's scripted engine holds the outgoing bytes,
// and in most tests a direct call on the test's thread stands in for the scanner task. A published
// barcode raises a flag that Imager_TakeDecodeFlag returns and clears, which tells a new barcode
// from text already in the buffers. SetWord writes settings straight into the current record, and
// these decide what surrounds the text in the full buffer.
std::vector<BYTE> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The symbology byte goes ahead of the text, so Decode(0, 1, "ABC") carries the data bytes 1, 'A',
// 'B', 'C'; Packet puts the header and checksum around them.
std::vector<BYTE> Decode(BYTE status, BYTE symbology, std::string_view text)
{
    std::vector<BYTE> data = {symbology};
    data.insert(data.end(), text.begin(), text.end());
    return ScriptedImagerEngine::Packet(kImagerOpDecodeData, status, data);
}

constexpr BYTE kCode39 = 1;
// Status value telling the reader that another packet of the same barcode follows; 0 marks the
// last one.
constexpr BYTE kMore = 1;

class ImagerDecode : public ImagerDriver {
protected:
    void SetUp() override
    {
        ImagerDriver::SetUp();
        // Only the data: no affixes, code ID, name or length around it.
        SetWord(6, 1, 0);
        SetWord(6, 2, 0);
    }
};

TEST_F(ImagerDecode, OnePacketIsPublishedWithItsSymbologyAndAcknowledged)
{
    engine->Send(Decode(0, kCode39, "ABC"));
    ImagerReadDecodeData();
    EXPECT_EQ(CodeBuf(), "ABC");
    EXPECT_EQ(FullCodeBuf(), "ABC");
    EXPECT_EQ(CodeName(), "Code 39");
    EXPECT_EQ(CodeId(), "B");
    EXPECT_EQ(*SDK_CodeType, 101u);
    EXPECT_EQ(*SDK_CodeLen, 3u);
    EXPECT_EQ(engine->acks, 1);
    EXPECT_EQ(Imager_TakeDecodeFlag(), 1);
    EXPECT_EQ(Imager_TakeDecodeFlag(), 0) << "taken once";
}

TEST_F(ImagerDecode, ContinuationPacketsAreJoinedAndEachIsAcknowledged)
{
    engine->Send(Decode(kMore, kCode39, "HELLO "));
    engine->Send(Decode(0, kCode39, "WORLD"));
    ImagerReadDecodeData();
    // The pieces are joined without a separator, the space being part of the first text, and the
    // symbology byte repeated in the second packet stays out of the result.
    EXPECT_EQ(CodeBuf(), "HELLO WORLD");
    EXPECT_EQ(engine->acks, 2);
    EXPECT_EQ(Imager_TakeDecodeFlag(), 1);
}

// Tells when the terminal has read every byte but the last packet's.
class LastPacketWatch : public ScriptedImagerEngine {
public:
    std::size_t lastPacketBytes = 0;
    // Atomic because the scanner thread sets it while the test's thread polls it.
    std::atomic<bool> allButLastRead{false};

    int ToTerminal() override
    {
        const int value = ScriptedImagerEngine::ToTerminal();
        // Compared after the base class has taken its byte: once the bytes left equal the last
        // packet's size, the next read begins that packet.
        if (outgoing.size() == lastPacketBytes) allButLastRead = true;
        return value;
    }
};

// A form puts the reader to sleep while the scanner task is between two packets of a barcode:
// the sleep waits for the read, which is not cut.
TEST_F(ImagerDecode, PuttingTheReaderToSleepWaitsForTheBarcodeBeingRead)
{
    // The fixture's engine is removed before its replacement is built, so the two are never on the
    // channel together.
    engine.reset();
    auto watch = std::make_unique<LastPacketWatch>();
    // Ownership moves to the fixture below, so the test keeps a reference to reach the members of
    // the derived class.
    LastPacketWatch& peer = *watch;
    engine = std::move(watch);
    const std::vector<BYTE> last = Decode(0, kCode39, "WORLD");
    // Must be set before the scanner thread starts, since that thread reads it without a lock.
    peer.lastPacketBytes = last.size();
    peer.Send(Decode(kMore, kCode39, "HELLO "));
    peer.Send(last);

    std::thread scanner(&ImagerReadDecodeData);
    while (!peer.allButLastRead) std::this_thread::yield();
    // Called with the last packet still to be read. If the disable did not wait, "WORLD" could be
    // lost from the barcode.
    Imager_ScanDisable();
    scanner.join();
    EXPECT_EQ(Imager_TakeDecodeFlag(), 1);
    EXPECT_EQ(CodeBuf(), "HELLO WORLD");
}

TEST_F(ImagerDecode, MultiFieldDataJoinsTheFieldsAndEmptiesTheFieldBuffer)
{
    // 0x99, symbology, field count 2, a byte not read, then length 3 "ABC" + 1, length 2 "DE" + 1.
    const std::vector<BYTE> data = {0x99, kCode39, 2, 0, 0, 3, 'A', 'B', 'C', 0xEE, 0, 2, 'D', 'E', 0xEE};
    // Each field has a two-byte length, high byte first, and one byte after its text that is left
    // out of the result.
    engine->Send(ScriptedImagerEngine::Packet(kImagerOpDecodeData, 0, data));
    SetWord(6, 9, 1);
    ImagerReadDecodeData();
    EXPECT_EQ(CodeBuf(), "ABCDE");
    // The length shown is that of the joined text, 3 + 2 = 5, not of a single field.
    EXPECT_EQ(FullCodeBuf(), "(5)ABCDE") << "composed after the field buffer was emptied";
}

TEST_F(ImagerDecode, PacketsThatAreNotGoodDecodesPublishNothing)
{
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        int acks;
    };
    std::vector<BYTE> badSum = Decode(0, kCode39, "ABC");
    // Spoils only the second checksum byte; length and data stay as they were.
    badSum.back() ^= 0xFF;
    std::vector<BYTE> truncated = Decode(0, kCode39, "ABCDEF");
    // The whole packet has 13 bytes: four of header, the symbology, six of text and two of
    // checksum. Six remain, ending after the 'A'.
    truncated.resize(6);
    const Case cases[] = {
        {"wrong checksum", badSum, 1},
        {"fewer bytes than stated", truncated, 1},
        {"not decode data", ScriptedImagerEngine::Packet(0xA4, 0, Bytes("REV")), 2},
        {"unknown symbology", Decode(0, 24, "ABC"), 1},
        {"symbology 0", Decode(0, 0, "ABC"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->acks = 0;
        engine->Send(c.bytes);
        ImagerReadDecodeData();
        // Unread bytes of a bad packet would otherwise be taken as the start of the next case.
        engine->outgoing.clear();
        EXPECT_EQ(engine->acks, c.acks);
        EXPECT_EQ(Imager_TakeDecodeFlag(), 0);
    }
}

TEST_F(ImagerDecode, NoPacketAndConfigModeReadNothing)
{
    ImagerReadDecodeData();
    // An empty channel draws no answer at all, not even an acknowledgement.
    EXPECT_TRUE(engine->received.empty());
    engine->Send(Decode(0, kCode39, "ABC"));
    Scan_State().configMode = 1;
    // Scanning is marked as off to give the reader a reason to send an enable; config mode must
    // hold it back all the same.
    Scan_State().imagerScanEnabled = 0;
    ImagerReadDecodeData();
    EXPECT_TRUE(engine->received.empty()) << "the configuring task owns the channel: not even a scan enable";
    EXPECT_EQ(Imager_TakeDecodeFlag(), 0);
    Scan_State().configMode = 0;
}

// Lengths and continuations from the engine never write past the 6144-byte code buffers.
TEST_F(ImagerDecode, EndlessContinuationsAndLongFieldLengthsStayInsideTheCodeBuffer)
{
    const std::string chunk(230, 'x');
    // 30 packets of 230 bytes make 6900, more than the 6143 characters that fit, so the buffer is
    // full before "END" arrives.
    for (int i = 0; i < 30; ++i) engine->Send(Decode(kMore, kCode39, chunk));
    engine->Send(Decode(0, kCode39, "END"));
    ImagerReadDecodeData();
    // Compared inside EXPECT_TRUE so that a failure prints the size instead of thousands of
    // characters.
    EXPECT_TRUE(CodeBuf() == std::string(kCodeBufSize - 1, 'x')) << CodeBuf().size() << " bytes";
    EXPECT_EQ(Imager_TakeDecodeFlag(), 1);

    // A field that says 65535 bytes but brings 4: only those 4 are taken.
    engine->Send(ScriptedImagerEngine::Packet(kImagerOpDecodeData, 0, {0x99, kCode39, 1, 0, 0xFF, 0xFF, 'a', 'b', 'c', 'd'}));
    ImagerReadDecodeData();
    EXPECT_EQ(CodeBuf(), "abcd");
}

TEST_F(ImagerDecode, TransmittedTextAddsNameLengthAffixesAndCodeIdAsSet)
{
    struct Case {
        int name, length, codeId, idPosition, preamble, postamble;
        std::string full;
    } cases[] = {
        {1, 1, 0, 0, 0, 0, "(Code 39)(3)ABC"},
        {0, 1, 2, 0, 0, 0, "B(3)ABC"},
        {0, 1, 2, 1, 0, 0, "(3)ABCB"},
        {0, 0, 1, 0, 0, 0, "ABC"},  // the AIM ID is the engine's own
        {0, 0, 0, 0, 1, 1, "<<ABC>>"},
        {1, 1, 2, 0, 1, 1, "(Code 39)<<B(3)ABC>>"},
    };
    std::strcpy(Record().preamble, "<<");
    std::strcpy(Record().postamble, ">>");
    // The parts come in a fixed order: name, preamble, code ID, length, text, postamble. Position
    // 1 moves the ID behind the text, as "(3)ABCB" shows, and the last row has the name outside
    // the preamble.
    for (const Case& c : cases) {
        SetWord(6, 10, c.name);
        SetWord(6, 9, c.length);
        SetWord(6, 8, c.codeId);
        SetWord(6, 7, c.idPosition);
        // This word and the next only switch the affixes on; their texts were put in the record
        // before the loop.
        SetWord(6, 1, c.preamble);
        SetWord(6, 2, c.postamble);
        engine->Send(Decode(0, kCode39, "ABC"));
        ImagerReadDecodeData();
        EXPECT_EQ(FullCodeBuf(), c.full);
        EXPECT_EQ(FullCodeBuf().size(), c.full.size());
    }
}

TEST_F(ImagerDecode, EngineSymbologiesMapToNameCodeIdAndType)
{
    const struct {
        int id;
        const char* name;
        const char* codeId;
        DWORD type;
    } cases[] = {
        {1, "Code 39", "B", 101},       {27, "Data Matrix", "P00", 145}, {28, "QR Code", "P01", 244},
        {45, "Aztec", "z", 144},        {161, "OCR", "", 149},           {183, "Han Xin", "P0H", 383},
        {0x99, nullptr, nullptr, 0},    {24, nullptr, nullptr, 0},       {0, nullptr, nullptr, 0},
        {195, nullptr, nullptr, 0},
    };
    for (const auto& c : cases) {
        Scan_ClearResult();
        // The mapping takes the length from the text in the buffer, so 4 is expected even in the
        // rows whose symbology is unknown.
        std::strcpy(SDK_CodeBuf, "1234");
        EXPECT_EQ(Imager_MapSymbology(c.id), c.name ? 1 : 0) << c.id;
        EXPECT_EQ(*SDK_CodeLen, 4u);
        // An unknown symbology returns 0, and its rows hold null pointers that must not reach the
        // comparisons below.
        if (!c.name) continue;
        EXPECT_EQ(CodeName(), c.name);
        EXPECT_EQ(CodeId(), c.codeId);
        EXPECT_EQ(*SDK_CodeType, c.type);
    }
}

}  // namespace
