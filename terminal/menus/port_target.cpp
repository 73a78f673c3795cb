// The port the Bluetooth and WIFI screens work on, their stores and the texts of refused stores.
#include "terminal/menus/port_target.h"

#include <array>
#include <atomic>

#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/comms/linking_port.h"
#include "terminal/kernel/comms/port_result.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/comms/remote_port.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/menus/menu_resets.h"
#include "terminal/menus/menu_texts.h"
#include "terminal/menus/screen_io.h"

namespace {

constexpr int kSlotPortIsOpen = 1088;
constexpr int kSlotValueRefused = 1089;

std::atomic<int> currentPort{kRemotePortTarget};

// Per menu: its size without radio, with Bluetooth, with WIFI as well, and the size shown last.
struct MenuSizes {
    int none;
    int bluetooth;
    int wifi;
    int last;
};
constexpr std::array<MenuSizes, 4> kMenuSizes{{{2, 3, 4, 4}, {1, 2, 3, 3}, {3, 4, 5, 5}, {1, 2, 3, 3}}};
std::array<MenuSizes, 4> menuSizes = kMenuSizes;

int Finish(int result, int row)
{
    if (result != kPortDone) PortTarget_ShowRefusal(result, row);
    return result;
}

// A linking port's store may change what the module shares with the remote port, so the link
// pauses as the remote port's own setters would.
int StoreLinking(const PORT_SETTING& record, int interface)
{
    RealTimeLinkPause pause(interface);
    return LinkingPort_SetSetting(PortTarget_Get(), &record);
}

}  // namespace

void PortTarget_Set(int port)
{
    if (port >= kRemotePortTarget && port <= 4) currentPort = port;
}

int PortTarget_Get() { return currentPort; }
bool PortTarget_IsRemote() { return currentPort == kRemotePortTarget; }

PORT_SETTING PortTarget_Read()
{
    PORT_SETTING record{};
    Bios_GetPort(&record, currentPort);
    return record;
}

int PortTarget_StoreBt(const PORT_SETTING& record, int row)
{
    if (PortTarget_IsRemote()) return Finish(Kernel_RemotePort_SetBT(&record.bt), row);
    // The interface and speed as stored, so that only the Bluetooth part changes.
    PORT_SETTING stored = PortTarget_Read();
    stored.bt = record.bt;
    return Finish(StoreLinking(stored, kIfBluetooth), row);
}

int PortTarget_StoreWifi(const PORT_SETTING& record, int row)
{
    if (PortTarget_IsRemote()) {
        __WIFI_INFO wifi = record.wifi;
        return Finish(Kernel_RemotePort_SetWIFI(&wifi), row);
    }
    PORT_SETTING stored = PortTarget_Read();
    stored.wifi = record.wifi;
    return Finish(StoreLinking(stored, kIfWifi), row);
}

int PortTarget_MenuSize(RadioMenu menu)
{
    MenuSizes& sizes = menuSizes[static_cast<size_t>(menu)];
    switch (Ident_GetRadioOption()) {
    case '0': sizes.last = sizes.none; break;
    case '1':
    case '4': sizes.last = sizes.bluetooth; break;
    case '2': sizes.last = sizes.wifi; break;
    default: break;
    }
    return sizes.last;
}

void PortTarget_ShowRefusal(int result, int row)
{
    Screen_ClearRow(row);
    Screen_PrintAt(0, row, MenuText_Slot(result == kPortAlreadyOpen ? kSlotPortIsOpen : kSlotValueRefused));
    Screen_WaitKey();
}

RealTimeLinkPause::RealTimeLinkPause(int interface)
{
    if (!RemoteLink_RealTimeOn() || Kernel_RemotePort_GetSelectIF() != interface) return;
    Kernel_RemoteLink_RealTime(0);
    paused_ = true;
}

RealTimeLinkPause::~RealTimeLinkPause()
{
    if (paused_) Kernel_RemoteLink_RealTime(1);
}

void PortTarget_ResetGlobals()
{
    currentPort = kRemotePortTarget;
    menuSizes = kMenuSizes;
}
