// Re-initialising the whole display: texts of the stored language, status bar, fonts, blocks.
#include "terminal/kernel/display/font_slots.h"
#include "terminal/kernel/display/lcd.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/menus/menu_texts.h"

void Lcd_ResetDisplay()
{
    // Loads the texts of the stored language; the font it also reloads is set again below.
    MenuText_ApplyLanguage(Bios_GetLanguage());
    StatusBar_Init();
    Font_ResetAll();
    TextBlock_ResetAll();
    Lcd_ClearScreen();
}
