// Task threads: recording every task, cooperative suspension, deletion that ends the thread, delays.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "devicewindow/device/task_emulation.h"
#include "simdevice.h"

namespace mimbrel {
namespace {

using Clock = std::chrono::steady_clock;

// A task that counts its passes, 2 ms apart, until it is told to end.
struct Counter {
    // Atomic because the task writes it while the test thread reads it.
    std::atomic<int> passes{0};
    std::atomic<bool> ended{false};
};

void CountingTask(void* pdata)
{
    auto* counter = static_cast<Counter*>(pdata);
    while (!SimDevice_OSTaskEnding()) {
        counter->passes.fetch_add(1);
        // This delay is also where a suspended task parks and where a deleted one is woken, so the
        // loop sees the end request without waiting long.
        SimDevice_OSTimeDlyHMSM(0, 0, 0, 2);
    }
    // Set after the loop but before the thread counts as finished, so a test that needs the thread
    // gone must also look at LiveThreads.
    counter->ended.store(true);
}

// Polls about once a millisecond and returns as soon as the condition holds. The long limit
// therefore costs time only when a test fails, and slow machines do not upset the results.
template <typename Pred>
bool WaitFor(Pred pred, int ms = 30000)
{
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (!pred()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Reads a snapshot of the table, so the answer may be out of date at once; the tests use it on
// tasks that stay parked until they act. An unknown priority counts as not parked.
bool IsParked(int prio)
{
    for (const TaskSlotView& slot : TheTasks().Table())
        if (slot.priority == prio) return slot.parked;
    return false;
}

// The create call takes the task body as a void pointer, and a function pointer does not convert
// to that implicitly.
void* Entry(void (*fn)(void*))
{
    return reinterpret_cast<void*>(fn);
}

// A handshake between test and task: the task sets holding, the test answers with release, and the
// task confirms with released.
struct Holder {
    std::atomic<bool> holding{false};
    std::atomic<bool> release{false};
    std::atomic<bool> released{false};
};

class TaskEmulationTest : public ::testing::Test {
protected:
    void SetUp() override { TheTasks().InitTaskTable(); }
    void TearDown() override
    {
        ASSERT_TRUE(TheTasks().StopAll());
        EXPECT_EQ(TheTasks().LiveThreads(), 0);
    }
    // Task data outlives the tasks: they are stopped in TearDown.
    Counter counters[12];
    Counter first, second, third, sleeper, parked, counter;
    Holder holder;
};

TEST_F(TaskEmulationTest, EveryTaskIsRecordedInCreationOrder)
{
    // Twelve priorities in no numeric order, so the check below fails if the table is sorted or
    // stops at ten entries.
    const int boot[] = {4, 11, 20, 25, 8, 5, 45, 41, 42, 48, 50, 14};
    for (int i = 0; i < 12; ++i) SimDevice_OSTaskCreate(Entry(CountingTask), &counters[i], nullptr, boot[i]);
    const auto table = TheTasks().Table();
    ASSERT_EQ(table.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(table[i].priority, boot[i]);
    EXPECT_EQ(TheTasks().LiveThreads(), 12);
}

TEST_F(TaskEmulationTest, SuspendParksAnUnrecordedInTheOldTableTaskAndResumeReleasesIt)
{
    for (int i = 0; i < 10; ++i) SimDevice_OSTaskCreate(Entry(CountingTask), &counters[i], nullptr, i + 1);
    SimDevice_OSTaskCreate(Entry(CountingTask), &counters[10], nullptr, 50);  // the eleventh
    // The task must have run at least once, or a frozen count would prove nothing.
    ASSERT_TRUE(WaitFor([&] { return counters[10].passes.load() > 0; }));

    EXPECT_EQ(SimDevice_OSTaskSuspend(50), 0);
    // Suspend returns before the other thread has stopped. Reading the count before the task is
    // parked could catch it one pass short.
    ASSERT_TRUE(WaitFor([] { return IsParked(50); }));
    const int frozen = counters[10].passes.load();
    // Time for about fifteen passes at 2 ms each, had the task gone on.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(counters[10].passes.load(), frozen);

    EXPECT_EQ(SimDevice_OSTaskSuspend(50), 1) << "previous suspend count";
    // Suspends nest: the count went 0, 1, 2, and this call returns 2 and leaves 1, so the task
    // stays parked until the next resume.
    EXPECT_EQ(SimDevice_OSTaskResume(50), 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(counters[10].passes.load(), frozen) << "still suspended once";
    EXPECT_EQ(SimDevice_OSTaskResume(50), 1);
    EXPECT_TRUE(WaitFor([&] { return counters[10].passes.load() > frozen; }));
    // One resume too many returns 0 and leaves the count at zero.
    EXPECT_EQ(SimDevice_OSTaskResume(50), 0);
}

TEST_F(TaskEmulationTest, UnknownPriorityIsANoOp)
{
    EXPECT_EQ(SimDevice_OSTaskSuspend(77), 0);
    EXPECT_EQ(SimDevice_OSTaskResume(77), 0);
    EXPECT_EQ(SimDevice_OSTaskDel(77), 0);
    EXPECT_EQ(SimDevice_OSTaskSuspend(-1), 0);
}

TEST_F(TaskEmulationTest, DeleteEndsTheThreadAndFreesTheEntryForTheNextTask)
{
    SimDevice_OSTaskCreate(Entry(CountingTask), &first, nullptr, 35);
    SimDevice_OSTaskCreate(Entry(CountingTask), &second, nullptr, 36);
    EXPECT_EQ(SimDevice_OSTaskDel(35), 0);
    EXPECT_TRUE(WaitFor([&] { return first.ended.load(); }));
    // The body's ended flag comes slightly before the thread is marked finished, hence a second
    // wait for the live count.
    EXPECT_TRUE(WaitFor([] { return TheTasks().LiveThreads() == 1; }));

    SimDevice_OSTaskCreate(Entry(CountingTask), &third, nullptr, 37);
    const auto table = TheTasks().Table();
    ASSERT_EQ(table.size(), 2u);
    // Priority 37 took over the entry that 35 left, ahead of 36, and the table did not grow.
    EXPECT_EQ(table[0].priority, 37);
    EXPECT_EQ(table[1].priority, 36);
    EXPECT_EQ(SimDevice_OSTaskSuspend(35), 0) << "a deleted priority is unknown";
}

// Busy outside every device call until released, as a scan step is; then it returns.
void BusyTask(void* pdata)
{
    auto* holder = static_cast<Holder*>(pdata);
    holder->holding.store(true);
    while (!holder->release.load()) std::this_thread::yield();
    // The task has been deleted by now, so this delay returns at once instead of sleeping.
    SimDevice_OSTimeDlyHMSM(0, 0, 0, 1);
    holder->released.store(true);
}

// The scanner is deleted and made again when the engine reopens: the new task must not run
// beside the old one's last step.
TEST_F(TaskEmulationTest, ANewTaskAtADeletedTasksPriorityStartsOnceThatOneHasEnded)
{
    SimDevice_OSTaskCreate(Entry(BusyTask), &holder, nullptr, 30);
    ASSERT_TRUE(WaitFor([&] { return holder.holding.load(); }));
    EXPECT_EQ(SimDevice_OSTaskDel(30), 0);
    std::atomic<bool> created{false};
    // Created from a second thread because the call blocks while the old task runs, and the test
    // thread has to stay free to release that task.
    std::thread creator([&] {
        SimDevice_OSTaskCreate(Entry(CountingTask), &second, nullptr, 30);
        created.store(true);
    });
    // Far below the five seconds after which Create would stop waiting and start the task anyway.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // what must not happen meanwhile
    EXPECT_FALSE(created.load()) << "made while the deleted task still ran";
    EXPECT_EQ(second.passes.load(), 0);
    holder.release.store(true);
    creator.join();
    EXPECT_TRUE(created.load());
    // The old task sets released before its thread is marked finished, so a Create that waited for
    // the finish must find it true.
    EXPECT_TRUE(holder.released.load()) << "made before the deleted task had ended";
    EXPECT_TRUE(WaitFor([&] { return second.passes.load() > 0; }));
}

void LongSleeper(void* pdata)
{
    // An hour, far beyond WaitFor's limit, so the test can pass only if the delete cuts the delay
    // short.
    SimDevice_OSTimeDlyHMSM(1, 0, 0, 0);
    static_cast<Counter*>(pdata)->ended.store(true);
}

TEST_F(TaskEmulationTest, DeletingASleepingOrSuspendedTaskWakesItToEnd)
{
    SimDevice_OSTaskCreate(Entry(LongSleeper), &sleeper, nullptr, 30);
    SimDevice_OSTaskCreate(Entry(CountingTask), &parked, nullptr, 31);
    SimDevice_OSTaskSuspend(31);
    ASSERT_TRUE(WaitFor([] { return IsParked(31); }));
    // Two ways of waking: this task is released from the timed wait in Delay, the next one from
    // parking despite its suspend count of 1.
    SimDevice_OSTaskDel(30);
    SimDevice_OSTaskDel(31);
    EXPECT_TRUE(WaitFor([&] { return sleeper.ended.load() && parked.ended.load(); }));
}

void SelfSuspender(void* pdata)
{
    auto* counter = static_cast<Counter*>(pdata);
    counter->passes.store(1);
    // The task names its own priority. Create holds the lock until the entry is made, so even a
    // call this early finds it.
    SimDevice_OSTaskSuspend(45);
    counter->passes.store(2);
    while (!SimDevice_OSTaskEnding()) SimDevice_OSTimeDly(2);
}

TEST_F(TaskEmulationTest, ATaskThatSuspendsItselfStopsInTheCall)
{
    SimDevice_OSTaskCreate(Entry(SelfSuspender), &counter, nullptr, 45);
    ASSERT_TRUE(WaitFor([] { return IsParked(45); }));
    // Still 1 while parked: the store of 2 comes after the suspend call and must wait for the
    // resume.
    EXPECT_EQ(counter.passes.load(), 1);
    SimDevice_OSTaskResume(45);
    EXPECT_TRUE(WaitFor([&] { return counter.passes.load() == 2; }));
}

void LockHolder(void* pdata)
{
    auto* holder = static_cast<Holder*>(pdata);
    // Taken before holding is announced, so the test's suspend and delete cannot arrive ahead of
    // the hold.
    SimDevice_OSTaskHoldParking(1);
    holder->holding.store(true);
    while (!holder->release.load()) SimDevice_OSTimeDly(1);
    // From here the delete takes effect: Ending reports true once no hold is left, and the loop
    // below is over.
    SimDevice_OSTaskHoldParking(0);
    holder->released.store(true);
    while (!SimDevice_OSTaskEnding()) SimDevice_OSTimeDly(1);
}

TEST_F(TaskEmulationTest, ATaskHoldingALockIsNotParkedUntilItReleasesIt)
{
    SimDevice_OSTaskCreate(Entry(LockHolder), &holder, nullptr, 20);
    ASSERT_TRUE(WaitFor([&] { return holder.holding.load(); }));
    SimDevice_OSTaskSuspend(20);
    // The task is now both suspended and deleted. Its delays return at once, but it is not told to
    // end, so it keeps looping until release.
    SimDevice_OSTaskDel(20);  // not ended while holding either
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(holder.released.load());
    holder.release.store(true);
    EXPECT_TRUE(WaitFor([&] { return holder.released.load(); }));
    EXPECT_TRUE(WaitFor([] { return TheTasks().LiveThreads() == 0; }));
}

TEST_F(TaskEmulationTest, DelayBlocksForTheWholeTimeOutsideTasksToo)
{
    const auto start = Clock::now();
    // The test thread is not a task, so Delay takes its plain sleep branch, which does not return
    // early.
    EXPECT_EQ(SimDevice_OSTimeDlyHMSM(0, 0, 0, 40), 0);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(40));
}

TEST_F(TaskEmulationTest, StopAllEndsEveryTaskEvenASuspendedOne)
{
    for (int i = 0; i < 3; ++i) SimDevice_OSTaskCreate(Entry(CountingTask), &counters[i], nullptr, 60 + i);
    // The middle task, 61, has a suspend count of 1 when the stop comes; the ending flag must
    // outweigh it, or StopAll would wait forever.
    SimDevice_OSTaskSuspend(61);
    // TearDown stops once more, so a stop with nothing left to end must succeed as well.
    ASSERT_TRUE(TheTasks().StopAll());
    EXPECT_EQ(TheTasks().LiveThreads(), 0);
    EXPECT_TRUE(TheTasks().Table().empty());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(counters[i].ended.load()) << i;
}

}  // namespace
}  // namespace mimbrel
