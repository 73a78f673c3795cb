// The bodies of the kernel's tasks: each loops for ever, or until its task is deleted.
#include <array>
#include <atomic>

#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/boot/power.h"
#include "terminal/kernel/boot/task_services.h"
#include "terminal/kernel/boot/task_set.h"
#include "terminal/kernel/boot/upper_layers.h"
#include "terminal/kernel/comms/radio.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/device/board_stubs.h"
#include "terminal/kernel/device/key_scan.h"
#include "terminal/kernel/device/tick_counter.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/display/lcd.h"
#include "terminal/kernel/storage/settings.h"

namespace {

// Supplies the loops the kernel's tasks run. Bodies that serve requests suspend themselves and do
// their work once resumed; periodic ones do a step and then delay. Those that draw first suspend
// other tasks that could draw, then resume just the ones they stopped. A deleted task leaves its
// loop through an exception thrown by a task service, so each pass has to reach such a call.
constexpr int kNoFnCombination = 255;

// Plain words, because Task_PowerRequestWords hands out their address; the clears here go through
// atomic_ref to stay atomic.
std::array<DWORD, 2> powerRequests{};
std::atomic<int> warmResetUnderWay{0};

void ResetBodies()
{
    std::atomic_ref<DWORD>(powerRequests[0]).store(0);
    std::atomic_ref<DWORD>(powerRequests[1]).store(0);
    warmResetUnderWay.store(0);
}


void DelayMs(DWORD ms)
{
    Task_DelayHMSM(0, 0, 0, ms);
}

// Suspends those of the given tasks that are running; resumes exactly those afterwards.
template <size_t N>
struct SuspendedWhileDrawing {
    explicit SuspendedWhileDrawing(const std::array<TaskWord, N>& words)
    {
        for (size_t i = 0; i < N; ++i) {
            taken[i] = Task_GetState(words[i]) == kTaskRunning;
            if (taken[i]) Task_SuspendWord(words[i]);
        }
        this->words = words;
    }
    // Has to be called once the drawing is done: there is no destructor to do it, so unwinding
    // resumes nothing.
    void ResumeTaken()
    {
        for (size_t i = 0; i < N; ++i) {
            if (taken[i]) Task_ResumeWord(words[i]);
        }
    }
    std::array<TaskWord, N> words{};
    std::array<bool, N> taken{};
};

}  // namespace

DWORD* Task_PowerRequestWords()
{
    return powerRequests.data();
}

int Task_WarmResetUnderWay()
{
    return warmResetUnderWay.load();
}

void Task_PowerBody(void*)
{
    for (;;) {
        Task_SuspendWord(kWordPower);
        // Resumed: nothing in the simulated terminal powers off, so a request is only cleared.
        std::atomic_ref<DWORD>(powerRequests[0]).store(0);
        std::atomic_ref<DWORD>(powerRequests[1]).store(0);
    }
}

void Task_TickBody(void*)
{
    DWORD lastTicks = Kernel_Ticks();
    for (;;) {
        DWORD seconds = 0;
        DWORD ticks = 0;
        TickCounterRead(&seconds, &ticks);
        Kernel_StoreTimeWords(seconds, ticks);
        // The next pass starts at once when the count has not moved; a zero delay keeps it a
        // point where the task can be parked.
        DelayMs(ticks != lastTicks ? 20 : 0);
        lastTicks = ticks;
    }
}

void Task_DevicePollBody(void*)
{
    for (;;) {
        // The timers stand still only when the battery level reads as charging and the setting is
        // 1. The 10 ms delay at the end of the pass sets the rate at which PowerTimer_Tick counts
        // 100 calls as a second.
        if (!(Battery_GetLevel() == kBatteryCharging && Bios_GetDcInAlwaysOn() == 1)) PowerTimer_Tick();
        Bt_Tick();
        Wifi_Tick();
        Wifi_ReconnectTick();
        Wifi_ReconnectCheck();
        Led_Tick();
        Beeper_Tick();
        Vibrator_Tick();
        Backlight_LcdTick();
        Backlight_KeypadTick();
        KeyScanPoll();
        Lcd_PublishPending();
        // The hook is looked up on each pass, so a layer attached later is picked up, and an empty
        // entry is skipped.
        if (auto tick = Kernel_UpperLayers().scanIdleTick) tick();
        DelayMs(10);
    }
}

void Task_IdleBody(void*)
{
    for (;;) DelayMs(100);
}

void Task_SysKeysBody(void*)
{
    SysKey_Task();
}

void Task_WarmResetBody(void*)
{
    for (;;) {
        // The board's input is tested twice so that a glitch does not count; it never rises here.
        if (BoardStubZero() != 0 && BoardStubZero() != 0) warmResetUnderWay.store(1);
        DelayMs(200);
    }
}

