// The Bluetooth driver's power, connection, byte transfer, LED tick and connect task.
#include <atomic>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/boot/task_services.h"
#include "terminal/kernel/comms/bluetooth.h"
#include "terminal/kernel/comms/bt_internal.h"
#include "terminal/kernel/comms/linking_port.h"
#include "terminal/kernel/comms/port_result.h"
#include "terminal/kernel/comms/radio_internal.h"
#include "terminal/kernel/device/device_io.h"
#include "terminal/kernel/device/radio_module.h"
#include "terminal/kernel/device/serial_channels.h"
#include "terminal/kernel/device/tick_counter.h"
#include "terminal/kernel/storage/settings.h"

namespace {

// Runs the Bluetooth module from power-up to transfer, with its state in atomics shared by
// callers, the device poll task and the connect task. Power goes from off through powering up to
// on, either in the caller (Bt_Start) or in the connect task's first step after
// Bt_StartBackground; Bt_Tick normally ends the middle state and drives the LED. A connection is
// made directly by Bt_Open, or by Bt_RequestConnect, which sets a flag that Bt_ConnectStep acts on
// and whose outcome Bt_ConnectState reports. Reads and writes need the power on and the link up.
constexpr DWORD kBtBaud = 115200;
constexpr int kStartBusyUnits = 750000;
constexpr int kOpenSettleMs = 500;
constexpr int kOpenBusyUnits = 1250;
constexpr int kReadPauseUnits = 15;
constexpr int kEmptyReadsGivingUp = 30;
constexpr int kWaitPolls = 1000;
constexpr int kWaitPollMs = 15;
// The device poll task's tick ends a power-up within its 10 ms period; the start looks at
// Kernel_SysDelay's shortest step so that it goes on soon after.
constexpr int kPowerUpLookMs = 3;
constexpr int kBlinkOnTicks = 15;
// At one tick per 10 ms the LED is lit for 150 ms in a period of 314 ticks, or 3.14 s.
constexpr int kBlinkPeriodTicks = 15 + 299;
constexpr DWORD kNothing = 0xFFFFFFFF;

std::atomic<int> power{kBtPowerOff};
std::atomic<int> appliedPort{-1};
// The connect task's flags.
std::atomic<bool> poweredByTask{false};
std::atomic<bool> requested{false};
std::atomic<bool> busy{false};
std::atomic<bool> connected{false};
std::atomic<bool> failed{false};
// The radio LED: lit steadily, or by the blinking, and where the blinking stands.
std::atomic<bool> ledSteady{false};
std::atomic<bool> ledBlinkLit{false};
std::atomic<int> blinkTick{0};
std::atomic<bool> onBeforePowerOff{false};

bool Present() { return Bt_IsPresent() != 0; }
bool LinkDown() { return Radio_Bt()->LinkDown() != 0; }

// With poweredByTask cleared, the connect task's next step powers the module up again before it
// looks at requests.
void ClearConnectFlags()
{
    poweredByTask = false;
    requested = false;
    busy = false;
    connected = false;
    failed = false;
}

void EmptyReceiveRing()
{
    UartRingResetBt();
    Uart_Flush(kUartBt);
}

// The tick's part of a power-up: the module on and told to take its settings.
void FinishPowerUp()
{
    blinkTick = 0;
    EmptyReceiveRing();
    power = kBtPowerOn;
    Radio_Bt()->SetMode(3);
}

// The device is called only when the LED as a whole changes: going from steady to the lit part of
// a blink switches nothing.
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

void DeleteConnectTask()
{
    // Task_DeleteBluetooth deletes without looking at the state word, so the check is made here.
    if (Task_GetState(kWordBluetooth) != kTaskNotCreated) Task_DeleteBluetooth();
}

void MarkConnected()
{
    connected = true;
    failed = false;
    busy = false;
    requested = false;
}

// Clearing the request makes later connect steps return early until Bt_RequestConnect asks again.
void MarkFailed()
{
    failed = true;
    busy = false;
    requested = false;
}

}  // namespace

// Returns once the state is no longer "powering up", which can also mean that Bt_Stop switched it
// off meanwhile. A positive `busyUnits` takes precedence and `stepMs` is then ignored.
void Bt_AwaitPowerUp(int stepMs, int busyUnits)
{
    while (power == kBtPoweringUp) {
        // Without the device poll task no tick would end the power-up and the loop would wait
        // forever, so the waiter does the tick's part itself.
        if (!Radio_DevicePollRuns()) {
            FinishPowerUp();
            return;
        }
        if (busyUnits > 0) BusyWaitDelay(busyUnits);
        else Kernel_SysDelay(static_cast<unsigned>(stepMs));
    }
}

int Bt_AppliedPort() { return appliedPort; }
void Bt_SetAppliedPort(int port) { appliedPort = port; }

