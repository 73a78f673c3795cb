// The screens behind the user and system menus' items: information, clock, disk, tests, the
// scanner keyboard and the environment settings. Each runs on the current text block and returns
// to the menu that called it.
#pragma once

// Information.
void SysMenu_VersionInfo();
void UserMenu_Information();
// Clock.
void SysMenu_DateTime();
void SysMenu_TimeFormat();
// Disks: the drive menu, and one drive's screen (0 C:, 1 D:, 2 E:).
void SysMenu_DiskInfo();
void SysMenu_DiskScreen(int drive);
// Tests.
void SysMenu_MemoryTest();
void SysMenu_BuzzerTest();
void SysMenu_LcdLedTest();
void SysMenu_KeyTest();
void SysMenu_LinkingPortTest();
void SysMenu_ScannerTest();
// Barcodes to the host as keyboard input.
void UserMenu_ScannerHid();
// Environment.
void SysMenu_Contrast();
void SysMenu_BacklightTimer();
void SysMenu_AutoOffTimer();
void SysMenu_DcInAlwaysOn();
void SysMenu_KeyClick();
void SysMenu_Vibration();
void SysMenu_PowerOn();
void SysMenu_StatusBar();

// The memory test over a buffer of words: each written with its own address, then read back.
// True when every word read back as written.
bool MemoryTest_Run(unsigned* words, unsigned count);
