// Glyphs of installed free faces through the system device, checked by their structure: cells,
// baseline, widths, underline and strike-out, and Big5 and GBK characters from their bytes.
#include "fontgen/font_generator.h"
#include "fontgen/font_head.h"
#include "fontgen/glyph_raster.h"
#include "generation_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace fontgen;
using fontgen::testing::DesignerHead;
using fontgen::testing::ScratchFolder;

namespace {

// Builds fonts from installed faces and checks what the system device draws with them by measuring
// ink, not by comparing stored bitmaps. One-byte checks construct a CGlyphRaster, run FitCellFont
// and then read cells through Cell; two-byte checks go through TwoByte, which needs no fitting.
// BoxOf reduces the resulting rows to an InkBox that the assertions compare with cell sizes and
// the baseline. The last two tests query the device's metrics directly and run FontGenerator from
// text file to font file and preview.
LOGFONT Font(LONG height, const char* face, BYTE charSet = 0)
{
    LOGFONT font;
    font.lfHeight = height;
    font.lfCharSet = charSet;
    CopyFaceName(font.lfFaceName, face);
    return font;
}

// Bounds are inclusive, so ink in columns 2 to 4 has width 3. The starting values are inverted so
// that the first ink pixel replaces all four; with no ink, right stays -1 and both sizes report 0.
struct InkBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
    int Width() const { return Empty() ? 0 : right - left + 1; }
    int Height() const { return Empty() ? 0 : bottom - top + 1; }
};

InkBox BoxOf(const GlyphRows& rows)
{
    InkBox box;
    for (int y = 0; y < rows.height; ++y) {
        for (int x = 0; x < rows.width; ++x) {
            if (!rows.Ink(x, y)) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

// The raster must already have been fitted with FitCellFont. The cast keeps codes from 0x80 up
// positive where char is signed.
GlyphRows Cell(CGlyphRaster& raster, char code)
{
    raster.RenderCellGlyph(static_cast<unsigned char>(code));
    return raster.CopyCellRows();
}

// Uses a new raster for each call, so no state carries over between character sets. Callers pass a
// negative height, which asks for an em size.
GlyphRows TwoByte(const LOGFONT& font, std::string_view bytes)
{
    CGlyphRaster raster(font, &SystemGlyphDevice());
    raster.RenderText(bytes);
    return raster.CropTwoByteGlyph();
}

// The expected cell for a face at a given height: width is half the height, and baselineAllowance
// is the number of rows below the baseline.
struct OneByteCell {
    const char* face;
    LONG height;
    int width;
    int baselineAllowance;
};
const OneByteCell kOneByteCells[] = {
    {"Arial", 16, 8, 3},
    {"Times New Roman", 16, 8, 3},
    {"Arial", 32, 16, 7},
    {"Times New Roman", 32, 16, 7},
};

}  // namespace

TEST(FreeTypeGlyphs, OneByteCellsSitOnTheBaseline)
{
    for (const OneByteCell& c : kOneByteCells) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height));
        CGlyphRaster raster(Font(c.height, c.face), &SystemGlyphDevice());
        ASSERT_EQ(raster.FitCellFont(), 1);
        const int H = static_cast<int>(c.height);
        // Rows count from 0 at the top: 16 - 3 - 1 = 12 and 32 - 7 - 1 = 24.
        const int baselineRow = H - c.baselineAllowance - 1;  // the last ink row of capitals

        // These capitals stand flat on the baseline; round letters such as O may dip below it and
        // break the exact comparison.
        for (const char letter : {'A', 'B', 'E', 'H'}) {
            const GlyphRows glyph = Cell(raster, letter);
            ASSERT_EQ(glyph.width, c.width);
            ASSERT_EQ(glyph.height, H);
            // One bit per pixel: 16 bytes for the 8 x 16 cell, 64 for the 16 x 32 cell.
            ASSERT_EQ(glyph.bytes.size(), static_cast<size_t>(c.width / 8 * H));
            const InkBox box = BoxOf(glyph);
            EXPECT_EQ(box.bottom, baselineRow) << letter;
            EXPECT_GT(box.Height(), H / 3) << letter;
        }
        const InkBox g = BoxOf(Cell(raster, 'g'));
        EXPECT_GT(g.bottom, baselineRow);
        EXPECT_LT(BoxOf(Cell(raster, 'i')).Width(), BoxOf(Cell(raster, 'W')).Width());
        EXPECT_TRUE(BoxOf(Cell(raster, ' ')).Empty());
    }
}

