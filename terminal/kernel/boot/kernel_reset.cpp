// The registry of reset functions and the stop-and-reset entry for tests.
#include "terminal/kernel/boot/kernel_reset.h"

#include <mutex>
#include <vector>

#include "devicewindow/device/device_state.h"
#include "devicewindow/device/task_emulation.h"

namespace {

struct ResetRegistry {
    std::mutex mutex;
    std::vector<KernelResetHook> hooks;
};

// Built on first use, so registrars in any file may run before this one's statics.
ResetRegistry& Registry()
{
    static ResetRegistry registry;
    return registry;
}

}  // namespace

void Kernel_AddResetHook(KernelResetHook hook)
{
    ResetRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    registry.hooks.push_back(hook);
}

void Kernel_ResetGlobals()
{
    std::vector<KernelResetHook> hooks;
    {
        ResetRegistry& registry = Registry();
        std::lock_guard lock(registry.mutex);
        hooks = registry.hooks;
    }
    for (KernelResetHook hook : hooks) hook();
}

void Terminal_StopAndReset()
{
    mimbrel::TheTasks().StopAll();
    Kernel_ResetGlobals();
    mimbrel::TheTasks().InitTaskTable();
    mimbrel::TheDevice().Reset();
}
