// Linking ports 1..4: the open table and the settings records. No byte is carried: writing
// answers the length and reading answers 0 until the port transport is built.
#include "terminal/kernel/comms/linking_port.h"

#include <array>
#include <atomic>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/comms/port_result.h"
#include "terminal/kernel/comms/radio.h"
#include "terminal/kernel/comms/radio_fields.h"
#include "terminal/kernel/device/serial_channels.h"
#include "terminal/kernel/device/tick_counter.h"
#include "terminal/kernel/device/usb.h"
#include "terminal/kernel/storage/settings.h"

namespace {

// Settling time of the port's line after opening and before closing, in calibrated busy units.
constexpr int kOpenSettleUnits = 2000;
constexpr int kCloseSettleUnits = 1000;

// Indexed by comBaudIndex of a settings record: index 0 opens at 115200, index 5 at 4800.
// Kernel_LinkingPort_SetCOM has the limit 5 written out, so a change in the number of rates must
// be made there too.
constexpr std::array<DWORD, 6> kBaudRates{115200, 57600, 38400, 19200, 9600, 4800};

// Read by the link's pump tasks while the application task opens and closes ports.
std::array<std::atomic<int>, 5> openTable{-1, -1, -1, -1, -1};

// Marks all five ports closed, the remote port's word 0 included, without closing a driver.
void ResetOpenTable()
{
    for (auto& word : openTable) word = -1;
}

// Port 0 has a word in the table but fails here, so the calls that check with this cannot act on
// the remote port.
bool ValidPort(int port) { return port >= 1 && port <= 4; }

// Gives a copy of the stored settings. A change to it takes effect only when the copy goes back
// through Bios_SetPort, as the setters below do.
PORT_SETTING Record(int port)
{
    PORT_SETTING record{};
    Bios_GetPort(&record, port);
    return record;
}

// Looks at port 0 as well, so an interface held by the remote port counts as open. The argument
// has to be a real interface: -1 would match any closed port.
bool InterfaceOpenAnywhere(int interface)
{
    for (int open : openTable)
        if (open == interface) return true;
    return false;
}

// The interface's own open step; -1 when it may be recorded as open.
int OpenInterface(const PORT_SETTING& record)
{
    // Each case makes its refusals before it starts anything, so a refused open leaves the driver
    // as it was. The driver is asked for its own state because the table only knows what was
    // recorded in it.
    switch (static_cast<int>(record.interface)) {
    case kIfCom:
        if (Uart_Channel(kUartHost).open) return kPortInUse;
        // The stored index is checked again at this point because operator[] of the array has no
        // range check.
        if (record.comBaudIndex >= kBaudRates.size()) return kPortBadArgument;
        Uart_OpenCom(kBaudRates[record.comBaudIndex], 1, 0, 0, 3);
        return kPortDone;
    case kIfUsb:
        if (Usb_IsOpen()) return kPortInUse;
        Usb_Open();
        return kPortDone;
    case kIfBluetooth:
        if (!Bt_IsPresent()) return kPortBadArgument;
        // A module that is powered in any state counts as taken, even when no link is up.
        if (Bt_LinkIsUp() || Bt_GetPowerState() != kBtPowerOff) return kPortInUse;
        // The answer is kPortDone without asking whether a link came up; the WIFI case does the
        // same.
        Bt_StartBackground();
        return kPortDone;
    case kIfWifi:
        if (!Wifi_IsPresent()) return kPortBadArgument;
        if (Wifi_IsConnected()) return kPortInUse;
        Wifi_StartBackground();
        return kPortDone;
    default:
        return kPortBadArgument;
    }
}

}  // namespace

// A port outside 0..4 reads as -1 and so cannot be told from a closed one.
int PortOpenTable_Get(int port) { return port >= 0 && port <= 4 ? openTable[static_cast<size_t>(port)].load() : -1; }

// Changes the word only; no driver is opened or closed. Port 0 is accepted, and a port outside
// 0..4 is ignored.
void PortOpenTable_Set(int port, int interface)
{
    if (port >= 0 && port <= 4) openTable[static_cast<size_t>(port)] = interface;
}

