// The linking ports' menus: interface choice and set-up of ports 1..4.
#include "terminal/menus/linking_port_screens.h"

#include <algorithm>
#include <array>

#include "terminal/kernel/comms/linking_port.h"
#include "terminal/kernel/comms/port_result.h"
#include "terminal/menus/bluetooth_screens.h"
#include "terminal/menus/menu_engine.h"
#include "terminal/menus/port_screen_io.h"
#include "terminal/menus/port_target.h"
#include "terminal/menus/wifi_screens.h"

namespace {

// Builds the linking port menus from numbered text slots and runs them on the scrolling menu
// engine. The top menu leads to two port lists and the information pages. Picking a port stores
// its number through PortTarget_Set before the next screen opens, and the screens below read it
// back with PortTarget_Get. Pickers return the chosen index, which is written to the port as its
// new setting; a refused write is shown on screen.
constexpr int kSlotLinkingTitle = 354;    // "  Linking Port", then its three items
constexpr int kSlotSelectTitle = 358;     // "  Port IF select"
constexpr int kSlotSetupTitle = 359;      // "  Port IF setup"
constexpr int kSlotPortItems = 360;       // "1.Linking port 1" .. "4.Linking port 4"
constexpr int kSlotPortTitles = 364;      // "  Linking port 1" .. "  Linking port 4"
constexpr int kSlotInterfaces = 368;      // "1.None" .. "5.WIFI"
constexpr int kSlotSetupItems = 373;      // "1.COM", "2.Bluetooth", "3.WIFI"
constexpr int kSlotBaudTitle = 58;        // "  Baud Rate", then "1.115200 bps" .. "6.4800 bps"
constexpr int kBaudRates = 6;
constexpr int kPorts = 4;

SMENU_SCROLL_ITEM Item(int slot, MenuFunction function) { return {PortText(slot), function, nullptr}; }

// Runs with returnAfterRun 0, so the menu comes back after each item until ESC. The items may live
// in the caller's stack frame because the call returns only when the menu is left.
void RunMenu(int titleSlot, std::span<SMENU_SCROLL_ITEM> items)
{
    const int count = static_cast<int>(items.size());
    SMENU_SCROLL menu{count, 1, 0, PortText(titleSlot), 0, count, items.data()};
    Kernel_prc_menu_scroll(&menu);
}

// Ports count from 1 but the slots from the first title, so port 3 gives 364 + 3 - 1 = 366.
const char* PortTitle() { return PortText(kSlotPortTitles + PortTarget_Get() - 1); }

// The interface picker of the current port: the interfaces the radio option allows.
void InterfacePicker()
{
    const int port = PortTarget_Get();
    const int count = PortTarget_MenuSize(RadioMenu::LinkInterface);
    std::array<SMENU_SCROLL_ITEM, 5> items{};
    // The items have no function: ENT just ends the menu and returns the index, which is the
    // interface number. The count must not exceed the array's five entries.
    for (int i = 0; i < count; ++i) items[static_cast<size_t>(i)] = Item(kSlotInterfaces + i, nullptr);
    const int interface = Kernel_LinkingPort_GetSelectIF(port);
    // The engine's start is 1-based, so stored interface 2 highlights item 3. A value outside the
    // offered list starts at item 1.
    const int start = interface >= 0 && interface < count ? interface + 1 : 1;
    SMENU_SCROLL menu{count, start, 1, PortTitle(), 0, count, items.data()};
    const int chosen = Kernel_prc_menu_scroll(&menu);
    // Both ESC (-1) and a rejected descriptor (-2) leave the stored interface as it was.
    if (chosen < 0) return;
    if (const int result = Kernel_LinkingPort_SetSelectIF(port, chosen); result != kPortDone) PortTarget_ShowRefusal(result, 1);
}

void BaudRate()
{
    const int port = PortTarget_Get();
    std::array<SMENU_SCROLL_ITEM, kBaudRates> items{};
    for (int i = 0; i < kBaudRates; ++i) items[static_cast<size_t>(i)] = Item(kSlotBaudTitle + 1 + i, nullptr);
    // The stored rate is a 0-based index; 0 starts on "1.115200 bps", and anything above 5 is
    // clamped to item 6.
    const int start = std::clamp(Kernel_LinkingPort_GetCOM(port) + 1, 1, kBaudRates);
    SMENU_SCROLL menu{kBaudRates, start, 1, PortText(kSlotBaudTitle), 0, kBaudRates, items.data()};
    const int chosen = Kernel_prc_menu_scroll(&menu);
    if (chosen < 0) return;
    if (const int result = Kernel_LinkingPort_SetCOM(port, chosen); result != kPortDone) PortTarget_ShowRefusal(result, 1);
}

void SetupMenu()
{
    const int count = PortTarget_MenuSize(RadioMenu::LinkSetup);
    std::array items{Item(kSlotSetupItems, &BaudRate), Item(kSlotSetupItems + 1, &BtScreens_Menu),
                     Item(kSlotSetupItems + 2, &WifiScreens_Menu)};
    // A count below three hides items from the end of the list, so the order of the array decides
    // which set-up screens disappear first.
    SMENU_SCROLL menu{count, 1, 0, PortTitle(), 0, count, items.data()};
    Kernel_prc_menu_scroll(&menu);
}

// Menu functions take no arguments, so the port number is fixed as a template argument, one
// instance per menu item.
template <int Port>
void SelectPort()
{
    PortTarget_Set(Port);
    InterfacePicker();
}

template <int Port>
void SetUpPort()
{
    PortTarget_Set(Port);
    SetupMenu();
}

void PortIfSelect()
{
    std::array items{Item(kSlotPortItems, &SelectPort<1>), Item(kSlotPortItems + 1, &SelectPort<2>),
                     Item(kSlotPortItems + 2, &SelectPort<3>), Item(kSlotPortItems + 3, &SelectPort<4>)};
    static_assert(items.size() == kPorts);
    RunMenu(kSlotSelectTitle, items);
}

void PortIfSetup()
{
    std::array items{Item(kSlotPortItems, &SetUpPort<1>), Item(kSlotPortItems + 1, &SetUpPort<2>),
                     Item(kSlotPortItems + 2, &SetUpPort<3>), Item(kSlotPortItems + 3, &SetUpPort<4>)};
    RunMenu(kSlotSetupTitle, items);
}

}  // namespace

void SupMenu_LinkingPort()
{
    std::array items{Item(kSlotLinkingTitle + 1, &PortIfSelect), Item(kSlotLinkingTitle + 2, &PortIfSetup),
                     Item(kSlotLinkingTitle + 3, &LinkingPort_InfoPages)};
    RunMenu(kSlotLinkingTitle, items);
}
