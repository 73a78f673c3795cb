// The FAT volumes C:, D: and E:: what the file system start-up calls.
#pragma once

int Fat_ResetPool();
// 1 when the three volumes were mounted.
int Fat_MountAll();
void Disk_LoadCacheD();
// 1 when volume 0..2 can be queried.
int Fat_VolumeReady(int volume);
// 1 when volume 0..2 was formatted with its standard folders.
int Fat_FormatVolume(int volume);
