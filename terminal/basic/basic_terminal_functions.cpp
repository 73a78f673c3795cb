// Installs the keyword families through which programs reach the terminal.
#include "terminal/basic/basic_terminal_functions.h"

void bas_install_terminal_functions()
{
    bas_install_dbms_functions();
    bas_install_reader_functions();
    bas_install_system_functions();
    bas_install_text_block_functions();
    bas_install_text_functions();
    bas_install_menu_function();
}
