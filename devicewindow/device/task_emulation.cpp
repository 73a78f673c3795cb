// The task threads: a table of every task, parking on a condition variable, delays and joins.
#include "devicewindow/device/task_emulation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>

#include "devicewindow/device/device_state.h"
#include "devicewindow/device/device_texts.h"

namespace mimbrel {
namespace {

// Runs each task on a std::thread of its own and stops it cooperatively: other threads set flags
// on its TaskThread record, and the task acts on them in Delay, Checkpoint or a Suspend of itself.
// Create puts the record in threads_, which keeps it until the thread is joined, and in slots_,
// where Suspend, Resume and Delete find it by priority. mutex_ guards these lists, and changed_
// serves parking, delays, Create's wait and StopAll alike, so each waiter rechecks its own
// predicate. tlsSelf is the calling task's record, null on threads that are not tasks.
thread_local TaskThread* tlsSelf = nullptr;

// Longest time Create waits for a deleted task of the same priority; once it has passed, Create
// starts the new task all the same.
constexpr std::chrono::seconds kEndingTaskWait{5};

}  // namespace

TaskEmulation& TheTasks()
{
    // Never destroyed: task threads may still run while the process exits.
    static TaskEmulation* tasks = new TaskEmulation;
    return *tasks;
}

void TaskEmulation::InitTaskTable()
{
    std::lock_guard lock(mutex_);
    slots_.clear();
}

// Needs mutex_ held, and the pointer is good only until the lock is released or slots_ changes.
// Asking for a thread as well keeps -1, the mark of a free entry, from matching one.
TaskSlot* TaskEmulation::FindLocked(int prio)
{
    for (TaskSlot& slot : slots_) {
        if (slot.priority == prio && slot.thread) return &slot;
    }
    return nullptr;
}

void TaskEmulation::Create(TaskEntry task, void* pdata, int prio)
{
    // Has to come before the lock below: ReapFinished takes mutex_ itself, and std::mutex cannot
    // be locked twice by one thread.
    ReapFinished();
    std::unique_lock lock(mutex_);
    if (stopping_ || task == nullptr) return;
    // On the terminal a deleted task is gone at once; here its thread runs on to its next device
    // call. A new task at its priority (the scanner deleted and made again when the engine
    // reopens) waits for that, or the two would run the same body's code side by side. The wait
    // is bounded: an ending thread blocked on something its creator holds must not stop both.
    auto endingHere = [&] {
        return std::any_of(threads_.begin(), threads_.end(), [&](const std::shared_ptr<TaskThread>& t) {
            // The caller is left out, so a task that deleted itself and creates its successor does
            // not wait for its own end.
            return t.get() != tlsSelf && t->priority == prio && t->ending.load() && !t->finished.load();
        });
    };
    // Waiting releases mutex_, which the ending thread needs to set finished. StopAll may have
    // begun meanwhile, hence the second look at stopping_ afterwards.
    changed_.wait_for(lock, kEndingTaskWait, [&] { return stopping_ || !endingHere(); });
    if (stopping_) return;
    auto record = std::make_shared<TaskThread>();
    record->priority = prio;
    record->threadId = nextThreadId_++;
    try {
        // The lock is held until the task is recorded, so its first call already finds it.
        // The thread keeps its record alive: one left running by a limited stop outlives the table.
        record->thread = std::thread([this, keep = record, task, pdata] {
            TaskThread* raw = keep.get();
            tlsSelf = raw;
            try {
                task(pdata);
            } catch (...) {
                std::fprintf(stderr, "task %d ended by an exception\n", raw->priority);
            }
            // finished changes under mutex_, so a waiter cannot test its predicate, miss this
            // change and then sleep through the notification.
            std::lock_guard done(mutex_);
            raw->finished.store(true);
            changed_.notify_all();
        });
    } catch (const std::system_error&) {
        // Unlocked first, so that other tasks can still use the table while the message is
        // handled. No entry was made yet, so there is nothing to undo except a used thread id.
        lock.unlock();
        TheDevice().MessageBox(texts::kCreateThreadCaption, texts::kCreateThreadFailed);
        return;
    }
    threads_.push_back(record);
    // The first free entry is used again before the table grows: with 35 and 36 recorded, deleting
    // 35 and creating 37 gives 37, 36.
    auto freeSlot = std::find_if(slots_.begin(), slots_.end(),
                                 [](const TaskSlot& slot) { return slot.priority == -1; });
    TaskSlot entry{prio, record->threadId, record};
    if (freeSlot != slots_.end()) *freeSlot = entry;
    else slots_.push_back(entry);
}

// Called with mutex_ held and returns with it held, though the wait releases it in between. An
// ending task gets out even while its suspend count is above zero, since otherwise a deleted or
// stopped task could never finish.
void TaskEmulation::ParkLocked(std::unique_lock<std::mutex>& lock, TaskThread& self)
{
    auto mayRun = [&] { return self.ending.load() || self.suspendCount.load() <= 0 || self.holds > 0; };
    if (mayRun()) return;
    parked_.push_back(&self);
    changed_.notify_all();
    changed_.wait(lock, mayRun);
    std::erase(parked_, &self);
}

int TaskEmulation::Suspend(int prio)
{
    std::unique_lock lock(mutex_);
    TaskSlot* slot = FindLocked(prio);
    if (!slot) return 0;
    // A copy of the pointer, because parking releases the mutex and the entry may then be cleared
    // or moved by another thread.
    std::shared_ptr<TaskThread> target = slot->thread;
    if (target->finished.load()) return -1;
    const int previous = target->suspendCount.fetch_add(1);
    // A task that suspends itself stops right here.
    if (target.get() == tlsSelf) ParkLocked(lock, *target);
    return previous;
}

int TaskEmulation::Resume(int prio)
{
    std::lock_guard lock(mutex_);
    TaskSlot* slot = FindLocked(prio);
    if (!slot) return 0;
    TaskThread& target = *slot->thread;
    if (target.finished.load()) return -1;
    const int previous = target.suspendCount.load();
    // The count stops at zero, so a surplus Resume does not cancel a later Suspend. After two
    // suspends the calls return 2, 1 and then 0, and the task runs again from the second one.
    if (previous > 0) target.suspendCount.store(previous - 1);
    changed_.notify_all();
    return previous;
}

int TaskEmulation::Delete(int prio)
{
    {
        std::lock_guard lock(mutex_);
        TaskSlot* slot = FindLocked(prio);
        if (!slot) return 0;
        // The flag is set before the entry is cleared, since the entry is the way to the record.
        // threads_ still holds the record, so the thread can be joined later.
        slot->thread->ending.store(true);
        *slot = TaskSlot{};
        changed_.notify_all();
    }
    // Outside the block above, because ReapFinished locks mutex_ again.
    ReapFinished();
    return 0;
}

void TaskEmulation::Delay(std::int64_t ms)
{
    if (ms < 0) ms = 0;
    TaskThread* self = tlsSelf;
    if (!self) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    std::unique_lock lock(mutex_);
    ParkLocked(lock, *self);
    // Each notify_all wakes this wait too, but the predicate sends it back to sleep until the time
    // is up or the task is to end. The second ParkLocked catches a suspend that came during the
    // delay.
    changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return self->ending.load(); });
    ParkLocked(lock, *self);
}

