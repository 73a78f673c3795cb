// The status bar: a 160 x 16 strip at the foot of the screen with alpha, FN, clock, radio and battery icons.
#pragma once

#include <array>

#include "platform/types/types.h"
#include "terminal/kernel/display/lcd_store.h"

inline constexpr int kStatusBarTop = 144;
inline constexpr int kStatusBarHeight = 16;
inline constexpr int kStatusTextBuffer = 24;
inline constexpr int kStatusTextCells = 20;

using StatusStrip = std::array<BYTE, kLcdWidth * kStatusBarHeight>;

// Icon memory cleared, strip cleared; with the status bar on, the icons drawn and shown.
void StatusBar_Init();
// One 100 ms pass: redraws what changed (everything while forced) and shows the strip.
void StatusBar_Task();
// Clears the strip and draws "\n" and the text (20 cells at most) from x 0.
void StatusBar_ShowText(const char* text, int copy);
// Each clears its columns and draws the icon of the state; a state outside its table changes nothing.
void StatusBar_ShowAlpha(int state, int copy);
void StatusBar_ShowFn(int state, int copy);
void StatusBar_ShowClock(int format, int copy);
void StatusBar_ShowWifi(int state, int copy);
void StatusBar_ShowBt(int state, int copy);
void StatusBar_ShowBattery(int state, int copy);
// Text in the built-in English glyphs, 8 pixels a character, from x; cut at the strip's end.
void StatusBar_DrawText(int x, const char* text);
// Strip to LCD rows 144..159 (inverted when invert is not 0), then refresh.
void StatusBar_Copy(int invert);

// A copy of the strip as it stands, taken under the bar's lock: the status task draws into it.
StatusStrip StatusBar_GetStrip();
void StatusBar_ForceRedraw();
