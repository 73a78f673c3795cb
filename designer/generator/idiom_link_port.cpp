// Writes the linking port lines of the Output and Import actions: the port open line, the
// chain over its result and the close.
#include "designer/generator/action_idioms.h"

namespace {

// Writes the port handling around a transfer, following the document's connect setting for that
// port. With EachTransmission the action opens and closes the port itself; otherwise it reads
// LinkPort<n>% and writes no close. The open line leaves its result in Temp1% for the chain, which
// continues an IF begun by the caller.
enum PortConnect : DWORD { AtProgramStart = 0, EachTransmission = 1 };

bool opensEachTransmission(const FormContext& fc, int port)
{
    // Port 1 is index 0, so callers must pass 1 to 4.
    return fc.Doc().m_anPortConnect[static_cast<size_t>(port - 1)] == EachTransmission;
}

void writePortFailure(FormContext& fc, const char* format, int port)
{
    CString text;
    text.Format(format, port);
    WriteAlertBlock(fc);
    WriteSystemMessageBlock(fc, text.GetString());
}

}  // namespace

void WritePortOpenLine(FormContext& fc, int port)
{
    if (opensEachTransmission(fc, port))
        fc.out.LineF("Temp1%% = LINKPORT_OPEN(%d)", port);
    else
        fc.out.LineF("Temp1%% = LinkPort%d%%", port);
}

void WritePortResultChain(FormContext& fc, int port)
{
    fc.out.Line("ELSE IF Temp1% = -2 THEN");
    writePortFailure(fc, "Linking port %d is using!", port);
    fc.out.Line("ELSE IF Temp1% = -3 THEN");
    writePortFailure(fc, "Linking port %d - Port is using by other connection!", port);
    fc.out.Line("ELSE IF Temp1% = -7 THEN");
    writePortFailure(fc, "Linking port %d is empty!", port);
    fc.out.Line("ELSE");
    WriteAlertBlock(fc);
    CString unknown;
    // Format turns %% into one %, leaving Temp1% in the BASIC expression.
    unknown.Format("\"Linking port %d unknow error:\" + STR$(Temp1%%)", port);
    WriteSystemMessageExpression(fc, unknown.GetString());
    fc.out.Line("END IF");
    // Stands after END IF, so the wait follows a successful open too.
    fc.out.Line("WAIT(200)");
}

void WritePortClose(FormContext& fc, int port)
{
    // Overwrites Temp1%, so the open result must be used before this line.
    if (opensEachTransmission(fc, port)) fc.out.LineF("Temp1%% = LINKPORT_CLOSE(%d)", port);
}
