// The reset functions of the kernel's global records, so a test process can boot many times.
#pragma once

// Each module with global state defines one reset function in the file that defines the state
// and lists it here; the terminal's start-up (terminal/boot) runs them in a fixed order while no
// task runs.
void Battery_ResetGlobals();
void Beeper_ResetGlobals();
void Clock_ResetGlobals();
void FirmwareImage_ResetGlobals();
void Heap_ResetGlobals();
void Identity_ResetGlobals();
// The scanner engine fitted to the board: hardware, so a power cycle keeps it.
void BoardEngine_ResetGlobals();
void KernelStart_ResetGlobals();
void PowerTimers_ResetGlobals();
void TaskBodies_ResetGlobals();
void TaskSet_ResetGlobals();
void Vibrator_ResetGlobals();
void LinkingPort_ResetGlobals();
void BtDriver_ResetGlobals();
void WifiDriver_ResetGlobals();
void RfHostDriver_ResetGlobals();
void RadioPresence_ResetGlobals();
void RemoteBarcodeQueue_ResetGlobals();
void RemoteLink_ResetGlobals();
void DataMagicState_ResetGlobals();
void KeyScan_ResetGlobals();
void RadioModules_ResetGlobals();
void RadioModulePlug_ResetGlobals();
void SerialChannels_ResetGlobals();
void TickCounter_ResetGlobals();
void Usb_ResetGlobals();
void Backlight_ResetGlobals();
void FontSlots_ResetGlobals();
void KeyAlpha_ResetGlobals();
void KeyFnPkeys_ResetGlobals();
void KeyRing_ResetGlobals();
void LcdStore_ResetGlobals();
void LineInput_ResetGlobals();
void StatusBar_ResetGlobals();
void StatusLed_ResetGlobals();
void SysKeyTask_ResetGlobals();
void TextBlocks_ResetGlobals();
void BiosCopies_ResetGlobals();
void DiskD_ResetGlobals();
void DiskLayer_ResetGlobals();
void FileErrors_ResetGlobals();
void FilePool_ResetGlobals();
void FlashState_ResetGlobals();
void NandSim_ResetGlobals();
void SdStore_ResetGlobals();
void VolumeLock_ResetGlobals();
void Volumes_ResetGlobals();
