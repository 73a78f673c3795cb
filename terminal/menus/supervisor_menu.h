// The supervisor menu: the password at its door, its menu tree and the screens only it offers.
#pragma once

// Asks for the supervisor password, switches the background PC link on and runs the Supervisor
// Menu for good.
[[noreturn]] void SupervisorMenuMain();

// Asks until the stored supervisor password is typed; ESC and an empty entry ask again.
void SupervisorPasswordPrompt();
// "2.Format Disk": the drive menu (E: only with an SD card) and each drive's confirmation.
void SupMenu_FormatDisk();
// "3.Setting" screens.
void SetEquipmentId();
void SetBiosPassword();
void SupMenu_FactoryDefaults();
void SupMenu_Language();
void SupMenu_FreqSet();
// "4.Information": the version pages.
void ShowVersionInfo();
