// Placeholder until the display lands.
#include "terminal/kernel/display/lcd.h"

void Lcd_BootInit() {}
void Lcd_ResetDisplay() {}
void Led_Tick() {}
void Backlight_LcdTick() {}
void Backlight_KeypadTick() {}
void StatusBar_Task() {}
void Lcd_ClearScreen() {}
