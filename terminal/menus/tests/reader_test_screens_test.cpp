// The reader's test screens reached from the inspection program with the board's service keys:
// the scan line shows what is scanned, the DOF screens show read rates or stay on their head, ESC
// ends each; and the imager's read-rate count over scripted presses.
#include <set>

#include "terminal/kernel/display/kernel_api.h"
#include "terminal/menus/factory_texts.h"
#include "terminal/menus/main_ui.h"
#include "terminal/scan/scan_engine.h"
#include "terminal/menus/tests/factory_fixture.h"

namespace {

using namespace std::chrono_literals;

class ReaderScreensTest : public FactoryTest {
protected:
    // Powers on into the inspection program with the service keys held for its first key read.
    void BootInto(DWORD serviceKeys, char engine)
    {
        FakeBoard::keys = serviceKeys;
        FakeBoard::keyReads = 1;
        terminal.Boot("", engine, kComboInspection);
    }
};

TEST_F(ReaderScreensTest, ScanLineTestShowsEachBarcodeUntilEsc)
{
    BootInto(kInspectKeyScanLine, '0');
    ASSERT_TRUE(WaitFor(kTextScanLineTitle)) << Block();
    EXPECT_TRUE(WaitFor(kTextEscToExit)) << Block();
    EXPECT_TRUE(WaitFor("  Inspect V1.00")) << Block();
    for (const char* code : {"ABC123", "4711"}) {
        const auto openBy = std::chrono::steady_clock::now() + 30s;
        bool handed = false;
        while (!(handed = terminal.Scan(code)) && std::chrono::steady_clock::now() < openBy)
            std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(handed) << "the reader is open";
        EXPECT_TRUE(WaitFor(std::string(kTextCode) + code)) << Block();
    }
    Keys("ESC");
    EXPECT_TRUE(WaitGone(kTextEscToExit)) << Block();
    EXPECT_TRUE(WaitFor("  Inspect V1.00")) << Block();
    EXPECT_EQ(Scan_IsOpened(), 0);
}

TEST_F(ReaderScreensTest, CcdDofTestShowsReadRateReportsAndLeavesTestMode)
{
    auto engineLine = std::make_shared<BytePipe>();
    Uart_Bind(kUartEngine, engineLine);
    BootInto(kInspectKeyDof, '0');
    ASSERT_TRUE(WaitFor(kTextDofHead)) << Block();
    char mode = 0;
    ASSERT_EQ(Kernel_SCAN_QueryStatus(7, 1, &mode), 1);
    EXPECT_EQ(mode, 7) << "the reader is in its test mode";
    struct Case {
        BYTE report;
        const char* rate;
        const char* verdict;
    };
    const Case cases[] = {{19, "Read Rate = 19%", "Read Rate = NG"}, {20, "Read Rate = 20%", "Read Rate = OK"},
                          {100, "Read Rate = 100%", "Read Rate = OK"}};
    for (const Case& c : cases) {
        const BYTE report[] = {c.report};
        engineLine->HostSend(report);
        EXPECT_TRUE(WaitFor(c.rate)) << Block();
        EXPECT_TRUE(WaitFor(c.verdict)) << Block();
    }
    const BYTE beyond[] = {101, 19};
    engineLine->HostSend(beyond);
    EXPECT_TRUE(WaitFor("Read Rate = 19%")) << Block();
    Keys("ESC");
    EXPECT_TRUE(WaitGone(kTextDofHead)) << Block();
    ASSERT_EQ(Kernel_SCAN_QueryStatus(7, 1, &mode), 1);
    EXPECT_EQ(mode, 1) << "scan mode is back to 1";
}

// The simulated imager never decodes: five presses without a read end the measurement at 0%.
TEST_F(ReaderScreensTest, ImagerDofTestMeasuresNoReadUntilEsc)
{
    BootInto(kInspectKeyDof, '2');
    ASSERT_TRUE(WaitFor(kTextDofHead)) << Block();
    EXPECT_TRUE(WaitFor("Read Rate = 0%")) << Block();
    EXPECT_TRUE(WaitFor("Read Rate = NG")) << Block();
    Keys("ESC");
    EXPECT_TRUE(WaitGone(kTextDofHead)) << Block();
    EXPECT_TRUE(WaitFor("  Inspect V1.00")) << Block();
}

// Presses scripted by which of them bring a decode (1-based), and an ESC at a press.
int Measure(std::set<int> decodingPresses, int escAtPress = 0)
{
    int press = 0;
    bool pressed = false;
    ReadRateProbe probe;
    probe.key = [&] { return press == escAtPress ? 27 : 0; };
    probe.scanKey = [&](int on) {
        if (on && !pressed) ++press;
        pressed = on != 0;
    };
    probe.decode = [&] { return pressed && decodingPresses.count(press) ? 1 : 0; };
    probe.wait = [](unsigned) {};
    return ReadRate_Measure(probe);
}

TEST(ReadRateTest, CountsGoodReadsOfTenPresses)
{
    EXPECT_EQ(Measure({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 100);
    EXPECT_EQ(Measure({1, 3, 4, 6, 7, 9, 10}), 70);
    EXPECT_EQ(Measure({6, 7, 8, 9, 10}), 0) << "nothing in the first five presses";
    EXPECT_EQ(Measure({5}), 10);
    EXPECT_EQ(Measure({1, 2}, 3), -1);
}

}  // namespace
