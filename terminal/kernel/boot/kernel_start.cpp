// The start-up sequence: devices, settings, volumes, tick counter, then the boot task set.
#include "terminal/kernel/boot/kernel_start.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/boot/power.h"
#include "terminal/kernel/boot/task_services.h"
#include "terminal/kernel/boot/task_set.h"
#include "terminal/kernel/boot/upper_layers.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/device/board_stubs.h"
#include "terminal/kernel/device/device_io.h"
#include "terminal/kernel/device/memory_map.h"
#include "terminal/kernel/device/serial_channels.h"
#include "terminal/kernel/device/tick_counter.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/display/lcd.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

// Brings the terminal up in a fixed order and keeps what start-up learns for later readers.
// Kernel_Start prepares the devices, samples the power-on keys, mounts or formats the volumes,
// resets the tick count and creates the boot tasks last, so none of them runs before storage and
// time are ready. The stages announce their names to an optional observer just before they begin.
// The plain record is written without a lock during this sequence, while flags that other threads
// may set or read are atomics.
constexpr size_t kStartPathSize = 256;
constexpr DWORD kSdSectorSize = 512;

struct BootState {
    char startPath[kStartPathSize] = {};
    DWORD powerOnKeyMask = 0xFFFFFFFFu;
    // Zero after a reset; only the card branch of Boot_InitDevices fills it.
    SD_CARD_INFO sdCard;
};

BootState boot;
std::atomic<int> osStarted{0};
// Only the value 1 asks for formatting, and Boot_InitFileSystem clears it once the request is
// served.
std::atomic<int> formatAll{0};
std::atomic<BootStepObserver> stepObserver{nullptr};
std::atomic<bool> consoleEcho{false};

// The step observer and the console echo are left alone, so a test's choices outlast a reset.
void ResetBoot()
{
    boot = BootState{};
    osStarted.store(0);
    formatAll.store(0);
}


void Step(const char* name)
{
    // Loads the pointer once, so an observer removed by another thread between the test and the
    // call cannot lead to a null call.
    if (BootStepObserver observer = stepObserver.load()) observer(name);
}

void Console(const char* text)
{
    if (!consoleEcho.load()) return;
    std::fputs(text, stdout);
    // The format messages end without a newline, so a line-buffered stdout would hold them back.
    std::fflush(stdout);
}

}  // namespace

void Boot_SetConsoleEcho(bool on)
{
    consoleEcho.store(on);
}

void Boot_SetStepObserver(BootStepObserver observer)
{
    stepObserver.store(observer);
}

// Points into the live record, so a reset or another start changes the text under the caller.
const char* Boot_GetStartPath() { return boot.startPath; }
int Boot_OsStarted() { return osStarted.load(); }
DWORD Boot_GetPowerOnKeyMask() { return boot.powerOnKeyMask; }
int Boot_GetFormatAllFlag() { return formatAll.load(); }
void Boot_SetFormatAllFlag(int on) { formatAll.store(on); }
SD_CARD_INFO Boot_GetSdCardInfo() { return boot.sdCard; }

void Boot_InitDevices()
{
    Step("Heap_ClearTable");
    Heap_ClearTable();
    Step("Flash_Init");
    Flash_Init();
    Step("Ident_SetDefaults");
    Ident_SetDefaults();
    Step("Bios_LoadAtBoot");
    Bios_LoadAtBoot();
    Step("PowerTimer_RestartAll");
    PowerTimer_RestartAll();
    if (BoardStubOk()) {  // the board reports an SD card
        Step("SdStoreClear");
        SdStoreClear();
        // Two sectors of 512 bytes make one KB: a card of 1000 KB is recorded as 2000 sectors.
        boot.sdCard = {Disk_GetSizeEKb(), Disk_GetSizeEKb() * 1024 / kSdSectorSize, kSdSectorSize};
    }
    Step("Beeper_Reset");
    Beeper_Reset();
    Step("UartReset");
    UartRingResetHost();
    UartRingResetBt();
    UartRingResetRadio();
    Uart_CloseEngine();
    Step("Vibrator_Reset");
    Vibrator_Reset();
    Step("Key_InitRing");
    Key_InitRing();
    Step("Battery_Reset");
    Battery_Reset();
    Step("Lcd_BootInit");
    Lcd_BootInit();
    Step("Scan_BootInit");
    if (auto scanInit = Kernel_UpperLayers().scanBootInit) scanInit();
}

