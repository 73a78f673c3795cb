// A start-up after the first in one process: the last run's tasks ended and its state cleared.
#pragma once

// Called by fnTervane before the kernel starts. The first start-up (since the process began or
// the last full reset) goes ahead as it is. A later one is a power cycle: every task of the
// last run is ended, what the terminal's power-off saves is saved (a changed settings record,
// D:'s pending writes), then every global record returns to its start value except what a power
// cycle keeps (the NAND store with D: and the settings record, the SD store, the board's fitted
// parts). false when a task of the last run would not end: nothing is cleared under it and the
// terminal does not start.
bool Terminal_PrepareStart();
