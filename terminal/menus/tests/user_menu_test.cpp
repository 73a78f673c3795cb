// The terminal as a user meets it: the user menu at power-on, its sub-menus and ESC paths, the
// language of its texts, and Run Program from the copy of the start program to the clean-up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "devicewindow/device/device_state.h"
#include "terminal/harness/headless_terminal.h"
#include "terminal/harness/waits.h"
#include "terminal/kernel/display/font_slots.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/menus/boot_state.h"
#include "terminal/menus/main_ui.h"
#include "terminal/menus/menu_engine.h"
#include "terminal/menus/tests/menu_screen_reads.h"

namespace {

using namespace std::chrono_literals;

// Drives a whole headless terminal by key presses and checks what the user would see, along with
// the kernel state behind it. Each test boots to the user menu, sends keys, then waits for a text
// that proves the next screen is up before it reads rows or settings, since the terminal goes on
// working while the test runs. Programs reach the terminal in two ways: as a PC file named at
// boot, which Run Program copies, or written straight to its D: drive after boot. The kernel calls
// made here act on the same settings, menus and key definitions that the running terminal uses.
class UserMenuTest : public ::testing::Test {
protected:
    // The terminal is stopped before the folder goes, so nothing is still reading from it. The
    // error code overload keeps a failed removal from throwing out of the tear-down, and tests
    // that never made the folder pass through here too.
    void TearDown() override
    {
        terminal.Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(pcDir, ignored);
    }

