// The WIFI driver's power, network join, TCP connection, LED tick, reconnection and WIFI task.
#include <cstring>
#include <random>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/comms/linking_port.h"
#include "terminal/kernel/comms/port_result.h"
#include "terminal/kernel/comms/radio_internal.h"
#include "terminal/kernel/comms/wifi.h"
#include "terminal/kernel/comms/wifi_internal.h"
#include "terminal/kernel/device/device_io.h"
#include "terminal/kernel/device/radio_module.h"
#include "terminal/kernel/device/serial_channels.h"
#include "terminal/kernel/device/tick_counter.h"
#include "terminal/kernel/storage/settings.h"

namespace {

// Takes the WIFI module from power-on to an open TCP connection and keeps its state in one shared
// record of atomics. Wifi_Start and Wifi_Open do this in the caller's thread; Wifi_StartBackground
// leaves it to the WIFI task, whose steps join the network, connect once requested and then serve
// transfers. Power runs 0 off, 1 starting, 2 ready, and Wifi_Tick completes a pending start,
// advances the counters and drives the LED. After a lost connection, Wifi_ReconnectCheck shuts
// everything down and Wifi_ReconnectTick starts the background route again when its countdown
// ends.
constexpr DWORD kRadioBaud = 921600;
constexpr int kStartBusyUnits = 1250;
constexpr int kOpenLocalPort = 2000;
constexpr int kIdleTicksMax = 300;
constexpr int kNetworkCheckTicksMax = 1250;
constexpr int kNetworkCheckAfterStart = 500;
constexpr int kReconnectTicks = 20;
constexpr int kModuleSettleMs = 150;
constexpr int kBlinkOnTicks = 15;
// 314 ticks in all: lit in phases 0 to 14, dark in phases 15 to 313.
constexpr int kBlinkPeriodTicks = 15 + 299;

WifiShared shared;

std::atomic<bool> ledSteady{false};
std::atomic<bool> ledBlinkLit{false};
std::atomic<int> blinkTick{0};
std::atomic<bool> onBeforePowerOff{false};

bool Present() { return Wifi_IsPresent() != 0; }

// The LED is switched only when the combined state changes, so repeated ticks, or going from a lit
// blink to steady, cause no device call.
void ShowLed(bool steady, bool blinkLit)
{
    const bool wasLit = ledSteady || ledBlinkLit;
    ledSteady = steady;
    ledBlinkLit = blinkLit;
    if (steady || blinkLit) {
        if (!wasLit) Led_RadioOn();
    } else if (wasLit) {
        Led_RadioOff();
    }
}

void EmptyRadioRing()
{
    UartRingResetRadio();
    Uart_Flush(kUartRadio);
}

// Power becomes 2 last, so code waiting for the start to end finds the ring already emptied.
void FinishStart()
{
    EmptyRadioRing();
    blinkTick = 0;
    shared.power = 2;
}

// Power, joined, connected and lowPower are not touched here; callers that need them reset do so
// themselves.
void ClearTaskFlags()
{
    shared.joinedByTask = false;
    shared.busy = false;
    shared.requested = false;
    shared.connecting = false;
    shared.failed = false;
}

// The cipher type a scan reports, as the module's cipher code.
int CipherCode(int type)
{
    switch (type) {
    case 0:
    case 1: return 4;
    case 2: return 3;
    default: return 0;
    }
}

// Security, cipher and key of the stored network.
void SetNetworkSecurity(WifiModule& module, const WIFI_LOCAL_SETTING& local, int cipher)
{
    if (local.flags & kWifiFlagAdHoc) module.SetSecurity(2, 0, 0);
    else module.SetSecurity(0, 0, 0);
    // The cipher comes from the scan just made, not from the stored security bits.
    module.SetCipher(CipherCode(cipher));
    module.SetKey(FieldText(local.key64).c_str());
}

int OpenTcp(WifiModule& module, const WIFI_LOCAL_SETTING& local, int localPort)
{
    int handle = 0;
    const int result = module.OpenConnection(FieldText(local.connectIp).c_str(), static_cast<int>(local.connectPort),
                                             localPort, &handle);
    // Stored even when the open fails, since Wifi_Close later closes whatever handle is kept here.
    shared.handle = handle;
    return result;
}

int NewLocalPort()
{
    static thread_local std::minstd_rand random{std::random_device{}()};
    unsigned value = static_cast<unsigned>(random());
    // Brings the value into 1 to 65535: 70000 becomes 4465, while 131070 leaves 0 and is turned
    // into 1.
    if (value > 65535) value %= 65535;
    return value == 0 ? 1 : static_cast<int>(value);
}

void DeleteTask()
{
    if (Task_GetState(kWordWifi) != kTaskNotCreated) Task_DeleteWifi();
}

// The task's join: module started, port record applied, network found and joined.
void TaskJoin()
{
    // Stays set when the join returns early, so Wifi_GetState keeps answering kWifiSettingUp until
    // TaskConnect or ClearTaskFlags clears it.
    shared.busy = true;
    const auto module = Radio_Wifi();
    // A module left ready by an earlier attempt skips the opening, so a retry goes straight to the
    // port record and the scan.
    if (shared.power != 2) {
        Kernel_SysDelay(kModuleSettleMs);
        Uart_OpenRadio(kRadioBaud);
        EmptyRadioRing();
        module->EnterCommandMode(0);
        shared.power = 2;
        shared.networkCheckTicks = kNetworkCheckAfterStart;
        const int check = module->Check();
        if (check != 1 && check != 3) {
            // Back to off, so the next attempt opens the channel and enters command mode again.
            shared.power = 0;
            Kernel_SysDelay(kModuleSettleMs);
            return;
        }
    }
    const int port = LinkingPort_PortOfInterface(kIfWifi);
    if (port < 0) return;
    Wifi_ApplyPortSettings(port);
    // Read only after the port's settings were stored, so the scan and join use the new network
    // name and key.
    WIFI_LOCAL_SETTING local{};
    Bios_GetWifiLocal(&local);
    module->PowerSave(2);
    // lowPower must follow each PowerSave call: WakeModule and TaskKeepConnection decide by it
    // whether to send another.
    shared.lowPower = true;
    int cipher = 0;
    const int scan = module->Scan(0, FieldText(local.ssid).c_str(), &cipher);
    if (scan == kWifiNotFound) {
        shared.networkCheckTicks = 0;
        return;
    }
    if (scan != kWifiDone && scan != kWifiConnected) return;
    module->PowerSave(0);
    shared.lowPower = false;
    SetNetworkSecurity(*module, local, cipher);
    const std::string ssid = FieldText(local.ssid);
    int join = module->Join(ssid.c_str(), 0, static_cast<int>(local.systemScale));
    // A result of 8 gets one more try; after that only 1 or 9 counts as joined, and anything else
    // leaves joinedByTask false for the next step to start over.
    if (join == 8) join = module->Join(ssid.c_str(), 0, static_cast<int>(local.systemScale));
    if (join != 1 && join != 9) return;
    if (module->SetAddresses(local) != kWifiDone) return;
    Bios_SetWifiLocal(&local);
    // Lets Wifi_TaskStep go on to the TCP connection within the same step.
    shared.joinedByTask = true;
    shared.joined = true;
}

void TaskConnect()
{
    shared.busy = false;
    shared.connecting = true;
    WIFI_LOCAL_SETTING local{};
    Bios_GetWifiLocal(&local);
    const int result = OpenTcp(*Radio_Wifi(), local, shared.localPort);
    shared.connecting = false;
    if (result == kWifiDone) {
        shared.connected = true;
        // Cleared only on success, so after a failure the request stands and a later step tries
        // again.
        shared.requested = false;
        shared.failed = false;
        shared.idleTicks = 0;
        shared.networkCheckTicks = 0;
        return;
    }
    shared.failed = true;
    if (result == 14) {
        // The local port is still taken by an earlier connection: another one, and a fresh join.
        shared.localPort = NewLocalPort();
        shared.joinedByTask = false;
    }
}

void TaskKeepConnection()
{
    // Served first because a send sets idleTicks back to 0, which keeps a module in use out of
    // power saving below.
    Wifi_ServeRequests();
    const auto module = Radio_Wifi();
    if (shared.idleTicks >= kIdleTicksMax && !shared.lowPower) {
        module->PowerSave(2);
        shared.lowPower = true;
    }
    if (shared.networkCheckTicks >= kNetworkCheckTicksMax) {
        shared.networkCheckTicks = 0;
        WIFI_LOCAL_SETTING local{};
        Bios_GetWifiLocal(&local);
        int cipher = 0;
        // Only a network that is not found counts as lost; other scan results leave the connection
        // alone. Raising requested makes the following steps join and then reconnect without a new
        // call.
        if (module->Scan(0, FieldText(local.ssid).c_str(), &cipher) == kWifiNotFound) {
            shared.joined = false;
            shared.connected = false;
            shared.joinedByTask = false;
            shared.requested = true;
        }
    }
}

}  // namespace

