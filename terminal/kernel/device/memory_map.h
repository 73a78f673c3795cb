// Where the drives and the heap live: process memory for C:, E: and the heap, flash offsets for D:.
#pragma once

#include "platform/types/types.h"

BYTE* Disk_GetBaseC();
DWORD Disk_GetSizeC();
DWORD Disk_GetFlashOffsetD();
DWORD Disk_GetSizeD();
DWORD Disk_GetSizeEKb();
BYTE* Heap_GetBase();
DWORD Heap_GetSize();
