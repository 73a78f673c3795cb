// The menu runners: descriptor checks, the scroll window, digits and the select-with-ENT flag,
// wrapping in cell menus, the last selection.
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "terminal/harness/waits.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/tests/display_fixture.h"
#include "terminal/menus/menu_engine.h"

namespace {

using namespace std::chrono_literals;

// These tests drive the menu runners through the key ring: keys are queued first, the runner is
// called and reads them, and then its return value, the last selection, the call counters or the
// screen are checked. Only the scrolling test runs the menu on a second thread, because it has to
// look at the screen between keys. The fixture owns twelve item texts, and its descriptors point
// into them, so they must outlive a run. The select-with-ENT flag and the counters are shared
// state, so a test that depends on them sets them first.
class MenuEngineTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        for (int i = 0; i < 12; ++i) {
            names.push_back("Item " + std::to_string(i + 1));
        }
        // Pointers are taken only after the last push_back: a growing vector moves its strings,
        // and a short string keeps its characters inside the object, so earlier c_str() results
        // would dangle.
        for (int i = 0; i < 12; ++i) items[i].text = names[static_cast<size_t>(i)].c_str();
    }

    // start is 1-based. returnAfterRun defaults to 1, so a run hands back the index of the chosen
    // item instead of staying in the menu.
    SMENU_SCROLL Scroll(int count, int lines, int start = 1, int returnAfterRun = 1)
    {
        return SMENU_SCROLL{count, start, returnAfterRun, "  Title", 0, lines, items};
    }

    static void Keys(std::initializer_list<WORD> codes)
    {
        for (WORD code : codes) Key_Push(code, 0);
    }

    // Waits until the screen's rows 1.. start with the given item texts.
    static bool Shows(const std::vector<std::string>& lines)
    {
        return WaitUntil([&lines] {
            const auto rows = ScreenRows();
            // Strictly more rows than lines are needed because row 0 holds the title: five texts
            // are compared with rows 1 to 5.
            bool all = rows.size() > lines.size();
            // rfind at position 0 is a prefix test, so blanks padding the row do not matter, but
            // "Item 1" would also accept "Item 10".
            for (size_t i = 0; all && i < lines.size(); ++i) all = rows[i + 1].rfind(lines[i], 0) == 0;
            return all;
        });
    }

    std::vector<std::string> names;
    SMENU_SCROLL_ITEM items[12];
};

TEST_F(MenuEngineTest, BadScrollDescriptorsReturnMinusTwoAndDrawNothing)
{
    Lcd_ClearScreen();
    const std::vector<std::string> before = ScreenRows();
    // The limit is read from the text block, so the two cases built on it stay exactly on the
    // edge: 0 + rows and 1 + (rows - 1) both equal rows.
    const int rows = TextBlock_GetRows();
    struct Case {
        int count, start, titleRow, lines;
        const char* title;
    };
    const Case cases[] = {
        {5, 1, 0, 0, "t"},            // no lines
        {12, 1, 0, rows, "t"},        // title row + lines reaches the block's rows
        {12, 1, 1, rows - 1, "t"},    // the same one row lower
        {3, 1, 0, 5, "t"},            // fewer items than lines
        {5, 6, 0, 5, "t"},            // start beyond the items
        {0, 1, 0, 0, "t"},            // no items
        {5, 1, -1, 5, "t"},           // title row above the block
        {5, 1, 0, 5, nullptr},        // no title
    };
    for (const Case& c : cases) {
        SMENU_SCROLL menu{c.count, c.start, 1, c.title, c.titleRow, c.lines, items};
        EXPECT_EQ(Kernel_prc_menu_scroll(&menu), kMenuBadDescriptor) << c.count << " " << c.lines;
    }
    EXPECT_EQ(Kernel_prc_menu_scroll(nullptr), kMenuBadDescriptor);
    EXPECT_EQ(ScreenRows(), before);
    // The text comparison covers characters only; this checks the pixels of the whole block as
    // well.
    EXPECT_TRUE(Blank(0, 0, kLcdWidth, TextBlock_GetRows() * TextBlock_GetCharHeight()));
}

TEST_F(MenuEngineTest, KeysMoveTheWindowAndEntRunsTheHighlightedItem)
{
    struct Case {
        std::initializer_list<WORD> keys;
        int count, lines, start, withEnt;
        int ran;
    };
    // start counts from 1 and ran from 0, so start 12 with ENT gives 11. With 5 lines, RIGHT moves
    // 4 items: RIGHT, RIGHT, LEFT goes through indexes 4, 8 and back to 4. A digit picks by item
    // number, not by window line, so 9 gives index 8 even while items 1 to 5 are showing.
    const Case cases[] = {
        {{kKeyUp, kKeyEnt}, 12, 5, 1, 0, 0},                                  // UP on the first stays
        {{kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyEnt}, 12, 5, 1, 0, 5},
        {{kKeyEnt}, 12, 5, 12, 0, 11},                                        // start on the last
        {{kKeyDown, kKeyEnt}, 12, 5, 12, 0, 11},                              // DOWN on the last stays
        {{kKeyRight, kKeyEnt}, 12, 5, 1, 0, 4},                               // page down: lines - 1 steps
        {{kKeyRight, kKeyRight, kKeyLeft, kKeyEnt}, 12, 5, 1, 0, 4},
        {{3, kKeyEnt}, 5, 5, 1, 0, 2},                                        // digit only selects
        {{3}, 5, 5, 1, 1, 2},                                                 // digit runs with the flag
        {{0, 7, kKeyEnt}, 5, 5, 1, 0, 0},                                     // 0 and 7 ignored
        {{9, kKeyEnt}, 12, 5, 1, 0, 8},                                       // beyond the window
        {{9, 2, kKeyEnt}, 12, 5, 1, 0, 1},                                    // back above the window
    };
    for (const Case& c : cases) {
        Kernel_prc_menu_Set_SelectWithEnt(c.withEnt);
        // Keys left over from an earlier case would be read ahead of this one's and shift its
        // result.
        Key_Flush();
        Keys(c.keys);
        SMENU_SCROLL menu = Scroll(c.count, c.lines, c.start);
        EXPECT_EQ(Kernel_prc_menu_scroll(&menu), c.ran) << "case ran " << c.ran;
        // The last selection is 1-based while the return value is 0-based: index 5 is reported as
        // 6.
        EXPECT_EQ(Kernel_prc_menu_GetMenuSelect(), c.ran + 1);
    }
}

