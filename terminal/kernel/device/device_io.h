// The device layer's wrappers of the device interface, and the LED operations over them.
#pragma once

#include <span>

#include "platform/types/types.h"

// Each wrapper is a point where a suspended task parks and a deleted task ends.
void Dev_Led(int which, int frame);
void Dev_SetPixel(int x, int y, COLORREF colour);
// colours[i] at (x + i, y) in one device call.
void Dev_SetPixelRun(int x, int y, std::span<const COLORREF> colours);
void Dev_Refresh();
DWORD Dev_RawKeyScan();
// The key scan word of the keys held while Power was pressed.
DWORD Dev_PowerOnKeys();
void Dev_ShakeOn(int t);
void Dev_ShakeOff();

void Led_StatusOff();
void Led_StatusGreen();
void Led_StatusRed();
void Led_StatusOrange();
// The middle LED shows a Bluetooth or WIFI link that is up.
void Led_RadioOn();
void Led_RadioOff();
