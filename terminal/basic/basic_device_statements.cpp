// The extended statements of the serial ports, the reader, the keypad, the settings record and the
// menu engine: each reads its arguments and calls one kernel operation.
#include <string>

#include "terminal/basic/basic_com_ring.h"
#include "terminal/basic/basic_ext_statements.h"
#include "terminal/basic/basic_run.h"
#include "terminal/basic/basic_statement_args.h"
#include "terminal/basic/basic_statements.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/menus/menu_engine.h"
#include "terminal/scan/scan_engine.h"

namespace {

// --- serial ports ---

void StatementOpenCom()
{
    ++gBas.token;
    const int port = bas_stmt_int(')');
    // The line settings of the last SET_COM( go to the port; in the terminal the open always succeeds.
    Kernel_open_com(port, gBasRun.comLineSetting);
    bas_com_ring_reset_positions();
}

void StatementCloseCom()
{
    ++gBas.token;
    Kernel_close_com(bas_stmt_int(')'));
    bas_com_ring_reset_positions();
}

void StatementClearCom()
{
    ++gBas.token;
    Kernel_clear_com(bas_stmt_int(')'));
    bas_com_ring_reset_positions();
}

void StatementWriteCom()
{
    ++gBas.token;
    const int port = bas_stmt_int();
    const std::string text = bas_stmt_string(kBasMaxString, ')');
    Kernel_nwrite_com(port, text.data(), static_cast<int>(text.size()));
}

// The board has no RTS line to drive: the arguments are only evaluated.
void StatementSetRts()
{
    ++gBas.token;
    bas_stmt_int();
    bas_stmt_int(')');
}

// --- reader ---

// The reader type comes from the terminal's identity; the argument is only evaluated.
void StatementSimSetScannerType()
{
    ++gBas.token;
    bas_stmt_int(')');
}

void StatementEnableReader()
{
    ++gBas.token;
    bas_stmt_int(')');  // the reader number: the terminal has one
    Scan_Init();
}

void StatementDisableReader()
{
    ++gBas.token;
    bas_stmt_int(')');
    Scan_Halt();
}

// --- keypad ---

void StatementKeyClick()
{
    ++gBas.token;
    Kernel_SetKeyClick(bas_stmt_int(')'));
}

// Mode 0 gives the alpha key back with its saved mode; 1 and 2 take the alpha key away and fix
// that alpha mode, 3 fixes mode 0; the key ring and line input alike. Other values change nothing.
void StatementAlphaLock()
{
    ++gBas.token;
    const int mode = bas_stmt_int(')');
    if (mode < 0 || mode > 3) return;
    if (mode == 0) {
        Key_EnableAlpha();
        Kernel_set_alpha_mode_state(0);
        Kernel_scanf_ctrl_AlphaKey(1);
        Kernel_scanf_ctrl_AlphaKey_Mode(0);
        return;
    }
    const int alphaMode = mode == 3 ? 0 : mode;
    Key_DisableAlpha();
    Kernel_set_alpha_mode_state(alphaMode);
    Kernel_scanf_ctrl_AlphaKey(0);
    Kernel_scanf_ctrl_AlphaKey_Mode(alphaMode);
}

// --- settings record and menus ---

void StatementCopyAppToBios()
{
    ++gBas.token;
    Bios_CommitEditCopy();
}

void StatementSetDcInAlwaysOn()
{
    ++gBas.token;
    Bios_SetDcInAlwaysOn(bas_stmt_int(')'));
}

void StatementMenuSetSelectWithEnt()
{
    ++gBas.token;
    Kernel_prc_menu_Set_SelectWithEnt(bas_stmt_int(')'));
}

}  // namespace

void bas_install_device_statements()
{
    bas_set_ext_statement(0x01, &StatementCloseCom);
    bas_set_ext_statement(0x03, &StatementSimSetScannerType);
    bas_set_ext_statement(0x05, &StatementWriteCom);
    bas_set_ext_statement(0x07, &StatementSetRts);
    bas_set_ext_statement(0x0A, &StatementEnableReader);
    bas_set_ext_statement(0x0C, &StatementKeyClick);
    bas_set_ext_statement(0x0D, &StatementAlphaLock);
    bas_set_ext_statement(0x0F, &StatementClearCom);
    bas_set_ext_statement(0x1A, &StatementDisableReader);
    bas_set_ext_statement(0x1B, &StatementOpenCom);
    bas_set_ext_statement(0x28, &StatementCopyAppToBios);
    bas_set_ext_statement(0x29, &StatementSetDcInAlwaysOn);
    bas_set_ext_statement(0x2E, &StatementMenuSetSelectWithEnt);
}
