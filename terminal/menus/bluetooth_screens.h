// The Bluetooth screens of the remote port and the linking ports: settings, peer search and
// key-in, the link test and the information page, on the port of port_target.h.
#pragma once

// Runs the "  Bluetooth" menu until ESC.
void BtScreens_Menu();
// The screens behind its items, for the menus and tests.
void BtScreens_Settings();
void BtScreens_Test();
void BtScreens_Info();
