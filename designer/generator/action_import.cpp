// Writes the Import action: data read from a linking port, by byte count, time-out or both,
// into a variable or a file of the project's folder on D:; ESC stops and stores nothing.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"
#include "designer/generator/program_text.h"

namespace {

enum Destination : DWORD { IntoVariable = 0 };  // any other value: a file
constexpr LONG kUntilTimeout = -1;              // read length: read until the time-out ends it
constexpr LONG kNoTimeout = -1;
constexpr int kLargestRead = 2048;

struct Import {
    const CFormAction& action;
    const CVariableItem* variable;  // the destination, or none for a file
    LONG length;                    // R
    LONG timeout;                   // L

    bool ToFile() const { return variable == nullptr; }
    bool ByLength() const { return length != kUntilTimeout; }
    bool Timed() const { return timeout > kNoTimeout; }
};

// The destination emptied, and the text collected so far.
void writeStart(FormContext& fc, const Import& import)
{
    if (import.ToFile()) {
        fc.out.LineF("Temp2$ = \"D:\\%s\\\" + TIME$ + \".tmp\"", LiteralText(fc.Doc().m_strProjectName.view()).GetString());
        fc.out.Line("F_ID1% = OPENOUT Temp2$");
        return;
    }
    const char* name = import.variable->m_strName.GetString();
    if (import.variable->m_nType == 0)
        fc.out.LineF("V_%s$ = \"\"", name);
    else if (import.variable->m_nType == 1)
        fc.out.LineF("V_%s%% = 0", name);
    else
        fc.out.LineF("V_%s! = 0", name);
    fc.out.Line("Temp1$ = \"\"");
    fc.out.Line("Temp2$ = \"\"");
}

// The reads until the count is in, the time-out runs out or ESC is pressed.
void writeReadLoop(FormContext& fc, int port, const Import& import)
{
    if (import.ByLength())
        fc.out.LineF("Temp2%% = %ld", static_cast<long>(import.length));
    else
        fc.out.LineF("Temp2%% = %d", kLargestRead);
    if (import.Timed()) fc.out.Line("Retry% = 0");
    if (import.ByLength())
        fc.out.Line("WHILE Temp2% > 0");
    else
        fc.out.LineF("WHILE Retry%% < %ld", static_cast<long>(import.timeout));
    fc.out.Line("Temp3$ = INKEY$");
    fc.out.Line("IF Temp3$ = CHR$(27) THEN");
    fc.out.Line("Temp4% = -1");
    if (import.ByLength())
        fc.out.Line("Temp2% = 0");
    else
        fc.out.LineF("Retry%% = %ld", static_cast<long>(import.timeout));
    fc.out.Line("ELSE");
    if (!import.ByLength()) {
        fc.out.LineF("Temp5%% = %d", kLargestRead);
    } else if (import.ToFile()) {
        fc.out.LineF("IF Temp2%% > %d THEN", kLargestRead);
        fc.out.LineF("Temp5%% = %d", kLargestRead);
        fc.out.Line("ELSE");
        fc.out.Line("Temp5% = Temp2%");
        fc.out.Line("END IF");
    } else {
        fc.out.Line("Temp5% = Temp2%");
    }
    fc.out.LineF("Temp1$ = LINKPORT_READ$(%d, Temp5%%)", port);
    fc.out.Line("Temp3% = LEN(Temp1$)");
    fc.out.Line("Temp4% = Temp4% + Temp3%");
    if (!import.ToFile() && !import.ByLength()) {
        // A variable takes the first 2048 bytes; more ends the reading.
        fc.out.LineF("IF Temp4%% > %d THEN", kLargestRead);
        fc.out.LineF("Temp3%% = %d - LEN(Temp2$)", kLargestRead);
        fc.out.Line("Temp2$ = Temp2$ + LEFT$(Temp1$, Temp3%)");
        fc.out.LineF("Retry%% = %ld", static_cast<long>(import.timeout));
        fc.out.Raw("ELSE ");
    }
    fc.out.Line("IF Temp3% > 0 THEN");
    fc.out.Line(import.ToFile() ? "BPUT # F_ID1%,Temp1$" : "Temp2$ = Temp2$ + Temp1$");
    if (import.ByLength()) fc.out.Line("Temp2% = Temp2% - Temp3%");
    if (import.Timed()) fc.out.Line("Retry% = 0");
    fc.out.Line("ELSE IF Temp3% = 0 THEN");
    if (import.Timed()) fc.out.Line("Retry% = Retry% + 1");
    if (import.ByLength() && import.Timed()) {
        fc.out.LineF("IF Retry%% > %ld THEN", static_cast<long>(import.timeout));
        fc.out.Line("Temp2% = 0");
        fc.out.Line("ELSE");
        fc.out.Line("WAIT(200)");
        fc.out.Line("END IF");
    } else {
        fc.out.Line("WAIT(200)");
    }
    fc.out.Line("END IF");
    fc.out.Line("END IF");
    fc.out.Line("WEND");
}

// ESC stores nothing, no data is said so, else the destination takes what came.
void writeStore(FormContext& fc, const Import& import)
{
    fc.out.Line("IF Temp4% = -1 THEN");
    fc.out.Line("ELSE IF Temp4% = 0 THEN");
    WriteAlertBlock(fc);
    WriteSystemMessageBlock(fc, "Cann't get any data!");
    fc.out.Line("ELSE");
    if (import.ToFile()) {
        fc.out.Line("PTR # F_ID1% = 0");
        fc.out.LineF("F_ID2%% = OPENOUT \"D:\\%s\\%s\"", LiteralText(fc.Doc().m_strProjectName.view()).GetString(),
                     fc.Literal(import.action.m_strOutputFile).GetString());
        fc.out.Line("WHILE EOF # F_ID1% <> -1");
        fc.out.LineF("Temp1$ = BGETEXT(%d) # F_ID1%%", kLargestRead - 1);
        fc.out.Line("BPUT # F_ID2%,Temp1$");
        fc.out.Line("WEND");
        fc.out.Line("CLOSE # F_ID2%");
    } else {
        const char* name = import.variable->m_strName.GetString();
        if (import.variable->m_nType == 0)
            fc.out.LineF("V_%s$ = Temp2$", name);
        else if (import.variable->m_nType == 1)
            fc.out.LineF("V_%s%% = VAL(Temp2$)", name);
        else
            fc.out.LineF("V_%s! = VALR(Temp2$)", name);
    }
    fc.out.Line("END IF");
}

}  // namespace

