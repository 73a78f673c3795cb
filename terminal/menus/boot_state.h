// The boot dispatcher's state that the kernel reads: the boot mode and the application-started flag.
#pragma once

inline constexpr int kBootUserMenu = 1;
inline constexpr int kBootSystemMenu = 2;
inline constexpr int kBootSupervisor = 3;
inline constexpr int kBootRunInTest = 4;
inline constexpr int kBootInspection = 5;

// 1 user menu, 2 system menu, 3 supervisor menu, 4 Run In Test, 5 inspection program.
int MainUI_GetBootMode();
void MainUI_SetBootMode(int mode);
// Set once the dispatcher runs; from then on key polling waits 10 ms a call.
int MainUI_AppStarted();
void MainUI_SetAppStarted(int started);

// For tests that read the key ring themselves: while on, the dispatcher marks the application as
// started and returns without a menu, so the application task takes no keys. Not reset by the
// kernel reset; a test sets it before booting and clears it after shutting down.
void MainUI_SetNoMenuForTests(int on);
int MainUI_NoMenuForTests();
