// The headless terminal: boot as the Power key does, keys taken by the device poll task, shutdown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "devicewindow/device/task_emulation.h"
#include "terminal/harness/headless_terminal.h"
#include "terminal/harness/script.h"
#include "terminal/harness/waits.h"
#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/boot/kernel_start.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/display/text_output.h"
#include "terminal/kernel/storage/fat/tests/fat_test_support.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/kernel/storage/volumes.h"
#include "terminal/menus/boot_state.h"

namespace {

TEST(HeadlessTerminalTest, BootsTakesKeysAndShutsDown)
{
    HeadlessTerminal terminal;
    terminal.Boot("/pc/start.bas");
    EXPECT_EQ(Boot_OsStarted(), 1);
    EXPECT_STREQ(Boot_GetStartPath(), "/pc/start.bas");
    std::string error;
    EXPECT_TRUE(terminal.PressKey(mimbrel::DeviceKey::Ent, &error)) << error;
    EXPECT_TRUE(terminal.PressKey(mimbrel::DeviceKey::Ent, &error)) << error;
    EXPECT_FALSE(terminal.Scan("123")) << "the scanner is closed";
    terminal.Shutdown();
    EXPECT_EQ(mimbrel::TheTasks().LiveThreads(), 0);
    EXPECT_EQ(Boot_OsStarted(), 0);
}

TEST(HeadlessTerminalTest, ScriptErrorsNameTheirLine)
{
    HeadlessTerminal terminal;
    terminal.Boot("");
    const auto deadline = std::chrono::steady_clock::now() + kGenerousWait;
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"key ENT\nkey XYZ\n", "line 2: key: no key named 'XYZ'"},
        {"\n# note\ntype 1~\n", "line 3: type: no key types '~'"},
        {"wait soon\n", "line 1: wait: not a number of milliseconds: 'soon'"},
        {"jump 3\n", "line 1: unknown command 'jump'"},
        {"until\n", "line 1: until: no text"},
        {"row\n", "line 1: row: no text"},
        {"absent\n", "line 1: absent: no text"},
        {"gone\n", "line 1: gone: no text"},
        {"key 1\npower FN XYZ\n", "line 2: power: no key named 'XYZ'"},
        {"board\n", "line 1: board: no key to report"},
        {"board FN Q\n", "line 1: board: no key named 'Q'"},
    };
    for (const Case& c : cases) {
        std::istringstream script(c.script);
        const ScriptResult result = RunScript(terminal, script, deadline);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, c.error);
    }
    std::istringstream good("key 1\ntype 0.5\nwait 5\n");
    EXPECT_TRUE(RunScript(terminal, good, deadline).ok);
}

TEST(HeadlessTerminalTest, TheScriptStopsAtItsDeadline)
{
    HeadlessTerminal terminal;
    terminal.Boot("");
    std::istringstream script("wait 100000\n");
    const ScriptResult result = RunScript(terminal, script, std::chrono::steady_clock::now() + std::chrono::milliseconds(30));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.timedOut);
}

TEST(HeadlessTerminalTest, TextPrintedThroughTheKernelReadsBackAsText)
{
    HeadlessTerminal terminal;
    terminal.Boot("");
    // The application task loads the settings first and resets the display with them, then it
    // draws the user menu once and waits for keys; the text goes over it.
    ASSERT_TRUE(WaitUntil([] { return Bios_LiveMagic() == kBiosMagic && Bios_LoadInProgress() == 0; }));
    ASSERT_TRUE(terminal.WaitForText("4.Information", kGenerousWait)) << terminal.ScreenDump();
    terminal.StableScreenText();  // the first item's highlight is drawn last
    Lcd_ClearScreen();
    Lcd_PutString("Hello,\r\nterminal!", 0, 1);
    const std::vector<std::string> rows = terminal.ScreenText();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], "Hello,              ");
    EXPECT_EQ(rows[1], "terminal!           ");
    EXPECT_EQ(rows[9][10], ':') << "the status bar's clock, light on the dark bar";

    const auto deadline = std::chrono::steady_clock::now() + kGenerousWait;
    std::istringstream found("until terminal!\n");
    EXPECT_TRUE(RunScript(terminal, found, deadline).ok);
    std::istringstream missing("until goodbye\n");
    const ScriptResult result = RunScript(terminal, missing, std::chrono::steady_clock::now() + std::chrono::milliseconds(50));
    EXPECT_EQ(result.error, "line 1: until: the screen never showed 'goodbye'");

    // Whole rows, trailing blanks aside; text that is and is not there.
    std::istringstream rowsAndAbsence("row Hello,\nabsent goodbye\ngone goodbye\n");
    EXPECT_TRUE(RunScript(terminal, rowsAndAbsence, deadline).ok);
    const auto shortly = [] { return std::chrono::steady_clock::now() + std::chrono::milliseconds(50); };
    std::istringstream partRow("row Hello\n");
    EXPECT_EQ(RunScript(terminal, partRow, shortly()).error, "line 1: row: no row ever read 'Hello'");
    std::istringstream present("absent terminal\n");
    EXPECT_EQ(RunScript(terminal, present, shortly()).error, "line 1: absent: the screen shows 'terminal'");
    std::istringstream stays("gone terminal\n");
    EXPECT_EQ(RunScript(terminal, stays, shortly()).error, "line 1: gone: the screen still shows 'terminal'");
}