int Bt_Start()
{
    if (!Present()) return kBtNoModule;
    int expected = kBtPowerOff;
    // The exchange lets just one caller move from off to powering up; a second one gets
    // kBtAlreadyOn even if the module is not ready yet.
    if (!power.compare_exchange_strong(expected, kBtPoweringUp)) return kBtAlreadyOn;
    Uart_OpenBt(kBtBaud);
    EmptyReceiveRing();
    if (!Radio_DevicePollRuns()) {
        // As while drivers start again after power-on: the module is given its time to boot.
        BusyWaitDelay(kStartBusyUnits);
        power = kBtPowerOn;
    } else {
        Bt_AwaitPowerUp(kPowerUpLookMs);
    }
    BT_LOCAL_SETTING local{};
    Bios_GetBtLocal(&local);
    const int port = static_cast<int>(local.appliedPort);
    // A stored port outside 0..4 skips the settings, and the start still answers kBtDone.
    if (port >= 0 && port <= 4) {
        PORT_SETTING record{};
        Bios_GetPort(&record, port);
        Bt_SetLocalSetting(&record.bt);
    }
    return kBtDone;
}

int Bt_StartBackground()
{
    if (!Present()) return kBtNoModule;
    if (power != kBtPowerOff) return kBtAlreadyOn;
    // The flags are cleared before the task exists, so that its first step finds poweredByTask
    // false and does the power-up. This call returns without waiting for it.
    ClearConnectFlags();
    Task_CreateBluetooth();
    return kBtDone;
}

int Bt_Stop()
{
    DeleteConnectTask();
    if (!Present()) return kBtNoModule;
    ShowLed(false, false);
    // The earlier state only decides the answer: the channel is closed and the flags cleared even
    // if the module was off already.
    const int was = power.exchange(kBtPowerOff);
    ClearConnectFlags();
    Uart_CloseBt();
    return was != kBtPowerOff ? kBtDone : kBtOff;
}

int Bt_Open()
{
    if (!Present()) return kBtNoModule;
    if (power == kBtPowerOff) return kBtOff;
    if (!LinkDown()) return kBtLinkUp;
    Kernel_SysDelay(kOpenSettleMs);
    Bt_AwaitPowerUp(0, kOpenBusyUnits);
    const auto module = Radio_Bt();
    module->CloseLink();
    BT_LOCAL_SETTING local{};
    Bios_GetBtLocal(&local);
    const int result = module->Connect(Bt_PeerText(local.linkAddress).c_str());
    // The connection is still being made; the caller follows it with Bt_WaitConnect.
    if (result == kBtPending) return kBtPending;
    if (result != kBtDone) return kBtRefused;
    EmptyReceiveRing();
    return kBtDone;
}

int Bt_Close()
{
    // The connect task is suspended before the flags are cleared, and Bt_RequestConnect resumes
    // it.
    Task_SuspendWord(kWordBluetooth);
    requested = false;
    connected = false;
    if (!Present()) return kBtNoModule;
    if (power == kBtPowerOff) return kBtOff;
    if (LinkDown()) return kBtDone;
    return Radio_Bt()->CloseLink() == kBtDone ? kBtDone : kBtRefused;
}

// The common checks of the transfers: 1 when they may go on, else the answer.
static int TransferCheck(const void* bytes, int n, const int* count)
{
    // The order decides the answer: a null buffer with the link down gives kBtLinkDown, not
    // kBtBadParameter. On a failed check the transfers return without writing `*count`.
    if (!Present()) return kBtNoModule;
    if (power == kBtPowerOff) return kBtOff;
    if (LinkDown()) return kBtLinkDown;
    if (!bytes || !count || n < 0) return kBtBadParameter;
    return kBtDone;
}

int Bt_Read(BYTE* buffer, int n, int* count)
{
    if (const int check = TransferCheck(buffer, n, count); check != kBtDone) return check;
    int got = 0;
    for (int empty = 0; got < n;) {
        const DWORD byte = Uart_ReadByte(kUartBt);
        // The comparison is made on the full DWORD: once narrowed to a byte, "nothing" would look
        // like a received 0xFF.
        if (byte != kNothing) {
            empty = 0;
            buffer[got++] = static_cast<BYTE>(byte);
            continue;
        }
        // Only empty reads in a row count. Thirty are each followed by a pause and the 31st ends
        // the read, so kBtDone can come with fewer than `n` bytes.
        if (++empty > kEmptyReadsGivingUp) break;
        BusyWaitDelay(kReadPauseUnits);
        // The link is looked at only when no byte is waiting, so bytes already received are handed
        // over before its loss is reported.
        if (LinkDown()) {
            *count = got;
            return kBtLinkDown;
        }
    }
    *count = got;
    return kBtDone;
}

int Bt_Write(const BYTE* data, int n, int* count)
{
    if (const int check = TransferCheck(data, n, count); check != kBtDone) return check;
    for (int i = 0; i < n; ++i) {
        if (!Uart_WriteByte(kUartBt, data[i])) {
            *count = i;
            // A refused byte with the link still up answers kBtDone, so callers must compare
            // `*count` with `n` to see a short write.
            return LinkDown() ? kBtLinkDown : kBtDone;
        }
    }
    *count = n;
    return kBtDone;
}

