// Task services: a trampoline per task that records its priority and ends it in order when deleted.
#include "terminal/kernel/boot/task_services.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <exception>

#include "simdevice.h"

namespace {

// Thrown at a device call of a deleted task; caught only by the task's trampoline.
struct TaskEnded {};

struct TaskEntryPoint {
    std::atomic<TaskBody> body{nullptr};
    std::atomic<void*> pdata{nullptr};
};

// Indexed by priority, which is unique among live tasks.
std::array<TaskEntryPoint, 256> entryPoints;
thread_local int currentPriority = kNoTaskPriority;

void TaskTrampoline(void* arg)
{
    const auto prio = static_cast<int>(reinterpret_cast<std::intptr_t>(arg));
    currentPriority = prio;
    TaskBody body = entryPoints[prio].body.load();
    void* pdata = entryPoints[prio].pdata.load();
    try {
        if (body) body(pdata);
    } catch (const TaskEnded&) {
        // Deleted: the thread ends here.
    } catch (const std::exception& e) {
        std::fprintf(stderr, "task %d failed: %s\n", prio, e.what());
    } catch (...) {
        std::fprintf(stderr, "task %d failed\n", prio);
    }
}

}  // namespace

void Task_Create(TaskBody body, void* pdata, void* ptos, BYTE prio)
{
    entryPoints[prio].body.store(body);
    entryPoints[prio].pdata.store(pdata);
    SimDevice_OSTaskCreate(reinterpret_cast<void*>(&TaskTrampoline),
                           reinterpret_cast<void*>(static_cast<std::intptr_t>(prio)), ptos, prio);
    Task_EndIfDeleted();
}

int Task_Suspend(BYTE prio)
{
    const int result = SimDevice_OSTaskSuspend(prio);
    Task_EndIfDeleted();
    return result;
}

int Task_Resume(BYTE prio)
{
    const int result = SimDevice_OSTaskResume(prio);
    Task_EndIfDeleted();
    return result;
}

int Task_Delete(BYTE prio)
{
    const int result = SimDevice_OSTaskDel(prio);
    Task_EndIfDeleted();
    return result;
}

void Task_DelayHMSM(BYTE hours, BYTE minutes, BYTE seconds, DWORD ms)
{
    SimDevice_OSTimeDlyHMSM(hours, minutes, seconds, static_cast<int>(ms));
    Task_EndIfDeleted();
}

int Task_CurrentPriority()
{
    return currentPriority;
}

void Task_EndIfDeleted()
{
    if (currentPriority != kNoTaskPriority && SimDevice_OSTaskEnding()) throw TaskEnded{};
}

void Task_HoldParking()
{
    SimDevice_OSTaskHoldParking(1);
}

void Task_ReleaseParking()
{
    SimDevice_OSTaskHoldParking(0);
}

TaskParkingHold::TaskParkingHold()
{
    Task_HoldParking();
}

TaskParkingHold::~TaskParkingHold()
{
    Task_ReleaseParking();
}