// A program that prints and then computes without waiting: its text reaches the screen reads,
// and the shutdown stops the loop at once.
TEST(HeadlessTerminalTest, TextBeforeATightLoopShowsAndTheLoopStops)
{
    const std::filesystem::path program = std::filesystem::path(::testing::TempDir()) / "LOOPING.BAS";
    std::ofstream(program, std::ios::binary) << "PRINT \"LOOPING\"\r\nWHILE 1\r\nWEND\r\n";
    HeadlessTerminal terminal;
    terminal.Boot(program.string());
    std::istringstream run("until User Menu\nkey ENT\nuntil Select Prog.\nkey ENT\n");
    const ScriptResult result = RunScript(terminal, run, std::chrono::steady_clock::now() + kGenerousWait);
    ASSERT_TRUE(result.ok) << result.error << "\n" << terminal.ScreenDump();
    // The loop follows the PRINT at once; the shutdown returning is what is tested.
    EXPECT_TRUE(terminal.WaitForText("LOOPING", kGenerousWait)) << terminal.ScreenDump();
    terminal.Shutdown();
    EXPECT_EQ(mimbrel::TheTasks().LiveThreads(), 0);
}

TEST(HeadlessTerminalTest, ReadsTerminalFilesAndDumpsVolumes)
{
    HeadlessTerminal terminal;
    terminal.Boot("");
    FAT_FILE* file = Kernel_fopen("D:\\Lookup\\item.txt", "w");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(Kernel_fwrite("apple", 1, 5, file), 5);
    ASSERT_EQ(Kernel_fclose(file), 0);
    EXPECT_EQ(terminal.ReadFile("d:\\lookup\\ITEM.TXT"), "apple");
    EXPECT_EQ(terminal.ReadFile("D:\\Lookup\\none.txt"), std::nullopt);

    fattest::ImageFile image("headless");
    ASSERT_TRUE(terminal.DumpVolume(1, image.path()));
    EXPECT_FALSE(terminal.DumpVolume(5, image.path()));
    if (fattest::HaveTools()) {
        const fattest::Command fsck = image.Fsck();
        EXPECT_EQ(fsck.status, 0) << fsck.output;
        const std::vector<BYTE> item = image.ReadWithMtools("/LOOKUP/ITEM.TXT");
        EXPECT_EQ(std::string(item.begin(), item.end()), "apple");
    }
    terminal.Shutdown();
}

// Power off and on again in one process, as a script's later power line or a second device
// window does: the drives, the settings (saved by the power-off) and the board's scanner engine
// stay; the kernel heap and the files left open do not.
TEST(HeadlessTerminalTest, APowerCycleKeepsDrivesAndSettingsAndStartsTheRestAfresh)
{
    HeadlessTerminal terminal;
    terminal.Boot("", '2');
    ASSERT_TRUE(terminal.WaitForText("User Menu", kGenerousWait)) << terminal.ScreenDump();
    const int heapAtMenu = Kernel_UsedHeapSize();
    for (const char* path : {"C:\\Data\\kept.txt", "D:\\Lookup\\kept.txt"}) {
        FAT_FILE* file = Kernel_fopen(path, "w");
        ASSERT_NE(file, nullptr) << path;
        ASSERT_EQ(Kernel_fwrite("kept", 1, 4, file), 4);
        ASSERT_EQ(Kernel_fclose(file), 0);
    }
    ASSERT_EQ(Bios_SetAutoPowerOff(60), 1);  // in RAM only, as the menus change it
    // What a run leaves behind: a heap block never freed and a file never closed.
    ASSERT_NE(Kernel_Tmalloc(1 << 20), nullptr);
    ASSERT_NE(Kernel_fopen("D:\\Lookup\\open.txt", "w"), nullptr);

    // A leading power line is how the terminal boots; after another command it is a power cycle.
    std::istringstream script("until User Menu\npower\nuntil User Menu\n");
    const ScriptResult result = RunScript(terminal, script, std::chrono::steady_clock::now() + kGenerousWait);
    ASSERT_TRUE(result.ok) << result.error << "\n" << terminal.ScreenDump();
    EXPECT_LE(Kernel_UsedHeapSize(), heapAtMenu) << "the block the last run left is gone";
    EXPECT_EQ(terminal.ReadFile("C:\\Data\\kept.txt"), "kept");
    EXPECT_EQ(terminal.ReadFile("D:\\Lookup\\kept.txt"), "kept");
    EXPECT_EQ(Fat_IsFileOpen("D:\\Lookup\\open.txt"), 0);
    EXPECT_EQ(Bios_GetAutoPowerOff(), 60u);
    EXPECT_EQ(Ident_GetScannerEngine(), '2');
    terminal.Shutdown();
    EXPECT_EQ(mimbrel::TheTasks().LiveThreads(), 0);
}

TEST(HeadlessTerminalTest, TypeUsesMultiTapForLettersAndReturnsToTheStartMode)
{
    // The test reads the key ring itself: the user menu must not take the keys.
    MainUI_SetNoMenuForTests(1);
    HeadlessTerminal terminal;
    terminal.Boot("");
    std::istringstream script("type Ab1 @\n");
    const ScriptResult result = RunScript(terminal, script, std::chrono::steady_clock::now() + kGenerousWait);
    ASSERT_TRUE(result.ok) << result.error;
    std::vector<KEY_EVENT> events;
    while (!Key_RingIsEmpty()) events.push_back(Key_Pop());
    const std::vector<KEY_EVENT> expected{{2, 'A'}, {2, 'b'}, {1, '1'}, {0, ' '}, {0, '@'}};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(Key_GetAlphaMode(), kAlphaNumeric);

    Kernel_dis_alpha();
    std::istringstream locked("type a\n");
    EXPECT_EQ(RunScript(terminal, locked, std::chrono::steady_clock::now() + kGenerousWait).error,
              "line 1: type: the alpha key is disabled, so no key types 'a'");
    terminal.Shutdown();
    MainUI_SetNoMenuForTests(0);
}

}  // namespace