int PortOpenTable_InterfaceOpen(int interface) { return InterfaceOpenAnywhere(interface) ? 1 : 0; }

int LinkingPort_PortOfInterface(int interface)
{
    for (int port = 0; port <= 4; ++port)
        if (openTable[static_cast<size_t>(port)] == interface) return port;
    return -1;
}

// Each setter stores its own part at once and nothing is rolled back. With a valid interface and
// baud index 6 the result is kPortBadArgument, yet the new interface is already stored.
int LinkingPort_SetSetting(int port, const PORT_SETTING* setting)
{
    if (!ValidPort(port) || !setting) return kPortBadArgument;
    if (openTable[static_cast<size_t>(port)] != -1) return kPortAlreadyOpen;
    int result = Kernel_LinkingPort_SetSelectIF(port, static_cast<int>(setting->interface));
    if (result == kPortDone) result = Kernel_LinkingPort_SetCOM(port, static_cast<int>(setting->comBaudIndex));
    if (result == kPortDone) result = Kernel_LinkingPort_SetBT(port, &setting->bt);
    if (result == kPortDone) result = Kernel_LinkingPort_SetWIFI(port, &setting->wifi);
    return result;
}

int LinkingPort_GetSetting(int port, PORT_SETTING* setting)
{
    if (!ValidPort(port) || !setting) return kPortBadArgument;
    *setting = Record(port);
    return kPortDone;
}

// Checks the port, then its table word, then its record, and only then starts the driver. One
// interface serves one port: with USB open on port 1, opening port 2 on USB gives kPortInUse.
int Kernel_LinkingPort_Open(int port)
{
    if (!ValidPort(port)) return kPortBadArgument;
    if (openTable[static_cast<size_t>(port)] != -1) return kPortAlreadyOpen;
    const PORT_SETTING record = Record(port);
    const int interface = static_cast<int>(record.interface);
    // kIfNone is 0 while a closed port is -1, so it must be refused here or the port would be
    // looked up as if 0 were an interface.
    if (interface == kIfNone) return kPortNoInterface;
    if (InterfaceOpenAnywhere(interface)) return kPortInUse;
    const int result = OpenInterface(record);
    if (result != kPortDone) return result;
    // Recorded only after the driver step succeeded, so a refused open leaves the port closed. It
    // comes before the wait, so other tasks already see the port as open while the line settles.
    openTable[static_cast<size_t>(port)] = interface;
    BusyWaitDelay(kOpenSettleUnits);
    return kPortDone;
}

int Kernel_LinkingPort_Close(int port)
{
    if (!ValidPort(port)) return kPortBadArgument;
    // The table, not the settings record, tells which driver to stop. It is loaded once, so the
    // test and the switch work on the same value.
    const int interface = openTable[static_cast<size_t>(port)].load();
    if (interface == -1) return kPortNotOpen;
    BusyWaitDelay(kCloseSettleUnits);
    switch (interface) {
    case kIfCom: Uart_CloseCom(); break;
    case kIfUsb: Usb_Close(); break;
    case kIfBluetooth:
        Bt_Close();
        Bt_Stop();
        break;
    case kIfWifi:
        Wifi_Close();
        Wifi_Stop();
        break;
    // A word without a driver, such as one entered through PortOpenTable_Set, is just cleared.
    default: break;
    }
    // Cleared last, so that until the driver has been shut down another port's open of this
    // interface is still refused.
    openTable[static_cast<size_t>(port)] = -1;
    return kPortDone;
}

int Kernel_LinkingPort_Write(int port, const char*, int length)
{
    if (!ValidPort(port)) return kPortBadArgument;
    if (openTable[static_cast<size_t>(port)] == -1) return kPortNotOpen;
    return length;
}

int Kernel_LinkingPort_Read(int port, char*, int)
{
    if (!ValidPort(port)) return kPortBadArgument;
    if (openTable[static_cast<size_t>(port)] == -1) return kPortNotOpen;
    return 0;
}

