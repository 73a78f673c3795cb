// The user and system menus and their sub-menus, as descriptors over the menu text table.
#include <array>

#include "terminal/menus/menu_resets.h"
#include "terminal/menus/main_ui.h"
#include "terminal/menus/menu_engine.h"
#include "terminal/menus/menu_slots.h"
#include "terminal/menus/menu_texts.h"
#include "terminal/menus/menu_upper_layers.h"
#include "terminal/menus/remote_link_screens.h"
#include "terminal/menus/system_screens.h"

namespace {

// Builds the user menu, the system menu and their sub-menus as static descriptors that point to
// each other, and runs the two top menus in endless loops. An item holds either a screen function
// to call or a sub-menu to open, with the other pointer null. Both top menus share one Remote Link
// descriptor, so a change to it shows in both. Supervisor items are not added or removed: they sit
// at the end of their arrays, and the setters move the count that hides or shows them.
constexpr int kRemoteLinkUser = 2;
constexpr int kRemoteLinkSupervisor = 3;
constexpr int kEnvironmentUser = 6;
constexpr int kEnvironmentSupervisor = 8;

// Called while the globals below are being initialised, so MenuText_Slot has to hand out slot
// addresses before main starts.
const char* T(int slot) { return MenuText_Slot(slot); }

SMENU_SCROLL_ITEM Runs(int slot, MenuFunction screen) { return {T(slot), screen, nullptr}; }

// The texts are slot addresses of the RAM table, so a language switch changes every menu at once.
std::array<SMENU_SCROLL_ITEM, 3> remoteLinkItems = {
    Runs(kSlotRemoteConnect, &SysMenu_RemoteConnect), Runs(kSlotRemoteIfSelect, &SysMenu_RemoteIfSelect),
    Runs(kSlotRemoteIfSet, &SysMenu_RemoteIfSet)};
// The count is 2 although the array holds 3 items: the last stays hidden until
// Menu_SetRemoteLinkItems(1). A new item for the user has to go before it.
SMENU_SCROLL remoteLinkMenu{kRemoteLinkUser, 1, 0, T(kSlotRemoteLinkTitle), 0, kRemoteLinkUser, remoteLinkItems.data()};

// The first six are for the user, the last two for the supervisor. The count cuts off the tail
// only, so this order decides who sees what.
std::array<SMENU_SCROLL_ITEM, 8> environmentItems = {
    Runs(kSlotEnvironmentFirst, &SysMenu_Contrast),         Runs(kSlotEnvironmentFirst + 1, &SysMenu_BacklightTimer),
    Runs(kSlotEnvironmentFirst + 2, &SysMenu_AutoOffTimer), Runs(kSlotEnvironmentFirst + 3, &SysMenu_DcInAlwaysOn),
    Runs(kSlotEnvironmentFirst + 4, &SysMenu_KeyClick),     Runs(kSlotEnvironmentFirst + 5, &SysMenu_Vibration),
    Runs(kSlotEnvironmentFirst + 6, &SysMenu_PowerOn),      Runs(kSlotEnvironmentFirst + 7, &SysMenu_StatusBar)};
SMENU_SCROLL environmentMenu{kEnvironmentUser, 1, 0, T(kSlotEnvironmentTitle), 0, kEnvironmentUser, environmentItems.data()};

std::array<SMENU_SCROLL_ITEM, 2> timerItems = {Runs(kSlotTimerFirst, &SysMenu_DateTime),
                                               Runs(kSlotTimerFirst + 1, &SysMenu_TimeFormat)};
SMENU_SCROLL timerMenu{2, 1, 0, T(kSlotTimerTitle), 0, 2, timerItems.data()};

std::array<SMENU_SCROLL_ITEM, 6> testItems = {
    Runs(kSlotTestFirst, &SysMenu_MemoryTest),          Runs(kSlotTestFirst + 1, &SysMenu_BuzzerTest),
    Runs(kSlotTestFirst + 2, &SysMenu_LcdLedTest),      Runs(kSlotTestFirst + 3, &SysMenu_KeyTest),
    Runs(kSlotTestFirst + 4, &SysMenu_LinkingPortTest), Runs(kSlotTestFirst + 5, &SysMenu_ScannerTest)};
SMENU_SCROLL testMenu{6, 1, 0, T(kSlotTestTitle), 0, 6, testItems.data()};

std::array<SMENU_SCROLL_ITEM, 4> userItems = {
    SMENU_SCROLL_ITEM{T(kSlotUserMenuFirst), &UserMenu_RunProgram, nullptr},
    SMENU_SCROLL_ITEM{T(kSlotUserMenuFirst + 1), nullptr, &remoteLinkMenu},
    Runs(kSlotUserMenuFirst + 2, &UserMenu_ScannerHid),
    Runs(kSlotUserMenuFirst + 3, &UserMenu_Information),
};
SMENU_SCROLL userMenu{4, 1, 0, T(kSlotUserMenuTitle), 0, 4, userItems.data()};

std::array<SMENU_SCROLL_ITEM, 6> systemItems = {
    SMENU_SCROLL_ITEM{T(kSlotSystemMenuFirst), nullptr, &remoteLinkMenu},
    Runs(kSlotSystemMenuFirst + 1, &SysMenu_DiskInfo),
    SMENU_SCROLL_ITEM{T(kSlotSystemMenuFirst + 2), nullptr, &timerMenu},
    SMENU_SCROLL_ITEM{T(kSlotSystemMenuFirst + 3), nullptr, &environmentMenu},
    SMENU_SCROLL_ITEM{T(kSlotSystemMenuFirst + 4), nullptr, &testMenu},
    Runs(kSlotSystemMenuFirst + 5, &SysMenu_VersionInfo),
};
SMENU_SCROLL systemMenu{6, 1, 0, T(kSlotSystemMenuTitle), 0, 6, systemItems.data()};

int remoteIfSetupFlag = 0;

void ResetMenus()
{
    // Count and visible lines are set together, here and in the setters: were only the count
    // raised, the menu would have to scroll to reach its new items.
    remoteLinkMenu.count = remoteLinkMenu.lines = kRemoteLinkUser;
    environmentMenu.count = environmentMenu.lines = kEnvironmentUser;
    remoteIfSetupFlag = 0;
}


}  // namespace

