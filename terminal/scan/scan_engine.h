// The scan engine: engine type, the entry points that dispatch by it, and the steps that the
// scanner and device poll tasks run.
#pragma once

#include "terminal/scan/scan_result.h"

// SCAN_ENGINE_TYPE values.
inline constexpr int kEngineCcd = 0;
inline constexpr int kEngineLaser = 1;  // no driver: every entry point does nothing and reports 0
inline constexpr int kEngineImager = 2;

// Once, from the kernel's device initialisation: engine state, engine type, record pointers.
void Scan_BootInit();
// 0 CCD, 1 engine type 1, 2 imager, from the identity's scanner engine character.
int Scan_DetectEngineType();
// The type detected at start-up.
int Scan_EngineType();
// The opened word of the engine state.
int Scan_IsOpened();

// Opens the engine (clears the decode result first) and waits 50 ms.
void Scan_Init();
void Scan_Halt();
// CCD: 0 or 1 stored as the asleep flag, other values ignored. Imager: stored; 1 disables, 0 enables.
void Scan_Sleep(int sleep);
// The power-off and wake-up sequences.
void Scan_Suspend();
void Scan_Resume();
// Restores the engine's factory settings behind the "Scan set init." notice and saves them;
// 1, or 0 for engine type 1.
int Scan_ResetDefaults();
// Seven characters (CCD, no terminator) or the imager's revision text; 1, or 0.
int Scan_GetVersion(char* out);
// Parameter writes are accepted only between these two.
void Scan_ConfigStart();
void Scan_ConfigEnd();
int Scan_IsConfigMode();

// One scanner parameter (group, param) of the engine: 1 read / written, 0 refused.
int Kernel_SCAN_QueryStatus(int group, int param, char* value);
int Kernel_SCAN_SendCommand(int group, int param, const char* value);
// Loads a scanner settings file of the engine's kind; 1 loaded, 0 refused (nothing changed).
int Kernel_ScannerSetFromFile(const char* path);
// The scan key: CCD returns the argument; the imager drives its trigger line.
int Scan_ScanKeyPress(int pressed);

// Publishes a pending barcode into SCAN_RESULT. CCD: the decoded length, 0 when nothing was
// pending; imager: 1 once after its scanner task stored a decode, else 0.
int Kernel_Decode();

// Scanner task cycles, one per engine kind, and the CCD's 10 ms tick of the device poll task.
int CcdScanStep();
void Ccd_IdleTimerTick();
void ImagerReadDecodeData();

struct CCD_SETTING_A;
struct CCD_SETTING_B;
struct IMAGER_SETTING;
// Factory settings of one engine into the current settings record, without a flash save; 1.
int Imager_ResetDefaults();
int Ccd_SetDefaults();
// The records the CCD engine works on: those of the current settings record and of its flash image.
void Ccd_SetRecordPointers(CCD_SETTING_A* current, CCD_SETTING_B* currentB, CCD_SETTING_A* image, CCD_SETTING_B* imageB);
// The imager's records in the live and the edit copy of the settings record.
void Imager_SetRecordPointers(IMAGER_SETTING* live, IMAGER_SETTING* edit);
