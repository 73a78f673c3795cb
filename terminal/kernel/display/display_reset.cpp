// Re-initialising the whole display: texts of the stored language, status bar, fonts, blocks.
#include "terminal/kernel/boot/upper_layers.h"
#include "terminal/kernel/display/display_lock.h"
#include "terminal/kernel/display/font_slots.h"
#include "terminal/kernel/display/lcd.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/storage/settings.h"

void Lcd_ResetDisplay()
{
    DisplayLock lock;
    // The font of the stored language comes with Font_ResetAll below.
    Upper_MenuTextLoad(Bios_GetLanguage());
    StatusBar_Init();
    Font_ResetAll();
    TextBlock_ResetAll();
    Lcd_ClearScreen();
}
