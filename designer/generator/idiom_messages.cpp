// Writes the message, system message and exit message blocks.
#include "designer/generator/action_idioms.h"

// Shows texts through the message routine, which takes them in Qel_Print$. That variable also
// holds the screen text, so it is saved in Qel_Temp$ and put back afterwards.
void WriteMessageBlock(FormContext& fc, const CString& message)
{
    fc.out.Line("Qel_Temp$ = Qel_Print$");
    fc.out.LineF("Qel_Print$ = \"%s\"", fc.Literal(message).GetString());
    fc.CallMessage();
    fc.out.Line("Qel_Print$ = Qel_Temp$");
}

// Adds the quotes but escapes nothing, so fixedText must already suit a BASIC literal.
void WriteSystemMessageBlock(FormContext& fc, const char* fixedText)
{
    CString literal;
    literal.Format("\"%s\"", fixedText);
    WriteSystemMessageExpression(fc, literal.GetString());
}

void WriteSystemMessageExpression(FormContext& fc, const char* expression)
{
    fc.out.Line("Qel_Temp$ = Qel_Print$");
    fc.out.LineF("Qel_Print$ = %s", expression);
    fc.CallMessage();
    fc.out.Line("Qel_Print$ = Qel_Temp$");
}

// Leaves Qel_Print$ changed, since RETURN ends the routine.
void WriteExitMessageBlock(FormContext& fc)
{
    WriteAlertBlock(fc);
    fc.out.Line("Qel_Print$ = \"Invalid search data!\"");
    fc.CallMessage();
    fc.out.Line("nFunction% = 0");
    fc.out.Line("RETURN");
}
