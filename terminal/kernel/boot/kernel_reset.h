// Returning the runtime's global records to their start values, so a test process can boot many times.
#pragma once

// A module with global state registers one reset function, in the file that defines the state:
//     static const KernelResetRegistrar resetMyModule{&MyModule_Reset};
// The registrar must sit in the same file as the state so that it is linked whenever the state is.
using KernelResetHook = void (*)();

void Kernel_AddResetHook(KernelResetHook hook);

struct KernelResetRegistrar {
    explicit KernelResetRegistrar(KernelResetHook hook) { Kernel_AddResetHook(hook); }
};

// Runs every registered reset function. Only while no task runs.
void Kernel_ResetGlobals();

// The one entry for tests: ends and joins every task thread, returns every global record of the
// runtime to its start value and the device to a freshly constructed window (keys, LCD, LEDs,
// Power armed, empty task table). The start-up itself stays fnTervane.
void Terminal_StopAndReset();
