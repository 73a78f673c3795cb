// The reset functions of the scan engine's global records, run in order by the terminal's start-up.
#pragma once

void CcdAutoSense_ResetGlobals();
void CcdCapture_ResetGlobals();
void CcdDecodeOutput_ResetGlobals();
void CcdDecoderList_ResetGlobals();
void CcdScanStep_ResetGlobals();
void CcdSettings_ResetGlobals();
void ImagerDriver_ResetGlobals();
void ScanResult_ResetGlobals();
void ScanState_ResetGlobals();
void SimInput_ResetGlobals();
