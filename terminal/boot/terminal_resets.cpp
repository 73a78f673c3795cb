// The reset of every module's global records, in one fixed order: kernel, scan engine, menus,
// interpreter, SDK, start-up. A new module with global state adds its reset function here, marked when it
// holds what a power cycle keeps (a storage medium, the board's fitted parts).
#include "terminal/basic/basic_resets.h"
#include "terminal/boot/boot_resets.h"
#include "terminal/boot/terminal_start.h"
#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/menus/menu_resets.h"
#include "terminal/scan/scan_resets.h"
#include "terminal/sdk/sdk_resets.h"

namespace {

using ResetFunction = void (*)();

// Marks what a power cycle does with a module's records; the two functions at the end read the
// mark from one table. Terminal_ResetGlobals runs the whole table, while
// Terminal_ResetForPowerCycle walks it in the same order and passes over the entries marked Keeps.
// Neither stops tasks itself: the start-up code ends them first, so that no task works on a record
// while it is being cleared.
enum class PowerCycle { Resets, Keeps };

struct ResetStep {
    ResetFunction reset;
    // The default is to reset, so an entry listed without a mark loses its state in a power cycle;
    // a module that has to keep it must say so.
    PowerCycle powerCycle = PowerCycle::Resets;
};

// Rows run from top to bottom. PowerCycle_ResetGlobals is marked Keeps because it clears the note
// that a start has already happened: if it ran during a power cycle, the start after that would
// count as the first, and the tasks and records of the run before it would be left as they were.
constexpr ResetStep kResets[] = {
    {&KeyScan_ResetGlobals},
    {&RadioModules_ResetGlobals},
    {&RadioModulePlug_ResetGlobals, PowerCycle::Keeps},
    {&SerialChannels_ResetGlobals},
    {&TickCounter_ResetGlobals},
    {&Usb_ResetGlobals},
    {&BiosCopies_ResetGlobals},
    {&DiskD_ResetGlobals},
    {&DiskLayer_ResetGlobals},
    {&FileErrors_ResetGlobals},
    {&FilePool_ResetGlobals},
    {&FlashState_ResetGlobals},
    {&NandSim_ResetGlobals, PowerCycle::Keeps},
    {&SdStore_ResetGlobals, PowerCycle::Keeps},
    {&VolumeLock_ResetGlobals},
    {&Volumes_ResetGlobals},
    {&Backlight_ResetGlobals},
    {&FontSlots_ResetGlobals},
    {&KeyAlpha_ResetGlobals},
    {&KeyFnPkeys_ResetGlobals},
    {&KeyRing_ResetGlobals},
    {&LcdStore_ResetGlobals},
    {&LineInput_ResetGlobals},
    {&StatusBar_ResetGlobals},
    {&StatusLed_ResetGlobals},
    {&SysKeyTask_ResetGlobals},
    {&TextBlocks_ResetGlobals},
    {&Battery_ResetGlobals},
    {&Beeper_ResetGlobals},
    {&Clock_ResetGlobals},
    {&FirmwareImage_ResetGlobals},
    {&Heap_ResetGlobals},
    {&Identity_ResetGlobals},
    {&BoardEngine_ResetGlobals, PowerCycle::Keeps},
    {&KernelStart_ResetGlobals},
    {&PowerTimers_ResetGlobals},
    {&TaskBodies_ResetGlobals},
    {&TaskSet_ResetGlobals},
    {&Vibrator_ResetGlobals},
    {&LinkingPort_ResetGlobals},
    {&RadioPresence_ResetGlobals},
    {&BtDriver_ResetGlobals},
    {&WifiDriver_ResetGlobals},
    {&RfHostDriver_ResetGlobals},
    {&RemoteBarcodeQueue_ResetGlobals},
    {&RemoteLink_ResetGlobals},
    {&DataMagicState_ResetGlobals},
    {&CcdAutoSense_ResetGlobals},
    {&CcdCapture_ResetGlobals},
    {&CcdDecodeOutput_ResetGlobals},
    {&CcdDecoderList_ResetGlobals},
    {&CcdScanStep_ResetGlobals},
    {&CcdSettings_ResetGlobals},
    {&ImagerDriver_ResetGlobals},
    {&ScanResult_ResetGlobals},
    {&ScanState_ResetGlobals},
    {&SimInput_ResetGlobals},
    {&BootState_ResetGlobals},
    {&MenuEngine_ResetGlobals},
    {&MenuTexts_ResetGlobals},
    {&UserSystemMenus_ResetGlobals},
    {&ChangeThisPicker_ResetGlobals},
    {&ScannerScreens_ResetGlobals},
    {&PortTarget_ResetGlobals},
    {&FactoryBoard_ResetGlobals},
    {&InspectProtocol_ResetGlobals},
    {&BasicComRing_ResetGlobals},
    {&BasicControlJumps_ResetGlobals},
    {&BasicErrors_ResetGlobals},
    {&BasicEval_ResetGlobals},
    {&BasicEventTraps_ResetGlobals},
    {&BasicGlue_ResetGlobals},
    {&BasicMemory_ResetGlobals},
    {&BasicRun_ResetGlobals},
    {&BasicStatements_ResetGlobals},
    {&BasicTrapArming_ResetGlobals},
    {&BasicVariables_ResetGlobals},
    {&KernelApiTable_ResetGlobals},
    {&SdkData_ResetGlobals},
    {&ProgramManager_ResetGlobals},
    {&PowerCycle_ResetGlobals, PowerCycle::Keeps},
};

}  // namespace

// Clears the kept entries too, the storage media among them, and the started-before flag, so the
// next fnTervane goes ahead as a first start.
void Terminal_ResetGlobals()
{
    for (const ResetStep& step : kResets) step.reset();
}

// Unsaved data must be written out before this call: the storage media stay, but the caches and
// records above them are cleared.
void Terminal_ResetForPowerCycle()
{
    for (const ResetStep& step : kResets) {
        if (step.powerCycle == PowerCycle::Resets) step.reset();
    }
}
