// The screen image LCD_STORE and its mirror on the device window; LCD power and contrast.
#pragma once

#include <span>

#include "platform/types/types.h"

inline constexpr int kLcdWidth = 160;
inline constexpr int kLcdHeight = 160;
inline constexpr BYTE kInk = 0xFF;
inline constexpr BYTE kPaper = 0x00;

// Stores the byte; the device pixel (ink black, paper white) follows with the next publish.
// Pixels outside the screen are dropped.
void Lcd_SetPixel(int x, int y, BYTE value);
// Stores a run of bytes of one row from x on, each inverted when invert is set.
void Lcd_StoreRow(int x, int y, std::span<const BYTE> values, bool invert);
// Stores columns left..right-1 of rows top..bottom-1 of a screen-sized image (a text block's
// canvas) at the same place, each byte inverted when invert is set; clipped to the screen.
void Lcd_StoreArea(std::span<const BYTE> image, int left, int top, int right, int bottom, bool invert);
// The stored byte; 0 outside the screen.
BYTE Lcd_GetPixel(int x, int y);
// Hands the changed pixels to the device and refreshes it; within a task at most once per
// refresh period, the rest is left to Lcd_PublishPending.
void Lcd_Refresh();
// Publishes what is stored but not yet on the device; the device poll task calls it every pass,
// and a reader of the device's pixels may, to see the screen as it stands.
void Lcd_PublishPending();

void Lcd_PowerOn();
void Lcd_PowerOff();
int Lcd_IsPowered();
void Lcd_Init();
// 0..10 reach the board; larger values are ignored.
void Lcd_SetContrast(int value);
// The last value the board was given (-1 before any).
int Lcd_GetAppliedContrast();
