// Hand-overs on one thread racing decode calls on another: every published text is whole.
#include <atomic>
#include <thread>

#include "scan_fixture.h"
#include "tervane.h"

namespace {

constexpr int kHandOvers = 1000;

// "<n>:" and then a run of one letter whose length depends on n, so a torn text shows.
std::string TextOf(int n)
{
    return std::to_string(n) + ":" + std::string(static_cast<size_t>(1 + n % 97), static_cast<char>('a' + n % 26));
}

bool IsWhole(const std::string& text)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    return text == TextOf(std::stoi(text.substr(0, colon)));
}

TEST_F(ScanEngine, HandOversRacingDecodesPublishWholeTexts)
{
    Scan_Init();
    std::atomic<bool> done{false};
    std::thread window([&done] {
        for (int n = 0; n < kHandOvers; ++n) {
            const std::string text = TextOf(n);
            EXPECT_EQ(fnScan_SetBarcodeData(0, text.c_str()), static_cast<int>(text.size()));
        }
        done = true;
    });
    int published = 0;
    int last = -1;
    for (;;) {
        const bool finished = done.load();
        const int n = Kernel_Decode();
        if (n > 0) {
            ++published;
            const std::string text = CodeBuf();
            ASSERT_TRUE(IsWhole(text)) << text;
            EXPECT_EQ(FullCodeBuf(), text);
            EXPECT_EQ(static_cast<size_t>(n), text.size());
            const int number = std::stoi(text);
            EXPECT_GT(number, last) << "hand-overs are published in their order";
            last = number;
        } else if (finished) {
            break;
        }
    }
    window.join();
    EXPECT_GE(published, 1);
    EXPECT_EQ(last, kHandOvers - 1) << "the last hand-over is always published";
}

}  // namespace
