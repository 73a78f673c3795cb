// The display's lock: font slots and text blocks are changed by one task while others draw
// with them or a reader (the headless terminal) reads them.
#pragma once

#include <mutex>

// Recursive, so a drawing routine may call the smaller ones that lock too. It is never held
// where the task could park: DisplayLock keeps the task from parking while it holds it.
std::recursive_mutex& Display_Mutex();

// For the short lookups (a slot's metrics, a glyph's address): the lock alone.
using DisplayReadLock = std::lock_guard<std::recursive_mutex>;

// For drawing and resets, which reach the device: the lock and no parking meanwhile.
class DisplayLock {
public:
    DisplayLock();
    ~DisplayLock();
    DisplayLock(const DisplayLock&) = delete;
    DisplayLock& operator=(const DisplayLock&) = delete;

private:
    std::unique_lock<std::recursive_mutex> lock_;
};
