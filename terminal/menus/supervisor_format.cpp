// The supervisor's "2.Format Disk": the drive menu, each drive's No/Yes question and the format.
#include <array>

#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/storage/disk_layer.h"
#include "terminal/kernel/storage/volumes.h"
#include "terminal/menus/menu_engine.h"
#include "terminal/menus/menu_texts.h"
#include "terminal/menus/screen_io.h"
#include "terminal/menus/supervisor_menu.h"

namespace {

constexpr int kSlotDiskFormatFail = 24;
constexpr int kSlotFormatTitle = 312;
constexpr int kSlotFormatFirst = 313;        // "1.Format C" .. "3.Format E(SD card)"
constexpr int kSlotConfirmTitleFirst = 316;  // "  Format disk C??" .. E
constexpr int kSlotNo = 319;
constexpr int kSlotYes = 320;
constexpr int kSlotFormattingFirst = 321;  // "  Format C disk" .. E
constexpr int kSlotPleaseWait = 324;
constexpr int kSlotFormatOk = 325;
constexpr int kDriveC = 0;
constexpr int kDriveD = 1;
constexpr int kDriveE = 2;

const char* T(int slot) { return MenuText_Slot(slot); }

void Format(int drive)
{
    Kernel_clr_scr();
    Screen_PrintAt(0, 0, T(kSlotFormattingFirst + drive));
    Screen_PrintAt(0, 2, T(kSlotPleaseWait));
    // "Format ok..." only for a volume that was formatted; a refusal (open file, no card) fails.
    const bool formatted = Fat_FormatVolume(drive) == 1;
    Screen_PrintAt(0, 3, T(formatted ? kSlotFormatOk : kSlotDiskFormatFail));
    Screen_WaitKey();
}

void FormatC() { Format(kDriveC); }
void FormatD() { Format(kDriveD); }
void FormatE() { Format(kDriveE); }

// "1.No" runs nothing; either item returns to the drive menu.
void Confirm(int drive, MenuFunction format)
{
    std::array<SMENU_SCROLL_ITEM, 2> items{{{T(kSlotNo), nullptr, nullptr}, {T(kSlotYes), format, nullptr}}};
    SMENU_SCROLL menu{2, 1, 1, T(kSlotConfirmTitleFirst + drive), 0, 2, items.data()};
    Kernel_prc_menu_scroll(&menu);
}

void ConfirmC() { Confirm(kDriveC, &FormatC); }
void ConfirmD() { Confirm(kDriveD, &FormatD); }
void ConfirmE() { Confirm(kDriveE, &FormatE); }

}  // namespace

void SupMenu_FormatDisk()
{
    std::array<SMENU_SCROLL_ITEM, 3> items{{{T(kSlotFormatFirst), &ConfirmC, nullptr},
                                            {T(kSlotFormatFirst + 1), &ConfirmD, nullptr},
                                            {T(kSlotFormatFirst + 2), &ConfirmE, nullptr}}};
    const int drives = Disk_SdCardPresent() ? 3 : 2;
    SMENU_SCROLL menu{drives, 1, 0, T(kSlotFormatTitle), 0, drives, items.data()};
    Kernel_prc_menu_scroll(&menu);
}
