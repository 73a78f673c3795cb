// The WIFI screens of the remote port and the linking ports: SSID by search or key-in, network
// addresses, connect address, system scale, the TCP test and the information page, on the port
// of port_target.h.
#pragma once

// Runs the "  WIFI" menu until ESC.
void WifiScreens_Menu();
// The screens behind its items, for the menus and tests.
void WifiScreens_Settings();
void WifiScreens_TcpTest();
void WifiScreens_Info();

// The pick-list line of an access point: the SSID padded to 12 characters (longer ones cut to 10
// and ".."), "(*)" when secured, then the signal strength.
void WifiScreens_AccessPointLine(const char* ssid, int security, int rssi, char (&line)[32]);
