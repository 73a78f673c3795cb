// The settings record: the loads at device start-up and at application start.
#pragma once

void Bios_LoadAtBoot();
void Bios_LoadForApp();
int Bios_GetDcInAlwaysOn();
