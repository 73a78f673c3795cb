// The reset functions of the menus's global records, run in order by the terminal's start-up.
#pragma once

void BootState_ResetGlobals();
void ChangeThisPicker_ResetGlobals();
void ScannerScreens_ResetGlobals();
void MenuEngine_ResetGlobals();
void MenuTexts_ResetGlobals();
void UserSystemMenus_ResetGlobals();
void PortTarget_ResetGlobals();
void FactoryBoard_ResetGlobals();
void InspectProtocol_ResetGlobals();