void Task_FnKeyBody(void*)
{
    for (;;) {
        Task_SuspendWord(kWordFnKey);
        // During a warm reset the request is dropped: the function does not run and its slot keeps
        // its value.
        if (Task_WarmResetUnderWay()) continue;
        SuspendedWhileDrawing<1> app({kWordApplication});
        Key_RunUserFn(Key_GetFnTaskSlot());
        // Emptied before the application resumes, so that task does not find the finished
        // combination still in the slot.
        Key_SetFnTaskSlot(kNoFnCombination);
        app.ResumeTaken();
    }
}

void Task_HostMessageBody(void*)
{
    for (;;) {
        Task_SuspendWord(kWordHostMessage);
        SuspendedWhileDrawing<3> others({kWordMessageViewer, kWordFnKey, kWordApplication});
        RemoteMsg_ShowNew();
        others.ResumeTaken();
    }
}

void Task_MessageViewerBody(void*)
{
    for (;;) {
        DelayMs(10);
        Task_SuspendWord(kWordMessageViewer);
        // The host message task is not in this list, so a new message can interrupt the viewer,
        // which that task then suspends in turn.
        SuspendedWhileDrawing<2> others({kWordFnKey, kWordApplication});
        RemoteMsg_Viewer();
        DelayMs(10);
        others.ResumeTaken();
    }
}

void Task_HousekeepingBody(void*)
{
    // The pass number runs from 0 to 4, so the status bar, test clock and battery poll come round
    // every fifth pass, about 5 x 20 = 100 ms, which is the step Battery_Poll counts in.
    // RFHost_Tick runs on each pass.
    for (int pass = 0;; pass = (pass + 1) % 5) {
        if (pass == 0) {
            StatusBar_Task();
            if (auto clockTick = Kernel_UpperLayers().testClockTick) clockTick();
            Battery_Poll();
        }
        RFHost_Tick();
        DelayMs(20);
    }
}

void Task_ApplicationBody(void*)
{
    // Done once, ahead of the first call into the menu.
    Bios_LoadForApp();
    for (;;) {
        // A main menu that returns is entered again after 60 ms; without one the task merely
        // idles.
        if (auto mainMenu = Kernel_UpperLayers().applicationMain) mainMenu();
        DelayMs(60);
    }
}

void Task_ScannerBody(void*)
{
    for (;;) {
        // The engine is read again on each pass, so a rewritten hardware version takes effect at
        // the next step. Engine '1' has no case here and idles in the default branch.
        switch (Ident_GetScannerEngine()) {
        case '0':
            // A CCD step gets no delay from this loop and has to do its own waiting; the imager's
            // step is followed by 10 ms.
            if (auto step = Kernel_UpperLayers().ccdScanStep) step();
            else DelayMs(80);
            break;
        case '2':
            if (auto step = Kernel_UpperLayers().imagerStep) step();
            DelayMs(10);
            break;
        default:
            DelayMs(80);
            break;
        }
    }
}

void Task_BluetoothBody(void*)
{
    for (;;) {
        Bt_ConnectStep();
        DelayMs(100);
    }
}

void Task_WifiBody(void*)
{
    for (;;) {
        Wifi_TaskStep();
        DelayMs(10);
    }
}

namespace {

// Tells the group's start that this body runs, and its stop that it has ended, however it
// ends (a deleted task unwinds).
struct RemoteBodyLife {
    RemoteBodyLife() { Task_RemoteBodyStarted(); }
    // Not copyable, because the destructor of a copy would report an end that had no matching
    // start.
    RemoteBodyLife(const RemoteBodyLife&) = delete;
    RemoteBodyLife& operator=(const RemoteBodyLife&) = delete;
    ~RemoteBodyLife() { Task_RemoteBodyEnded(); }
};

}  // namespace

void Task_RemoteLinkBody(void*)
{
    // Needs a name: an unnamed temporary would be destroyed at the end of this statement and
    // report the end before the work began.
    const RemoteBodyLife marksItsLife{};
    RemoteLink_Task();
}

void Task_RemoteReceiveBody(void*)
{
    const RemoteBodyLife marksItsLife{};
    // The loop has no exit of its own; deletion unwinds it from the delay, and the marker's
    // destructor then reports the end.
    for (;;) {
        RemoteLink_ReceiveFrame();
        DelayMs(10);
    }
}

void Task_RemoteSendBody(void*)
{
    const RemoteBodyLife marksItsLife{};
    for (;;) {
        RemoteLink_SendStep();
        DelayMs(10);
    }
}

void TaskBodies_ResetGlobals()
{
    ResetBodies();
}
