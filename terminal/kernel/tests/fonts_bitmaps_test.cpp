// Font slots and font images, and 1-bit BMP drawing into the current block.
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "display_fixture.h"
#include "fontfile.h"
#include "terminal/kernel/display/bitmap_draw.h"
#include "terminal/kernel/display/builtin_fonts.h"
#include "terminal/kernel/display/text_output.h"

namespace {

using Bytes = std::vector<BYTE>;

// A small kind 1 font: two codes, 16 x 16 glyphs whose first byte is the entry number + 1.
Bytes TwoByteFont(BYTE indexFlag = 1)
{
    Bytes font(QV_FONT_HEAD_SIZE, 0);
    // Byte 2 is the kind, byte 4 the low byte of the code count, byte 6 the glyph height and byte
    // 7 the width.
    font[0] = QV_FONT_SIGNATURE;
    font[1] = QV_FONT_VERSION;
    font[2] = 1;
    font[4] = 2;
    font[6] = 16;
    font[7] = 16;
    font[10] = indexFlag;
    // The index holds the codes high byte first, 0xA440 and then 0xB041. A code's place in it
    // selects the glyph, so 0xB041 finds the second one, whose first byte is 2.
    for (BYTE b : {0xA4, 0x40, 0xB0, 0x41}) font.push_back(b);
    for (int glyph = 0; glyph < 2; ++glyph) {
        font.push_back(static_cast<BYTE>(glyph + 1));
        // A row of 16 pixels takes 2 bytes, so a glyph is 32 bytes: the number above and 31 zeros.
        font.insert(font.end(), 31, 0);
    }
    return font;
}

// A 1-bit BMP of width x height from a picture ('#' black), palette black then white.
Bytes Bmp(int width, std::initializer_list<std::string_view> picture, int bitsPerPixel = 1)
{
    const int height = static_cast<int>(picture.size());
    // BMP rows are padded to a multiple of 4 bytes: a width of 10 needs 2 bytes and takes 4, and
    // so does a width of 20, which needs 3.
    const int stride = ((width + 7) / 8 + 3) / 4 * 4;
    // The pixels begin at 62, after a 14-byte file header, a 40-byte info header and two palette
    // entries of 4 bytes.
    Bytes image(62 + static_cast<size_t>(stride * height), 0);
    auto put32 = [&](size_t at, unsigned value) {
        for (int i = 0; i < 4; ++i) image[at + i] = static_cast<BYTE>(value >> (8 * i));
    };
    image[0] = 'B';
    image[1] = 'M';
    put32(10, 62);
    put32(14, 40);
    put32(18, static_cast<unsigned>(width));
    put32(22, static_cast<unsigned>(height));
    image[26] = 1;
    // Changes only the header field. The pixel data stays 1-bit, so another depth serves just to
    // provoke a refusal.
    image[28] = static_cast<BYTE>(bitsPerPixel);
    put32(58, 0x00FFFFFF);
    int row = 0;
    for (std::string_view line : picture) {
        // BMP stores the bottom row first: in a picture of three rows the top one lands at 62 + 4
        // * 2 = 70.
        const size_t at = 62 + static_cast<size_t>(stride * (height - 1 - row++));
        // A set bit selects palette entry 1, white, so black pixels simply stay zero. The leftmost
        // pixel is the high bit: x = 9 is 0x40 in the row's second byte.
        for (int x = 0; x < width; ++x)
            if (line[static_cast<size_t>(x)] != '#') image[at + static_cast<size_t>(x / 8)] |= static_cast<BYTE>(0x80 >> (x % 8));
    }
    return image;
}

class FontsBitmapsTest : public DisplayTest {};

TEST_F(FontsBitmapsTest, TheBuiltInFontsFollowTheStoredLanguage)
{
    struct Case {
        int language;
        int kind;
        int width;
    };
    for (const Case c : {Case{1033, 0, 8}, Case{1028, 2, 16}, Case{2052, 2, 16}, Case{1045, 0, 8}}) {
        ASSERT_EQ(Bios_SetLanguage(c.language), 1);
        // Has to follow Bios_SetLanguage, because slot 0 is bound according to the stored
        // language. Polish, 1045, gets the English font.
        Font_ResetAll();
        int kind = -1;
        int width = -1;
        int height = -1;
        ASSERT_EQ(Kernel_DispFont_GetFontInfo(0, &kind, &width, &height), 1);
        EXPECT_EQ(kind, c.kind) << c.language;
        EXPECT_EQ(width, c.width) << c.language;
        EXPECT_EQ(height, 16);
        EXPECT_EQ(Font_CellWidth(0), 8) << "one-byte characters take an 8-pixel cell in every language";
    }
    EXPECT_EQ(BuiltinFont_English().size(), 3684u);
    // Every listed Chinese character has a glyph: "System Menu" in both scripts.
    GLYPH glyph;
    for (int code : {0xA874, 0xB2CE, 0xBFEF, 0xB3E6}) EXPECT_TRUE(Font_GlyphInImage(BuiltinFont_Big5(), code, true, glyph)) << std::hex << code;
    for (int code : {0xCFB5, 0xCDB3, 0xD1A1, 0xB5A5}) EXPECT_TRUE(Font_GlyphInImage(BuiltinFont_Gbk(), code, true, glyph)) << std::hex << code;
}

TEST_F(FontsBitmapsTest, MalformedFontImagesAreRefusedAndLeaveTheSlotEmpty)
{
    const Bytes good = TwoByteFont();
    ASSERT_TRUE(Font_Bind(3, good));
    GLYPH glyph;
    ASSERT_TRUE(Font_GlyphAddress(0xB041, 3, true, glyph));
    EXPECT_EQ(glyph.bits[0], 2);
    EXPECT_FALSE(Font_GlyphAddress(0xB040, 3, true, glyph));

    struct Case {
        const char* what;
        size_t at;
        BYTE value;
        size_t cutTo;
    };
    // Each case breaks one thing, and a cutTo of 0 means no shortening. The last two write the
    // correct signature back, so only their length is wrong. A count of 9 would need 9 * 2 + 9 *
    // 32 = 306 bytes after the header, where only 68 exist.
    const Case cases[] = {
        {"signature", 0, 'G', 0},
        {"version", 1, 11, 0},
        {"index flag 2", 10, 2, 0},
        {"glyph height 0", 6, 0, 0},
        {"kind 3", 2, 3, 0},
        {"count past the body", 4, 9, 0},
        {"body cut short", 0, QV_FONT_SIGNATURE, good.size() - 1},
        {"header cut short", 0, QV_FONT_SIGNATURE, 60},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        bad[c.at] = c.value;
        if (c.cutTo != 0) bad.resize(c.cutTo);
        // Bound again in every round, so that the empty slot below results from this refusal and
        // not from the previous one.
        ASSERT_TRUE(Font_Bind(3, good));
        EXPECT_FALSE(Font_Bind(3, bad)) << c.what;
        EXPECT_FALSE(Font_IsBound(3)) << c.what;
        EXPECT_EQ(Kernel_DispFont_GetFontInfo(3, nullptr, nullptr, nullptr), 0) << c.what;
    }
    EXPECT_FALSE(Font_Bind(3, {}));
}

TEST_F(FontsBitmapsTest, SlotRangesOfTheFontCalls)
{
    EXPECT_EQ(Kernel_DispFont_SetFont(1, "D:\\Fonts\\a.lft"), 0);
    EXPECT_EQ(Kernel_DispFont_SetFont(10, "D:\\Fonts\\a.lft"), 0);
    EXPECT_EQ(Kernel_DispFont_SetFont(0, "D:\\Fonts\\a.lft"), 0);
    EXPECT_EQ(Kernel_DispFont_SetFont(2, nullptr), 0);
    int kind = 0;
    EXPECT_EQ(Kernel_DispFont_GetFontInfo(1, &kind, nullptr, nullptr), 0) << "slot 1 is always empty";
    EXPECT_EQ(Kernel_DispFont_GetFontInfo(-1, &kind, nullptr, nullptr), 0);
    EXPECT_EQ(Kernel_DispFont_GetFontInfo(10, &kind, nullptr, nullptr), 0);
}

TEST_F(FontsBitmapsTest, ABitmapIsDrawnAtItsOffsetWithBlackAsInk)
{
    const Bytes arrow = Bmp(10, {"#.........", ".##.......", "...###...."});
    Lcd_DrawBitmap(13, 21, arrow, 0x123456, 1);
    EXPECT_TRUE(DeviceInk(13, 21));
    EXPECT_FALSE(DeviceInk(14, 21));
    EXPECT_TRUE(DeviceInk(14, 22));
    EXPECT_TRUE(DeviceInk(15, 22));
    EXPECT_TRUE(DeviceInk(18, 23));
    EXPECT_FALSE(DeviceInk(19, 23));
    EXPECT_FALSE(DeviceInk(13, 24));
    EXPECT_EQ(TextBlock_GetPixel(14, 21), 0) << "white pixels become paper";

    // A pixel takes the palette entry of the other bit, so the image's white pixels carry the
    // colour 0 and a transparent 0 keeps the filled canvas under them.
    Lcd_FillRect(100, 100, 10, 3, 0xFFFFFF, 0);
    Lcd_DrawBitmap(100, 100, arrow, 0x000000, 1);
    EXPECT_TRUE(DeviceInk(109, 101));
    // Neither palette entry has this colour, so no pixel is transparent and the white ones now
    // clear the filled canvas.
    Lcd_DrawBitmap(100, 100, arrow, 0x123456, 1);
    EXPECT_FALSE(DeviceInk(109, 101));

    Lcd_ClearScreen();
    // 151 + 10 is 161, one pixel too wide. The image is dropped entirely and not clipped, as the
    // blank screen at the end shows.
    Lcd_DrawBitmap(151, 0, arrow, 0x123456, 1);  // passes x 160
    Lcd_DrawBitmap(0, 0, Bmp(10, {"##########"}, 8), 0x123456, 1);
    Bytes cut = arrow;
    // Removes one full row of 4 bytes, leaving less pixel data than the header's height promises.
    cut.resize(cut.size() - 4);
    Lcd_DrawBitmap(0, 0, cut, 0x123456, 1);
    EXPECT_TRUE(Blank(0, 0, 160, 144));
}

TEST_F(FontsBitmapsTest, ImagesOfATextBlockStayInsideItsCharacterArea)
{
    ASSERT_EQ(Kernel_DefineTextBlock(1, 0, 3, nullptr, 2, 1, 40, 40), 1);  // 16 x 16 at (40, 40)
    ASSERT_EQ(Kernel_SetTextBlock(1, 0), 1);
    const Bytes bar = Bmp(20, {"####################", "####################"});
    TextBlock_ShowImage(4, 14, 20, 2, bar, 1);
    EXPECT_TRUE(DeviceInk(44, 54));
    EXPECT_TRUE(DeviceInk(55, 55));
    EXPECT_FALSE(DeviceInk(56, 54)) << "cut at the block's right edge";
    // Offset 16 is the first column past the 16-pixel area, so nothing is drawn.
    TextBlock_ShowImage(16, 0, 20, 2, bar, 1);  // starts outside the area
    EXPECT_FALSE(DeviceInk(56, 40));
}

}  // namespace
