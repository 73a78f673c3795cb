// The runtime's real-time tasks as threads: creation, cooperative suspension, deletion, delays.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/types/types.h"

namespace mimbrel {

// A task's thread and the flags through which it stops cooperatively.
struct TaskThread {
    int priority = -1;
    DWORD threadId = 0xFFFFFFFF;
    std::thread thread;
    std::atomic<int> suspendCount{0};
    std::atomic<bool> ending{false};
    std::atomic<bool> finished{false};
    int holds = 0;  // parking holds (volume locks); only the task's own thread changes it
};

// One entry of the task table; priority -1 marks a free entry.
struct TaskSlot {
    int priority = -1;
    DWORD threadId = 0xFFFFFFFF;
    std::shared_ptr<TaskThread> thread;
};

// What a test or the window sees of one entry.
struct TaskSlotView {
    int priority = -1;
    DWORD threadId = 0xFFFFFFFF;
    int suspendCount = 0;
    bool parked = false;
    bool finished = false;
};

using TaskEntry = void (*)(void* pdata);

// Every task is recorded (the table grows past 10 entries), so suspend, resume and delete work
// for every task. A suspended task parks at its next device-interface call or delay; a deleted
// task's calls return at once and tell it to end (SimDevice_OSTaskEnding), and its thread is
// joined once it has ended.
class TaskEmulation {
public:
    // Every entry free. Threads already running are not recorded any more but still joined by StopAll.
    void InitTaskTable();
    void Create(TaskEntry task, void* pdata, int prio);
    // Previous suspend count; 0 when no entry has prio; -1 when the task's thread has ended.
    int Suspend(int prio);
    int Resume(int prio);
    // Always 0; the entry is freed and the task told to end.
    int Delete(int prio);
    void Delay(std::int64_t ms);

    // Parks the calling task while it is suspended (not while it holds parking or is ending).
    void Checkpoint();
    bool Ending() const;
    void HoldParking(bool take);

    // Tells every task to end and joins every thread; false when called from a task thread.
    bool StopAll();
    // The same, but a thread that has not ended within the limit (a task stuck outside every
    // device call) is left to run detached, so the caller always goes on; false then too. Such
    // a thread is still told to end and waited for by every later stop.
    bool StopAll(std::chrono::milliseconds limit);

    std::vector<TaskSlotView> Table() const;
    // Threads started and not yet ended, those a limited stop left running included.
    int LiveThreads() const;

private:
    TaskSlot* FindLocked(int prio);
    void ParkLocked(std::unique_lock<std::mutex>& lock, TaskThread& self);
    void ReapFinished();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<TaskSlot> slots_;
    std::vector<std::shared_ptr<TaskThread>> threads_;  // every thread not yet joined
    std::vector<std::shared_ptr<TaskThread>> strays_;   // detached by a limited stop, maybe still running
    std::vector<const TaskThread*> parked_;
    DWORD nextThreadId_ = 1000;
    bool stopping_ = false;
};

TaskEmulation& TheTasks();

}  // namespace mimbrel