void TaskEmulation::Checkpoint()
{
    TaskThread* self = tlsSelf;
    // A check without the mutex keeps the usual call cheap; a suspend missed here is seen at a
    // later checkpoint or delay.
    if (!self || self->suspendCount.load(std::memory_order_relaxed) <= 0) return;
    std::unique_lock lock(mutex_);
    ParkLocked(lock, *self);
}

bool TaskEmulation::Ending() const
{
    const TaskThread* self = tlsSelf;
    // A held parking lock hides the end request until the hold is given back, so a task does not
    // quit in the middle of its locked work.
    return self && self->holds == 0 && self->ending.load();
}

void TaskEmulation::HoldParking(bool take)
{
    TaskThread* self = tlsSelf;
    if (!self) return;
    std::lock_guard lock(mutex_);
    if (take) ++self->holds;
    else if (self->holds > 0) --self->holds;
    changed_.notify_all();
}

void TaskEmulation::ReapFinished()
{
    std::vector<std::shared_ptr<TaskThread>> done;
    {
        std::lock_guard lock(mutex_);
        auto finished = [](const std::shared_ptr<TaskThread>& t) { return t->finished.load(); };
        std::copy_if(threads_.begin(), threads_.end(), std::back_inserter(done), finished);
        // finished cannot change while mutex_ is held, so this removes exactly the records just
        // copied. Dropping the last record of a thread still joinable would terminate the program.
        std::erase_if(threads_, finished);
    }
    for (auto& t : done) {
        if (t->thread.joinable() && t->thread.get_id() != std::this_thread::get_id()) t->thread.join();
        else if (t->thread.joinable()) t->thread.detach();
    }
}

