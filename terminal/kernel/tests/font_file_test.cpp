// Loading font files from the terminal's drives into the display font slots.
#include <string>

#include "terminal/kernel/display/builtin_fonts.h"
#include "terminal/kernel/display/font_slots.h"
#include "terminal/kernel/display/lcd.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/storage/settings.h"
#include "volumes_fixture.h"

namespace {

// Stores built-in font images as files on a mounted drive and loads them back through the kernel
// font calls. Each load is judged by the slot's reported kind and size and by the heap, which
// holds the buffer of a loaded font. Order matters in these tests: a slot needs a good font first,
// so that replacing, losing or keeping it can be told apart.
class FontFileTest : public MountedVolumes {
protected:
    void SetUp() override
    {
        MountedVolumes::SetUp();
        Bios_SetBasicDefaults();
        Lcd_ResetDisplay();
    }

    // The length is passed explicitly because font data contains zero bytes, at which a plain C
    // string would end.
    static std::string Image(std::span<const BYTE> bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
};

TEST_F(FontFileTest, AFontFileBindsToItsSlotAndReplacesTheOldOne)
{
    Put("D:\\Fonts\\big5.lft", Image(BuiltinFont_Big5()));
    Put("D:\\Fonts\\english.lft", Image(BuiltinFont_English()));
    ASSERT_EQ(Kernel_DispFont_SetFont(4, "D:\\Fonts\\big5.lft"), 1);
    int kind = -1;
    int width = -1;
    int height = -1;
    ASSERT_EQ(Kernel_DispFont_GetFontInfo(4, &kind, &width, &height), 1);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);
    // Measured with the larger Big5 font loaded. After the switch to the smaller English font, use
    // can drop only if the old buffer was released.
    const DWORD used = Heap_GetUsedBytes();

    ASSERT_EQ(Kernel_DispFont_SetFont(4, "D:\\Fonts\\english.lft"), 1);
    ASSERT_EQ(Kernel_DispFont_GetFontInfo(4, &kind, &width, &height), 1);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(width, 8);
    EXPECT_LT(Heap_GetUsedBytes(), used) << "the old buffer was freed";

    // A block with the loaded font draws with it.
    ASSERT_EQ(Kernel_DefineTextBlock(1, 4, kBlockModeNormal, nullptr, 20, 1, 0, 0), 1);
    ASSERT_EQ(Kernel_SetTextBlock(1, 0), 1);
    EXPECT_EQ(Kernel_PrintTextBlock(1, 0, 0, "ok", 0), (POINT{2, 0}));
    // This same file loaded into this slot earlier, so the refusal comes from the block on display
    // and not from the file.
    EXPECT_EQ(Kernel_DispFont_SetFont(4, "D:\\Fonts\\big5.lft"), 0) << "a shown block uses the slot";
}

TEST_F(FontFileTest, AMalformedOrMissingFileLeavesNoFontBehind)
{
    Put("D:\\Fonts\\good.lft", Image(BuiltinFont_English()));
    std::string bad = Image(BuiltinFont_English());
    bad[0] = 'X';
    Put("D:\\Fonts\\bad.lft", bad);
    Put("D:\\Fonts\\short.lft", Image(BuiltinFont_English()).substr(0, 2000));
    Put("D:\\Fonts\\empty.lft", "");

    // Taken while slot 5 is empty. Every round loads a good font and then fails, so returning to
    // this figure means both the old buffer and the failed one were released.
    const DWORD before = Heap_GetUsedBytes();
    for (const char* path : {"D:\\Fonts\\bad.lft", "D:\\Fonts\\short.lft"}) {
        ASSERT_EQ(Kernel_DispFont_SetFont(5, "D:\\Fonts\\good.lft"), 1);
        EXPECT_EQ(Kernel_DispFont_SetFont(5, path), 0) << path;
        EXPECT_EQ(Kernel_DispFont_GetFontInfo(5, nullptr, nullptr, nullptr), 0) << path << ": the slot is empty";
        EXPECT_EQ(Heap_GetUsedBytes(), before) << path << ": no buffer kept";
    }
    ASSERT_EQ(Kernel_DispFont_SetFont(5, "D:\\Fonts\\good.lft"), 1);
    EXPECT_EQ(Kernel_DispFont_SetFont(5, "D:\\Fonts\\none.lft"), 0);
    EXPECT_EQ(Kernel_DispFont_SetFont(5, "D:\\Fonts\\empty.lft"), 0);
    EXPECT_EQ(Kernel_DispFont_GetFontInfo(5, nullptr, nullptr, nullptr), 1) << "a file that does not open keeps the old font";
}

}  // namespace