TEST_F(MenuEngineTest, TheWindowScrollsWhenTheHighlightLeavesIt)
{
    SMENU_SCROLL menu = Scroll(12, 5);
    // The runner blocks on keys, so it gets its own thread. menu is declared before result, so the
    // future, whose destructor waits for the runner, goes first and the descriptor stays valid.
    auto result = std::async(std::launch::async, [&] { return Kernel_prc_menu_scroll(&menu); });
    // This has to stay an EXPECT: an ASSERT returning here would skip the ESC below, and the
    // future's destructor would wait for a runner that nobody ends.
    EXPECT_TRUE(Shows({"Item 1", "Item 2", "Item 3", "Item 4", "Item 5"}));
    // Five steps from item 1 reach item 6, one past the five-line window, so the window moves by
    // one and shows items 2 to 6.
    Keys({kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown});
    EXPECT_TRUE(Shows({"Item 2", "Item 3", "Item 4", "Item 5", "Item 6", ""}));
    Keys({kKeyEsc});
    // get() also joins the runner, so the selection and the blank screen are read only after it
    // has finished.
    EXPECT_EQ(result.get(), kMenuEsc);
    EXPECT_EQ(Kernel_prc_menu_GetMenuSelect(), -1);
    EXPECT_TRUE(Blank(0, 0, kLcdWidth, TextBlock_GetRows() * TextBlock_GetCharHeight()));
}

// Counters are global because menu items hold plain functions, which cannot capture a test's
// locals.
int calls[3];
void First() { ++calls[0]; }
void Second() { ++calls[1]; }
void Third() { ++calls[2]; }

TEST_F(MenuEngineTest, CellMenusWrapAndRunTheirItems)
{
    calls[0] = calls[1] = calls[2] = 0;
    SMENU_ITEM cells[3] = {{0, 1, "One", &First, nullptr}, {0, 2, "Two", &Second, nullptr}, {0, 3, "Three", &Third, nullptr}};
    SMENU menu{3, 0, 1, "Cells", cells};
    Kernel_prc_menu_Set_SelectWithEnt(0);
    Keys({kKeyUp, kKeyEnt});  // UP on the first highlights the last
    Kernel_prc_menu(&menu);
    EXPECT_EQ(calls[2], 1);
    EXPECT_EQ(Kernel_prc_menu_GetMenuSelect(), 3);

    Keys({kKeyDown, kKeyEnt});  // DOWN from the last goes to the first
    // The keys are already queued, but nothing reads them until the menu runs, so setting the
    // start here is still in time.
    menu.start = 3;
    Kernel_prc_menu(&menu);
    EXPECT_EQ(calls[0], 1);

    Kernel_prc_menu_Set_SelectWithEnt(1);
    Keys({2});  // runs at once
    Kernel_prc_menu(&menu);
    EXPECT_EQ(calls[1], 1);

    // With returnAfterRun at 0 it is ESC that ends this run.
    menu.returnAfterRun = 0;
    Keys({0, 9, kKeyEsc});  // 0 and 9 select nothing
    Kernel_prc_menu(&menu);
    // The three earlier runs made one call each, so a sum still at 3 proves that this run called
    // nothing.
    EXPECT_EQ(calls[0] + calls[1] + calls[2], 3);
    EXPECT_EQ(Kernel_prc_menu_GetMenuSelect(), -1);
}

SMENU_SCROLL_ITEM subItems[1] = {{"Sub item", &First, nullptr}};
SMENU_SCROLL subMenu{1, 1, 1, "  Sub", 0, 1, subItems};

TEST_F(MenuEngineTest, AnItemRunsItsFunctionAndItsSubMenuAndTheFlagOnlyTakesOne)
{
    calls[0] = calls[1] = 0;
    SMENU_SCROLL_ITEM both[1] = {{"Both", &Second, &subMenu}};
    SMENU_SCROLL menu{1, 1, 1, "  Top", 0, 1, both};
    Kernel_prc_menu_Set_SelectWithEnt(0);
    // The first ENT picks "Both", which calls Second and opens subMenu; the second ENT picks "Sub
    // item", which calls First. Both menus return after a run, and the 0 checked below is the
    // index in the top menu.
    Keys({kKeyEnt, kKeyEnt});
    EXPECT_EQ(Kernel_prc_menu_scroll(&menu), 0);
    EXPECT_EQ(calls[1], 1);
    EXPECT_EQ(calls[0], 1);

    EXPECT_EQ(Kernel_prc_menu_Set_SelectWithEnt(1), 1);
    // Set returns the flag as stored: 5 is not kept, nor taken as "on", but turns the flag off.
    EXPECT_EQ(Kernel_prc_menu_Set_SelectWithEnt(5), 0);
    EXPECT_EQ(Kernel_prc_menu_Get_SelectWithEnt(), 0);
}

}  // namespace