WifiShared& Wifi_Shared() { return shared; }

void Wifi_AwaitStart()
{
    while (shared.power == 1) {
        // Without the device poll no tick would move power from 1 to 2 and this loop would not
        // end, so the start is finished here.
        if (!Radio_DevicePollRuns()) {
            FinishStart();
            return;
        }
        BusyWaitDelay(kStartBusyUnits);
    }
}

int Wifi_Start()
{
    if (!Present()) return kWifiNoModule;
    int expected = 0;
    // The exchange from 0 to 1 lets a single caller claim the start; one arriving meanwhile gets
    // kWifiAlreadyOn.
    if (!shared.power.compare_exchange_strong(expected, 1)) return kWifiAlreadyOn;
    Uart_OpenRadio(kRadioBaud);
    const auto module = Radio_Wifi();
    if (module->EnterCommandMode(0) != kWifiDone || module->Check() != kWifiDone) return kWifiNoAnswer;
    shared.power = 2;
    WIFI_LOCAL_SETTING local{};
    Bios_GetWifiLocal(&local);
    const int port = static_cast<int>(local.appliedPort);
    // Loads the last applied port's record again, so edits made to it since then take effect. A
    // number outside 0 to 4 leaves the stored settings alone.
    if (port >= 0 && port <= 4) {
        PORT_SETTING record{};
        Bios_GetPort(&record, port);
        if (port == 0) record.wifi.networkType = 0;
        Wifi_SetLocalSet(&record.wifi);
    }
    return kWifiDone;
}

