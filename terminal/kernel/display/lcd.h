// Display, backlights, status LED and status bar: what start-up and the boot tasks call.
#pragma once

#include "terminal/kernel/display/backlight.h"
#include "terminal/kernel/display/lcd_store.h"
#include "terminal/kernel/display/status_bar.h"
#include "terminal/kernel/display/status_led.h"
#include "terminal/kernel/display/text_output.h"

// Device start-up: LCD power on, backlight countdown, contrast from the settings record.
void Lcd_BootInit();
// Texts for the stored language, status bar, fonts, text blocks, clear screen.
void Lcd_ResetDisplay();
