// MENU( run in the menu engine and chosen with keys pushed while it waits: the title and items
// from the text, the chosen number, ESC, a text without items and the ten-item limit.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "basic_fixture.h"
#include "terminal/harness/waits.h"
#include "terminal/kernel/display/keypad.h"

namespace {

using namespace std::chrono_literals;

std::string Trimmed(std::string s)
{
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

class MenuFunctionTest : public BasicTest {
protected:
    // "@title" and the items I1..In, as a BASIC string expression.
    static std::string MenuText(const std::string& title, int items)
    {
        std::string text = "\"@" + title + "\"";
        for (int k = 1; k <= items; ++k) text += " + CHR$(13) + \"I" + std::to_string(k) + "\"";
        return text;
    }

    struct MenuRun {
        RunResult result;
        std::vector<std::string> shown;  // the screen once the menu was drawn
    };

    // Runs the program on a thread of its own; once the screen's row `row` reads `text`, the keys
    // are pushed (items are drawn in order, so earlier rows are there too). The screen is taken
    // as a stable picture: a read while the program's task hands rows to the LCD can see the
    // lower rows new and the upper ones not yet. A menu that never shows is left with ESC so the
    // test ends.
    static MenuRun RunMenu(const std::string& program, const std::vector<std::string>& names, size_t row,
                           const std::string& text, const std::vector<WORD>& keys)
    {
        MenuRun run;
        std::atomic<bool> done{false};
        std::thread runner([&] {
            run.result = Run(program, names);
            done = true;
        });
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!done && std::chrono::steady_clock::now() < deadline) {
            const auto rows = ReadStable(&ScreenRows);
            if (rows.size() > row && Trimmed(rows[row]) == text) {
                run.shown = rows;
                break;
            }
            std::this_thread::sleep_for(5ms);
        }
        if (!run.shown.empty())
            for (WORD key : keys) Key_Push(key, 0);
        while (!done) {
            if (std::chrono::steady_clock::now() > deadline) Key_Push(kKeyEsc, 0);
            std::this_thread::sleep_for(20ms);
        }
        runner.join();
        return run;
    }
};

TEST_F(MenuFunctionTest, TheTextBuildsTitleAndItemsAndTheChosenNumberComesBack)
{
    MenuRun run = RunMenu("M% = MENU(\"@Main\" + CHR$(13) + \"Add\" + CHR$(13) + \"List\") : S% = MENU_GET_MENUSELECT\n",
                          {"M%", "S%"}, 2, "List", {kKeyDown, kKeyEnt});
    ASSERT_EQ(run.result.error, 0) << run.result.errorText;
    ASSERT_GT(run.shown.size(), 3u);
    EXPECT_EQ(Trimmed(run.shown[0]), "Main");
    EXPECT_EQ(Trimmed(run.shown[3]), "") << "two items only";
    EXPECT_EQ(run.result.values["M%"], "2");
    EXPECT_EQ(run.result.values["S%"], "2");

    run = RunMenu("M% = MENU(CHR$(13) + \"Add\" + CHR$(13) + CHR$(13) + \"List\" + CHR$(13))\n", {"M%"}, 2, "List",
                  {kKeyEsc});
    ASSERT_FALSE(run.shown.empty());
    EXPECT_EQ(Trimmed(run.shown[0]), "Menu") << "the title when none is given";
    EXPECT_EQ(run.result.values["M%"], "255");
}

TEST_F(MenuFunctionTest, NoItemGivesEscWithoutWaitingAndElevenItemsKeepTen)
{
    MenuRun run = RunMenu("M% = MENU(\"@Only\" + CHR$(13))\n", {"M%"}, 0, "Only", {});
    EXPECT_TRUE(run.shown.empty()) << "no menu is shown";
    EXPECT_EQ(run.result.values["M%"], "255");

    // DOWN stops at the last item the menu holds.
    const std::vector<WORD> twelveDowns(12, kKeyDown);
    std::vector<WORD> keys = twelveDowns;
    keys.push_back(kKeyEnt);
    run = RunMenu("M% = MENU(" + MenuText("Many", 12) + ")\n", {"M%"}, 2, "I2", keys);
    ASSERT_GT(run.shown.size(), 2u);
    EXPECT_EQ(run.result.values["M%"], "10");
}

TEST_F(MenuFunctionTest, ItemsPastTheLastRowScrollUnderTheTitle)
{
    // Nine and ten items do not fit below the title on the screen's rows: the title row keeps
    // the title, the items scroll, and the last one is reached and chosen.
    for (int count : {9, 10}) {
        std::vector<WORD> keys(static_cast<size_t>(count - 1), kKeyDown);
        keys.push_back(kKeyEnt);
        MenuRun run = RunMenu("M% = MENU(" + MenuText("Title", count) + ")\n", {"M%"}, 2, "I2", keys);
        ASSERT_FALSE(run.shown.empty()) << count;
        EXPECT_EQ(run.shown[0].substr(0, 5), "Title") << count;
        EXPECT_EQ(run.result.values["M%"], std::to_string(count)) << count;
    }
}

}  // namespace