int Bt_Flush()
{
    if (!Present()) return kBtNoModule;
    if (power == kBtPowerOff) return kBtOff;
    if (LinkDown()) return kBtLinkDown;
    EmptyReceiveRing();
    return kBtDone;
}

// States 2 to 4 and the refusals 1 and 5 answer at once; other states are polled again, 1000 times
// 15 ms, so about 15 s pass before giving up.
int Bt_WaitConnect()
{
    const auto module = Radio_Bt();
    for (int poll = 0; poll < kWaitPolls; ++poll) {
        switch (module->LinkState()) {
        case 4: return kBtLinkUp;
        case 3: return kBtPending;
        case 2: return kBtLinkState2;
        case 1:
        case 5: return kBtRefused;
        default: break;
        }
        Kernel_SysDelay(kWaitPollMs);
    }
    return kBtRefused;
}

int Bt_RequestConnect()
{
    if (!Present()) return kBtNoModule;
    if (!LinkDown()) return kBtLinkUp;
    // A new request starts afresh: the link is down, so neither an earlier connection nor an
    // earlier failure answers it.
    connected = false;
    failed = false;
    // Set before the task is resumed, so that its next step finds the request. A task that is
    // already running is not affected by the resume and picks the flag up by itself.
    requested = true;
    Task_ResumeWord(kWordBluetooth);
    return kBtDone;
}

int Bt_ConnectState()
{
    if (connected) return kBtLinkUp;
    if (failed) return kBtLinkDown;
    if (busy || requested) return kBtPending;
    return kBtNotRequested;
}

int Bt_LinkIsUp() { return Present() && power != kBtPowerOff && !LinkDown() ? 1 : 0; }
int Bt_GetPowerState() { return power; }
void Bt_SetPowerState(int state) { power = state; }

int Bt_IconState()
{
    if (power == kBtPowerOff) return 0;
    return LinkDown() ? 1 : 2;
}

void Bt_PowerOffSave()
{
    // Must be read before Bt_Stop, which sets the power to off. A module still powering up counts
    // as on.
    onBeforePowerOff = power != kBtPowerOff;
    Bt_Stop();
}

void Bt_PowerOnRestore()
{
    // The exchange uses the saved state up, so a second restore without a new save starts nothing.
    if (onBeforePowerOff.exchange(false)) Bt_StartBackground();
}

void Bt_Tick()
{
    if (!Present()) return;
    if (power == kBtPoweringUp) FinishPowerUp();
    if (power != kBtPowerOn) {
        if (ledBlinkLit) ShowLed(false, false);
        return;
    }
    if (!LinkDown()) {
        ShowLed(true, false);
        return;
    }
    const int phase = blinkTick;
    blinkTick = (phase + 1) % kBlinkPeriodTicks;
    // Phases 0 to 14 are lit and 15 to 313 dark; after 313 the count wraps to 0.
    ShowLed(false, phase < kBlinkOnTicks);
}

void Bt_ConnectStep()
{
    if (!poweredByTask) {
        busy = true;
        power = kBtPoweringUp;
        Uart_OpenBt(kBtBaud);
        EmptyReceiveRing();
        Bt_AwaitPowerUp(100);
        poweredByTask = true;
    }
    if (!requested) return;
    const int port = LinkingPort_PortOfInterface(kIfBluetooth);
    // The request stays set when no port is linked to Bluetooth, so the next step looks again.
    if (port < 0) return;
    Bt_ApplyPortSetting(port);
    BT_LOCAL_SETTING local{};
    Bios_GetBtLocal(&local);
    const auto module = Radio_Bt();
    if (module->CloseLink() != kBtDone) {
        MarkFailed();
        return;
    }
    const int result = module->Connect(Bt_PeerText(local.linkAddress).c_str());
    if (result == kBtDone) {
        // The outcome is recorded before the suspend, because the task parks inside that call and
        // runs on only when resumed.
        MarkConnected();
        Task_SuspendWord(kWordBluetooth);
        return;
    }
    if (result != kBtPending) {
        MarkFailed();
        return;
    }
    busy = true;
    // kBtPending and kBtLinkState2 go round again, so the 15 s limit applies to a single
    // Bt_WaitConnect and not to this loop.
    for (;;) {
        const int wait = Bt_WaitConnect();
        if (wait == kBtLinkUp) {
            MarkConnected();
            Task_SuspendWord(kWordBluetooth);
            return;
        }
        if (wait == kBtRefused) {
            MarkFailed();
            return;
        }
        Kernel_SysDelay(kWaitPollMs);
    }
}

// Resets the variables only: unlike Bt_Stop it neither closes the serial channel nor switches the
// LED.
void BtDriver_ResetGlobals()
{
    power = kBtPowerOff;
    appliedPort = -1;
    ClearConnectFlags();
    ledSteady = false;
    ledBlinkLit = false;
    blinkTick = 0;
    onBeforePowerOff = false;
}
