// The inspection program as the test station meets it: powered on with its key combination, then
// driven over the COM port by a scripted station, every command with good and bad frames.
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "terminal/kernel/boot/clock.h"
#include "terminal/kernel/boot/identity.h"
#include "terminal/menus/boot_state.h"
#include "terminal/menus/factory_texts.h"
#include "terminal/menus/main_ui.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/harness/pty_serial.h"
#include "terminal/kernel/tests/tty_transport.h"
#include "terminal/menus/tests/factory_fixture.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<BYTE>;

struct Reply {
    BYTE kind = 0;
    Bytes data;
};

// The test station's side of the COM port.
class Station {
public:
    explicit Station(HostTransport& line) : pipe_(line) {}

    void SendRaw(const Bytes& bytes) { pipe_.HostSend(bytes); }
    void Send(BYTE command, const Bytes& data = {}) { SendRaw(InspectFrame_Encode(command, data)); }

    // The bytes of the next whole frame within ms (by its length byte), nothing after that.
    std::optional<Bytes> NextFrame(int ms = kReplyWaitMs)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            if (received_.size() >= 3 && received_.size() >= std::size_t{received_[2]} + 6u) {
                const auto frameEnd = received_.begin() + static_cast<std::ptrdiff_t>(received_[2] + 6u);
                Bytes frame(received_.begin(), frameEnd);
                received_.erase(received_.begin(), frameEnd);
                return frame;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
            if (left <= 0) return std::nullopt;
            const Bytes more = pipe_.HostReceive(static_cast<int>(left));
            received_.insert(received_.end(), more.begin(), more.end());
        }
    }
    // The next whole reply frame within ms; markers and sum are checked.
    std::optional<Reply> Next(int ms = kReplyWaitMs)
    {
        const std::optional<Bytes> frame = NextFrame(ms);
        if (!frame) return std::nullopt;
        const std::size_t length = (*frame)[2];
        EXPECT_EQ((*frame)[0], 0x02);
        EXPECT_EQ((*frame)[1], 0x01);
        EXPECT_EQ((*frame)[length + 3], 0x01);
        EXPECT_EQ((*frame)[length + 4], 0x02);
        BYTE sum = 0;
        for (std::size_t i = 0; i < length + 5; ++i) sum = static_cast<BYTE>(sum + (*frame)[i]);
        EXPECT_EQ((*frame)[length + 5], sum);
        return Reply{(*frame)[3], Bytes(frame->begin() + 4, frame->begin() + static_cast<std::ptrdiff_t>(length + 3))};
    }
    // The replies to one command: the `expected` ones, each given a generous time however long
    // the test before it runs, then any more that follow before the line stays quiet a moment.
    std::vector<Reply> Exchange(BYTE command, const Bytes& data = {}, std::size_t expected = 1)
    {
        Send(command, data);
        std::vector<Reply> replies;
        for (std::optional<Reply> r; replies.size() < expected && (r = Next());) replies.push_back(*r);
        for (std::optional<Reply> r = Next(kQuietMs); r; r = Next(kQuietMs)) replies.push_back(*r);
        return replies;
    }

    static constexpr int kReplyWaitMs = 30000;
    static constexpr int kQuietMs = 300;

private:
    HostTransport& pipe_;
    Bytes received_;
};

Bytes Text(const char* text, std::size_t n)
{
    Bytes bytes(n, 0);
    std::memcpy(bytes.data(), text, std::min(n, std::strlen(text)));
    return bytes;
}

// A clock that runs from 2026-05-04 10:20:30, a second each real second.
const auto clockStart = std::chrono::steady_clock::now();
std::tm RunningTime()
{
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 4;
    t.tm_mday = 4;
    t.tm_hour = 10;
    t.tm_min = 20;
    t.tm_sec = 30 + static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - clockStart).count());
    std::mktime(&t);
    return t;
}

class InspectionTest : public FactoryTest {
protected:
    void TearDown() override
    {
        FactoryTest::TearDown();
        Clock_SetSource(nullptr);
    }

