// The COM receive ring: records cut at the delimiter, or everything without one.
#include <gtest/gtest.h>

#include <string_view>

#include "terminal/basic/basic_com_ring.h"
#include "terminal/basic/basic_run.h"
#include "terminal/boot/terminal_start.h"

namespace {

// The simulated port receives nothing, so bytes are placed as the fill would place them.
void Receive(std::string_view bytes)
{
    // Only the write position moves, wrapping to 0 after the last slot; read and scan are left to
    // the code under test.
    for (char c : bytes) {
        gBasComRing.data[static_cast<size_t>(gBasComRing.write)] = static_cast<BYTE>(c);
        gBasComRing.write = (gBasComRing.write + 1) % BasicComRing::kSize;
    }
}

class ComRingTest : public ::testing::Test {
protected:
    // The ring and the run settings are globals, so the reset on both sides keeps one test's bytes
    // and delimiter setting from the next.
    void SetUp() override { Terminal_StopAndReset(); }
    void TearDown() override { Terminal_StopAndReset(); }
};

TEST_F(ComRingTest, DelimitedRecordsComeOneAtATimeWithoutTheirDelimiter)
{
    Receive("AB\rCD\r");
    EXPECT_TRUE(bas_com_event_check());
    EXPECT_FALSE(bas_com_event_check()) << "one record is reported at a time";
    EXPECT_EQ(bas_com_ring_take(), "AB");
    EXPECT_EQ(bas_com_ring_take(), "CD");
    EXPECT_EQ(bas_com_ring_take(), "");
    Receive("EF");
    EXPECT_EQ(bas_com_ring_take(), "") << "an unfinished record waits for its delimiter";
    Receive("\r");
    EXPECT_EQ(bas_com_ring_take(), "EF");
}

TEST_F(ComRingTest, WithoutDelimiterEverythingReceivedIsOneRecordAcrossTheWrap)
{
    gBasRun.comDelimiterOn = false;
    // Starting two slots before the end puts "W" and the carriage return in the last two slots and
    // "XY" in slots 0 and 1, so the record has to be joined across the wrap.
    gBasComRing.write = gBasComRing.read = gBasComRing.scan = BasicComRing::kSize - 2;
    Receive("W\rXY");
    EXPECT_EQ(bas_com_ring_take(), "W\rXY");
    EXPECT_EQ(bas_com_ring_take(), "");
    bas_com_ring_reset_positions();
    // Ring positions are not negative, so a sum of 0 means all three are 0.
    EXPECT_EQ(gBasComRing.write + gBasComRing.read + gBasComRing.scan, 0);
}

}  // namespace