int Wifi_StartBackground()
{
    if (!Present()) return kWifiNoModule;
    // Cleared before the task exists, so its first step does not act on flags from an earlier run.
    ClearTaskFlags();
    Task_CreateWifi();
    return kWifiDone;
}

int Wifi_Stop()
{
    shared.joined = false;
    // The task goes before the state is cleared, as a step still running could set the flags
    // again.
    DeleteTask();
    if (!Present()) return kWifiNoModule;
    ShowLed(false, false);
    shared.reconnect = 0;
    if (shared.power == 0) return kWifiOff;
    Wifi_SetPowerState(0);
    ClearTaskFlags();
    return kWifiDone;
}

int Wifi_Open()
{
    if (!Present()) return kWifiNoModule;
    if (shared.power == 0) return kWifiOff;
    if (shared.connected) return kWifiConnected;
    Wifi_AwaitStart();
    WIFI_LOCAL_SETTING local{};
    Bios_GetWifiLocal(&local);
    const auto module = Radio_Wifi();
    int cipher = 0;
    const int scan = module->Scan(0, FieldText(local.ssid).c_str(), &cipher);
    if (scan == kWifiNotFound) return kWifiNotFound;
    const bool alreadyJoined = scan == kWifiConnected;
    if (!alreadyJoined) {
        if (scan != kWifiDone) return kWifiNoAnswer;
        SetNetworkSecurity(*module, local, cipher);
        const int join = module->Join(FieldText(local.ssid).c_str(), 0, static_cast<int>(local.systemScale));
        // With 9 the addresses are neither sent nor stored again; only a fresh join needs them.
        if (join != 9) {
            if (join != kWifiDone) return kWifiJoinRefused;
            if (module->SetAddresses(local) != kWifiDone) return kWifiAddressRefused;
            Bios_SetWifiLocal(&local);
        }
        shared.joined = true;
    }
    const int open = OpenTcp(*module, local, kOpenLocalPort);
    // The local port is fixed at 2000, so when the module was already on the network, a port still
    // taken (14) is accepted as the connection being open.
    if (open == kWifiDone || (alreadyJoined && open == 14)) {
        shared.connected = true;
        return kWifiDone;
    }
    return kWifiTcpRefused;
}

