// Display, backlights, status LED and status bar: what start-up and the boot tasks call.
#pragma once

// Device start-up: LCD power on, backlight countdown, contrast from the settings record.
void Lcd_BootInit();
// Texts for the stored language, status bar, fonts, text blocks, clear screen.
void Lcd_ResetDisplay();
void Led_Tick();
void Backlight_LcdTick();
void Backlight_KeypadTick();
// One 100 ms pass of the status bar.
void StatusBar_Task();
void Lcd_ClearScreen();
