// The remote link items: connect, choose the remote port's interface, set up each interface.
#include "terminal/menus/remote_link_screens.h"

#include <algorithm>
#include <array>

#include "terminal/kernel/comms/port_result.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/comms/remote_port.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/menus/bluetooth_screens.h"
#include "terminal/menus/menu_engine.h"
#include "terminal/menus/port_screen_io.h"
#include "terminal/menus/port_target.h"
#include "terminal/menus/wifi_screens.h"

namespace {

// Builds the remote port's scroll menus from runs of text slots, where a title slot is followed by
// its items. The choice menus turn the chosen index into a port setting and show a refusal on row
// 1 if the store fails. The set-up menu instead attaches a function to each item. The radio option
// decides how many interface items are offered.
constexpr int kSlotSelectTitle = 49;  // "  Remote I/F Select", then "1.COM port" .. "4.WIFI"
constexpr int kSlotSetTitle = 54;     // "  Remote I/F Set", then "1.COM port", "2.Bluetooth", "3.WIFI"
constexpr int kSlotBaudTitle = 58;    // "  Baud Rate", then "1.115200 bps" .. "6.4800 bps"
constexpr int kBaudRates = 6;

void BaudRate()
{
    std::array<SMENU_SCROLL_ITEM, kBaudRates> items{};
    for (int i = 0; i < kBaudRates; ++i) items[static_cast<size_t>(i)] = {PortText(kSlotBaudTitle + 1 + i), nullptr, nullptr};
    // The stored speed counts from 0 and the menu's start from 1, so stored 0 starts on item 1,
    // 115200 bps. The clamp keeps an out-of-range stored value on a real item.
    const int start = std::clamp(Kernel_RemotePort_GetCOM() + 1, 1, kBaudRates);
    SMENU_SCROLL menu{kBaudRates, start, 1, PortText(kSlotBaudTitle), 0, kBaudRates, items.data()};
    const int chosen = Kernel_prc_menu_scroll(&menu);
    // A negative result means nothing was chosen, and the stored speed stays.
    if (chosen < 0) return;
    if (const int result = Kernel_RemotePort_SetCOM(chosen); result != kPortDone) PortTarget_ShowRefusal(result, 1);
}

void Bluetooth()
{
    // The target port is shared with the linking port screens and may still be one of theirs, so
    // it is set before the menu opens.
    PortTarget_Set(kRemotePortTarget);
    BtScreens_Menu();
}

void Wifi()
{
    PortTarget_Set(kRemotePortTarget);
    WifiScreens_Menu();
}

}  // namespace

void SysMenu_RemoteConnect()
{
    Kernel_clr_scr();
    Kernel_RemoteLink();
}

void SysMenu_RemoteIfSelect()
{
    Kernel_clr_scr();
    const int interface = Kernel_RemotePort_GetSelectIF();
    const int count = PortTarget_MenuSize(RadioMenu::RemoteSelect);
    std::array<SMENU_SCROLL_ITEM, 4> items{};
    for (int i = 0; i < count; ++i) items[static_cast<size_t>(i)] = {PortText(kSlotSelectTitle + 1 + i), nullptr, nullptr};
    // The items are the interfaces 1..count in order.
    const int start = interface >= 1 && interface <= count ? interface : 1;
    SMENU_SCROLL menu{count, start, 1, PortText(kSlotSelectTitle), 0, count, items.data()};
    const int chosen = Kernel_prc_menu_scroll(&menu);
    if (chosen < 0) return;
    // The menu counts from 0 and the interfaces from 1: the third item returns 2 and selects
    // interface 3, Bluetooth.
    if (const int result = Kernel_RemotePort_SelectIF(chosen + 1); result != kPortDone) PortTarget_ShowRefusal(result, 1);
}

void SysMenu_RemoteIfSet()
{
    const int count = PortTarget_MenuSize(RadioMenu::RemoteSet);
    // All three items are filled in, but the menu gets only the first count of them: COM port
    // alone with radio option '0', all three with '2'.
    std::array<SMENU_SCROLL_ITEM, 3> items{{{PortText(kSlotSetTitle + 1), &BaudRate, nullptr},
                                           {PortText(kSlotSetTitle + 2), &Bluetooth, nullptr},
                                           {PortText(kSlotSetTitle + 3), &Wifi, nullptr}}};
    SMENU_SCROLL menu{count, 1, 0, PortText(kSlotSetTitle), 0, count, items.data()};
    Kernel_prc_menu_scroll(&menu);
}
