// Installs the extended statements and the entry for the one code inside the statement range that
// no keyword uses.
#include "terminal/basic/basic_ext_statements.h"

#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_statements.h"

namespace {

// Code 0x0B is no statement: reaching it means the program text is damaged.
void StatementNoStatement() { bas_internal_error("statement"); }

}  // namespace

void bas_install_ext_statements()
{
    bas_set_ext_statement(0x0B, &StatementNoStatement);
    bas_install_string_assign_statements();
    bas_install_device_statements();
    bas_install_radio_statements();
    bas_install_remote_statements();
}