    // Powers on with the inspection combination held, the station on the COM port.
    void BootWithStation(std::shared_ptr<UartStream> line = nullptr)
    {
        Uart_Bind(kUartHost, line ? line : pipe);
        terminal.Boot("", '0', kComboInspection);
        ASSERT_TRUE(WaitFor("  Inspect V1.00")) << Block();
        const auto end = std::chrono::steady_clock::now() + 30s;
        while (!Uart_Channel(kUartHost).open && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(Uart_Channel(kUartHost).open);
        ASSERT_EQ(Uart_Channel(kUartHost).baud, 115200u);
    }

    // Waits until the program has read every byte sent and come round its loop after them: its
    // receiver takes bytes that follow closely into the frame it is collecting.
    bool WaitUntilTaken() const
    {
        const auto end = std::chrono::steady_clock::now() + 30s;
        while (!pipe->TerminalHasReadAll()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(1ms);
        }
        const unsigned long long waited = FakeBoard::now.load();
        while (FakeBoard::now.load() == waited) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Sends a frame the program must drop, then an acknowledge request: only its reply comes.
    void ExpectDropped(const Bytes& frame, const char* what)
    {
        station.SendRaw(frame);
        ASSERT_TRUE(WaitUntilTaken()) << what;
        const std::vector<Reply> replies = station.Exchange(80);
        ASSERT_EQ(replies.size(), 1u) << what;
        EXPECT_EQ(replies[0].kind, kReplyResult) << what;
        EXPECT_EQ(replies[0].data, Bytes{1}) << what;
    }

    std::shared_ptr<BytePipe> pipe = std::make_shared<BytePipe>();
    Station station{*pipe};
};

TEST_F(InspectionTest, PowersOnIntoTheInspectionScreensWithItsClockLine)
{
    Clock_SetSource(&RunningTime);
    terminal.Boot("", '0', kComboInspection);
    ASSERT_TRUE(WaitFor("  Inspect V1.00")) << Block();
    EXPECT_EQ(MainUI_GetBootMode(), kBootInspection);
    ASSERT_TRUE(WaitFor("SN     :12345678")) << Block(3);
    EXPECT_TRUE(WaitFor("HW.Int :10000000020")) << Block(3);
    EXPECT_TRUE(WaitFor("DefLang:EN")) << Block(3);
    EXPECT_TRUE(WaitFor(" E:")) << Block(3);
    EXPECT_EQ(Bios_GetStatusBar(), 0u);
    EXPECT_EQ(Bios_GetLcdBacklightTimer(), 0u);

    // Nothing comes over the COM port: only the clock line is drawn, at the foot of the screen.
    EXPECT_TRUE(WaitFor("2026/05/04 10:2")) << terminal.ScreenDump();
}

TEST_F(InspectionTest, AcknowledgesAndDropsBadFrames)
{
    BootWithStation();
    station.SendRaw({0x02, 0x01, 0x01, 0x50, 0x01, 0x02, 0x57});
    EXPECT_EQ(station.NextFrame(), (Bytes{0x02, 0x01, 0x02, 0x00, 0x01, 0x01, 0x02, 0x09}));

    Bytes longFrame(112, 0);
    longFrame[0] = 0x02;
    longFrame[1] = 0x01;
    longFrame[2] = 106;
    longFrame[3] = 80;
    longFrame[109] = 0x01;
    longFrame[110] = 0x02;
    for (std::size_t i = 0; i < 111; ++i) longFrame[111] = static_cast<BYTE>(longFrame[111] + longFrame[i]);
    Bytes badSum = InspectFrame_Encode(80, {});
    badSum.back() ^= 1;
    Bytes badEnd = InspectFrame_Encode(80, {});
    badEnd[4] = 0x03;
    const Bytes negativeLength{0x02, 0x01, 0x90, 0x50, 0x01, 0x02, 0xE6};
    struct Case {
        Bytes frame;
        const char* what;
    };
    const Case cases[] = {
        {{0x02, 0x01, 0x00, 0x50, 0x01, 0x02, 0x56}, "length 0"},
        {longFrame, "length 106"},
        {negativeLength, "length above 127"},
        {badSum, "wrong sum"},
        {badEnd, "wrong end marker"},
        {{0x01, 0x01, 0x01, 0x50, 0x01, 0x02, 0x56}, "no start byte"},
        {InspectFrame_Encode(81, {}), "command above 80"},
        {InspectFrame_Encode(30, {}), "unknown command"},
    };
    for (const Case& c : cases) ExpectDropped(c.frame, c.what);
}

// Line noise ahead of a frame over a real tty: the stray bytes go in one pass of the service
// loop, not one pass (10 ms) each, so the station's next frame is answered at once.
TEST_F(InspectionTest, StrayBytesBeforeAFrameCostOnePass)
{
    std::string error;
    const std::shared_ptr<PtySerial> pty = PtySerial::Open(error);
    ASSERT_TRUE(pty) << error;
    BootWithStation(pty);
    TtyTransport tty(pty->DevicePath());
    ASSERT_TRUE(tty.Open()) << pty->DevicePath();
    Station overTty(tty);

    Bytes noise(6000);
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<BYTE>(0x03 + i % 250);  // never 0x02
    const Bytes acknowledge = InspectFrame_Encode(80, {});
    noise.insert(noise.end(), acknowledge.begin(), acknowledge.end());
    const unsigned long long before = FakeBoard::now;
    overTty.SendRaw(noise);
    const std::optional<Reply> reply = overTty.Next(30000);
    const unsigned long long waited = FakeBoard::now - before;
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->kind, kReplyResult);
    EXPECT_EQ(reply->data, Bytes{1});
    // The program's waits run on the test's clock: a pass per stray byte would be 60 s of them.
    // Its idle passes of 10 ms go on while the reply travels: the bound leaves them 2 s of real
    // time on a loaded machine.
    EXPECT_LT(waited, 20000u) << "virtual ms the service loop waited";
}

TEST_F(InspectionTest, EveryTestCommandIsAnswered)
{
    BootWithStation();
    using Check = std::function<bool(const std::vector<Reply>&)>;
    auto results = [](std::vector<int> expected) {
        return Check([expected](const std::vector<Reply>& r) {
            if (r.size() != expected.size()) return false;
            std::size_t i = 0;
            for (int e : expected) {
                if (r[i].kind != kReplyResult || r[i].data.size() != 1) return false;
                if (e >= 0 && r[i].data[0] != e) return false;
                ++i;
            }
            return true;
        });
    };
    constexpr DWORD kAllKeysHeld = 0;
    constexpr DWORD kNoKeys = 0xFFFFFFFFu;
    struct Case {
        BYTE command;
        Bytes data;
        DWORD keys;
        std::size_t replies;  // how many come
        Check check;
        const char* shows;  // on the title block afterwards
    };
    const Case cases[] = {
        {0, {}, kNoKeys, 5, [](const std::vector<Reply>& r) {
             return r.size() == 5 && r[0].data == Bytes{1} && r[1].data == Bytes{0} &&  // USB carries nothing
                    r[2].kind == kReplyMemorySize && (r[2].data[0] == 16 || r[2].data[0] == 32) &&
                    (r[2].data[1] == 20 || r[2].data[1] == 60) && r[3].kind == kReplyLanguage &&
                    r[3].data == Bytes{0x09, 0x04} && r[4].kind == kReplyResult;
         }, "RTC Test..."},
        {1, {}, kAllKeysHeld, 1, results({1}), "Test OK!"},
        {1, {}, kNoKeys, 1, results({0}), "Test Fail!"},
        {2, {}, kAllKeysHeld, 1, results({1}), "Test OK!"},
        {2, {}, ~(1u << 31), 1, results({0}), "Test Fail!"},
        {3, {}, kNoKeys, 1, results({1}), kTextFinish},
        {4, {}, kNoKeys, 1, results({1}), kTextFinish},
        {5, {}, kAllKeysHeld, 1, results({1}), kTextFinish},
        {5, {}, kNoKeys, 1, results({0}), "Test Fail..."},
        {6, {}, kNoKeys, 1, results({1}), "Power On!!"},
        {7, {}, kNoKeys, 1, results({1}), "LCD Test OK.."},
        {8, {}, kNoKeys, 1, results({1}), kTextFinish},
        {9, {}, kNoKeys, 1, results({1}), "CCD Current Test"},
        {10, {}, kNoKeys, 2, results({1, 0}), "USB Test..."},
        {11, Text("001122334455", 12), kNoKeys, 1, results({-1}), "BlueTooth Test.."},
        {12, {}, kNoKeys, 1, results({-1}), "BT Current Test"},
        {13, {}, kNoKeys, 1, [](const std::vector<Reply>& r) {
             return r.size() == 1 && r[0].kind == kReplySdCard && r[0].data == Bytes{0};
         }, "Test OK"},
        {14, {}, kNoKeys, 1, [](const std::vector<Reply>& r) {
             return r.size() == 1 && r[0].kind == kReplyWifi && (r[0].data.size() == 1 || r[0].data.size() == 17);
         }, "WIFI Test..."},
        {15, {}, kNoKeys, 1, results({-1}), "WIFI Current Test"},
        {16, Text("12G4", 4), kNoKeys, 1, results({0}), "Tag Addr Error!"},
        {16, {}, kNoKeys, 1, results({0}), "Tag Addr Error!"},
        {17, {}, kNoKeys, 1, results({-1}), "RF Current Test"},
        {52, {}, kNoKeys, 1, [](const std::vector<Reply>& r) {
             return r.size() == 1 && r[0].kind == kReplyInspectVersion && r[0].data == Text("1.00 ", 5);
         }, "Read Inspect ver."},
        {53, {}, kNoKeys, 1, [](const std::vector<Reply>& r) {
             return r.size() == 1 && r[0].kind == kReplyFirmware && !r[0].data.empty();
         }, "Read Fw ver."},
    };
    for (const Case& c : cases) {
        FakeBoard::keys = c.keys;
        const std::vector<Reply> replies = station.Exchange(c.command, c.data, c.replies);
        std::string got;
        for (const Reply& r : replies) {
            got += "[" + std::to_string(r.kind) + ":";
            for (BYTE b : r.data) got += " " + std::to_string(b);
            got += "]";
        }
        EXPECT_TRUE(c.check(replies)) << "command " << int{c.command} << " replied " << got;
        EXPECT_TRUE(WaitFor(c.shows)) << "command " << int{c.command} << "\n" << Block();
    }
}

TEST_F(InspectionTest, IdentityIsWrittenAndReadBackAndShortWritesAreRefused)
{
    BootWithStation();
    auto result = [this](BYTE command, const Bytes& data) {
        const std::vector<Reply> r = station.Exchange(command, data);
        return r.size() == 1 && r[0].kind == kReplyResult && r[0].data.size() == 1 ? r[0].data[0] : -1;
    };
    auto read = [this](BYTE command) {
        const std::vector<Reply> r = station.Exchange(command);
        return r.size() == 1 ? r[0] : Reply{0xFF, {}};
    };

    EXPECT_EQ(result(48, Text("ABCDEFGH", 8)), 1);
    EXPECT_STREQ(Ident_Record().serialNumber, "ABCDEFGH");
    EXPECT_TRUE(WaitFor("Write ok...")) << Block();
    // A frame with fewer bytes than the field would write what an earlier command left behind.
    EXPECT_EQ(result(48, Text("XYZ", 3)), 0);
    EXPECT_STREQ(Ident_Record().serialNumber, "ABCDEFGH");
    EXPECT_EQ(result(50, Text("PCB", 3)), 0);
    EXPECT_EQ(result(54, Text("1000", 4)), 0);
    EXPECT_EQ(result(56, Bytes{0x15}), 0);

    Reply serial = read(49);
    EXPECT_EQ(serial.kind, kReplySerial);
    EXPECT_EQ(serial.data, Text("12345678", 8)) << "the serial number text is the fixed one";

    EXPECT_EQ(result(50, Text("PCBA-01234", 10)), 1);
    Reply pcba = read(51);
    EXPECT_EQ(pcba.kind, kReplyPcba);
    EXPECT_EQ(pcba.data, Text("PCBA-01234", 12));
    EXPECT_TRUE(WaitFor("PCBA   :PCBA-01234")) << Block(3);

    EXPECT_EQ(result(54, Text("10000000040", 11)), 1);
    EXPECT_TRUE(WaitFor("HW.Int :10000000040")) << Block(3);
    EXPECT_EQ(Ident_GetRadioOption(), '4');
    EXPECT_EQ(Bios_GetStatusBar(), 0u) << "the terminal is prepared again after the change";
    // A later identity write keeps the hardware version the station wrote.
    EXPECT_EQ(result(48, Text("ABCDEFGH", 8)), 1);
    Reply hw = read(55);
    EXPECT_EQ(hw.kind, kReplyHwVersion);
    EXPECT_EQ(hw.data, Text("10000000040", 12));

    EXPECT_EQ(result(56, Bytes{0x15, 0x04}), 1);
    EXPECT_TRUE(WaitFor("DefLang:PL")) << Block(3);
    Reply language = read(57);
    EXPECT_EQ(language.kind, kReplyLanguage);
    EXPECT_EQ(language.data, (Bytes{0x15, 0x04}));
    EXPECT_TRUE(WaitFor("Default Lang.:PL")) << Block();
    EXPECT_TRUE(WaitFor("Read ok...(PL)")) << Block();
}

}  // namespace
