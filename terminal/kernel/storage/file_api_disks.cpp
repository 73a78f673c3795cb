// The drive calls of the file API: formatting and sizes in kilobytes of C:, D: and E:.
#include "terminal/kernel/storage/disk_layer.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

// Ties the volume numbers of C:, D: and E: to the volume layer. The size calls hand one of the
// layer's size functions to a shared helper, which asks first whether the volume is ready and
// answers -1 in place of a size when it is not. The format calls make no such test and return the
// layer's result unchanged.
int SizeIfReady(int volume, DWORD (*size)(int))
{
    if (!Fat_VolumeReady(volume)) return -1;
    // Counting in kilobytes keeps the result within an int for volumes below 2 TB.
    return static_cast<int>(size(volume));
}

}  // namespace

int Kernel_DiskC_format() { return Fat_FormatVolume(kDriveC); }
int Kernel_DiskD_format() { return Fat_FormatVolume(kDriveD); }
int Kernel_DiskE_format() { return Fat_FormatVolume(kDriveE); }

int Kernel_DiskC_totalsize() { return SizeIfReady(kDriveC, Fat_TotalSizeKB); }
int Kernel_DiskD_totalsize() { return SizeIfReady(kDriveD, Fat_TotalSizeKB); }
int Kernel_DiskE_totalsize() { return SizeIfReady(kDriveE, Fat_TotalSizeKB); }
int Kernel_DiskC_usedsize() { return SizeIfReady(kDriveC, Fat_UsedSizeKB); }
int Kernel_DiskD_usedsize() { return SizeIfReady(kDriveD, Fat_UsedSizeKB); }
int Kernel_DiskE_usedsize() { return SizeIfReady(kDriveE, Fat_UsedSizeKB); }
int Kernel_DiskC_freesize() { return SizeIfReady(kDriveC, Fat_FreeSizeKB); }
int Kernel_DiskD_freesize() { return SizeIfReady(kDriveD, Fat_FreeSizeKB); }
int Kernel_DiskE_freesize() { return SizeIfReady(kDriveE, Fat_FreeSizeKB); }
