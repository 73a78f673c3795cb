// Writes the message, system message and exit message blocks.
#include "designer/generator/action_idioms.h"

void WriteMessageBlock(FormContext& fc, const CString& message)
{
    fc.out.Line("Qel_Temp$ = Qel_Print$");
    fc.out.LineF("Qel_Print$ = \"%s\"", fc.Literal(message).GetString());
    fc.CallMessage();
    fc.out.Line("Qel_Print$ = Qel_Temp$");
}

void WriteSystemMessageBlock(FormContext& fc, const char* fixedText)
{
    fc.out.Line("Qel_Temp$ = Qel_Print$");
    fc.out.LineF("Qel_Print$ = \"%s\"", fixedText);
    fc.CallMessage();
    fc.out.Line("Qel_Print$ = Qel_Temp$");
}

void WriteExitMessageBlock(FormContext& fc)
{
    WriteAlertBlock(fc);
    fc.out.Line("Qel_Print$ = \"Invalid search data!\"");
    fc.CallMessage();
    fc.out.Line("nFunction% = 0");
    fc.out.Line("RETURN");
}
