// The supervisor's "7.Linking port": the linking ports' interface choice, their COM, Bluetooth and
// WIFI settings screens and the port information pages.
#pragma once

// Runs the "  Linking Port" menu until ESC.
void SupMenu_LinkingPort();
// The information pages of ports 1..4; ESC leaves early.
void LinkingPort_InfoPages();
