// The scanner family of the SDK: the scan engine's entry points and the simulated scan key.
#include "simdevice.h"
#include "terminal/kernel/boot/identity.h"
#include "terminal/scan/scan_engine.h"
#include "terminal/sdk/sdk_runtime.h"

extern "C" {

void SDK_InitScanner1(void) { SdkGuard([] { Scan_Init(); }); }
int SDK_Decode(void) { return SdkGuard(0, [] { return Kernel_Decode(); }); }
void SDK_SleepScanner1(int sleep) { SdkGuard([=] { Scan_Sleep(sleep); }); }
void SDK_HaltScanner1(void) { SdkGuard([] { Scan_Halt(); }); }
int SDK_TriggerStatus(void) { return 0; }
int SDK_Scanner_Reset(void) { return SdkGuard(0, [] { return Scan_ResetDefaults(); }); }
void SDK_Scanner_Config_Start(void) { SdkGuard([] { Scan_ConfigStart(); }); }
void SDK_Scanner_Config_End(void) { SdkGuard([] { Scan_ConfigEnd(); }); }

int SDK_SCAN_SendCommand(int group, int param, char* value)
{
    return SdkGuard(0, [=] { return Kernel_SCAN_SendCommand(group, param, value); });
}

int SDK_SCAN_QueryStatus(int group, int param, char* value)
{
    return SdkGuard(0, [=] { return Kernel_SCAN_QueryStatus(group, param, value); });
}

int SDK_ScannerSetFromFile(char* path) { return SdkGuard(0, [=] { return Kernel_ScannerSetFromFile(path); }); }
int SDK_Scanner_Version(char* text) { return SdkGuard(0, [=] { return Scan_GetVersion(text); }); }

void SDK_Sim_ScanKey_Press(int on)
{
    SdkGuard([=] {
        Scan_ScanKeyPress(on);
        // The device window offers its barcode entry only while the scanner is open.
        if (on != 0) SimDevice_Scan();
    });
}

// From the identity's own character: the engine type set at start-up reads any other as CCD.
int SDK_Scanner_GetType(void)
{
    return SdkGuard(-1, [] {
        switch (Ident_GetScannerEngine()) {
        case '0': return 0;
        case '1': return 1;
        case '2': return 2;
        default: return -1;
        }
    });
}

}  // extern "C"
