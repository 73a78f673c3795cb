// The RF host driver: its frames and their CRC, the start sequence for the stored region, commands
// and replies, and the calls of programs, against a scripted reader module on the radio channel.
#include <gtest/gtest.h>

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "kernel_globals_fixture.h"
#include "terminal/kernel/comms/rf_host.h"
#include "terminal/kernel/device/serial_channels.h"
#include "terminal/kernel/storage/settings.h"

namespace {

using Bytes = std::vector<BYTE>;

// The reader module: takes whole frames and answers each with the next scripted reply.
class RfModuleStream : public UartStream {
public:
    // Hands out what is queued, up to the size asked for, and returns 0 at once when nothing is
    // there, so a silent module can't block the test.
    int Read(std::span<BYTE> data) override
    {
        std::lock_guard lock(mutex_);
        size_t n = 0;
        for (; n < data.size() && !out_.empty(); ++n) {
            data[n] = out_.front();
            out_.pop_front();
        }
        return static_cast<int>(n);
    }
    int Write(std::span<const BYTE> data) override
    {
        std::lock_guard lock(mutex_);
        for (BYTE b : data) {
            pending_.push_back(b);
            // The third byte is the length of the body, with three bytes before it and two of CRC
            // after it. A length of 7 therefore completes the frame at 3 + 7 + 2 = 12 bytes.
            // Counting byte by byte finds the end whether a frame comes in one write or several.
            if (pending_.size() >= 3 && pending_.size() == 3u + pending_[2] + 2u) {
                frames_.push_back(std::exchange(pending_, {}));
                // Each complete frame uses up one scripted reply. An empty reply takes its turn
                // without sending bytes, and with no script left the module stays silent.
                if (!replies_.empty()) {
                    out_.insert(out_.end(), replies_.front().begin(), replies_.front().end());
                    replies_.pop_front();
                }
            }
        }
        return static_cast<int>(data.size());
    }
    // Drops reply bytes not yet read; the remaining script and the recorded frames stay.
    void Discard() override
    {
        std::lock_guard lock(mutex_);
        out_.clear();
    }
    void Reply(std::initializer_list<Bytes> replies)
    {
        std::lock_guard lock(mutex_);
        replies_.insert(replies_.end(), replies);
    }
    // Returns the recorded frames and clears them, so a second call shows just what was sent in
    // between. Tests also call it to throw away frames they don't check.
    std::vector<Bytes> Frames()
    {
        std::lock_guard lock(mutex_);
        return std::exchange(frames_, {});
    }

private:
    std::mutex mutex_;
    // The bytes of a frame that is not complete yet.
    Bytes pending_;
    std::vector<Bytes> frames_;
    std::deque<Bytes> replies_;
    std::deque<BYTE> out_;
};

class RfHostDriver : public KernelGlobals {
protected:
    void SetUp() override
    {
        KernelGlobals::SetUp();
        // The region is stored before the open because the start sequence sends the values of the
        // stored region.
        ASSERT_EQ(Bios_SetRfRegion(2), 1);
        Uart_Bind(kUartRadio, module);
    }
    // Opens the module and runs the housekeeping cycles of its start sequence.
    void OpenAndStart()
    {
        ASSERT_EQ(RFHost_Open(), kRfStarting);
        // Thirty cycles pass in silence, the 31st sends the region frames and the 32nd opens the
        // module, so 32 is the least that works here.
        for (int cycle = 0; cycle < 32; ++cycle) RFHost_Tick();
        ASSERT_EQ(RFHost_GetState(), kRfOpen);
        // Drops the start sequence's frames, so a test counts its own alone.
        module->Frames();
    }
    static Bytes RegionFrame(BYTE reg, BYTE value)
    {
        const BYTE data[3] = {0x2F, reg, value};
        return RfFrame_Build(56, 0, data);
    }
    std::shared_ptr<RfModuleStream> module = std::make_shared<RfModuleStream>();
};

TEST(RfFrame, CrcAndFramesMatchKnownBytes)
{
    const std::string check = "123456789";
    // 0x29B1 is the well-known check value of CRC-16 with polynomial 0x1021 and start value 0xFFFF
    // over these nine digits.
    EXPECT_EQ(RfFrame_Crc(std::span(reinterpret_cast<const BYTE*>(check.data()), check.size())), 0x29B1);

    const BYTE region[3] = {0x2F, 0x0C, 0x5C};
    // The length 7 counts the command byte (0x38 is 56), three address bytes and three data bytes;
    // the two CRC bytes are not included.
    EXPECT_EQ(RfFrame_Build(56, 0, region), (Bytes{0x6A, 0x80, 0x07, 0x38, 0x00, 0x00, 0x00, 0x2F, 0x0C, 0x5C, 0x0D, 0x4F}));
    const BYTE on = 1;
    EXPECT_EQ(RfFrame_Build(57, 0, std::span(&on, 1)), (Bytes{0x6A, 0x80, 0x05, 0x39, 0x00, 0x00, 0x00, 0x01, 0xBF, 0xA5}));
    Bytes data(16);
    for (BYTE i = 0; i < 16; ++i) data[i] = i;
    // The address goes out low byte first and without its top byte: 0xF2001234 becomes 34 12 00,
    // and the F2 shows in the second byte, 0x85 in place of 0x80. The length 0x14 is 1 + 3 + 16.
    Bytes expected{0x6A, 0x85, 0x14, 0x19, 0x34, 0x12, 0x00};
    expected.insert(expected.end(), data.begin(), data.end());
    expected.insert(expected.end(), {0x98, 0x5E});
    EXPECT_EQ(RfFrame_Build(25, 0xF2001234, data), expected) << "address F2xxxxxx marks the frame 0x85";
}

TEST_F(RfHostDriver, StartSequenceSendsTheRegionCommandsAfterThirtyCycles)
{
    EXPECT_EQ(RFHost_Open(), kRfStarting);
    EXPECT_EQ(RFHost_Open(), kRfStarting);
    for (int cycle = 0; cycle < 30; ++cycle) RFHost_Tick();
    EXPECT_TRUE(module->Frames().empty());
    RFHost_Tick();
    EXPECT_EQ(module->Frames(),
              (std::vector<Bytes>{RegionFrame(0x0C, 0x5C), RegionFrame(0x0D, 0x0F), RegionFrame(0x0E, 0x5C),
                                  RegionFrame(0x12, 0x04), RegionFrame(0x13, 0x55), RegionFrame(0x1C, 0xFF),
                                  RegionFrame(0x1D, 0x17)}));
    // Sending the frames doesn't end the start; the state changes one cycle later. The module has
    // no replies scripted here, so the sequence completes without an answer.
    EXPECT_EQ(RFHost_GetState(), kRfStarting);
    RFHost_Tick();
    EXPECT_EQ(RFHost_GetState(), kRfOpen);
    EXPECT_EQ(RFHost_Open(), kRfOpen);
    RFHost_Close();
    EXPECT_EQ(RFHost_GetState(), kRfClosed);
    EXPECT_FALSE(Uart_Channel(kUartRadio).open);
}

TEST_F(RfHostDriver, RegionChangeWhileOpenSendsTheNewRegionAtOnce)
{
    OpenAndStart();
    EXPECT_EQ(RFHost_SetRegion(2), 1);
    EXPECT_TRUE(module->Frames().empty()) << "the stored region is not sent again";
    // The new region goes out within the call, with no housekeeping cycle. It takes seven frames
    // again, with other values: register 0x0C gets 0x56 where region 2 has 0x5C.
    EXPECT_EQ(RFHost_SetRegion(1), 1);
    EXPECT_EQ(RFHost_GetRegion(), 1);
    const auto frames = module->Frames();
    ASSERT_EQ(frames.size(), 7u);
    EXPECT_EQ(frames[0], RegionFrame(0x0C, 0x56));
    EXPECT_EQ(frames[6], RegionFrame(0x1D, 0x0F));
    // A refused region leaves the stored one as it was.
    EXPECT_NE(RFHost_SetRegion(3), 1);
    EXPECT_EQ(RFHost_GetRegion(), 1);
}

TEST_F(RfHostDriver, CommandsAnswerTheModulesReply)
{
    OpenAndStart();
    const BYTE one = 1;
    // The codes 6, 7 and 8 are passed on as the result. Silence and the unknown code 9 both give
    // 0.
    struct {
        Bytes reply;
        int result;
    } const cases[] = {{{6}, 6}, {{8}, 8}, {{7}, 7}, {{}, 0}, {{9}, 0}};
    for (const auto& c : cases) {
        module->Reply({c.reply});
        EXPECT_EQ(RFHost_Command(57, 0, &one, 1), c.result) << int(c.reply.empty() ? -1 : c.reply[0]);
        module->Frames();
    }
    EXPECT_EQ(RFHost_Command(30, 0, &one, 1), 0) << "a command it does not let through";
    // A command without data is refused too. Neither refused call writes anything, which the empty
    // frame list confirms.
    EXPECT_EQ(RFHost_Command(57, 0, &one, 0), 0);
    EXPECT_TRUE(module->Frames().empty());

    Bytes data(20);
    for (BYTE i = 0; i < 20; ++i) data[i] = i;
    // Twenty bytes go out as 16 and 4, and the address advances with them: 0x1234 + 16 = 0x1244.
    // The first answer, 8, lets the command go on, and the second gives the result. The reply
    // words are those of the last answer, read low byte first.
    module->Reply({{8, 1, 0, 0, 0, 2, 0, 0, 0}, {6, 0x78, 0x56, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE}});
    EXPECT_EQ(RFHost_Command(25, 0xF2001234, data.data(), 20), 6);
    const auto frames = module->Frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], (Bytes{0x6A, 0x85, 0x08, 0x19, 0x44, 0x12, 0x00, 0x10, 0x11, 0x12, 0x13, 0xDA, 0xF0}));
    EXPECT_EQ(RFHost_TagReplyWord(0), 0x12345678u);
    EXPECT_EQ(RFHost_TagReplyWord(1), 0xDEADBEEFu);

    module->Reply({{7}});
    EXPECT_EQ(RFHost_Command(55, 0, data.data(), 20), 7);
    EXPECT_EQ(module->Frames().size(), 1u) << "a refusal stops the command";
    // The byte after the code is kept for RFHost_Reply55 to return.
    module->Reply({{6, 0x42}});
    EXPECT_EQ(RFHost_Command(55, 0, data.data(), 1), 6);
    EXPECT_EQ(RFHost_Reply55(), 0x42);
}

