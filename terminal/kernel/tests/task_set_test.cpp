// The task state words and the routines that suspend, resume, create and delete tasks by them.
#include <atomic>

#include "terminal/kernel/boot/task_services.h"
#include "terminal/kernel/boot/task_set.h"
#include "terminal/kernel/comms/remote_link.h"
#include "boot_fixture.h"

namespace {

// Drives the task services on a booted kernel and checks the state words, the task slots by
// priority and the number of live threads. A state word is compared straight after the call that
// changes it, but parking and the end of a thread happen on the task's own thread and are awaited
// with WaitFor. SetUp boots and waits for the application, which gives the baseline of 11 threads
// that the tests return to after deleting what they created.
class TaskSetTest : public BootedKernel {
protected:
    void SetUp() override
    {
        BootedKernel::SetUp();
        Boot();
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // against a half-started kernel.
        ASSERT_TRUE(WaitForApplication());
    }
};

// A slot can stay in the table after its task has ended, so finished ones are left out of the
// count.
int LiveTasksWith(int prio)
{
    int count = 0;
    for (const auto& slot : mimbrel::TheTasks().Table())
        if (slot.priority == prio && !slot.finished) ++count;
    return count;
}

TEST_F(TaskSetTest, TheApplicationTaskIsSuspendedAndResumedThroughItsWord)
{
    Task_SuspendWord(kWordApplication);
    EXPECT_EQ(Task_GetState(kWordApplication), kTaskSuspended);
    EXPECT_TRUE(WaitFor([] { return Parked(kPrioApplication); }));
    Task_SuspendWord(kWordApplication);  // not running: nothing more
    Task_ResumeWord(kWordApplication);
    EXPECT_EQ(Task_GetState(kWordApplication), kTaskRunning);
    EXPECT_TRUE(WaitFor([] { return !Parked(kPrioApplication); }));
    Task_ResumeWord(kWordApplication);  // not suspended: nothing
    EXPECT_EQ(Task_GetState(kWordApplication), kTaskRunning);
}

TEST_F(TaskSetTest, TheScannerTaskIsCreatedOnceAndItsDeletionEndsItsThread)
{
    Task_CreateScanner();
    Task_CreateScanner();
    EXPECT_EQ(Task_GetState(kWordScanner), kTaskRunning);
    EXPECT_EQ(LiveTasksWith(kPrioScanner), 1);
    // The baseline of 11 plus one scanner: the second create added no thread.
    EXPECT_EQ(mimbrel::TheTasks().LiveThreads(), 12);
    Task_DeleteScanner();
    EXPECT_EQ(Task_GetState(kWordScanner), kTaskNotCreated);
    EXPECT_TRUE(WaitFor([] { return mimbrel::TheTasks().LiveThreads() == 11; }));
    EXPECT_EQ(LiveTasksWith(kPrioScanner), 0);
}

TEST_F(TaskSetTest, RemoteLinkGroupStartsAndStopsItsThreeTasks)
{
    Task_StopRemoteLink();  // word 0: nothing
    EXPECT_EQ(Task_RemoteLinkRunning(), 0);
    Task_StartRemoteLink();
    Task_StartRemoteLink();
    EXPECT_EQ(Task_RemoteLinkRunning(), 1);
    // 11 plus the group's three tasks, although the start was called twice.
    EXPECT_EQ(mimbrel::TheTasks().LiveThreads(), 14);
    Task_SuspendWord(kWordRemoteLink);
    // Each of the three must be parked before the stop below, so that the stop really meets a
    // suspended group.
    for (int prio : {35, 36, 37}) EXPECT_TRUE(WaitFor([&] { return Parked(prio); })) << prio;
    Task_StopRemoteLink();  // suspended group: resumed, then deleted
    EXPECT_EQ(Task_GetState(kWordRemoteLink), kTaskNotCreated);
    EXPECT_EQ(Task_RemoteLinkRunning(), 0);
    EXPECT_TRUE(WaitFor([] { return mimbrel::TheTasks().LiveThreads() == 11; }));
}

TEST_F(TaskSetTest, TheRealTimeLinkSettlesWithItsTasksRunningOrEnded)
{
    EXPECT_EQ(Task_RemoteLinkSettled(), 1);  // never started
    Kernel_RemoteLink_RealTime(1);
    EXPECT_EQ(Task_RemoteLinkRunning(), 1);
    // Settled is 1 for a link that never started, for one that runs and for one that has ended, so
    // it is read together with Task_RemoteLinkRunning to tell these apart.
    EXPECT_TRUE(WaitFor([] { return Task_RemoteLinkSettled() == 1; }));
    EXPECT_EQ(mimbrel::TheTasks().LiveThreads(), 14);
    Kernel_RemoteLink_RealTime(0);
    EXPECT_EQ(Task_RemoteLinkRunning(), 0);
    EXPECT_TRUE(WaitFor([] { return Task_RemoteLinkSettled() == 1; }));
    EXPECT_TRUE(WaitFor([] { return mimbrel::TheTasks().LiveThreads() == 11; }));
}

TEST_F(TaskSetTest, BluetoothAndWifiPollTasksComeAndGo)
{
    Task_CreateBluetooth();
    Task_CreateWifi();
    EXPECT_EQ(LiveTasksWith(kPrioBluetooth), 1);
    EXPECT_EQ(LiveTasksWith(kPrioWifi), 1);
    Task_SuspendWord(kWordBluetooth);
    EXPECT_TRUE(WaitFor([] { return Parked(kPrioBluetooth); }));
    // Bluetooth is deleted while parked and Wi-Fi without having been suspended; both threads have
    // to end.
    Task_DeleteBluetooth();
    Task_DeleteWifi();
    EXPECT_TRUE(WaitFor([] { return mimbrel::TheTasks().LiveThreads() == 11; }));
    EXPECT_EQ(Task_GetState(kWordBluetooth), kTaskNotCreated);
}

TEST_F(TaskSetTest, SuspendAllAndResumeAllRestoreOnlyWhatRan)
{
    // These tasks park by themselves after boot. One still running when Task_SuspendAll came could
    // be suspended by it and then wrongly resumed, so the test waits for them first.
    for (int prio : {4, 41, 42, 45}) ASSERT_TRUE(WaitFor([&] { return Parked(prio); })) << prio;
    // Boot does not create the scanner; it is added here so that a task created later takes part
    // too.
    Task_CreateScanner();
    Task_SuspendWord(kWordHousekeeping);  // already suspended before: stays so
    Task_SuspendAll();
    for (TaskWord word : {kWordApplication, kWordSysKeys, kWordDevicePoll, kWordScanner, kWordWarmReset})
        EXPECT_EQ(Task_GetState(word), kTaskSuspended) << word;
    // A word for tasks that do not exist is passed over and does not become suspended, or the
    // resume would later mark them as running.
    EXPECT_EQ(Task_GetState(kWordRemoteLink), kTaskNotCreated);
    for (int prio : {50, 20, 8, 14, 25}) EXPECT_TRUE(WaitFor([&] { return Parked(prio); })) << prio;
    Task_ResumeAll();
    for (TaskWord word : {kWordApplication, kWordSysKeys, kWordDevicePoll, kWordScanner, kWordWarmReset})
        EXPECT_EQ(Task_GetState(word), kTaskRunning) << word;
    EXPECT_EQ(Task_GetState(kWordHousekeeping), kTaskSuspended);
    EXPECT_EQ(Task_GetState(kWordFnKey), kTaskSuspended);  // suspended itself before: untouched
}

struct Seen {
    // Written on the task's thread and read on the test's, hence atomic. The start value -1 cannot
    // be taken for the expected 60.
    std::atomic<int> priority{-1};
};
Seen seen;

// Stores its priority once and then stays alive in a delay loop; it never returns, so the test has
// to end it with Task_Delete.
void ReportPriority(void*)
{
    seen.priority.store(Task_CurrentPriority());
    for (;;) Task_DelayHMSM(0, 0, 0, 5);
}

TEST_F(TaskSetTest, ATaskKnowsItsPriorityAndOtherThreadsDoNot)
{
    Task_Create(ReportPriority, nullptr, nullptr, 60);
    EXPECT_TRUE(WaitFor([] { return seen.priority.load() == 60; }));
    // The test's own thread is not a kernel task and gets the special value.
    EXPECT_EQ(Task_CurrentPriority(), kNoTaskPriority);
    Task_Delete(60);
    EXPECT_TRUE(WaitFor([] { return mimbrel::TheTasks().LiveThreads() == 11; }));
}

}  // namespace
