// The glyph rasteriser's cutting, fitting and placing rules, on the deterministic test device.
#include "fontgen/glyph_raster.h"
#include "test_device.h"

#include <gtest/gtest.h>

using namespace fontgen;
using fontgen::testing::TestDevice;

namespace {

LOGFONT Font(int height, const char* face = "Test Sans", BYTE charSet = 136)
{
    LOGFONT font;
    font.lfHeight = height;
    font.lfCharSet = charSet;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", face);
    return font;
}

int InkColumns(const GlyphRows& rows, int& first, int& last)
{
    first = rows.width;
    last = -1;
    for (int x = 0; x < rows.width; ++x) {
        for (int y = 0; y < rows.height; ++y) {
            if (rows.Ink(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return last - first + 1;
}

bool RowHasInk(const GlyphRows& rows, int y)
{
    for (int x = 0; x < rows.width; ++x) {
        if (rows.Ink(x, y)) return true;
    }
    return false;
}

}  // namespace

TEST(GlyphRaster, TwoByteGlyphKeepsTheTopRowsAndLeftColumnsOfTheCell)
{
    TestDevice device;
    for (const int size : {16, 32}) {
        CGlyphRaster raster(Font(-size), &device);
        raster.RenderText("\xA4\x40");  // the test face draws a 18 x 18 (36 x 36) box
        const GlyphRows glyph = raster.CropTwoByteGlyph();
        ASSERT_EQ(glyph.width, size);
        ASSERT_EQ(glyph.height, size);
        ASSERT_EQ(glyph.bytes.size(), static_cast<size_t>(size * size / 8));
        // The box's top edge is kept, its bottom edge (below row size - 1) is lost,
        // and its right edge (beyond column size - 1) too.
        for (int x = 0; x < size; ++x) EXPECT_TRUE(glyph.Ink(x, 0)) << size << " column " << x;
        for (int x = 1; x < size; ++x) EXPECT_FALSE(glyph.Ink(x, size - 1)) << size << " column " << x;
        for (int y = 0; y < size; ++y) EXPECT_TRUE(glyph.Ink(0, y));
        for (int y = 1; y < size; ++y) EXPECT_FALSE(glyph.Ink(size - 1, y));
    }
}

TEST(GlyphRaster, BlankCharactersGiveEmptyFullCells)
{
    TestDevice device;
    CGlyphRaster twoByte(Font(-16, "Test Blank"), &device);
    twoByte.RenderText("\xA4\x40");
    const GlyphRows glyph = twoByte.CropTwoByteGlyph();
    EXPECT_EQ(glyph.width, 16);
    EXPECT_EQ(glyph.bytes, std::vector<std::uint8_t>(32, 0));

    CGlyphRaster oneByte(Font(32), &device);
    ASSERT_EQ(oneByte.FitCellFont(), 1);
    EXPECT_EQ(oneByte.RenderCellGlyph(' '), 64);
    EXPECT_EQ(oneByte.CopyCellRows().bytes, std::vector<std::uint8_t>(64, 0));
}

TEST(GlyphRaster, OtherHeightsKeepTheInkRowsOnly)
{
    TestDevice device;
    CGlyphRaster raster(Font(-8), &device);  // 9-row box
    raster.RenderText("\xA4\x40");
    const GlyphRows glyph = raster.CropTwoByteGlyph();
    EXPECT_EQ(glyph.width, 9);
    EXPECT_EQ(glyph.height, 9);
    EXPECT_EQ(glyph.bytes.size(), 18u);
}

TEST(GlyphRaster, FitsTheLetterAToTheCell)
{
    TestDevice device;
    // Test Sans: A is (height / 2 - 1) wide, so it touches the 8-pixel cell at height 20 and
    // the 16-pixel cell at height 36; the ascent is 3/4 of the height.
    CGlyphRaster small(Font(16), &device);
    EXPECT_EQ(small.FitCellFont(), 1);
    EXPECT_EQ(small.CellFont().lfHeight, 20);
    EXPECT_EQ(small.Ascent(), 15);
    CGlyphRaster large(Font(32), &device);
    EXPECT_EQ(large.FitCellFont(), 1);
    EXPECT_EQ(large.CellFont().lfHeight, 36);
    EXPECT_EQ(large.Ascent(), 27);
}

TEST(GlyphRaster, FittingStopsAfterTenRaisesAtTheNextOverflow)
{
    TestDevice device;
    CGlyphRaster raster(Font(16, "Test Flicker"), &device);
    EXPECT_EQ(raster.FitCellFont(), 1);
    EXPECT_EQ(raster.CellFont().lfHeight, 16);  // one below the overflowing 17
    EXPECT_EQ(raster.Ascent(), 17 * 3 / 4);     // measured at 17, the last height tested
}

TEST(GlyphRaster, FittingEndsOnAFaceThatCannotFit)
{
    TestDevice device;
    CGlyphRaster huge(Font(16, "Test Huge"), &device);
    EXPECT_EQ(huge.FitCellFont(), 0);
    EXPECT_EQ(huge.CellFont().lfHeight, 1);

    // No ink at all never touches a cell edge; the loop ends after its bounded steps.
    CGlyphRaster blank(Font(16, "Test Blank"), &device);
    EXPECT_EQ(blank.FitCellFont(), 0);
    EXPECT_LE(blank.CellFont().lfHeight, 16 + CGlyphRaster::kMaxFitSteps);

    CGlyphRaster noDevice(Font(16), nullptr);
    EXPECT_EQ(noDevice.FitCellFont(), 0);
}

TEST(GlyphRaster, PlacesOneByteCharactersInTheCell)
{
    TestDevice device;
    CGlyphRaster raster(Font(16, "Test Sans", 0), &device);
    ASSERT_EQ(raster.FitCellFont(), 1);  // height 20, ascent 15: glyph rows 2..14, extent 10

    int first = 0, last = 0;
    // Narrower than the cell: 'i' is 4 wide, ink in its first 3 columns, centred at column 2.
    raster.RenderCellGlyph('i');
    GlyphRows glyph = raster.CopyCellRows();
    ASSERT_EQ(glyph.bytes.size(), 16u);
    EXPECT_EQ(InkColumns(glyph, first, last), 3);
    EXPECT_EQ(first, 2);

    // Wider than the cell: 'W' (15 wide, 14 inked) is squeezed from column 0 into the cell.
    raster.RenderCellGlyph('W');
    glyph = raster.CopyCellRows();
    EXPECT_GE(InkColumns(glyph, first, last), 7);
    EXPECT_EQ(first, 0);

    // The baseline sits 3 rows above the cell bottom: rows 0..12 hold ink, 13..15 none.
    raster.RenderCellGlyph('B');
    glyph = raster.CopyCellRows();
    EXPECT_TRUE(RowHasInk(glyph, 0));
    EXPECT_TRUE(RowHasInk(glyph, 12));
    EXPECT_FALSE(RowHasInk(glyph, 13));

    // A descender deeper than 3 rows aligns by its bottom row: ink reaches the last row.
    raster.RenderCellGlyph('g');
    glyph = raster.CopyCellRows();
    EXPECT_TRUE(RowHasInk(glyph, 15));

    // A character rising above the band aligns by its top row.
    raster.RenderCellGlyph('|');
    glyph = raster.CopyCellRows();
    EXPECT_TRUE(RowHasInk(glyph, 0));
    EXPECT_FALSE(RowHasInk(glyph, 15));
}