bool TaskEmulation::StopAll()
{
    return StopAll(std::chrono::milliseconds::max());
}

// Works in passes: take over the thread lists, flag every record in them, wait, then join.
// stopping_ makes Create refuse new tasks meanwhile. After a pass in which everything ended, the
// next one finds nothing and leaves the loop.
bool TaskEmulation::StopAll(std::chrono::milliseconds limit)
{
    // A task would wait here for its own thread to finish.
    if (tlsSelf) return false;
    const auto start = std::chrono::steady_clock::now();
    // The maximum is kept out of the deadline sum, where start + limit would overflow.
    const bool unlimited = limit == std::chrono::milliseconds::max();
    bool allEnded = true;
    for (;;) {
        std::vector<std::shared_ptr<TaskThread>> running;
        {
            std::unique_lock lock(mutex_);
            stopping_ = true;
            running.swap(threads_);
            // Threads an earlier limited stop left behind are waited for again.
            std::erase_if(strays_, [](const auto& t) { return t->finished.load(); });
            running.insert(running.end(), strays_.begin(), strays_.end());
            strays_.clear();
            for (auto& t : running) t->ending.store(true);
            changed_.notify_all();
            auto ended = [&] {
                return std::all_of(running.begin(), running.end(), [](const auto& t) { return t->finished.load(); });
            };
            if (unlimited) changed_.wait(lock, ended);
            else if (!changed_.wait_until(lock, start + limit, ended)) allEnded = false;
        }
        if (running.empty()) break;
        std::vector<std::shared_ptr<TaskThread>> leftRunning;
        for (auto& t : running) {
            if (t->thread.joinable()) {
                if (t->finished.load()) t->thread.join();
                else t->thread.detach();
            }
            if (!t->finished.load()) leftRunning.push_back(t);
        }
        if (!allEnded) {
            std::lock_guard lock(mutex_);
            strays_.insert(strays_.end(), leftRunning.begin(), leftRunning.end());
            break;
        }
    }
    std::lock_guard lock(mutex_);
    slots_.clear();
    parked_.clear();
    if (!allEnded) threads_.clear();
    stopping_ = false;
    return allEnded;
}

std::vector<TaskSlotView> TaskEmulation::Table() const
{
    std::lock_guard lock(mutex_);
    std::vector<TaskSlotView> view;
    for (const TaskSlot& slot : slots_) {
        TaskSlotView entry{slot.priority, slot.threadId, 0, false, false};
        if (slot.thread) {
            entry.suspendCount = slot.thread->suspendCount.load();
            entry.parked = std::find(parked_.begin(), parked_.end(), slot.thread.get()) != parked_.end();
            entry.finished = slot.thread->finished.load();
        }
        view.push_back(entry);
    }
    return view;
}

int TaskEmulation::LiveThreads() const
{
    std::lock_guard lock(mutex_);
    auto running = [](const auto& t) { return !t->finished.load(); };
    // Counted from the threads and not from slots_, so a deleted task still on its way out is
    // included.
    return static_cast<int>(std::count_if(threads_.begin(), threads_.end(), running) +
                            std::count_if(strays_.begin(), strays_.end(), running));
}

}  // namespace mimbrel
