// The recursive lock per FAT volume (owner task and count); the flash layer takes D:'s.
#pragma once

// Takes the lock at once when it is free or already held by the calling thread; otherwise waits
// in 10 ms steps. The owner recorded is the caller's task priority. While a task holds a lock it
// is neither parked nor ended.
void Fat_LockVolume(int volume, int owner);
// Releases one take; the owner is not checked.
void Fat_UnlockVolume(int volume);
// The holder's task priority and its count of takes (0: free), for the power-off wait and tests.
int Fat_VolumeLockOwner(int volume);
int Fat_VolumeLockCount(int volume);

// Start-up: every lock free.
void Fat_ClearVolumeLocks();

// While the power-off flag is set, volume operations wait before they take a lock.
void Fat_SetPowerOffFlag(int on);
int Fat_GetPowerOffFlag();

// A volume operation's take: waits for a power-off to end, then takes the lock as the calling task.
class VolumeLockGuard {
public:
    explicit VolumeLockGuard(int volume);
    ~VolumeLockGuard();
    VolumeLockGuard(const VolumeLockGuard&) = delete;
    VolumeLockGuard& operator=(const VolumeLockGuard&) = delete;

private:
    int volume_;
};
