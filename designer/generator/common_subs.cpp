// GenerateCommonSubs: the block of shared routines after the form routines.
#include "designer/generator/shared_routines.h"

#include "designer/project/document.h"

void GenerateCommonSubs(ProgramWriter& out, BuildContext& ctx, const GeneratorParts& parts)
{
    const CDravikDoc& doc = ctx.doc;
    // FN_MESSAGE calls FN_PrintLine, and every program may show a message, so both are
    // written whatever m_bPrintLineUsed says.
    WritePrintLineRoutine(out);
    WritePrintDataRoutine(out);
    const bool vibration = doc.m_nReaderType == 1 && doc.m_Reader1D.Word(ccd::kSetupVibrator) != 0;
    if (doc.m_bInputBUsed) WriteInputRoutine(out, InputRoutine::KeypadAndReader, ctx.bigFont, vibration);
    if (doc.m_bInputKUsed) WriteInputRoutine(out, InputRoutine::Keypad, ctx.bigFont, vibration);
    if (doc.m_bInputSUsed) WriteInputRoutine(out, InputRoutine::Reader, ctx.bigFont, vibration);
    WriteMessageRoutine(out, ctx.bigFont);
    for (int function = 0; function < kSystemRoutines; ++function) {
        if (doc.m_abSystemSubUsed[function] && parts.systemRoutine) parts.systemRoutine(function, out, ctx);
    }
}
