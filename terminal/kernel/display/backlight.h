// The LCD and keypad backlights: levels and timers from the settings record, countdowns in 10 ms ticks.
#pragma once

#include "platform/types/types.h"

struct LCD_BACKLIGHT {
    DWORD countdown = 0;  // 10 ms ticks
    BYTE lit = 0;
    int brightness = 0;  // 0..3, 0 dark
};

struct KEYPAD_BACKLIGHT {
    DWORD countdown = 0;  // 10 ms ticks
};

// Start-up: board hook, countdown from the stored timer, dark.
void Backlight_PrepareLcd();
void Backlight_RestartLcd();
// Nothing for a level above 3; with an empty battery the countdown is held at 0.
void Backlight_SetLcdLevel(int timerSeconds, int level);
void Backlight_ReloadLcdTimer();
void Backlight_LcdOff();
void Backlight_KeypadOn();
// Returns the stored keypad level.
int Backlight_RestartKeypad();
void Backlight_KeypadOff();
// One 10 ms step each.
void Backlight_LcdTick();
void Backlight_KeypadTick();

LCD_BACKLIGHT Backlight_GetLcdState();
KEYPAD_BACKLIGHT Backlight_GetKeypadState();
