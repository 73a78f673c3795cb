// The flash layer and the E: sector store: what device start-up calls.
#pragma once

// Starts the flash layer; sets the format-all flag (Boot_SetFormatAllFlag) when it rebuilt its table.
void Flash_Init();
int SdStoreClear();
