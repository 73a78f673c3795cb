// The boot dispatcher and the test programs' clock lines.
#pragma once

// Chooses the boot mode and runs its menu; returns only when it leaves the terminal without a menu.
void MainUI_Start();
void inspect_clock_tick();
void runin_clock_tick();
