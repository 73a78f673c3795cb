// Preview text: bitmap size, layout of one- and two-byte characters, line breaks, buffer sizing.
#include "fontgen/font_generator.h"
#include "fontgen/glyph_raster.h"
#include "test_device.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace fontgen;
using fontgen::testing::TestDevice;

namespace {

struct Preview {
    TestDevice device;
    FontGenerator generator;
    std::vector<unsigned char> buffer;
    int width = -1;
    int height = -1;
    int stride = 0;

    Preview(int kind, int sizeIndex) : generator(Info(kind, sizeIndex), &device, "", "") {}

    static FONTINFO Info(int kind, int sizeIndex)
    {
        FONTINFO info{};
        info.kind = kind;
        info.sizeIndex = sizeIndex;
        info.charSet = 136;
        std::strcpy(info.faceName, "Test Sans");
        return info;
    }
    // Renders text, growing the buffer once as the designer does.
    int Render(std::string_view text)
    {
        int size = static_cast<int>(buffer.size());
        int result = generator.MakeString(CString(text), buffer.data(), &size, &width, &height);
        if (result == FontGenerator::kBufferTooSmall) {
            buffer.assign(static_cast<size_t>(size), 0xEE);
            result = generator.MakeString(CString(text), buffer.data(), &size, &width, &height);
        }
        stride = ((width + 7) / 8 + 3) / 4 * 4;
        return result;
    }
    // Pixel at (x, y) counted from the top-left; the buffer's first row is the bottom one.
    bool Ink(int x, int y) const
    {
        return (buffer[static_cast<size_t>(height - 1 - y) * stride + x / 8] & (0x80 >> (x % 8))) != 0;
    }
};

LOGFONT FontFor(const FONTINFO& info, int height)
{
    LOGFONT font;
    font.lfHeight = height;
    font.lfCharSet = info.charSet;
    std::strcpy(font.lfFaceName, info.faceName);
    return font;
}

}  // namespace

TEST(PreviewText, OneLetterAndTheBufferProtocol)
{
    Preview p(0, 0);
    int size = 0, width = 7, height = 7;
    EXPECT_EQ(p.generator.MakeString("A", nullptr, &size, &width, &height), FontGenerator::kBufferTooSmall);
    EXPECT_EQ(size, 64);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);

    EXPECT_EQ(p.generator.MakeString("", nullptr, &size, &width, &height), FontGenerator::kEmptyText);
    EXPECT_EQ(size, 64);

    ASSERT_EQ(p.Render("A"), FontGenerator::kRendered);
    EXPECT_EQ(p.width, 8);
    EXPECT_EQ(p.height, 16);
    EXPECT_EQ(p.buffer.size(), 64u);
    // Each row's padding bytes are cleared, whatever the buffer held.
    for (int row = 0; row < 16; ++row) EXPECT_EQ(p.buffer[row * 4 + 1], 0) << row;
}

TEST(PreviewText, MatchesTheRasterisersGlyphs)
{
    Preview p(2, 0);
    ASSERT_EQ(p.Render("B\xA4\x40"), FontGenerator::kRendered);
    ASSERT_EQ(p.width, 8 + 16);
    ASSERT_EQ(p.height, 16);

    CGlyphRaster oneByte(FontFor(p.generator.fontInfo, 16), &p.device);
    oneByte.FitCellFont();
    oneByte.RenderCellGlyph('B');
    const GlyphRows b = oneByte.CopyCellRows();
    CGlyphRaster twoByte(FontFor(p.generator.fontInfo, -16), &p.device);
    twoByte.RenderText("\xA4\x40");
    const GlyphRows han = twoByte.CropTwoByteGlyph();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) EXPECT_EQ(p.Ink(x, y), b.Ink(x, y)) << x << "," << y;
        for (int x = 0; x < 16; ++x) EXPECT_EQ(p.Ink(8 + x, y), han.Ink(x, y)) << x << "," << y;
    }
}

TEST(PreviewText, CharacterWidthsByFontKind)
{
    struct Case {
        int kind;
        int sizeIndex;
        std::string_view text;
        int width;
        int height;
    };
    const Case cases[] = {
        {0, 0, "ab\xA4\x40", 32, 16},        // one-byte font: every byte is one character
        {0, 1, "\x80", 16, 32},
        {2, 0, "ab\xA4\x40", 32, 16},        // two letters and one two-byte character
        {2, 1, "ab\xA4\x40", 64, 32},
        {2, 0, "\x09\x41", 16, 16},          // control bytes are one-byte characters, as on the terminal
        {2, 0, "a\r\xA4\x40", 32, 16},       // a lone CR is an ordinary byte
        {2, 0, "a\xA4", 24, 16},             // a lead byte that ends the text still takes a cell
        {2, 0, "abc\r\n\xA4\x40", 24, 32},   // the longer line sets the width
        {0, 0, "ab\r\n", 16, 32},            // a closing CR LF adds an empty line
        {0, 0, "\r\n", 0, 32},
    };
    for (const Case& c : cases) {
        Preview p(c.kind, c.sizeIndex);
        ASSERT_EQ(p.Render(c.text), FontGenerator::kRendered) << c.text;
        EXPECT_EQ(p.width, c.width) << c.kind << " " << c.text;
        EXPECT_EQ(p.height, c.height) << c.kind << " " << c.text;
    }
}

TEST(PreviewText, SecondLineStartsAtTheLeftAndShortLineStaysClearToTheRight)
{
    Preview p(0, 0);
    ASSERT_EQ(p.Render("BBB\r\nB"), FontGenerator::kRendered);
    ASSERT_EQ(p.width, 24);
    ASSERT_EQ(p.height, 32);
    bool inkLeft = false, inkRight = false;
    for (int y = 16; y < 32; ++y) {
        for (int x = 0; x < 8; ++x) inkLeft |= p.Ink(x, y);
        for (int x = 8; x < 24; ++x) inkRight |= p.Ink(x, y);
    }
    EXPECT_TRUE(inkLeft);
    EXPECT_FALSE(inkRight);
}