// Picks the channel by what is open, not by the settings. Bluetooth and WIFI are flushed at the
// serial channels of their modules, while USB has its own flush.
int Kernel_LinkingPort_Flush(int port)
{
    if (!ValidPort(port)) return kPortBadArgument;
    switch (openTable[static_cast<size_t>(port)].load()) {
    case -1: return kPortNotOpen;
    case kIfNone: return kPortNoInterface;
    case kIfCom: Uart_Flush(kUartHost); break;
    case kIfUsb: Usb_Flush(); break;
    case kIfBluetooth: Uart_Flush(kUartBt); break;
    case kIfWifi: Uart_Flush(kUartRadio); break;
    default: break;
    }
    return kPortDone;
}

// Reads the whole record, changes one field and writes it back, so the port's other settings
// survive; the other setters work the same way. kIfNone is accepted, and the port then answers
// kPortNoInterface when opened.
int Kernel_LinkingPort_SetSelectIF(int port, int interface)
{
    if (!ValidPort(port)) return kPortBadArgument;
    if (openTable[static_cast<size_t>(port)] != -1) return kPortAlreadyOpen;
    if (interface < kIfNone || interface > kIfWifi) return kPortBadArgument;
    PORT_SETTING record = Record(port);
    record.interface = static_cast<DWORD>(interface);
    Bios_SetPort(&record, port);
    return kPortDone;
}

// Interfaces are 0 and up and port results are negative, so one return value carries both.
int Kernel_LinkingPort_GetSelectIF(int port)
{
    return ValidPort(port) ? static_cast<int>(Record(port).interface) : kPortBadArgument;
}

int Kernel_LinkingPort_SetCOM(int port, int baudIndex)
{
    if (!ValidPort(port)) return kPortBadArgument;
    if (openTable[static_cast<size_t>(port)] != -1) return kPortAlreadyOpen;
    if (baudIndex < 0 || baudIndex > 5) return kPortBadArgument;
    PORT_SETTING record = Record(port);
    record.comBaudIndex = static_cast<DWORD>(baudIndex);
    Bios_SetPort(&record, port);
    return kPortDone;
}

int Kernel_LinkingPort_GetCOM(int port)
{
    return ValidPort(port) ? static_cast<int>(Record(port).comBaudIndex) : kPortBadArgument;
}

int Kernel_LinkingPort_SetBT(int port, const __BT_INFO* info)
{
    if (!ValidPort(port) || !info) return kPortBadArgument;
    // The module's link decides here, not this port's table word, since part of these values is
    // shared by all ports.
    if (Bt_LinkIsUp()) return kPortInUse;
    if (!BtInfo_FieldsValid(*info) || !BtInfo_OwnAddressMatches(*info)) return kPortBadArgument;
    PORT_SETTING record = Record(port);
    record.bt = *info;
    Bios_SetPort(&record, port);
    // Must follow the write above: it reads every record again, this port's included, and writes
    // it back with the shared values.
    BtInfo_ShareModuleValues(*info);
    BtLocal_ForgetAppliedPort();
    return kPortDone;
}

int Kernel_LinkingPort_GetBT(int port, __BT_INFO* info)
{
    if (!ValidPort(port) || !info) return kPortBadArgument;
    *info = Record(port).bt;
    return kPortDone;
}

int Kernel_LinkingPort_SetWIFI(int port, const __WIFI_INFO* info)
{
    if (!ValidPort(port) || !info) return kPortBadArgument;
    // Refused while WIFI is connected, whichever port uses it; this port's own table word is not
    // asked.
    if (Wifi_IsConnected()) return kPortInUse;
    if (!WifiInfo_FieldsValid(*info)) return kPortBadArgument;
    PORT_SETTING record = Record(port);
    record.wifi = *info;
    Bios_SetPort(&record, port);
    return kPortDone;
}

int Kernel_LinkingPort_GetWIFI(int port, __WIFI_INFO* info)
{
    if (!ValidPort(port) || !info) return kPortBadArgument;
    *info = Record(port).wifi;
    return kPortDone;
}

// Clears the table only; the stored settings and the drivers are not touched.
void LinkingPort_ResetGlobals()
{
    ResetOpenTable();
}
