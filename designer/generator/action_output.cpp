// Writes the Output action: a variable's text, or a file the project carries onto the
// terminal, sent out of a linking port; the file optionally rewritten through a convert
// table first.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"
#include "designer/generator/output_send.h"
#include "designer/generator/program_text.h"

#include <filesystem>
#include <system_error>

namespace {

enum OutputSource : DWORD { FromVariable = 0 };  // any other value: a file

// Sends Temp1$ from its first unsent character on.
void writeVariableSend(FormContext& fc, int port, const CVariableItem& variable)
{
    fc.out.LineF("Temp1$ = %s", VariableAsText(variable).GetString());
    fc.out.Line("Temp2% = 0");
    fc.out.Line("Retry% = 0");
    fc.out.Line("WHILE Temp2% < LEN(Temp1$)");
    fc.out.Line("Temp4% = LEN(Temp1$) - Temp2%");
    fc.out.Line("Temp5% = Temp2% + 1");
    fc.out.Line("Temp2$ = MID$(Temp1$, Temp5%, Temp4%)");
    fc.out.LineF("Temp3%% = LINKPORT_WRITE(%d, Temp2$, LEN(Temp2$))", port);
    WriteWriteResultChain(fc, "Temp3%", "Temp2% = Temp2% + Temp3%", {"Temp2% = LEN(Temp1$) + 1"});
    fc.out.Line("WEND");
}

// Sends the file piece by piece; a failed write closes it, which ends both loops.
void writePlainFileSend(FormContext& fc, int port, const CString& terminalFile)
{
    fc.out.LineF("F_ID1%% = OPENIN \"%s\"", terminalFile.GetString());
    fc.out.Line("IF F_ID1% > 0 THEN");
    fc.out.Line("WHILE EOF # F_ID1% <> -1");
    fc.out.LineF("Temp1$ = BGETEXT(%d) # F_ID1%%", kSendPieceLength);
    fc.out.Line("Temp1% = 0");
    fc.out.Line("Retry% = 0");
    fc.out.Line("WHILE Temp1% < LEN(Temp1$)");
    fc.out.Line("Temp3% = LEN(Temp1$) - Temp1%");
    fc.out.Line("Temp4% = Temp1% + 1");
    fc.out.Line("Temp2$ = MID$(Temp1$, Temp4%, Temp3%)");
    fc.out.LineF("Temp2%% = LINKPORT_WRITE(%d, Temp2$, LEN(Temp2$))", port);
    WriteWriteResultChain(fc, "Temp2%", "Temp1% = Temp1% + Temp2%",
                          {"Temp1% = LEN(Temp1$) + 1", "CLOSE # F_ID1%", "F_ID1% = -1"});
    fc.out.Line("WEND");
    fc.out.Line("WEND");
    fc.out.Line("CLOSE # F_ID1%");
    fc.out.Line("END IF");
}

bool isPcFile(const CString& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path.str(), error);
}

// Where the program head put the file: the project's folder on D:, under its own name.
CString terminalFile(const FormContext& fc, const CString& pcPath)
{
    CString path;
    path.Format("D:\\%s\\%s", LiteralText(fc.Doc().m_strProjectName.view()).GetString(),
                LiteralText(PcFileName(pcPath).view()).GetString());
    return path;
}

ActionResult writeBody(FormContext& fc, int n, int port, const CFormAction& action)
{
    if (action.m_nOutputSource == FromVariable) {
        const CVariableItem* variable = FindVariable(fc.Doc(), action.m_nOutputVariable);
        if (!variable) {
            fc.build.ErrorF(genmsg::kOutputVariableFormat, fc.Name().GetString(), n);
            return ActionResult::Stopped;
        }
        writeVariableSend(fc, port, *variable);
        return ActionResult::Written;
    }
    if (action.m_strOutputFile.IsEmpty() || !isPcFile(action.m_strOutputFile)) {
        fc.build.ErrorF(genmsg::kOutputFileFormat, fc.Name().GetString(), n);
        return ActionResult::Stopped;
    }
    const CString file = terminalFile(fc, action.m_strOutputFile);
    if (action.m_bConvert) return WriteConvertedFileSend(fc, n, port, file);
    writePlainFileSend(fc, port, file);
    return ActionResult::Written;
}

}  // namespace

void WriteWriteResultChain(FormContext& fc, const char* result, const char* advance,
                           std::initializer_list<const char*> stop)
{
    auto writeStop = [&] {
        for (const char* line : stop) fc.out.Line(line);
    };
    fc.out.LineF("IF %s > 0 THEN", result);
    fc.out.Line(advance);
    fc.out.Line("Retry% = 0");
    fc.out.LineF("ELSE IF %s = 0 THEN", result);
    fc.out.Line("Retry% = Retry% + 1");
    fc.out.Line("IF Retry% > 10 THEN");
    WriteAlertBlock(fc);
    WriteSystemMessageBlock(fc, "Cann't print out!");
    writeStop();
    fc.out.Line("ELSE");
    fc.out.Line("WAIT(200)");
    fc.out.Line("END IF");
    fc.out.LineF("ELSE IF %s = -5 THEN", result);
    WriteAlertBlock(fc);
    WriteSystemMessageBlock(fc, "Connection is break!");
    writeStop();
    fc.out.Line("ELSE");
    WriteAlertBlock(fc);
    CString failure;
    failure.Format("\"Write data unknow fail:\" + STR$(%s)", result);
    WriteSystemMessageExpression(fc, failure.GetString());
    writeStop();
    fc.out.Line("END IF");
}

ActionResult WriteOutputAction(FormContext& fc, int n)
{
    const CFormAction& action = fc.form.m_Actions[n - 1];
    const int port = static_cast<int>(action.m_nLinkPort) + 1;
    WritePortOpenLine(fc, port);
    fc.out.Line("IF Temp1% = -1 THEN");
    // A refused setting leaves the port's open line and IF behind; the build fails anyway.
    if (writeBody(fc, n, port, action) == ActionResult::Stopped) return ActionResult::Stopped;
    WritePortResultChain(fc, port);
    WritePortClose(fc, port);
    return ActionResult::Written;
}