// Does not return. ESC on the top menu ends one call of the menu function, and the loop shows the
// menu again.
void UserMenu_Run()
{
    for (;;) Kernel_prc_menu_scroll(&userMenu);
}

void SystemMenu_Run()
{
    for (;;) Kernel_prc_menu_scroll(&systemMenu);
}

void Menu_SetEnvironmentItems(int supervisor)
{
    // Only the value 1 selects the supervisor layout; any other number, 2 or -1 included, gives
    // the user layout.
    environmentMenu.count = environmentMenu.lines = supervisor == 1 ? kEnvironmentSupervisor : kEnvironmentUser;
}

void Menu_SetRemoteLinkItems(int supervisor)
{
    const bool on = supervisor == 1;
    remoteLinkMenu.count = remoteLinkMenu.lines = on ? kRemoteLinkSupervisor : kRemoteLinkUser;
    // Set along with the count, so the flag is 1 exactly when the third item is visible.
    remoteIfSetupFlag = on ? 1 : 0;
}

int Menu_GetRemoteIfSetupFlag() { return remoteIfSetupFlag; }

// These four hand out the live descriptors, not copies: what a caller changes there is what the
// next menu call shows.
SMENU_SCROLL& Menu_UserMenu() { return userMenu; }
SMENU_SCROLL& Menu_SystemMenu() { return systemMenu; }
SMENU_SCROLL& Menu_RemoteLinkMenu() { return remoteLinkMenu; }
SMENU_SCROLL& Menu_EnvironmentMenu() { return environmentMenu; }

void UserSystemMenus_ResetGlobals()
{
    ResetMenus();
}