ActionResult WriteImportAction(FormContext& fc, int n)
{
    fc.Doc().m_bPrintLineUsed = TRUE;
    const CFormAction& action = fc.form.m_Actions[n - 1];
    const int port = static_cast<int>(action.m_nLinkPort) + 1;
    // Read until a time-out with no time-out would never end (and read a count never set).
    if (action.m_nReadLength == kUntilTimeout && action.m_nTimeout <= kNoTimeout) {
        fc.build.ErrorF(genmsg::kImportNoEndFormat, fc.Name().GetString(), n);
        return ActionResult::Stopped;
    }
    fc.out.Line("Temp4% = 0");
    const CVariableItem* variable = nullptr;
    if (action.m_nOutputSource == IntoVariable) {
        variable = FindVariable(fc.Doc(), action.m_nOutputVariable);
        if (!variable) {
            fc.build.ErrorF(genmsg::kImportVariableFormat, fc.Name().GetString(), n);
            return ActionResult::Stopped;
        }
    }
    const Import import{action, variable, action.m_nReadLength, action.m_nTimeout};
    writeStart(fc, import);
    WritePortOpenLine(fc, port);
    fc.out.Line("IF Temp1% = -1 THEN");
    writeReadLoop(fc, port, import);
    writeStore(fc, import);
    WritePortResultChain(fc, port);
    if (import.ToFile()) {
        fc.out.Line("CLOSE # F_ID1%");
        fc.out.Line("Temp% = REMOVEFILE Temp2$");
    }
    WritePortClose(fc, port);
    WriteCarriedTail(fc, n);
    return ActionResult::Written;
}