TEST(FreeTypeGlyphs, UnderlineAndStrikeOutRows)
{
    for (const OneByteCell& c : kOneByteCells) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height));
        const int H = static_cast<int>(c.height);
        const int baselineRow = H - c.baselineAllowance - 1;
        LOGFONT underlined = Font(c.height, c.face);
        underlined.lfUnderline = 1;
        CGlyphRaster under(underlined, &SystemGlyphDevice());
        ASSERT_EQ(under.FitCellFont(), 1);
        // A space has no ink of its own, so the box measures the underline alone.
        const InkBox line = BoxOf(Cell(under, ' '));
        // Must come before the range checks: an empty box has a huge top and a bottom of -1, which
        // would satisfy both of them.
        ASSERT_FALSE(line.Empty());
        EXPECT_GT(line.top, baselineRow);
        EXPECT_LT(line.bottom, H);

        LOGFONT struck = Font(c.height, c.face);
        struck.lfStrikeOut = 1;
        CGlyphRaster strike(struck, &SystemGlyphDevice());
        ASSERT_EQ(strike.FitCellFont(), 1);
        const InkBox capital = BoxOf(Cell(strike, 'H'));
        const InkBox bar = BoxOf(Cell(strike, ' '));
        // As with the underline, an empty box would pass the two comparisons that place the bar
        // between the top of H and the baseline.
        ASSERT_FALSE(bar.Empty());
        EXPECT_GT(bar.top, capital.top);
        EXPECT_LT(bar.bottom, baselineRow);
    }
}

TEST(FreeTypeGlyphs, Big5AndGbkCharactersFromTheirBytes)
{
    for (const int size : {16, 32}) {
        SCOPED_TRACE(size);
        const LOGFONT big5 = Font(-size, "AR PL UMing TW", 136);
        const LOGFONT gbk = Font(-size, "AR PL UMing TW", 134);
        // U+4E2D: A4 A4 in Big5, D6 D0 in GBK; the same face draws the same glyph.
        const GlyphRows middle = TwoByte(big5, "\xA4\xA4");
        ASSERT_EQ(middle.width, size);
        ASSERT_EQ(middle.height, size);
        // Equal bitmaps show that the character set alone decides how the bytes map to a
        // character.
        EXPECT_EQ(middle.bytes, TwoByte(gbk, "\xD6\xD0").bytes);
        const InkBox box = BoxOf(middle);
        EXPECT_GE(box.Width(), size / 2);
        EXPECT_GE(box.Height(), size / 2);
        // The Big5 bytes read as GBK are another character.
        EXPECT_NE(middle.bytes, TwoByte(gbk, "\xA4\xA4").bytes);

        // U+4E00, a single horizontal stroke: A4 40 in Big5, D2 BB in GBK.
        for (const auto& [font, bytes] : {std::pair{big5, "\xA4\x40"}, std::pair{gbk, "\xD2\xBB"}}) {
            const InkBox one = BoxOf(TwoByte(font, bytes));
            // At size 16 the stroke must be at least 8 columns wide and at most 4 rows high. The
            // width check also rejects an empty glyph, whose height of 0 would pass the other one.
            EXPECT_GE(one.Width(), size / 2);
            EXPECT_LE(one.Height(), size / 4);
        }
    }
}

TEST(FreeTypeGlyphs, FacesWithoutTheCharactersFallBackToOneThatHasThem)
{
    // A Western face and a face that is not installed, both asked for Big5 text.
    for (const char* face : {"Arial", "MingLiU", "A face name that is far longer than the header allows"}) {
        SCOPED_TRACE(face);
        // A blank result has width and height 0, so both checks fail unless some face really drew
        // the character.
        const InkBox box = BoxOf(TwoByte(Font(-16, face, 136), "\xA4\xA4"));
        EXPECT_GE(box.Width(), 8);
        EXPECT_GE(box.Height(), 8);
    }
}

