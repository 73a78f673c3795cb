// Start-up through fnTervane: the order of its steps, the boot task set, state words, repeated boots.
#include <string>
#include <vector>

#include "terminal/kernel/boot/kernel_start.h"
#include "terminal/kernel/boot/task_set.h"
#include "terminal/kernel/device/tick_counter.h"
#include "boot_fixture.h"

namespace {

// Boots the kernel, through fnTervane or the fixture's Boot, and checks the order of the start-up
// steps, the console text, the boot tasks with their state words, and that a shutdown ends every
// thread. The step observer is a plain function and can't capture a local, so RecordStep appends
// to this shared list. The tasks run on their own threads, so tests that depend on their progress
// poll with WaitFor.
std::vector<std::string> steps;

void RecordStep(const char* step)
{
    steps.emplace_back(step);
}

class KernelStartTest : public BootedKernel {};

TEST_F(KernelStartTest, StartUpRunsItsStepsInOrderAndWritesTheConsole)
{
    steps.clear();
    Boot_SetStepObserver(RecordStep);
    Boot_SetConsoleEcho(true);
    testing::internal::CaptureStdout();
    char path[] = "/pc/prog.bas";
    EXPECT_EQ(fnTervane(path), 0);
    const std::string console = testing::internal::GetCapturedStdout();
    // The observer and the echo outlive the call, so both are undone here, before the checks. The
    // next test relies on the echo being off.
    Boot_SetStepObserver(nullptr);
    Boot_SetConsoleEcho(false);

    const std::vector<std::string> expected = {
        "Boot_InitDevices", "Heap_ClearTable", "Flash_Init", "Ident_SetDefaults", "Bios_LoadAtBoot",
        "PowerTimer_RestartAll", "SdStoreClear", "Beeper_Reset", "UartReset", "Vibrator_Reset",
        "Key_InitRing", "Battery_Reset", "Lcd_BootInit", "Scan_BootInit", "PowerOnKeyMask",
        "Boot_InitFileSystem", "Lcd_ResetDisplay", "Fat_ResetPool", "Fat_MountAll", "Disk_LoadCacheD",
        "FormatVolumes", "RemoteLink_ClearQueues", "TickCounterReset", "Task_CreateBootSet",
    };
    EXPECT_EQ(steps, expected);
    // rfind with position 0 tests only the start of the text; whatever follows is free to change.
    EXPECT_EQ(console.rfind("FS Init!!\n\r", 0), 0u) << console;
    EXPECT_EQ(Boot_OsStarted(), 1);
    // A pressed key clears its bits in a scan mask, so all ones means that no key was held at
    // power-on.
    EXPECT_EQ(Boot_GetPowerOnKeyMask(), 0xFFFFFFFFu);
    const SD_CARD_INFO card = Boot_GetSdCardInfo();
    // The three values must agree: 8192 sectors * 512 bytes = 4194304 bytes = 4096 KB.
    EXPECT_EQ(card.sizeKb, 4096u);
    EXPECT_EQ(card.sectorCount, 8192u);
    EXPECT_EQ(card.sectorSize, 512u);
}

TEST_F(KernelStartTest, StartUpWritesNothingToTheConsoleUnlessAskedTo)
{
    testing::internal::CaptureStdout();
    char path[] = "/pc/prog.bas";
    EXPECT_EQ(fnTervane(path), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(KernelStartTest, PowerStartsElevenTasksInTheirOrderAndKeepsThePath)
{
    Boot("/pc/prog.bas");
    EXPECT_STREQ(Boot_GetStartPath(), "/pc/prog.bas");
    // The table keeps the order in which the tasks were created, which is not sorted by priority.
    const int order[] = {4, 11, 20, 25, 8, 5, 45, 41, 42, 48, 50};
    const auto table = mimbrel::TheTasks().Table();
    // Has to stop the test on failure, since the loop below indexes eleven entries.
    ASSERT_EQ(table.size(), 11u);
    for (size_t i = 0; i < 11; ++i) EXPECT_EQ(table[i].priority, order[i]) << i;
    EXPECT_EQ(mimbrel::TheTasks().LiveThreads(), 11);
}

TEST_F(KernelStartTest, TheStartPathKeepsAtMost255Characters)
{
    Boot(std::string(300, 'p'));
    EXPECT_EQ(std::string(Boot_GetStartPath()), std::string(255, 'p'));
}

TEST_F(KernelStartTest, StateWordsShortlyAfterStart)
{
    Boot();
    // The tasks that suspend themselves in their first pass park there.
    for (int prio : {4, 41, 42, 45}) EXPECT_TRUE(WaitFor([&] { return Parked(prio); })) << prio;
    struct Expect {
        TaskWord word;
        int state;
    };
    // The seven words at 1 and the four at 2 add up to the eleven boot tasks; the four at 2 fit
    // the four priorities that park above. The words at 0 belong to services that a boot alone
    // does not start.
    const Expect expected[] = {
        {kWordTick, 1},        {kWordDevicePoll, 1}, {kWordIdle, 1},        {kWordSysKeys, 1},
        {kWordWarmReset, 1},   {kWordHousekeeping, 1}, {kWordApplication, 1}, {kWordPower, 2},
        {kWordHostMessage, 2}, {kWordMessageViewer, 2}, {kWordFnKey, 2},     {kWordScanner, 0},
        {kWordBluetooth, 0},   {kWordWifi, 0},       {kWordRemoteLink, 0},
    };
    for (const Expect& e : expected) EXPECT_EQ(Task_GetState(e.word), e.state) << e.word;
}

TEST_F(KernelStartTest, TheTickTaskCountsTwentyMillisecondTicks)
{
    Boot();
    EXPECT_TRUE(WaitFor([] { return Kernel_Ticks() >= 3; }));
    // Three ticks take about 60 ms. The loose upper bound leaves room for a slow machine but
    // catches ticks being counted as seconds.
    EXPECT_LT(Kernel_Seconds(), 2u);
}

TEST_F(KernelStartTest, TheFormatAllFlagIsClearedByTheFileSystemStart)
{
    Boot_SetFormatAllFlag(1);
    Boot();
    EXPECT_EQ(Boot_GetFormatAllFlag(), 0);
}

TEST_F(KernelStartTest, AHundredBootsAndShutdownsLeaveNoThreadBehind)
{
    for (int cycle = 0; cycle < 100; ++cycle) {
        Boot();
        ASSERT_EQ(Boot_OsStarted(), 1) << cycle;
        Terminal_StopAndReset();
        // Read without WaitFor, so the threads must have ended by the time Terminal_StopAndReset
        // returns.
        ASSERT_EQ(mimbrel::TheTasks().LiveThreads(), 0) << cycle;
        ASSERT_EQ(Boot_OsStarted(), 0) << cycle;
        ASSERT_EQ(Task_GetState(kWordApplication), 0) << cycle;
        ASSERT_TRUE(mimbrel::TheDevice().PowerArmed()) << cycle;
    }
}

}  // namespace
