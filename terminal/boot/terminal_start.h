// The one start-up of the terminal: it wires kernel, scan engine, menus and interpreter together.
#pragma once

// Fills every dispatch table of the interpreter and hands the kernel and the menus the entries of
// the layers above them, in a fixed order; once per process, whichever of fnTervane or a test comes first.
void Terminal_Install();

// Runs the reset function of every module's global records, kernel first, in a fixed order.
// Only while no task runs.
void Terminal_ResetGlobals();
// The same, less what a power cycle keeps: the storage media and the board's fitted parts.
void Terminal_ResetForPowerCycle();

// The one entry for tests: ends and joins every task thread, returns every global record of the
// runtime to its start value and the device to a freshly constructed window (keys, LCD, LEDs,
// Power armed, empty task table). The start-up itself stays fnTervane.
void Terminal_StopAndReset();
