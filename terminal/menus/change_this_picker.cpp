// The Disable/Enable picker: one descriptor whose title, start and item routines each screen sets.
#include "terminal/menus/change_this_picker.h"

#include <array>

#include "terminal/menus/menu_resets.h"
#include "terminal/menus/menu_texts.h"

namespace {

constexpr int kSlotDisable = 188;  // "1.Disable"
constexpr int kSlotEnable = 189;   // "2.Enable"

// The item texts are slot addresses, so they follow the language.
std::array<SMENU_SCROLL_ITEM, 2> InitialItems()
{
    return {SMENU_SCROLL_ITEM{MenuText_Slot(kSlotDisable), nullptr, nullptr},
            SMENU_SCROLL_ITEM{MenuText_Slot(kSlotEnable), nullptr, nullptr}};
}

std::array<SMENU_SCROLL_ITEM, 2> pickerItems = InitialItems();
SMENU_SCROLL picker{2, 1, 1, kChangeThisTitle, 0, 2, pickerItems.data()};

}  // namespace

SMENU_SCROLL& ChangeThisPicker() { return picker; }

int ChangeThisPicker_Run(const char* title, int start, MenuFunction first, MenuFunction second)
{
    picker.title = title;
    picker.start = start;
    picker.returnAfterRun = 1;
    pickerItems[0].function = first;
    pickerItems[1].function = second;
    return Kernel_prc_menu_scroll(&picker);
}

void ChangeThisPicker_ResetGlobals()
{
    pickerItems = InitialItems();
    picker = SMENU_SCROLL{2, 1, 1, kChangeThisTitle, 0, 2, pickerItems.data()};
}
