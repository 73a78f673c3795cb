// What the terminal saves before its power goes: D:'s pending writes and a changed settings record.
#include "terminal/kernel/boot/power.h"
#include "terminal/kernel/storage/disk_layer.h"
#include "terminal/kernel/storage/settings.h"

void Power_SaveBeforeOff()
{
    Disk_FlushGatherD();
    // Menus and programs change the live record in RAM only; the power-off keeps it, unless a
    // load is rebuilding it right now.
    if (Bios_LoadInProgress() == 0 && Bios_CompareWithFlash() == 0) Bios_SaveToFlash();
}
