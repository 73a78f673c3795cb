// Placeholder until the settings record lands.
#include "terminal/kernel/storage/settings.h"

void Bios_LoadAtBoot() {}
void Bios_LoadForApp() {}
int Bios_GetDcInAlwaysOn() { return 0; }
