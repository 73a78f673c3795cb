// Placeholder until the flash layer lands.
#include "terminal/kernel/storage/flash.h"

void Flash_Init() {}
int SdStoreClear() { return 0; }
