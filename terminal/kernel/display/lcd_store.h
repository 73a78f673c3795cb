// The screen image LCD_STORE and its mirror on the device window; LCD power and contrast.
#pragma once

#include "platform/types/types.h"

inline constexpr int kLcdWidth = 160;
inline constexpr int kLcdHeight = 160;
inline constexpr BYTE kInk = 0xFF;
inline constexpr BYTE kPaper = 0x00;

// Stores the byte and sets the device pixel (ink black, paper white). Pixels outside the
// screen are dropped.
void Lcd_SetPixel(int x, int y, BYTE value);
// The stored byte; 0 outside the screen.
BYTE Lcd_GetPixel(int x, int y);
void Lcd_Refresh();

void Lcd_PowerOn();
void Lcd_PowerOff();
int Lcd_IsPowered();
void Lcd_Init();
// 0..10 reach the board; larger values are ignored.
void Lcd_SetContrast(int value);
// The last value the board was given (-1 before any).
int Lcd_GetAppliedContrast();
