// Text at a row, waiting for a key and the line editor's options, for the settings and test screens.
#include "terminal/menus/screen_io.h"

#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/text_output.h"
#include "terminal/menus/boot_state.h"

void Screen_PrintAt(int column, int row, const char* text)
{
    Kernel_gotoxy(column, row);
    if (text) Kernel_puts(text);
}

void Screen_ClearRow(int row)
{
    Kernel_gotoxy(0, row);
    Kernel_clr_eol();
    Lcd_Publish();
}

int Screen_WaitKey()
{
    for (;;) {
        if (const int key = Kernel_getchar()) return key;
        // Kernel_getchar waits between polls only once the dispatcher has started.
        if (!MainUI_AppStarted()) Kernel_SysDelay(10);
    }
}

void Screen_InputOptions(int alphaKey)
{
    Kernel_scanf_ctrl_ScannerStatus(0);
    Kernel_scanf_ctrl_AlphaKey(alphaKey);
    Kernel_scanf_ctrl_AlphaKey_Mode(0);
    Kernel_scanf_ctrl_password(0);
    Kernel_scanf_ctrl_KeypadLock(0);
}
