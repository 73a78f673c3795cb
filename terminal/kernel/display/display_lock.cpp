// The display's lock, and its form that holds the task's parking while it is held.
#include "terminal/kernel/display/display_lock.h"

#include "terminal/kernel/boot/task_services.h"

std::recursive_mutex& Display_Mutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

DisplayLock::DisplayLock()
{
    // Parking is held first: a task parked while holding the lock would stop every drawer.
    Task_HoldParking();
    lock_ = std::unique_lock(Display_Mutex());
}

DisplayLock::~DisplayLock()
{
    lock_.unlock();
    Task_ReleaseParking();
}
