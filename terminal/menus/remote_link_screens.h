// The "  Remote Link" menu's screens: the link to the PC, the remote port's interface choice and
// its COM, Bluetooth and WIFI settings.
#pragma once

void SysMenu_RemoteConnect();
void SysMenu_RemoteIfSelect();
void SysMenu_RemoteIfSet();
