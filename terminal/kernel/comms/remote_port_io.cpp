// The remote port's byte path on COM, USB, Bluetooth and WIFI.
#include "terminal/kernel/comms/remote_port_io.h"

#include <array>

#include "terminal/kernel/boot/sys_delay.h"
#include "terminal/kernel/boot/task_services.h"
#include "terminal/kernel/comms/linking_port.h"
#include "terminal/kernel/comms/port_result.h"
#include "terminal/kernel/comms/radio.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/device/serial_channels.h"
#include "terminal/kernel/device/usb.h"
#include "terminal/kernel/display/status_led.h"
#include "terminal/kernel/storage/settings.h"

namespace {

constexpr int kRemotePort = 0;
constexpr DWORD kNothingReceived = 0xFFFFFFFF;
constexpr int kEmptyReadsEndingARead = 3;
constexpr DWORD kEmptyReadPauseMs = 15;
constexpr std::array<DWORD, 6> kBaudRates{115200, 57600, 38400, 19200, 9600, 4800};

PORT_SETTING Record()
{
    PORT_SETTING record{};
    Bios_GetPort(&record, kRemotePort);
    return record;
}

int OpenInterface() { return PortOpenTable_Get(kRemotePort); }

constexpr unsigned kBtFirstWaitMs = 2000;
constexpr int kBtStatePolls = 2000;
constexpr unsigned kBtStatePollMs = 10;

// A Bluetooth transfer once the connect task has brought the link up: the count, or -5.
template <class Transfer>
int BluetoothTransfer(bool writing, Transfer transfer)
{
    if (!Bt_LinkIsUp()) {
        if (Bt_RequestConnect() != kBtLinkUp) {
            if (writing) Kernel_SysDelay(kBtFirstWaitMs);
            int state = Bt_ConnectState();
            for (int poll = 0; state == kBtPending && poll < kBtStatePolls; ++poll) {
                Kernel_SysDelay(kBtStatePollMs);
                state = Bt_ConnectState();
            }
            if (state != kBtLinkUp) return kPortLinkFailed;
        }
    }
    Led_Show(kLedGreen);
    int count = 0;
    const int result = transfer(&count);
    Led_Show(kLedOff);
    return result == kBtDone ? count : kPortLinkFailed;
}

// A WIFI transfer through the WIFI task, which is asked for a connection first: the count, -8
// while it still sets one up, or -5.
template <class Transfer>
int WifiTransfer(Transfer transfer)
{
    if (!Wifi_IsConnected()) {
        Wifi_RequestConnect();
        const int state = Wifi_GetState();
        if (state == kWifiSettingUp) return kPortWifiSettingUp;
        if (state == kWifiNoConnection) return kPortLinkFailed;
    }
    Led_Show(kLedGreen);
    int count = 0;
    const int result = transfer(&count);
    Led_Show(kLedOff);
    return result == kWifiDone ? count : kPortLinkFailed;
}

}  // namespace

int RemotePort_Open()
{
    if (OpenInterface() != -1) return kPortAlreadyOpen;
    const PORT_SETTING record = Record();
    const int interface = static_cast<int>(record.interface);
    // A port without an interface is not open: the caller must not believe it is.
    if (interface == kIfNone) return kPortNoInterface;
    if (interface > kIfWifi) return kPortBadArgument;
    if (PortOpenTable_InterfaceOpen(interface)) return kPortInUse;
    switch (interface) {
    case kIfCom:
        if (Uart_Channel(kUartHost).open) return kPortInUse;
        if (record.comBaudIndex >= kBaudRates.size()) return kPortBadArgument;
        Uart_OpenCom(kBaudRates[record.comBaudIndex], 1, 0, 0, 3);
        break;
    case kIfUsb:
        if (Usb_IsOpen()) return kPortInUse;
        Usb_Open();
        break;
    case kIfBluetooth:
        if (!Bt_IsPresent()) return kPortBadArgument;
        if (Bt_LinkIsUp()) return kPortInUse;
        Bt_StartBackground();
        break;
    case kIfWifi:
        if (!Wifi_IsPresent()) return kPortBadArgument;
        if (Wifi_IsConnected() || Wifi_GetPowerState() != 0) return kPortInUse;
        Wifi_StartBackground();
        break;
    default: break;
    }
    PortOpenTable_Set(kRemotePort, interface);
    return kPortDone;
}

int RemotePort_Close()
{
    const int interface = OpenInterface();
    if (interface == -1) return kPortNotOpen;
    // What the line still holds belongs to this session: dropped while the channel can say so.
    RemotePort_Flush();
    PortOpenTable_Set(kRemotePort, -1);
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
    default: break;
    }
    return kPortDone;
}

int RemotePort_Write(const BYTE* data, int n)
{
    const int interface = OpenInterface();
    if (interface == -1) return kPortNotOpen;
    if (n <= 0 || !data || interface == kIfNone) return 0;
    switch (interface) {
    case kIfCom:
        Led_Show(kLedGreen);
        for (int i = 0; i < n; ++i) {
            if (!Uart_WriteByte(kUartHost, data[i])) {
                Led_Show(kLedOff);
                return i;
            }
            RemoteLink_RestartWaits();
        }
        return n;
    case kIfUsb: {
        Led_Show(kLedGreen);
        const int written = Usb_Write(data, n);
        Led_Show(kLedOff);
        return written;
    }
    case kIfBluetooth: return BluetoothTransfer(true, [&](int* count) { return Bt_Write(data, n, count); });
    case kIfWifi: return WifiTransfer([&](int* count) { return Wifi_SendViaTask(data, n, count); });
    default: return 0;
    }
}

int RemotePort_Read(BYTE* buffer, int n)
{
    const int interface = OpenInterface();
    if (interface == -1) return kPortNotOpen;
    if (n <= 0 || !buffer || interface == kIfNone) return 0;
    switch (interface) {
    case kIfCom: {
        int got = 0;
        for (int empty = 0; got < n && empty < kEmptyReadsEndingARead;) {
            const DWORD byte = Uart_ReadByte(kUartHost);
            if (byte == kNothingReceived) {
                Led_Show(kLedOff);
                if (++empty < kEmptyReadsEndingARead) Task_DelayHMSM(0, 0, 0, kEmptyReadPauseMs);
                continue;
            }
            empty = 0;
            Led_Show(kLedGreen);
            RemoteLink_RestartWaits();
            buffer[got++] = static_cast<BYTE>(byte);
        }
        return got;
    }
    case kIfUsb: return Usb_Read(buffer, n);
    case kIfBluetooth: return BluetoothTransfer(false, [&](int* count) { return Bt_Read(buffer, n, count); });
    case kIfWifi: return WifiTransfer([&](int* count) { return Wifi_ReceiveViaTask(buffer, n, count); });
    default: return 0;
    }
}

int RemotePort_Flush()
{
    switch (OpenInterface()) {
    case -1: return kPortNotOpen;
    case kIfCom: Uart_Flush(kUartHost); break;
    case kIfUsb: Usb_Flush(); break;
    case kIfBluetooth: Uart_Flush(kUartBt); break;
    case kIfWifi: Uart_Flush(kUartRadio); break;
    default: break;
    }
    return kPortDone;
}

int RemotePort_GetSetting(PORT_SETTING* buffer)
{
    if (!buffer) return kPortBadArgument;
    *buffer = Record();
    return kPortDone;
}
