// The link frame's wire form and the receiver's handling of good and malformed bytes.
#include <gtest/gtest.h>

#include <vector>

#include "terminal/kernel/comms/link_frame.h"

namespace {

std::vector<BYTE> Bytes(const LINK_FRAME& frame) { return LinkFrame_Encode(frame); }

std::vector<BYTE> Concat(std::initializer_list<std::vector<BYTE>> parts)
{
    std::vector<BYTE> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

TEST(LinkFrame, AcknowledgementMatchesAHandMadeFrame)
{
    const BYTE result[1] = {0x16};
    LINK_FRAME ack = LinkFrame_Make(kLinkKindAck, 9, 3, 2, 1, result);
    ack.station = {'T', '0', '0', '1'};
    const std::vector<BYTE> expected = {0x1A, 0x1B, 18, 0, 1, 9, 'T', '0', '0', '1', 3, 0, 0, 0, 2, 0, 0, 0, 1, 0x16, 0x1B, 0x1A};
    std::vector<BYTE> withSum = expected;
    unsigned sum = 0;
    for (BYTE b : expected) sum += b;
    withSum.push_back(static_cast<BYTE>(sum));
    withSum.push_back(static_cast<BYTE>(sum >> 8));
    EXPECT_EQ(Bytes(ack), withSum);

    const std::optional<LINK_FRAME> back = LinkFrame_Decode(withSum);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, kLinkKindAck);
    EXPECT_EQ(back->command, 9);
    EXPECT_EQ(back->total, 3u);
    EXPECT_EQ(back->piece, 2u);
    EXPECT_EQ(back->retry, 1);
    ASSERT_EQ(back->DataLength(), 1);
    EXPECT_EQ(back->data[0], 0x16);
}

TEST(LinkFrame, LargestFrameRoundTrips)
{
    std::vector<BYTE> data(1024);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<BYTE>(i * 7);
    const LINK_FRAME frame = LinkFrame_Make(kLinkKindData, 8, 70000, 65537, 2, data);
    const std::vector<BYTE> wire = Bytes(frame);
    EXPECT_EQ(wire.size(), 1047u);
    const std::optional<LINK_FRAME> back = LinkFrame_Decode(wire);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::vector<BYTE>(back->Data().begin(), back->Data().end()), data);
    EXPECT_EQ(back->total, 70000u);
    EXPECT_EQ(back->piece, 65537u);
}

// Good frames among damaged ones: only the good ones come out, in order, whatever precedes them.
TEST(LinkFrame, ReceiverDropsMalformedFramesAndKeepsGoodOnes)
{
    const BYTE one[1] = {'A'};
    const std::vector<BYTE> good = Bytes(LinkFrame_Make(kLinkKindData, 16, 1, 1, 0, {}));  // L = 17
    const std::vector<BYTE> good2 = Bytes(LinkFrame_Make(kLinkKindData, 1, 1, 1, 0, one));

    auto withLength = [&](WORD length) {
        std::vector<BYTE> f = good;
        f[2] = static_cast<BYTE>(length);
        f[3] = static_cast<BYTE>(length >> 8);
        return f;
    };
    std::vector<BYTE> sumHigh = good2;
    ++sumHigh[sumHigh.size() - 2];
    std::vector<BYTE> badEnd = good2;
    badEnd[badEnd.size() - 4] = 0x00;
    std::vector<BYTE> badSecondMark = good2;
    badSecondMark[1] = 0x00;

    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"length 16", withLength(16)},
        {"length 1042", withLength(1042)},
        {"negative length", withLength(0x8011)},
        {"sum one too high", sumHigh},
        {"end marker missing", badEnd},
        {"second marker missing", badSecondMark},
        {"cut short", std::vector<BYTE>(good2.begin(), good2.end() - 3)},
        {"only the start", {0x1A}},
        {"noise", {0x00, 0x1B, 0xFF, 0x1B, 0x1A}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(LinkFrame_ReceiveAll(c.bytes).empty());
        // The port is flushed after a damaged frame: a good frame sent after the damage is read
        // again from its own start.
        const std::vector<LINK_FRAME> later = LinkFrame_ReceiveAll(Concat({{0x55, 0x00}, good2}));
        ASSERT_EQ(later.size(), 1u);
        EXPECT_EQ(later[0].command, 1);
    }
    const std::vector<LINK_FRAME> both = LinkFrame_ReceiveAll(Concat({{0x00, 0x42}, good, good2}));
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].command, 16);
    EXPECT_EQ(both[0].DataLength(), 0);
    EXPECT_EQ(both[1].command, 1);
}

// The fuzzer's entry over a few malformed inputs that once stood for classes of crashes.
TEST(LinkFrame, MalformedCorpusNeverCrashes)
{
    std::vector<std::vector<BYTE>> corpus = {
        {},
        {0x1A, 0x1B},
        {0x1A, 0x1B, 0xFF, 0xFF},
        {0x1A, 0x1B, 0x11, 0x04},
        {0x1A, 0x1B, 0x11, 0x00, 0x00},
        std::vector<BYTE>(3000, 0x1A),
    };
    std::vector<BYTE> longest = {0x1A, 0x1B, 0x11, 0x04};
    longest.resize(1047, 0xEE);
    corpus.push_back(longest);
    for (const auto& input : corpus) EXPECT_TRUE(LinkFrame_ReceiveAll(input).empty());
}

namespace {

// A port whose empty reads cost time of their own, as the COM read's two 15 ms waits do, on a
// clock of the test's.
class CostlyPort : public LinkByteSource {
public:
    CostlyPort(std::vector<BYTE> bytes, DWORD emptyReadMs) : bytes_(std::move(bytes)), emptyReadMs_(emptyReadMs) {}
    int Read(BYTE* buffer, int n) override
    {
        if (at_ >= bytes_.size() || n < 1) {
            now += emptyReadMs_;
            return 0;
        }
        buffer[0] = bytes_[at_++];
        return 1;
    }
    void Pause() override { now += 15; }
    void Flush() override { flushedAt = now; }
    DWORD NowMs() override { return now; }

    DWORD now = 0xFFFFF000;  // the tick count wraps during the wait
    DWORD flushedAt = 0;

private:
    std::vector<BYTE> bytes_;
    size_t at_ = 0;
    DWORD emptyReadMs_;
};

}  // namespace

// A frame cut after its head waits about 5 s for its rest, whatever an empty read costs.
TEST(LinkFrame, CutFrameWaitsAboutFiveSecondsOnTheClock)
{
    for (const DWORD emptyReadMs : {0u, 30u, 200u}) {
        SCOPED_TRACE(emptyReadMs);
        CostlyPort port({kLinkMarkA, kLinkMarkB, 0x11, 0x04, 0x00}, emptyReadMs);
        const DWORD start = port.now;
        std::vector<BYTE> scratch(kLinkMaxFrameBytes);
        LINK_FRAME frame;
        EXPECT_EQ(LinkFrame_Receive(port, scratch, frame), LinkReceive::Dropped);
        const DWORD waited = port.flushedAt - start;
        EXPECT_GE(waited, 5000u);
        EXPECT_LE(waited, 5000u + 15 + emptyReadMs);
    }
}
