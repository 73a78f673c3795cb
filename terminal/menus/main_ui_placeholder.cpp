// Placeholder until the boot dispatcher lands.
#include "terminal/menus/main_ui.h"

void MainUI_Start() {}
void inspect_clock_tick() {}
void runin_clock_tick() {}
