// Writes the convert pass of an Output action and the send of what it made: one pass per
// entry of the convert table, each replacing the entry's key word by its variable's value
// into a temporary file on C:, the last one sent out of the port and removed.
#include "designer/generator/form_messages.h"
#include "designer/generator/output_send.h"

namespace {

const CConvertTable* findTable(const CDravikDoc& doc, DWORD id)
{
    if (id == 0) return nullptr;  // no table
    for (const CConvertTable& table : doc.m_ConvertTables) {
        if (table.m_nId == id) return &table;
    }
    return nullptr;
}

// The table's checks, in the order the build reports them; false after an error report.
bool checkTable(FormContext& fc, int n, const CConvertTable* table)
{
    if (!table) {
        fc.build.ErrorF(genmsg::kConvertTableFormat, fc.Name().GetString(), n);
        return false;
    }
    if (table->m_EntryList.empty()) {
        fc.build.ErrorF(genmsg::kConvertTableEmptyFormat, fc.Name().GetString(), n);
        return false;
    }
    // An empty key word matches at every position, and one longer than a piece is never
    // found in it: the pass would read the same piece for ever.
    int k = 0;
    for (const CConvertEntry& entry : table->m_EntryList) {
        ++k;
        const int length = entry.m_strKey.GetLength();
        if (length == 0 || length > kSendPieceLength) {
            fc.build.ErrorF(genmsg::kConvertKeyFormat, fc.Name().GetString(), n, k, length, kSendPieceLength);
            return false;
        }
    }
    return true;
}

// "IF i% = k THEN" for entry k, chained by ELSE after the first.
void writePassTest(FormContext& fc, int k)
{
    if (k > 1) fc.out.Raw("ELSE ");
    fc.out.LineF("IF i%% = %d THEN", k);
}

// Pass i's key word in Temp1$ and its input file in Temp2$: the project's file for the
// first pass, the previous pass's output after it.
void writePassSetup(FormContext& fc, const CConvertTable& table, const CString& terminalFile)
{
    int k = 0;
    for (const CConvertEntry& entry : table.m_EntryList) {
        writePassTest(fc, ++k);
        fc.out.LineF("Temp1$ = \"%s\"", fc.Literal(entry.m_strKey).GetString());
        if (k == 1)
            fc.out.LineF("Temp2$ = \"%s\"", terminalFile.GetString());
        else
            fc.out.Line("Temp2$ = Temp3$");
    }
    fc.out.Line("END IF");
}

// The value of pass i's variable into the output file. An entry without its variable is
// reported and writes nothing; the other entries go on.
void writePassValue(FormContext& fc, int n, const CConvertTable& table)
{
    int k = 0;
    for (const CConvertEntry& entry : table.m_EntryList) {
        writePassTest(fc, ++k);
        const CVariableItem* variable = FindVariable(fc.Doc(), entry.m_nVariable);
        if (!variable)
            fc.build.ErrorF(genmsg::kConvertVariableFormat, fc.Name().GetString(), n);
        else
            fc.out.LineF("BPUT # F_ID2%%,%s", VariableAsText(*variable).GetString());
    }
    fc.out.Line("END IF");
}

// Replaces every key word of a piece; when no more is found and the file goes on, keeps
// back the last (key length - 1) bytes, so that a key word split between two pieces is read
// whole with the next one.
void writePass(FormContext& fc, int n, const CConvertTable& table, const CString& terminalFile)
{
    fc.out.LineF("FOR i%% = 1 TO %d", static_cast<int>(table.m_EntryList.size()));
    writePassSetup(fc, table, terminalFile);
    fc.out.Line("Temp1% = LEN(Temp1$)");
    fc.out.Line("F_ID1% = OPENIN Temp2$");
    fc.out.Line("IF F_ID1% > 0 THEN");
    fc.out.Line("Temp3$ = \"C:\\DATA\\\" + STR$(i%) + \".tmp\"");
    fc.out.Line("F_ID2% = OPENOUT Temp3$");
    fc.out.Line("WHILE EOF # F_ID1% <> -1");
    fc.out.LineF("Temp4$ = BGETEXT(%d) # F_ID1%%", kSendPieceLength);
    fc.out.Line("F_PTR% = PTR # F_ID1%");
    fc.out.Line("Temp2% = 1");
    fc.out.Line("WHILE Temp2% > 0");
    fc.out.Line("Temp2% = INSTR(Temp4$, Temp1$)");
    fc.out.Line("IF Temp2% > 0 THEN");
    fc.out.Line("Temp5$ = LEFT$(Temp4$, Temp2% - 1)");
    fc.out.Line("Temp6$ = RIGHT$(Temp4$, LEN(Temp4$) - Temp2% - Temp1% + 1)");
    fc.out.Line("BPUT # F_ID2%,Temp5$");
    writePassValue(fc, n, table);
    fc.out.Line("Temp4$ = Temp6$");
    fc.out.Line("ELSE");
    fc.out.Line("IF EOF # F_ID1% <> -1 THEN");
    fc.out.Line("IF LEN(Temp4$) < Temp1% THEN");
    fc.out.Line("F_PTR% = F_PTR% - LEN(Temp4$)");
    fc.out.Line("ELSE");
    fc.out.Line("Temp5$ = LEFT$(Temp4$, LEN(Temp4$) - Temp1% + 1)");
    fc.out.Line("BPUT # F_ID2%,Temp5$");
    fc.out.Line("F_PTR% = F_PTR% - Temp1% + 1");
    fc.out.Line("END IF");
    fc.out.Line("PTR # F_ID1% = F_PTR%");
    fc.out.Line("ELSE");
    fc.out.Line("BPUT # F_ID2%,Temp4$");
    fc.out.Line("END IF");
    fc.out.Line("END IF");
    fc.out.Line("WEND");
    fc.out.Line("WEND");
    fc.out.Line("CLOSE # F_ID2%");
    fc.out.Line("END IF");
    fc.out.Line("CLOSE # F_ID1%");
    fc.out.Line("IF i% > 1 THEN");
    fc.out.Line("Temp% = REMOVEFILE Temp2$");
    fc.out.Line("END IF");
    fc.out.Line("NEXT");
}

// Sends Temp3$, each piece from its unsent tail, then removes it.
void writeSend(FormContext& fc, int port)
{
    fc.out.Line("F_ID1% = OPENIN Temp3$");
    fc.out.Line("IF F_ID1% > 0 THEN");
    fc.out.Line("WHILE EOF # F_ID1% <> -1");
    fc.out.LineF("Temp1$ = BGETEXT(%d) # F_ID1%%", kSendPieceLength);
    fc.out.Line("Temp1% = LEN(Temp1$)");
    fc.out.Line("Retry% = 0");
    fc.out.Line("WHILE Temp1% > 0 AND F_ID1% <> -1");
    fc.out.Line("Temp2$ = RIGHT$(Temp1$, Temp1%)");
    fc.out.LineF("Temp2%% = LINKPORT_WRITE(%d, Temp2$, Temp1%%)", port);
    WriteWriteResultChain(fc, "Temp2%", "Temp1% = Temp1% - Temp2%", {"CLOSE # F_ID1%", "F_ID1% = -1"});
    fc.out.Line("WEND");
    fc.out.Line("WEND");
    fc.out.Line("END IF");
    fc.out.Line("CLOSE # F_ID1%");
    fc.out.Line("Temp% = REMOVEFILE Temp3$");
    fc.out.Line("CLOSE # F_ID1%");
}

}  // namespace

ActionResult WriteConvertedFileSend(FormContext& fc, int n, int port, const CString& terminalFile)
{
    const CConvertTable* table = findTable(fc.Doc(), fc.form.m_Actions[n - 1].m_nConvertTable);
    if (!checkTable(fc, n, table)) return ActionResult::Stopped;
    // A pass whose input does not open leaves Temp3$ as it was: empty, not a name an earlier
    // action left there, so nothing stale is read, sent or removed.
    fc.out.Line("Temp3$ = \"\"");
    writePass(fc, n, *table, terminalFile);
    writeSend(fc, port);
    return ActionResult::Written;
}
