// The scan engine: start-up and the steps the scanner and device poll tasks run.
#pragma once

void Scan_BootInit();
// One CCD scanner task cycle (waits inside); the last decoder result or 0.
int CcdScanStep();
void Ccd_IdleTimerTick();
// One imager scanner task cycle.
void ImagerReadDecodeData();

struct CCD_SETTING_A;
struct CCD_SETTING_B;
struct IMAGER_SETTING;
// 0 CCD, 1 engine type 1, 2 imager, from the identity's scanner engine character.
int Scan_DetectEngineType();
void Imager_ResetDefaults();
void Ccd_SetDefaults();
// The records the CCD engine works on: those of the current settings record and of its flash image.
void Ccd_SetRecordPointers(CCD_SETTING_A* current, CCD_SETTING_B* currentB, CCD_SETTING_A* image, CCD_SETTING_B* imageB);
// The imager's records in the live and the edit copy of the settings record.
void Imager_SetRecordPointers(IMAGER_SETTING* live, IMAGER_SETTING* edit);