int Wifi_Close()
{
    // Dropped before the module is asked, so new transfers are turned away during the close, and
    // it stays dropped if the close is refused.
    shared.connected = false;
    if (!Present()) return kWifiNoModule;
    shared.reconnect = 0;
    if (shared.power == 0) return kWifiOff;
    return Radio_Wifi()->CloseConnection(shared.handle) == kWifiDone ? kWifiDone : kWifiRefused;
}

int Wifi_RequestConnect()
{
    if (!Present()) return kWifiNoModule;
    if (shared.connected) return kWifiConnected;
    // Only leaves the request; the task opens the connection in a later step, and Wifi_GetState
    // shows the progress.
    shared.requested = true;
    return kWifiDone;
}

int Wifi_GetState()
{
    // Work in progress is tested first, so a retry shows as setting up even while failed is still
    // set from the attempt before.
    if (shared.busy || shared.connecting) return kWifiSettingUp;
    if (shared.connected) return kWifiConnected;
    if (shared.failed) return kWifiNoConnection;
    return kWifiNoAnswer;
}

int Wifi_GetPowerState() { return shared.power; }

void Wifi_SetPowerState(int state)
{
    shared.power = state;
    if (state == 0) {
        shared.joined = false;
        shared.connected = false;
    }
}

int Wifi_IsConnected() { return shared.connected ? 1 : 0; }

int Wifi_IconState()
{
    if (shared.joined) return 2;
    return shared.power != 0 ? 1 : 0;
}

void Wifi_PowerOffSave()
{
    // Must be noted before Wifi_Stop sets the power to 0.
    onBeforePowerOff = shared.power != 0;
    Wifi_Close();
    Wifi_Stop();
}

void Wifi_PowerOnRestore()
{
    // The exchange clears the note, so one power-off leads to at most one restart.
    if (onBeforePowerOff.exchange(false)) Wifi_StartBackground();
}

void Wifi_Tick()
{
    if (!Present()) return;
    // Both counters stop at their limit, so they cannot overflow and the condition stays met until
    // the task resets them.
    if (shared.idleTicks < kIdleTicksMax) ++shared.idleTicks;
    if (shared.networkCheckTicks < kNetworkCheckTicksMax) ++shared.networkCheckTicks;
    if (shared.power == 1) FinishStart();
    if (shared.power != 2) {
        if (ledBlinkLit) ShowLed(false, false);
        return;
    }
    if (shared.connected) {
        ShowLed(true, false);
        return;
    }
    const int phase = blinkTick;
    blinkTick = (phase + 1) % kBlinkPeriodTicks;
    ShowLed(false, phase < kBlinkOnTicks);
}

void Wifi_ReconnectCheck()
{
    if (shared.reconnect != 1) return;
    Wifi_Close();
    Wifi_Stop();
    // Set after Wifi_Close and Wifi_Stop, which both put reconnect back to 0. The countdown is
    // filled before state 2 lets Wifi_ReconnectTick use it.
    shared.reconnectCountdown = kReconnectTicks;
    shared.reconnect = 2;
}

void Wifi_ReconnectTick()
{
    if (shared.reconnect != 2) return;
    // From 20, the first 19 calls return here and the 20th restarts the task.
    if (--shared.reconnectCountdown > 0) return;
    shared.reconnect = 0;
    Wifi_StartBackground();
}

void Wifi_TaskStep()
{
    if (!Present()) return;
    // A connection made by Wifi_Open has not set joinedByTask, so connected alone is enough to
    // skip the join.
    if (!shared.connected && !shared.joinedByTask) {
        TaskJoin();
        if (!shared.joinedByTask) return;
    }
    if (shared.requested && !shared.connected) TaskConnect();
    if (shared.connected) TaskKeepConnection();
}

void WifiDriver_ResetGlobals()
{
    shared.power = 0;
    shared.joined = false;
    shared.connected = false;
    ClearTaskFlags();
    shared.lowPower = false;
    shared.handle = 0;
    shared.localPort = 1500;
    shared.idleTicks = 0;
    shared.networkCheckTicks = 0;
    shared.reconnect = 0;
    shared.reconnectCountdown = 0;
    // The stage alone tells whether a request is live, so the buffers and results may keep old
    // contents.
    shared.send.stage = WifiTaskRequest::kIdle;
    shared.receive.stage = WifiTaskRequest::kIdle;
    Wifi_ClearReceiveBuffer();
    ledSteady = false;
    ledBlinkLit = false;
    blinkTick = 0;
    onBeforePowerOff = false;
}
