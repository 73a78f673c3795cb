// Writes the frame of a form's routine and hands the body to the writer of its kind.
#include "designer/generator/form_routine.h"

void GenerateFormRoutine(CForm& form, ProgramWriter& out, BuildContext& build)
{
    // The body writers report into the form's Build log for as long as the build runs.
    form.m_pLog = &build.output;
    FormContext fc{form, out, build};
    out.LineF("SUB FN_DRAVIK%u", form.m_nId);
    out.LineF("Temp1%% = DEFINETEXTBLOCK_COLOR(1,3,2,0,%d,%d,0,0)", fc.Columns(), fc.Rows());
    out.Line("Temp1% = SETTEXTBLOCK(1, 1)");
    switch (form.m_nKind) {
    case ActionForm: WriteActionFormBody(fc); break;
    case MenuForm:
        WriteMenuFormBody(fc);
        out.Line("WEND");
        break;
    case TransForm: WriteTransFormBody(fc); break;
    case DMForm: WriteDataManagerFormBody(fc); break;
    case OptionMenuForm: WriteOptionMenuFormBody(fc); break;
    default: break;  // a kind this designer does not know has an empty routine
    }
    out.Line("RESETTEXTBLOCK(1)");
    out.Line("END SUB");
}
