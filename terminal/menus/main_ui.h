// The boot dispatcher, the user and system menus, and the test programs' clock lines.
#pragma once

struct SMENU_SCROLL;

// Chooses the boot mode and runs its menu; returns only when it leaves the terminal without a menu.
void MainUI_Start();
void inspect_clock_tick();
void runin_clock_tick();

// Endless loops over the top-level menus (ESC shows the menu again).
void UserMenu_Run();
void SystemMenu_Run();
// 0: six Environment items, 1: eight (supervisor).
void Menu_SetEnvironmentItems(int supervisor);
// 0: two Remote Link items and the remote-interface-setup flag cleared; 1: three and the flag set.
void Menu_SetRemoteLinkItems(int supervisor);
int Menu_GetRemoteIfSetupFlag();

// The descriptors, for the supervisor menu and for tests.
SMENU_SCROLL& Menu_UserMenu();
SMENU_SCROLL& Menu_SystemMenu();
SMENU_SCROLL& Menu_RemoteLinkMenu();
SMENU_SCROLL& Menu_EnvironmentMenu();

// Service key combinations held at power-on (key scan words: every bit set but the keys held).
inline constexpr unsigned kComboRunInTest = ~((1u << 6) | (1u << 10));   // FN + 7
inline constexpr unsigned kComboInspection = ~((1u << 6) | (1u << 18));  // FN + 8
inline constexpr unsigned kComboHold = ~((1u << 6) | (1u << 19));        // FN + 0
inline constexpr unsigned kComboDefaults = ~((1u << 6) | (1u << 0));     // FN + BS
inline constexpr unsigned kComboSystemMenu = ~((1u << 6) | (1u << 8));   // FN + 1
inline constexpr unsigned kComboSupervisor = ~((1u << 6) | (1u << 16));  // FN + 2