TEST_F(RfHostDriver, CallsOfProgramsByModuleState)
{
    char version[kRfVersionLength] = {'x'};
    // The tag ID is checked before the module's state: with the module closed, a letter outside
    // hex, an empty ID and nine characters give -2, while a valid ID gives -1.
    EXPECT_EQ(Kernel_RFHost_CallTagID("12G4", 1), -2);
    EXPECT_EQ(Kernel_RFHost_CallTagID("", 1), -2);
    EXPECT_EQ(Kernel_RFHost_CallTagID("123456789", 1), -2);
    EXPECT_EQ(Kernel_RFHost_CallTagID("1A2B", 1), -1);
    EXPECT_EQ(Kernel_RFHost_GetVersion(version), -1);
    EXPECT_EQ(RFHost_SetTransmit(1), -1);
    BYTE buffer[4];
    int count = -1;
    EXPECT_EQ(RFHost_Write(buffer, 4, &count), 0);
    EXPECT_EQ(RFHost_Read(buffer, 4, &count), 0);

    // Called while it starts, they wait for the start sequence to end.
    ASSERT_EQ(RFHost_Open(), kRfStarting);
    // No cycle is run by the test here, so the call itself has to bring the start sequence to its
    // end. Lower-case hex digits are accepted.
    EXPECT_EQ(Kernel_RFHost_CallTagID("1a2b", 1), 1);
    EXPECT_EQ(RFHost_GetState(), kRfOpen);
    EXPECT_EQ(Kernel_RFHost_GetVersion(version), 1);
    // Compared over all 12 bytes, since a text comparison would stop at the first zero and miss
    // leftovers in the last four.
    EXPECT_EQ(std::string(version, sizeof version), std::string("HS000000\0\0\0\0", 12));
    module->Frames();
    module->Reply({{6}, {7}});
    // The module's 6 becomes 1 and its 7 becomes 0. Byte 7 of a frame is the first data byte,
    // after three leading bytes, the command and the address.
    EXPECT_EQ(RFHost_SetTransmit(1), 1);
    EXPECT_EQ(RFHost_SetTransmit(0), 0);
    const auto frames = module->Frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0][7], 1);
    EXPECT_EQ(frames[1][7], 0);

    EXPECT_EQ(RFHost_Write(reinterpret_cast<const BYTE*>("AB"), 2, &count), 1);
    EXPECT_EQ(count, 2);
    module->Reply({});
    // With nothing received, an open module's read still succeeds with a count of 0; the result 0
    // above belongs to a closed module.
    EXPECT_EQ(RFHost_Read(buffer, 4, &count), 1);
    EXPECT_EQ(count, 0);
}

}  // namespace
