// Writes the password block of a Menu form: the entry, shown as asterisks, and what a
// correct, a wrong and an empty entry lead to.
#include "designer/generator/form_messages.h"
#include "designer/generator/menu_form.h"

namespace {

enum PasswordAction : DWORD { PassContinue = 0, PassRetry = 1, PassGoto = 2 };

void writeOutcome(FormContext& fc, DWORD action, DWORD target, const char* which)
{
    if (action != PassGoto) {
        // Continue clears the retry flag, Retry keeps it.
        fc.out.LineF("Temp1%% = %u", action);
        return;
    }
    // Target 0 ends the program, which the menu may mean.
    if (target != 0 && !FindForm(fc.Doc(), target))
        fc.build.ErrorF(genmsg::kPasswordFormMissingFormat, fc.Name().GetString(), which, target);
    fc.out.LineF("nFunction%% = %u", target);
    fc.out.Line("RESETTEXTBLOCK(1)");
    fc.out.Line("RETURN");
}

}  // namespace

void WritePasswordBlock(FormContext& fc)
{
    const CForm& form = fc.form;
    // An empty entry leaves for the ESC target, so an empty password locks the menu.
    if (form.m_strPassword.IsEmpty()) fc.build.ErrorF(genmsg::kPasswordEmptyFormat, fc.Name().GetString());
    const bool retry = form.m_nPassCorrectAction == PassRetry || form.m_nPassWrongAction == PassRetry;
    fc.out.Line("Qel_Bound% = 0");
    if (retry) {
        fc.out.Line("Temp1% = 1");
        fc.out.Line("WHILE Temp1% = 1");
    }
    fc.out.Line("Qel_Input$ = \"\"");
    fc.out.Line("Qel_Prompt$ = \"Please Key in Password:\"");
    fc.out.Line("DataMagic% = 0");
    fc.out.Line("Qel_Password% = 1");
    fc.out.Line("GOSUB FN_INPUT_K");
    fc.out.Line("Qel_Password% = 0");
    fc.out.Line("Temp1% = LEN(Qel_Input$)");
    fc.out.Line("IF Temp1% = 0 THEN");
    fc.out.LineF("nFunction%% = %u", form.m_nEscForm);
    fc.out.Line("RESETTEXTBLOCK(1)");
    fc.out.Line("RETURN");
    // Of the password's length and starting with it: equal to it.
    fc.out.LineF("ELSE IF Temp1%% = %d AND INSTR(Qel_Input$, \"%s\") = 1 THEN", form.m_strPassword.GetLength(),
                 fc.Literal(form.m_strPassword).GetString());
    writeOutcome(fc, form.m_nPassCorrectAction, form.m_nPassCorrectForm, "correct");
    fc.out.Line("ELSE");
    writeOutcome(fc, form.m_nPassWrongAction, form.m_nPassWrongForm, "wrong");
    fc.out.Line("END IF");
    if (retry) fc.out.Line("WEND");
}
