// Tells the user that a menu item's screen is missing, instead of leaving the key unanswered.
#include "terminal/menus/not_built_screen.h"

#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/display/text_output.h"
#include "terminal/menus/menu_engine.h"

void Menu_ShowNotBuilt()
{
    Lcd_ClearScreen();
    Lcd_GotoXY(0, 1);
    Lcd_Puts(kNotBuiltLine1, 0, 0);
    Lcd_GotoXY(0, 2);
    Lcd_Puts(kNotBuiltLine2, 0, 0);
    Lcd_GotoXY(0, 4);
    Lcd_Puts(kNotBuiltLine3, 0, 1);
    Menu_WaitKey();
}
