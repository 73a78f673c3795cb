// The menu text table: loading each language, ids that change nothing, slot shape, and that the
// built-in fonts hold every character the Chinese tables use.
#include <cstring>
#include <string>

#include "terminal/kernel/display/builtin_fonts.h"
#include "terminal/kernel/display/font_slots.h"
#include "terminal/kernel/tests/kernel_globals_fixture.h"
#include "terminal/menus/menu_text_tables.h"
#include "terminal/menus/menu_texts.h"

namespace {

using MenuTextsTest = KernelGlobals;

TEST_F(MenuTextsTest, EachLanguageFillsTheTableAndOtherIdsChangeNothing)
{
    EXPECT_STREQ(MenuText_Slot(0), "") << "empty until a language is loaded";
    MenuText_Load(1045);
    EXPECT_STREQ(MenuText_Slot(233), "");

    struct Case {
        DWORD lcid;
        const char* slot350;
        const char* slot250;
    };
    const Case cases[] = {
        {kLangEnglish, "  Language", "  System Menu"},
        {kLangTraditionalChinese, "  \xBBy\xA8\xA5", "  \xA8t\xB2\xCE\xBF\xEF\xB3\xE6"},
        {kLangSimplifiedChinese, "  \xD3\xEF\xD1\xD4", "  \xCF\xB5\xCD\xB3\xD1\xA1\xB5\xA5"},
    };
    for (const Case& c : cases) {
        MenuText_Load(c.lcid);
        EXPECT_STREQ(MenuText_Slot(350), c.slot350) << c.lcid;
        EXPECT_STREQ(MenuText_Slot(250), c.slot250) << c.lcid;
        MenuText_Load(1045);
        EXPECT_STREQ(MenuText_Slot(350), c.slot350) << "1045 keeps " << c.lcid;
    }
    EXPECT_STREQ(MenuText_Slot(0), "\xC9\xA8\xC3\xE8\xC9\xE8\xB6\xA8\xB3\xF5\xCA\xBC\xBB\xAF");

    MenuText_Load(kLangEnglish);
    for (int slot = 0; slot < kMenuTextSlots; ++slot) ASSERT_STREQ(MenuText_Slot(slot), kMenuTextsEnglish[slot]) << slot;
    EXPECT_STREQ(MenuText_Slot(0), "Scan set init.");
    EXPECT_STREQ(MenuText_Slot(165), "Format not correct.\"");
    EXPECT_STREQ(MenuText_Slot(1087), "Off");
    EXPECT_STREQ(MenuText_Slot(kMenuTextSlots), "");
    EXPECT_STREQ(MenuText_Slot(-1), "");
}

TEST_F(MenuTextsTest, EveryTextFitsItsSlotAndTheFontsHoldEveryCharacter)
{
    struct Table {
        const MenuTextTable& texts;
        std::span<const BYTE> font;
        const char* name;
    };
    const Table tables[] = {
        {kMenuTextsEnglish, BuiltinFont_English(), "English"},
        {kMenuTextsBig5, BuiltinFont_Big5(), "Big5"},
        {kMenuTextsGbk, BuiltinFont_Gbk(), "GBK"},
    };
    for (const Table& t : tables) {
        for (int slot = 0; slot < kMenuTextSlots; ++slot) {
            const char* text = t.texts[slot];
            const size_t length = strnlen(text, kMenuTextSlotSize);
            ASSERT_LT(length, static_cast<size_t>(kMenuTextSlotSize)) << t.name << " " << slot;
            EXPECT_GT(length, 0u) << t.name << " " << slot;
            for (size_t i = length; i < kMenuTextSlotSize; ++i) ASSERT_EQ(text[i], 0) << t.name << " " << slot;
            for (size_t i = 0; i < length; ++i) {
                const auto lead = static_cast<unsigned char>(text[i]);
                GLYPH glyph;
                if (lead < 0x80) {
                    EXPECT_TRUE(Font_GlyphInImage(t.font, lead, false, glyph)) << t.name << " " << slot;
                    continue;
                }
                ASSERT_LT(i + 1, length) << t.name << " " << slot << ": a lead byte ends the text";
                const int code = (lead << 8) | static_cast<unsigned char>(text[i + 1]);
                EXPECT_TRUE(Font_GlyphInImage(t.font, code, true, glyph))
                    << t.name << " slot " << slot << " has no glyph for 0x" << std::hex << code;
                ++i;
            }
        }
    }
}

}  // namespace
