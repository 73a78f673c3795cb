// Two-byte code collection, ordering, the index search, and the row-to-column conversion.
#include "fontgen/font_codes.h"
#include "fontgen/glyph_rows.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using namespace fontgen;

namespace {
std::vector<std::uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}
}  // namespace

TEST(FontCodes, CollectsDistinctTwoByteCharacters)
{
    // Two letters, the same two-byte character twice, and a full-width space.
    EXPECT_EQ(CollectTwoByteCodes(Bytes("ab\xA4\x40\xA4\x40\xA1\x40")), std::vector<TwoByteCode>{0xA440});
    // A control or ASCII byte after a lead byte still forms the pair; a lead byte at the end is ignored.
    EXPECT_EQ(CollectTwoByteCodes(Bytes("\xB0\x0A" "x\xA4")), std::vector<TwoByteCode>{0xB00A});
    // The trail byte is never read as a lead byte.
    EXPECT_EQ(CollectTwoByteCodes(Bytes("\xA4\xB0\xA1")), std::vector<TwoByteCode>{0xA4B0});
    EXPECT_TRUE(CollectTwoByteCodes(Bytes("plain text\r\n")).empty());
}

TEST(FontCodes, SortsAndSearchesTheIndex)
{
    std::vector<TwoByteCode> codes = CollectTwoByteCodes(Bytes("\xB0\xA1\xA4\x40\xA4\xA1"));
    ChSorting(codes);
    const std::vector<std::uint8_t> index = IndexBytes(codes);
    EXPECT_EQ(index, (std::vector<std::uint8_t>{0xA4, 0x40, 0xA4, 0xA1, 0xB0, 0xA1}));

    EXPECT_EQ(FindIndexEntry(index, 0xA440), 0);
    EXPECT_EQ(FindIndexEntry(index, 0xA4A1), 1);
    EXPECT_EQ(FindIndexEntry(index, 0xB0A1), 2);
    // 0x40 0xA4 and 0xA1 0xB0 straddle two entries; they are not codes of the font.
    EXPECT_EQ(FindIndexEntry(index, 0x40A4), -1);
    EXPECT_EQ(ScanIndexEntry(index, 0x40A4), -1);
    EXPECT_EQ(ScanIndexEntry(index, 0xA1B0), -1);
    EXPECT_EQ(ScanIndexEntry(index, 0xB0A1), 2);
    EXPECT_EQ(FindIndexEntry({}, 0xA440), -1);
}

TEST(GlyphRows, TransferWritesColumnsWithTheTopRowInBitZero)
{
    // 8 x 16: top row full, a diagonal, and the bottom row's leftmost pixel.
    GlyphRows rows{8, 16, std::vector<std::uint8_t>(16, 0)};
    rows.bytes[0] = 0xFF;
    for (int y = 1; y < 8; ++y) rows.bytes[y] |= static_cast<std::uint8_t>(0x80 >> y);
    rows.bytes[15] = 0x80;
    const std::vector<std::uint8_t> expected = {
        0x01, 0x80,  // column 0: row 0 and row 15
        0x03, 0x00, 0x05, 0x00, 0x09, 0x00, 0x11, 0x00, 0x21, 0x00, 0x41, 0x00, 0x81, 0x00,
    };
    EXPECT_EQ(Transfer(rows), expected);
}

TEST(GlyphRows, FitGlyphBytesPadsAroundAndCuts)
{
    EXPECT_EQ(FitGlyphBytes({1, 2, 3}, 6), (std::vector<std::uint8_t>{0, 1, 2, 3, 0, 0}));
    EXPECT_EQ(FitGlyphBytes({1, 2, 3, 4}, 2), (std::vector<std::uint8_t>{1, 2}));
}
