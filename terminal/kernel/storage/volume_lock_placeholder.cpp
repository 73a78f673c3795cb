// Placeholder until the FAT volumes land: the volume lock with its owner and count, so the flash
// layer's users already serialise.
#include <array>
#include <mutex>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/boot/sys_delay.h"
#include "terminal/kernel/storage/volume_lock.h"

namespace {

constexpr int kVolumes = 3;
constexpr unsigned kPollMs = 10;

struct VolumeLock {
    int owner = 0;
    int count = 0;
};

std::mutex locksMutex;
std::array<VolumeLock, kVolumes> locks;

// Frees the locks under the mutex, whatever their counts were.
void ResetLocks()
{
    std::lock_guard lock(locksMutex);
    locks = {};
}

const KernelResetRegistrar resetLocks{&ResetLocks};

// Makes one attempt without waiting. Re-entry is decided by the owner number passed in, so a
// second take by the same owner raises the count to 2 and needs two releases.
bool TryTake(int volume, int owner)
{
    std::lock_guard lock(locksMutex);
    VolumeLock& v = locks[static_cast<size_t>(volume)];
    if (v.count == 0) {
        v.owner = owner;
        v.count = 1;
        return true;
    }
    if (v.owner == owner) {
        ++v.count;
        return true;
    }
    return false;
}

}  // namespace

// The mutex is held only inside TryTake, not during the delay, so the holder can release while
// others wait.
void Fat_LockVolume(int volume, int owner)
{
    if (volume < 0 || volume >= kVolumes) return;
    while (!TryTake(volume, owner)) Kernel_SysDelay(kPollMs);
}

void Fat_UnlockVolume(int volume)
{
    if (volume < 0 || volume >= kVolumes) return;
    std::lock_guard lock(locksMutex);
    VolumeLock& v = locks[static_cast<size_t>(volume)];
    // A release of a free lock changes nothing, so the count never goes below 0.
    if (v.count > 0) --v.count;
}
