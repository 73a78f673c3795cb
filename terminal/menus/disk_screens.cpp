// The Disk info. menu and each drive's screen: capacity, used and free space, or why there is none.
#include <array>

#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/storage/disk_layer.h"
#include "terminal/kernel/storage/volumes.h"
#include "terminal/menus/menu_engine.h"
#include "terminal/menus/menu_texts.h"
#include "terminal/menus/screen_io.h"
#include "terminal/menus/system_screens.h"

namespace {

// Lists the drives in a menu and shows the sizes of the chosen one, or the reason there are none.
// The small DiskC, DiskD and DiskE routines exist because menu items take functions without
// arguments; each passes its drive index to SysMenu_DiskScreen. The SD card is checked both when
// the menu is built and when its drive is opened.
constexpr int kSlotTitle = 266;
constexpr int kSlotDiskC = 267;
constexpr int kSlotProperty = 270;
constexpr int kSlotCapacity = 271;
constexpr int kSlotUsed = 272;
constexpr int kSlotFree = 273;
constexpr int kSlotBytes = 274;
constexpr int kSlotUnformatted = 275;
constexpr int kSlotNoCard = 276;
constexpr int kDiskE = 2;

const char* T(int slot) { return MenuText_Slot(slot); }

void DiskC() { SysMenu_DiskScreen(0); }
void DiskD() { SysMenu_DiskScreen(1); }
void DiskE() { SysMenu_DiskScreen(kDiskE); }

void PrintSize(int row, int labelSlot, DWORD kilobytes)
{
    Kernel_gotoxy(0, row);
    // The width of 5 lines up the sizes on the right: 512 prints as "  512K". A larger number
    // takes more columns and is not cut.
    Kernel_printf("%s%5dK", T(labelSlot), static_cast<int>(kilobytes));
}

}  // namespace

void SysMenu_DiskInfo()
{
    std::array<SMENU_SCROLL_ITEM, 3> items{{{T(kSlotDiskC), &DiskC, nullptr},
                                            {T(kSlotDiskC + 1), &DiskD, nullptr},
                                            {T(kSlotDiskC + 2), &DiskE, nullptr}}};
    // Drive E is last in the array, so a count of 2 hides it when no card is present. This is
    // decided once; a card inserted later shows after the menu is reopened.
    const int drives = Disk_SdCardPresent() ? 3 : 2;
    SMENU_SCROLL menu{drives, 1, 0, T(kSlotTitle), 0, drives, items.data()};
    Kernel_prc_menu_scroll(&menu);
}

void SysMenu_DiskScreen(int drive)
{
    static constexpr const char* kDriveNames[] = {"<C:>", "<D:>", "<E:>"};
    // Keeps the index inside the name table, as other code can call this screen directly.
    if (drive < 0 || drive > kDiskE) return;
    Kernel_clr_scr();
    Kernel_gotoxy(0, 0);
    if (drive == kDiskE) Kernel_printf("  %s %s%s", kDriveNames[drive], T(kSlotProperty), "(SD)");
    else Kernel_printf("  %s %s", kDriveNames[drive], T(kSlotProperty));
    // Checked again because the card can be pulled while the menu is open. It comes before the
    // volume test so that a missing card is not reported as unformatted.
    if (drive == kDiskE && !Disk_SdCardPresent()) {
        Screen_PrintAt(0, 1, T(kSlotNoCard));
    } else if (Fat_VolumeReady(drive)) {
        PrintSize(1, kSlotCapacity, Fat_TotalSizeKB(drive));
        PrintSize(2, kSlotUsed, Fat_UsedSizeKB(drive));
        PrintSize(3, kSlotFree, Fat_FreeSizeKB(drive));
        Screen_PrintAt(0, 4, T(kSlotBytes));
    } else {
        Screen_PrintAt(0, 1, T(kSlotUnformatted));
    }
    // Only ESC leaves the screen; the figures are not read again while it waits.
    while (Screen_WaitKey() != 27) {
    }
}