void Boot_InitFileSystem()
{
    static constexpr const char* kFormatted[] = {"\nC disk format ok!", "\nD disk format ok!", "\nE disk format ok!"};
    Step("Lcd_ResetDisplay");
    Lcd_ResetDisplay();
    Console("FS Init!!\n\r");
    Step("Fat_ResetPool");
    Fat_ResetPool();
    Step("Fat_MountAll");
    // A failed mount does not stop the start; the loop below then formats the volumes that are not
    // ready.
    if (!Fat_MountAll()) Console("\rFS:0");
    Step("Disk_LoadCacheD");
    Disk_LoadCacheD();
    Step("FormatVolumes");
    // Without the request, a volume that is ready keeps its data, and a message appears only when
    // a format succeeds. With it, all three are formatted whatever their state, silently.
    if (formatAll.load() != 1) {
        for (int volume = 0; volume < 3; ++volume) {
            if (!Fat_VolumeReady(volume) && Fat_FormatVolume(volume)) Console(kFormatted[volume]);
        }
    } else {
        for (int volume = 0; volume < 3; ++volume) Fat_FormatVolume(volume);
        formatAll.store(0);
    }
    Step("RemoteLink_ClearQueues");
    RemoteLink_ClearQueues();
}

void Task_CreateBootSet(const char* path)
{
    struct BootTask {
        TaskWord word;
        TaskBody body;
        BYTE prio;
    };
    // Rows are created from top to bottom, the application last. Priorities must differ, because
    // Task_Create files each task's entry point under its priority.
    static constexpr BootTask kBootSet[] = {
        {kWordPower, Task_PowerBody, kPrioPower},
        {kWordIdle, Task_IdleBody, kPrioIdle},
        {kWordSysKeys, Task_SysKeysBody, kPrioSysKeys},
        {kWordWarmReset, Task_WarmResetBody, kPrioWarmReset},
        {kWordDevicePoll, Task_DevicePollBody, kPrioDevicePoll},
        {kWordTick, Task_TickBody, kPrioTick},
        {kWordFnKey, Task_FnKeyBody, kPrioFnKey},
        {kWordHostMessage, Task_HostMessageBody, kPrioHostMessage},
        {kWordMessageViewer, Task_MessageViewerBody, kPrioMessageViewer},
        {kWordHousekeeping, Task_HousekeepingBody, kPrioHousekeeping},
        {kWordApplication, Task_ApplicationBody, kPrioApplication},
    };
    // The path is kept before the tasks start, so the application task never sees it half written.
    std::memset(boot.startPath, 0, sizeof boot.startPath);
    // Copies at most 255 characters over the cleared buffer, so a longer path is cut but still
    // terminated; a null path leaves it empty.
    if (path) std::strncpy(boot.startPath, path, kStartPathSize - 1);
    // Has to come before the loop, or it would wipe the running marks set there.
    Task_ClearStates();
    for (const BootTask& task : kBootSet) {
        // The word is 1 before the task runs, so a task that suspends itself at once finds it so.
        Task_SetState(task.word, kTaskRunning);
        Task_Create(task.body, nullptr, nullptr, task.prio);
    }
}

int Kernel_Start(const char* path)
{
    Step("Boot_InitDevices");
    Boot_InitDevices();
    Step("PowerOnKeyMask");
    // Sampled once, so later readers get the keys as held during start-up, not at the time they
    // ask.
    boot.powerOnKeyMask = Dev_PowerOnKeys();
    Step("Boot_InitFileSystem");
    Boot_InitFileSystem();
    Step("TickCounterReset");
    TickCounterReset();
    Kernel_ClearTimeWords();
    Step("Task_CreateBootSet");
    Task_CreateBootSet(path);
    // Set after the whole set is created, so a boot task that runs at once may still read 0.
    osStarted.store(1);
    return 0;
}

void KernelStart_ResetGlobals()
{
    ResetBoot();
}
