// The menu text table: loading each language, ids that change nothing, slot shape, and that the
// built-in fonts hold every character the Chinese tables use.
#include <cstring>
#include <string>

#include "terminal/kernel/display/builtin_fonts.h"
#include "terminal/kernel/display/font_slots.h"
#include "terminal/kernel/tests/kernel_globals_fixture.h"
#include "terminal/menus/main_ui.h"
#include "terminal/menus/menu_engine.h"
#include "terminal/menus/menu_text_tables.h"
#include "terminal/menus/menu_texts.h"

namespace {

using MenuTextsTest = KernelGlobals;

// Checks the menu texts at three levels: the slots that a language load fills, the raw tables
// against the built-in fonts, and the menu descriptors that show the slots. Loading replaces the
// text behind every slot, so the order of loads matters within a test, and each check refers to
// the last language that was accepted. The Chinese texts are written as byte escapes because they
// are compared byte for byte in their own encodings.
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
        // An id without a table must leave the previous language whole, so this is repeated after
        // each of the three loads.
        MenuText_Load(1045);
        EXPECT_STREQ(MenuText_Slot(350), c.slot350) << "1045 keeps " << c.lcid;
    }
    // Simplified Chinese was the last case, and the 1045 load after it changed nothing, so its
    // text is still in slot 0.
    EXPECT_STREQ(MenuText_Slot(0), "\xC9\xA8\xC3\xE8\xC9\xE8\xB6\xA8\xB3\xF5\xCA\xBC\xBB\xAF");

    MenuText_Load(kLangEnglish);
    // The whole table is compared, not just samples; ASSERT stops at the first wrong slot instead
    // of reporting every one after it.
    for (int slot = 0; slot < kMenuTextSlots; ++slot) ASSERT_STREQ(MenuText_Slot(slot), kMenuTextsEnglish[slot]) << slot;
    EXPECT_STREQ(MenuText_Slot(0), "Scan set init.");
    EXPECT_STREQ(MenuText_Slot(165), "Format not correct.\"");
    EXPECT_STREQ(MenuText_Slot(1087), "Off");
    // The index one past the last slot and a negative one both give an empty text, not a read
    // outside the table.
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
            // The bounded length keeps a text without a terminator from running into the next
            // slot: it gives kMenuTextSlotSize, which the next check rejects.
            const size_t length = strnlen(text, kMenuTextSlotSize);
            ASSERT_LT(length, static_cast<size_t>(kMenuTextSlotSize)) << t.name << " " << slot;
            EXPECT_GT(length, 0u) << t.name << " " << slot;
            // The bytes after the text must be zero to the end of the slot, so no remains of a
            // longer text can hide there.
            for (size_t i = length; i < kMenuTextSlotSize; ++i) ASSERT_EQ(text[i], 0) << t.name << " " << slot;
            for (size_t i = 0; i < length; ++i) {
                // The cast matters where char is signed: bytes from 0x80 up would be negative,
                // pass the test below as single-byte characters and spoil the code built from
                // them.
                const auto lead = static_cast<unsigned char>(text[i]);
                GLYPH glyph;
                if (lead < 0x80) {
                    EXPECT_TRUE(Font_GlyphInImage(t.font, lead, false, glyph)) << t.name << " " << slot;
                    continue;
                }
                // A two-byte character must lie wholly inside the text; without this check its
                // second byte could be the terminator.
                ASSERT_LT(i + 1, length) << t.name << " " << slot << ": a lead byte ends the text";
                // The lead byte becomes the high half: 0xA8 followed by 0xA5 gives 0xA8A5.
                const int code = (lead << 8) | static_cast<unsigned char>(text[i + 1]);
                EXPECT_TRUE(Font_GlyphInImage(t.font, code, true, glyph))
                    << t.name << " slot " << slot << " has no glyph for 0x" << std::hex << code;
                // Steps over the second byte, which may itself be below 0x80 and would otherwise
                // be looked up as a character of its own.
                ++i;
            }
        }
    }
}

TEST_F(MenuTextsTest, TheSystemMenuAndItsSubMenusShowTheirTexts)
{
    MenuText_Load(kLangEnglish);
    // Held by reference, not copied, because the last check reads the same descriptor again after
    // a language switch.
    const SMENU_SCROLL& system = Menu_SystemMenu();
    ASSERT_EQ(system.count, 6);
    EXPECT_STREQ(system.title, "  System Menu");
    const char* items[] = {"1.Remote Link", "2.Disk info.", "3.Timer setting", "4.Environment", "5.Test", "6.System Info."};
    for (int i = 0; i < 6; ++i) EXPECT_STREQ(system.items[i].text, items[i]);
    // Addresses are compared, so the item must lead to the very menu the accessor returns, not to
    // one with equal contents.
    EXPECT_EQ(system.items[0].subMenu, &Menu_RemoteLinkMenu());
    EXPECT_STREQ(system.items[2].subMenu->title, "  Timer setting");
    EXPECT_EQ(system.items[3].subMenu, &Menu_EnvironmentMenu());
    EXPECT_STREQ(system.items[4].subMenu->items[5].text, "6.Scanner test");

    EXPECT_EQ(Menu_EnvironmentMenu().count, 6);
    // The switch adds two items, and lines has to grow with count, from 6 to 8, for the whole menu
    // to show without scrolling.
    Menu_SetEnvironmentItems(1);
    EXPECT_EQ(Menu_EnvironmentMenu().count, 8);
    EXPECT_EQ(Menu_EnvironmentMenu().lines, 8);
    EXPECT_STREQ(Menu_EnvironmentMenu().items[7].text, "8.Status bar");
    // Puts the shared environment menu back to its shorter form, and shows that lines shrinks
    // again too.
    Menu_SetEnvironmentItems(0);
    EXPECT_EQ(Menu_EnvironmentMenu().lines, 6);

    // The descriptors hold slot addresses: a language switch changes them in place.
    MenuText_Load(kLangSimplifiedChinese);
    EXPECT_STREQ(system.title, "  \xCF\xB5\xCD\xB3\xD1\xA1\xB5\xA5");
}

}  // namespace
