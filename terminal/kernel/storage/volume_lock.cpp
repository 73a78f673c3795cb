// The recursive volume locks: owner and count per volume, polled in 10 ms steps by waiting tasks.
#include "terminal/kernel/storage/volume_lock.h"

#include <array>
#include <atomic>
#include <mutex>
#include <thread>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/boot/sys_delay.h"
#include "terminal/kernel/boot/task_services.h"

namespace {

constexpr int kVolumes = 3;
constexpr unsigned kPollMs = 10;

// The owner is the holder's task priority; re-entry is decided by the thread, because every
// thread that is not a task reports the same priority and must still wait for the others.
struct VolumeLock {
    int owner = 0;
    int count = 0;
    std::thread::id thread;
};

std::mutex locksMutex;
std::array<VolumeLock, kVolumes> locks;
std::atomic<int> powerOff{0};

void ResetLocks()
{
    Fat_ClearVolumeLocks();
    powerOff.store(0);
}


bool ValidVolume(int volume)
{
    return volume >= 0 && volume < kVolumes;
}

bool TryTake(int volume, int owner)
{
    std::lock_guard lock(locksMutex);
    VolumeLock& v = locks[static_cast<size_t>(volume)];
    const std::thread::id self = std::this_thread::get_id();
    if (v.count == 0) {
        v = {owner, 1, self};
        return true;
    }
    if (v.thread == self) {
        ++v.count;
        return true;
    }
    return false;
}

}  // namespace

void Fat_LockVolume(int volume, int owner)
{
    if (!ValidVolume(volume)) return;
    while (!TryTake(volume, owner)) Kernel_SysDelay(kPollMs);
    Task_HoldParking();
}

void Fat_UnlockVolume(int volume)
{
    if (!ValidVolume(volume)) return;
    {
        std::lock_guard lock(locksMutex);
        VolumeLock& v = locks[static_cast<size_t>(volume)];
        if (v.count == 0) return;
        if (--v.count == 0) v.thread = {};
    }
    Task_ReleaseParking();
}

void Fat_ClearVolumeLocks()
{
    std::lock_guard lock(locksMutex);
    locks = {};
}

int Fat_VolumeLockOwner(int volume)
{
    if (!ValidVolume(volume)) return 0;
    std::lock_guard lock(locksMutex);
    return locks[static_cast<size_t>(volume)].owner;
}

int Fat_VolumeLockCount(int volume)
{
    if (!ValidVolume(volume)) return 0;
    std::lock_guard lock(locksMutex);
    return locks[static_cast<size_t>(volume)].count;
}

void Fat_SetPowerOffFlag(int on)
{
    powerOff.store(on ? 1 : 0);
}

int Fat_GetPowerOffFlag()
{
    return powerOff.load();
}

VolumeLockGuard::VolumeLockGuard(int volume) : volume_(volume)
{
    while (powerOff.load() != 0) Kernel_SysDelay(kPollMs);
    Fat_LockVolume(volume_, Task_CurrentPriority());
}

VolumeLockGuard::~VolumeLockGuard()
{
    Fat_UnlockVolume(volume_);
}

void VolumeLock_ResetGlobals()
{
    ResetLocks();
}
