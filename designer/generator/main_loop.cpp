// Writes the dispatch loop and the end of the main program.
#include "designer/generator/main_loop.h"

#include "designer/project/document.h"

void WriteMainLoop(ProgramWriter& out, const BuildContext& ctx)
{
    out.Line("WHILE nFunction% > 0");
    bool first = true;
    for (const auto& form : ctx.doc.m_FormList) {
        out.LineF("%sIF nFunction%% = %u THEN", first ? "" : "ELSE ", form->m_nId);
        out.LineF("GOSUB FN_DRAVIK%u", form->m_nId);
        first = false;
    }
    // Without this branch an id that names no form would run the loop for ever.
    out.Line("ELSE");
    out.Line("nFunction% = 0");
    out.Line("END IF");
    out.Line("WEND");
}

void WriteMainEnd(ProgramWriter& out, const FormScanResult& scan)
{
    if (scan.readerUse) {
        out.Line("DISABLE READER(1)");
        out.Line("OFF READER(1)");
    }
    for (int port = 0; port < kLinkPortCount; ++port) {
        if (scan.openAtStart[port]) out.LineF("Temp1%% = LINKPORT_CLOSE(%d)", port + 1);
    }
    out.Line("END");
    out.EmptyLine();
}
