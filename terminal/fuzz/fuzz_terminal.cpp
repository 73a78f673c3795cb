// The terminal the fuzz targets run in, set up as the interpreter's tests set it up.
#include "terminal/fuzz/fuzz_terminal.h"

#include <cstdlib>

#include "terminal/kernel/boot/heap.h"
#include "terminal/boot/terminal_start.h"
#include "terminal/kernel/display/lcd.h"
#include "terminal/kernel/storage/disk_layer.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/kernel/storage/volumes.h"

void FuzzTerminal_Start()
{
    Terminal_StopAndReset();
    Heap_ClearTable();
    Flash_Init();
    Fat_ResetPool();
    // Without its drives the terminal is not the one programs run on: stop rather than fuzz it.
    if (Fat_MountAll() != 1) std::abort();
    Disk_LoadCacheD();
    for (int volume = 0; volume < kFatVolumes; ++volume)
        if (Fat_FormatVolume(volume) != 1) std::abort();
    FuzzTerminal_Tidy();
}

void FuzzTerminal_Tidy()
{
    Bios_SetBasicDefaults();
    Lcd_ResetDisplay();
}