    // A PC file for the terminal to copy, in a folder of this test.
    std::string PcFile(const std::string& name, const std::string& text)
    {
        std::filesystem::create_directories(pcDir);
        const auto path = pcDir / name;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is handed out.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // A failed ASSERT leaves only this helper, not the calling test, which then goes on to its own
    // checks. The same holds for Keys and WriteTerminalFile.
    void BootToMenu(const std::string& program)
    {
        terminal.Boot(program);
        ASSERT_TRUE(WaitFor("  User Menu")) << Screen();
    }

    bool WaitFor(const std::string& text, std::chrono::milliseconds most = 30s) const
    {
        return terminal.WaitForText(text, most);
    }

    void Keys(const std::string& names)
    {
        std::string error;
        ASSERT_TRUE(terminal.PressKeys(names, &error)) << error;
    }

    // A row of the screen once it has stopped changing: the engine may still be drawing below.
    std::string Row(int row) const { return terminal.StableScreenText().at(static_cast<size_t>(row)); }

    std::string Screen() const { return terminal.ScreenDump(); }

    // Writes through the terminal's own file calls, so it is used after the boot. With an element
    // size of 1 the result of the write is a byte count. The close is checked as well, because a
    // program file that is still open is refused by Run Program.
    static void WriteTerminalFile(const char* path, const std::string& text)
    {
        FAT_FILE* file = Kernel_fopen(path, "w");
        ASSERT_NE(file, nullptr) << path;
        ASSERT_EQ(Kernel_fwrite(text.data(), 1, static_cast<UINT>(text.size()), file), static_cast<int>(text.size()));
        ASSERT_EQ(Kernel_fclose(file), 0);
    }

    HeadlessTerminal terminal;
    // Process id and test name make the folder unique, so tests running side by side in several
    // processes do not delete each other's files.
    std::filesystem::path pcDir = std::filesystem::temp_directory_path() /
                                  ("qv_menus_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(UserMenuTest, PowerOnShowsTheUserMenuAndEscPathsComeBackToIt)
{
    BootToMenu("");
    EXPECT_EQ(MainUI_GetBootMode(), kBootUserMenu);
    // rfind with start 0 can match only at index 0, so these checks mean "the row begins with";
    // blanks after the text do not matter.
    EXPECT_EQ(Row(0).rfind("  User Menu", 0), 0u);
    EXPECT_EQ(Row(1).rfind("1.Run Program", 0), 0u);
    EXPECT_EQ(Row(2).rfind("2.Remote Link", 0), 0u);
    EXPECT_EQ(Row(3).rfind("3.Scanner(HID)", 0), 0u);
    EXPECT_EQ(Row(4).rfind("4.Information", 0), 0u);

    Keys("ESC");
    EXPECT_TRUE(WaitFor("1.Run Program"));

    // The digit only highlights: ENT opens the Remote Link menu, with two items for the user.
    Keys("2 ENT");
    ASSERT_TRUE(WaitFor("  Remote Link")) << Screen();
    EXPECT_EQ(Row(1).rfind("1.Connect", 0), 0u);
    EXPECT_EQ(Row(2).rfind("2.Remote I/F Select", 0), 0u);
    // The blank third row shows that the supervisor's item is hidden, not just refused.
    EXPECT_EQ(Row(3).find_first_not_of(' '), std::string::npos) << Screen();

    // Connect runs the link screen until ESC, then the sub-menu is back.
    Keys("ENT");
    ASSERT_TRUE(WaitFor("<Remote Link>")) << Screen();
    Keys("ESC");
    ASSERT_TRUE(WaitFor("  Remote Link")) << Screen();
    Keys("ESC");
    EXPECT_TRUE(WaitFor("  User Menu")) << Screen();
    // The last item on the screen shows that the menu has been drawn to its end.
    EXPECT_TRUE(WaitFor("4.Information"));

    // In the supervisor mode the same sub-menu has three items.
    EXPECT_EQ(Menu_RemoteLinkMenu().count, 2);
    Menu_SetRemoteLinkItems(1);
    EXPECT_EQ(Menu_RemoteLinkMenu().count, 3);
    EXPECT_EQ(Menu_GetRemoteIfSetupFlag(), 1);
    // The menus are globals, so the way back to the user layout is part of the check.
    Menu_SetRemoteLinkItems(0);
    EXPECT_EQ(Menu_RemoteLinkMenu().count, 2);
}

TEST_F(UserMenuTest, EachLanguageShowsItsTitle)
{
    BootToMenu("");
    struct Case {
        int lcid;
        int firstCode;   // the title's first character after its two blanks
        int secondCode;
    };
    // "  使用者選單" in Big5 and "  用户选单" in GBK.
    const Case cases[] = {{1028, 0xA8CF, 0xA5CE}, {2052, 0xD3C3, 0xBBA7}};
    for (const Case& c : cases) {
        ASSERT_EQ(Bios_SetLanguage(c.lcid), 1);
        // ESC ends the running menu call, and the loop in UserMenu_Run draws the menu again, now
        // with the texts of the new language.
        Keys("ESC");
        EXPECT_TRUE(WaitUntil([&c] {
            // The two leading blanks take 8 dots each, so the first wide character starts at dot
            // 16 and the second, 16 dots further on, at 32.
            return menu_test::ShowsWideGlyph(16, 0, c.firstCode) && menu_test::ShowsWideGlyph(32, 0, c.secondCode);
        })) << c.lcid << "\n" << Screen();
        EXPECT_EQ(TextBlock_Get(0).columns, 20) << "half-width cells as with English";
    }
    ASSERT_EQ(Bios_SetLanguage(1033), 1);
    Keys("ESC");
    EXPECT_TRUE(WaitFor("  User Menu")) << Screen();
}

// Follows one program through its whole life. WAIT keeps it running long enough for the test to
// change settings under it; then it ends by itself and the user menu must return with everything
// put back.
TEST_F(UserMenuTest, RunProgramCopiesListsRunsAndRestoresTheTerminal)
{
    BootToMenu(PcFile("hello.bas", "PRINT \"Hello\"\nWAIT(300)\n"));
    const DWORD keyClick = Bios_GetKeyClick();
    const DWORD contrast = Bios_GetLcdContrast();
    Keys("ENT");
    ASSERT_TRUE(WaitFor("  Select Prog.")) << Screen();
    // The list shows the name in capitals and the extension in small letters: hello.bas becomes
    // HELLO.bas.
    EXPECT_EQ(Row(1).rfind("HELLO.bas", 0), 0u) << Screen();
    EXPECT_TRUE(terminal.ReadFile("D:\\Program\\hello.bas").has_value());

    Keys("ENT");
    ASSERT_TRUE(WaitFor("Hello")) << Screen();
    // While it runs, the program works on the edit copy: what it changes there does not last.
    EXPECT_EQ(Bios_IsEditMode(), 1);
    // Each new value differs from the saved one whatever that was: contrast 1 becomes 2 and any
    // other becomes 1. An equal value would let the restore checks pass without a restore.
    Bios_SetKeyClick(keyClick ? 0 : 1);
    Bios_SetLcdContrast(contrast == 1 ? 2 : 1);
    Kernel_prc_menu_Set_SelectWithEnt(1);
    Key_DefinePChar(21, 'x');

    // The menu's return marks the end of the clean-up; read earlier, the settings could still be
    // those of the edit copy.
    ASSERT_TRUE(WaitFor("  User Menu")) << Screen();
    EXPECT_EQ(Bios_IsEditMode(), 0);
    EXPECT_EQ(Bios_GetKeyClick(), keyClick);
    EXPECT_EQ(Bios_GetLcdContrast(), contrast);
    EXPECT_EQ(Kernel_prc_menu_Get_SelectWithEnt(), 0);
    EXPECT_EQ(TextBlock_GetCurrent(), 0);
    // The buffer is emptied first, so the key popped below is the one sent here.
    Key_Flush();
    Key_SendPKey(0);
    EXPECT_NE(Key_Pop().character, 'x') << "P1 is back at its default";
    EXPECT_TRUE(terminal.Messages().empty());
}

TEST_F(UserMenuTest, AProgramNameWithABlankIsListedAndRunByItsWholeName)
{
    BootToMenu(PcFile("MY PROG.BAS", "PRINT \"Spaced\"\nWAIT(300)\n"));
    Keys("ENT");
    ASSERT_TRUE(WaitFor("  Select Prog.")) << Screen();
    EXPECT_EQ(Row(1).rfind("MY PROG.bas", 0), 0u) << Screen();
    Keys("ENT");
    // The printed text proves that this very file ran, not a name cut off at the blank.
    ASSERT_TRUE(WaitFor("Spaced")) << Screen();
    ASSERT_TRUE(WaitFor("  User Menu")) << Screen();
    EXPECT_TRUE(terminal.Messages().empty());
}

TEST_F(UserMenuTest, TheListTakesBasAndBinFilesAndBinsReturnWithoutRunning)
{
    BootToMenu("");
    WriteTerminalFile("D:\\Program\\A.BAS", "PRINT \"A\"\n");
    WriteTerminalFile("D:\\Program\\B.txt", "text");
    WriteTerminalFile("D:\\Program\\C.bin", "bin");
    Keys("ENT");
    ASSERT_TRUE(WaitFor("  Select Prog.")) << Screen();
    EXPECT_EQ(Row(1).rfind("A.bas", 0), 0u) << Screen();
    // C.bin stands directly below A.bas, so B.txt was left out without leaving a gap.
    EXPECT_EQ(Row(2).rfind("C.bin", 0), 0u) << Screen();
    EXPECT_EQ(Row(3).find_first_not_of(' '), std::string::npos) << Screen();

    // ESC leaves without running anything.
    Keys("ESC");
    ASSERT_TRUE(WaitFor("  User Menu")) << Screen();

    // A native program is listed but not run: back to the user menu on the live settings.
    Keys("ENT");
    ASSERT_TRUE(WaitFor("  Select Prog.")) << Screen();
    // DOWN moves from A.bas to C.bin, the second line.
    Keys("DOWN ENT");
    ASSERT_TRUE(WaitFor("  User Menu")) << Screen();
    EXPECT_EQ(Bios_IsEditMode(), 0);
}

TEST_F(UserMenuTest, AProgramInUseIsNotRunAndTheSettingsStayLive)
{
    BootToMenu("");
    WriteTerminalFile("D:\\Program\\A.BAS", "PRINT \"Ran\"\nWAIT(300)\n");
    // The handle stays open until the end of the test: it is what makes the program count as in
    // use.
    FAT_FILE* open = Kernel_fopen("D:\\Program\\A.BAS", "r");
    ASSERT_NE(open, nullptr);
    Kernel_prc_menu_Set_SelectWithEnt(1);
    Keys("1");  // runs at once with the flag
    ASSERT_TRUE(WaitFor("  Select Prog.")) << Screen();
    Keys("1");
    ASSERT_TRUE(WaitFor("File is using.")) << Screen();
    // The edit copy is already switched on when the program turns out to be in use, so leaving the
    // message has to switch it off again.
    EXPECT_EQ(Bios_IsEditMode(), 1) << "until the key";
    Keys("ENT");
    ASSERT_TRUE(WaitFor("  User Menu")) << Screen();
    EXPECT_EQ(Bios_IsEditMode(), 0);
    // Unlike after a real run, which sets this flag back to 0, the refused program leaves it as
    // the test set it.
    EXPECT_EQ(Kernel_prc_menu_Get_SelectWithEnt(), 1);
    Kernel_fclose(open);
}

TEST_F(UserMenuTest, TwelveProgramsShowEightLinesAndScroll)
{
    BootToMenu("");
    for (int i = 1; i <= 12; ++i) {
        char path[32];
        // With the leading zero, name order and creation order agree, so the expected rows fit
        // either.
        std::snprintf(path, sizeof path, "D:\\Program\\P%02d.BAS", i);
        WriteTerminalFile(path, "END\n");
    }
    Keys("ENT");
    ASSERT_TRUE(WaitFor("  Select Prog.")) << Screen();
    EXPECT_EQ(Row(8).rfind("P08.bas", 0), 0u) << Screen();
    EXPECT_EQ(Row(9).find("P09"), std::string::npos) << Screen();
    Keys("9");
    ASSERT_TRUE(WaitFor("P09.bas")) << Screen();
    // Title on row 0, eight programs on rows 1 to 8: bringing the ninth into view moves the window
    // down by one, and P02 becomes the first line.
    EXPECT_EQ(Row(1).rfind("P02.bas", 0), 0u) << Screen();
    Keys("ESC");
    EXPECT_TRUE(WaitFor("  User Menu")) << Screen();
}

TEST_F(UserMenuTest, StartPathsShorterThanFiveAndNamesBeyondEightDotThreeAreNotCopied)
{
    struct Case {
        std::string name;
        bool message;
    };
    const Case cases[] = {{"a.b", false}, {"longprogramname.bas", true}};
    for (const Case& c : cases) {
        // The short case goes in as a bare name, because any path in the temporary folder would be
        // longer than the limit under test.
        const std::string path = c.message ? PcFile(c.name, "END\n") : c.name;
        BootToMenu(path);
        Keys("ENT");
        ASSERT_TRUE(WaitFor("No program file...")) << c.name << "\n" << Screen();
        // Both starts end with an empty list, but only the overlong name is reported; the short
        // path is passed over silently.
        EXPECT_EQ(terminal.Messages().empty(), !c.message) << c.name;
        Keys("ENT");
        EXPECT_TRUE(WaitFor("  User Menu")) << Screen();
        // Each round boots anew, so the terminal has to be down before the next Boot.
        terminal.Shutdown();
    }
}

}  // namespace
