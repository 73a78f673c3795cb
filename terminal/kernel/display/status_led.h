// The status LED: requested timed sequences (steady, pulse, blink) run by the 10 ms tick.
#pragma once

#include "platform/types/types.h"

inline constexpr int kLedOff = 0;
inline constexpr int kLedGreen = 1;
inline constexpr int kLedRed = 2;
inline constexpr int kLedOrange = 3;

struct LED_REQUEST {
    BYTE pending = 0;
    BYTE active = 0;
    BYTE mode = 0;  // 1 steady after a delay, 2 pulse, 3 blink
    BYTE colour = 0;
    DWORD duration = 0;  // ticks
};

struct LED_RUN {
    DWORD remaining = 0;
    BYTE colour = 0;
    BYTE offColour = 0;
    BYTE blinkPhase = 0;  // 0 lit half, 1 dark half
    BYTE shown = 0;       // current colour
};

// Replaces the pending request; returns the mode.
int Led_Request(int colour, int mode, DWORD duration);
// Shows a colour on device LED 1 and records it (above 3 only recorded).
void Led_Show(int colour);
void Led_AllOff();
void Led_Restore();
void Led_Tick();

LED_REQUEST Led_GetRequest();
LED_RUN Led_GetRun();