TEST(FreeTypeGlyphs, HeightsAndExtents)
{
    GlyphDevice& device = SystemGlyphDevice();
    for (const char* face : {"Arial", "Times New Roman", "AR PL UMing TW"}) {
        SCOPED_TRACE(face);
        for (const LONG height : {16, 32}) {
            const auto cell = device.CreateFontIndirect(Font(height, face));
            // A positive height is the whole cell, so the metrics must match it exactly.
            EXPECT_EQ(cell->GetTextMetrics().tmHeight, height);
            EXPECT_EQ(cell->GetTextExtent("A").cy, height);
            if (std::strcmp(face, "AR PL UMing TW") != 0) {  // its Latin letters are all one width
                EXPECT_LT(cell->GetTextExtent("i").cx, cell->GetTextExtent("W").cx);
            }
            // Advances simply add up, with no kerning between the letters.
            EXPECT_EQ(cell->GetTextExtent("AB").cx, cell->GetTextExtent("A").cx + cell->GetTextExtent("B").cx);
            const auto em = device.CreateFontIndirect(Font(-height, face));
            const TEXTMETRIC metrics = em->GetTextMetrics();
            // A negative height sets the em size, which leaves out internal leading, so the cell
            // may be taller than requested.
            EXPECT_GE(metrics.tmHeight, height);
            EXPECT_EQ(metrics.tmHeight, metrics.tmAscent + metrics.tmDescent);
        }
    }
    // Bold is drawn wider than regular.
    LOGFONT bold = Font(-32, "AR PL UMing TW", 136);
    bold.lfWeight = FW_BOLD;
    EXPECT_GT(device.CreateFontIndirect(bold)->GetTextExtent("\xA4\xA4").cx,
              device.CreateFontIndirect(Font(-32, "AR PL UMing TW", 136))->GetTextExtent("\xA4\xA4").cx);
}

TEST(FreeTypeGlyphs, GeneratesAndPreviewsWithTheSystemDevice)
{
    ScratchFolder folder;
    // Four different two-byte characters follow the Latin text; they alone make up the charCount
    // of 4 expected below, replacing the 224 that DesignerHead puts in the header.
    folder.Write("TextData.txt", "Total \xA4\xA4\xA4\xE5\xA6\x72\xAB\xAC");
    FontGenerator generator(FONTINFO{}, nullptr, "", folder.Prefix());
    generator.SetSourceDataFile(folder.File("TextData.txt"));
    ASSERT_EQ(generator.ModifyFont(DesignerHead(2, 1, "Arial"), folder.File("Font16.lft"), 1), 1);
    const std::vector<std::uint8_t> bytes = folder.Read("Font16.lft");
    FontFileView view;
    ASSERT_EQ(ParseFontFile(bytes, view), HeadFault::kNone);
    ASSERT_EQ(view.head.charCount, 4);
    for (int glyph = 0; glyph < 4; ++glyph) {
        // Size index 1 means 32 x 32 glyphs, so each takes 32 * 32 / 8 = 128 bytes.
        const auto first = view.glyphs.begin() + glyph * 128;
        EXPECT_TRUE(std::any_of(first, first + 128, [](std::uint8_t b) { return b != 0; })) << glyph;
    }

    FONTINFO info{};
    info.kind = 2;
    info.charSet = 136;
    std::strcpy(info.faceName, "Arial");
    FontGenerator preview(info, nullptr, "", "");
    // One 8-pixel letter and one 16-pixel character make 24 columns, or 3 bytes, padded to 4 per
    // row over 16 rows. The buffer starts zeroed, so a nonzero byte at the end must come from
    // rendering.
    std::vector<unsigned char> buffer(4 * 16);
    int size = static_cast<int>(buffer.size()), width = 0, height = 0;
    ASSERT_EQ(preview.MakeString("A\xA4\xA4", buffer.data(), &size, &width, &height), FontGenerator::kRendered);
    EXPECT_EQ(width, 24);
    EXPECT_EQ(height, 16);
    EXPECT_TRUE(std::any_of(buffer.begin(), buffer.end(), [](unsigned char b) { return b != 0; }));
}
