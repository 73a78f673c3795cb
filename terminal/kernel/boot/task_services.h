// The kernel's task services over the device interface: create, suspend, resume, delete, delay.
#pragma once

#include "platform/types/types.h"

using TaskBody = void (*)(void* pdata);

// The priority reported for threads that are not tasks (the start-up thread, a window's thread).
inline constexpr int kNoTaskPriority = 0xFF;

// The priority is passed to the device as an 8-bit value, as the kernel's task numbers are.
void Task_Create(TaskBody body, void* pdata, void* ptos, BYTE prio);
int Task_Suspend(BYTE prio);
int Task_Resume(BYTE prio);
int Task_Delete(BYTE prio);
// Blocks the calling task; hours, minutes and seconds are 8-bit values.
void Task_DelayHMSM(BYTE hours, BYTE minutes, BYTE seconds, DWORD ms);

// The kernel's task number of the calling thread (kNoTaskPriority outside tasks); volume locks
// record it as their owner.
int Task_CurrentPriority();

// A deleted task ends at its next device-interface call: the wrappers call this after each
// device call, and it unwinds the task's stack to the end of its thread (RAII releases what the
// task held). Code that runs in tasks must therefore not catch everything without rethrowing,
// nor be noexcept around device calls.
void Task_EndIfDeleted();

// Held around every volume lock: the task is neither parked nor ended while it holds one.
class TaskParkingHold {
public:
    TaskParkingHold();
    ~TaskParkingHold();
    TaskParkingHold(const TaskParkingHold&) = delete;
    TaskParkingHold& operator=(const TaskParkingHold&) = delete;
};
void Task_HoldParking();
void Task_ReleaseParking();
