// Placeholder until the FAT volumes land: no volume is ready and none can be formatted.
#include "terminal/kernel/storage/volumes.h"

int Fat_ResetPool() { return 1; }
int Fat_MountAll() { return 1; }
void Disk_LoadCacheD() {}
int Fat_VolumeReady(int) { return 0; }
int Fat_FormatVolume(int) { return 0; }
