// Writes FN_COM_SETUP: the file transmission baud rates in a menu, the current one marked.
#include "designer/generator/system_routine_text.h"
#include "designer/generator/system_routines.h"

#include <string>

namespace {

// By the terminal's baud index 0 to 5.
constexpr const char* kRates[6] = {"115200", "57600", "38400", "19200", "9600", "4800"};

}  // namespace

void WriteComSetupRoutine(ProgramWriter& out)
{
    // No screen block of its own: the menu shows in the caller's block.
    out.Line("SUB FN_COM_SETUP");
    out.Line("Temp2%=FILE_TRANS_BAUD");
    sysroutine::MenuTitle(out, "@ Baudrate Setup");
    for (int index = 0; index < 6; ++index) {
        const std::string item = std::to_string(index + 1) + "." + kRates[index];
        out.LineF("IF Temp2%% = %d THEN", index);
        sysroutine::MenuItem(out, (item + "(*)").c_str());
        out.Line("ELSE");
        sysroutine::MenuItem(out, item.c_str());
        out.Line("END IF");
    }
    out.Line("Temp1%=MENU(Temp1$)");
    // 1 to 6 is a rate; ESC gives 255 and changes nothing.
    out.Line("IF Temp1% < 7 THEN");
    out.Line("Temp1% = Temp1% - 1");
    out.Line("FILE_TRANS_BAUD=Temp1%");
    out.Line("END IF");
    sysroutine::Tail(out);
}
