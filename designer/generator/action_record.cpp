// Writes the Record action: one record built from variables, appended to its data file or,
// for an Overwrite file, put in place of the record its key fields find; then the file is
// backed up to the designer's Simulator folder.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"
#include "designer/generator/key_search.h"
#include "designer/generator/program_text.h"
#include "designer/project/work_folder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Chooses the side the padding goes on. Temp1$ holds the value and Temp2$ the blanks, so "AB" in a
// field of 4 becomes "AB" plus two blanks when m_nFieldAlign is 0, and two blanks plus "AB"
// otherwise. The record build and the search value both use it, so a padded key has the same
// layout as the stored field.
const char* joinLine(const CDataFile& file)
{
    return file.m_nFieldAlign == 0 ? "Temp1$ = Temp1$ + Temp2$" : "Temp1$ = Temp2$ + Temp1$";
}

// Field numbers k run from 1 and the arrays from 0, hence the k - 1 in each accessor. The two
// references are not owned: the document's file and action must outlive the Record.
struct Record {
    const CDataFile& file;
    int fields;  // c
    const CFormAction& action;

    DWORD Length(int k) const { return file.m_anFieldLength[k - 1]; }
    DWORD VariableId(int k) const { return action.m_anRecordVariable[k - 1]; }
    bool IsKey(int k) const { return action.m_abRecordKey[k - 1] != FALSE; }
};

// Temp3$ = every field's variable filled to its field's length, in field order.
void writeRecordBuild(FormContext& fc, int n, const Record& record)
{
    for (int k = 1; k <= record.fields; ++k) {
        if (record.VariableId(k) != 0) {
            const CVariableItem* variable = FindVariable(fc.Doc(), record.VariableId(k));
            if (!variable) {
                // The loop goes on after the report, so further missing variables are reported in
                // the same build.
                fc.build.ErrorF(genmsg::kRecordFieldVariableFormat, fc.Name().GetString(), n, k);
                continue;
            }
            fc.out.LineF("Temp1$ = %s", VariableAsText(*variable).GetString());
        } else {
            // A field with no variable still takes its full width in blanks, otherwise the fields
            // after it would shift.
            fc.out.Line("Temp1$ = \"\"");
        }
        const DWORD length = record.Length(k);
        fc.out.Line("Temp1% = LEN(Temp1$)");
        // A value of exactly the field's length takes the ELSE and gets no blanks. With length 5
        // and "AB", the loop runs 3 times.
        fc.out.LineF("IF Temp1%% > %u THEN", length);
        fc.out.LineF("Temp1$ = LEFT$(Temp1$, %u)", length);
        fc.out.Line("ELSE");
        fc.out.Line("Temp2% = 0");
        fc.out.Line("Temp2$ = \"\"");
        fc.out.LineF("WHILE Temp2%% < %u - Temp1%%", length);
        fc.out.Line("Temp2$ = Temp2$ + \" \"");
        fc.out.Line("Temp2% = Temp2% + 1");
        fc.out.Line("WEND");
        fc.out.Line(joinLine(record.file));
        fc.out.Line("END IF");
        // The first field assigns rather than appends, which drops whatever Temp3$ held before.
        fc.out.Line(k == 1 ? "Temp3$ = Temp1$" : "Temp3$ = Temp3$ + Temp1$");
    }
}

// The key fields find the record whose other fields are updated; a record no key finds, or
// a record whose key variables are all empty, is appended.
void writeOverwrite(FormContext& fc, int n, const Record& record, const std::vector<int>& keys)
{
    // The search value: the first key field whose variable holds a value. nField% stays 0
    // when none does, and nothing is searched: an earlier value must not find a record.
    fc.out.Line("nField% = 0");
    // Counts the IFs written, not the keys visited: if the first key's variable is missing, the
    // second must still open the chain without ELSE.
    int written = 0;
    for (int k : keys) {
        const CVariableItem* variable = FindVariable(fc.Doc(), record.VariableId(k));
        if (!variable) {
            fc.build.ErrorF(genmsg::kRecordFieldVariableFormat, fc.Name().GetString(), n, k);
            continue;
        }
        const CString value = VariableAsText(*variable);
        fc.out.LineF("%sIF LEN(%s) <> 0 THEN", written > 0 ? "ELSE " : "", value.GetString());
        ++written;
        fc.out.LineF("Temp1$ = %s", value.GetString());
        fc.out.LineF("nField%% = %d", k);
        fc.out.LineF("Field_Len%% = %u", record.Length(k));
    }
    if (written > 0) fc.out.Line("END IF");
    // Cleared outside the search as well, because the test after it also runs when nField% is 0
    // and must then lead to the append.
    for (int k : keys) fc.out.LineF("FieldCheck%d%% = 0", k);
    fc.out.Line("IF nField% > 0 THEN");

    // The key field is picked on the terminal, so its length comes from Field_Len% here instead of
    // a number fixed at build time.
    fc.out.Line("Temp2% = LEN(Temp1$)");
    fc.out.Line("IF Temp2% > Field_Len% THEN");
    fc.out.Line("Temp1$ = LEFT$(Temp1$, Field_Len%)");
    fc.out.Line("ELSE");
    fc.out.Line("Temp2$ = \"\"");
    fc.out.Line("Temp3% = 0");
    fc.out.Line("WHILE Temp3% < Field_Len% - Temp2%");
    fc.out.Line("Temp2$ = Temp2$ + \" \"");
    fc.out.Line("Temp3% = Temp3% + 1");
    fc.out.Line("WEND");
    fc.out.Line(joinLine(record.file));
    fc.out.Line("END IF");

    const DWORD f = record.file.m_nId;
    fc.out.Line("nRecord% = 1");
    fc.out.Line("Temp4% = 1");
    // Walks the hits of the one searched field until a record passes the test on all keys. If
    // record 3 is hit but fails, nRecord% becomes 4 and the search resumes there; a pass sets
    // Temp4% to 0 to end the loop. The flags are cleared before each search, so a search that
    // finds nothing leaves them 0 and the record is appended.
    fc.out.Line("WHILE Temp4% > 0");
    for (int k : keys) fc.out.LineF("FieldCheck%d%% = 0", k);
    fc.out.Line("Temp4% = DBMS_SEARCH_FIELD(1, nField%, nRecord%, Temp1$, 1)");
    fc.out.Line("IF Temp4% > 0 THEN");
    fc.out.Line("nRecord% = Temp4% + 1");
    for (int k : keys) {
        fc.out.LineF("FieldCheck%d%% = 1", k);
        WriteKeyFieldRead(fc, record.file, k, "Temp4%");
    }
    for (int k : keys) {
        if (const CVariableItem* variable = FindVariable(fc.Doc(), record.VariableId(k)))
            WriteKeyFieldTest(fc, k, *variable);
    }
    WriteAllKeysMatch(fc, keys);
    // The record number is saved before Temp4% is cleared to leave the loop; the updates below
    // need it.
    fc.out.LineF("SearField%u%% = Temp4%%", f);
    fc.out.Line("Temp4% = 0");
    fc.out.Line("END IF");
    fc.out.Line("END IF");
    fc.out.Line("WEND");
    fc.out.Line("END IF");
    WriteAllKeysMatch(fc, keys);
    for (int k = 1; k <= record.fields; ++k) {
        // Keys already match, and a field without a variable keeps its stored content, unlike in
        // an appended record, where it is blank.
        if (record.IsKey(k) || record.VariableId(k) == 0) continue;
        const CVariableItem* variable = FindVariable(fc.Doc(), record.VariableId(k));
        // Skipped without a report, since writeRecordBuild in the ELSE branch reports the same
        // field.
        if (!variable) continue;
        fc.out.LineF("Temp1$ = %s", VariableAsText(*variable).GetString());
        WriteFieldFill(fc, record.file, record.Length(k));
        fc.out.LineF("DBMS_UPDATE_DATA(1, SearField%u%%, %d, Temp1$)", f, k);
    }
    fc.out.Line("ELSE");
    writeRecordBuild(fc, n, record);
    fc.out.Line("DBMS_APPEND_DATA(1, Temp3$)");
    fc.out.Line("END IF");
}

}  // namespace

// Each check that can stop the action comes before the first line is written, so a refused setting
// leaves no open IF in the program. Missing variables are reported later, while the lines are
// written, and do not stop it.
ActionResult WriteRecordAction(FormContext& fc, int n)
{
    const CFormAction& action = fc.form.m_Actions[n - 1];
    const CDataFile* file = FindDataFile(fc.Doc(), action.m_nRecordFile);
    if (!file) {
        fc.build.ErrorF(genmsg::kRecordFileFormat, fc.Name().GetString(), n);
        return ActionResult::Stopped;
    }
    const CString name = PcFileName(file->m_strPath);
    const std::string backup = SimulatorFolder() + "/" + name.str();
    if (!FitsInLiteral(backup)) {
        fc.build.ErrorF(genmsg::kRecordBackupPathFormat, fc.Name().GetString(), n,
                        PrintableText(CString(backup)).GetString());
        return ActionResult::Stopped;
    }
    // The field count is capped at kMaxFields, which bounds each k used on the field arrays.
    const Record record{*file, static_cast<int>(std::min<DWORD>(file->m_nFieldCount, kMaxFields)), action};
    const bool overwrite = file->m_nRecordFormat != 0;
    std::vector<int> keys;
    for (int k = 1; k <= record.fields; ++k)
        if (record.IsKey(k)) keys.push_back(k);
    // Only an Overwrite file needs a key; when appending, the key marks are ignored.
    if (overwrite && keys.empty()) {
        fc.build.ErrorF(genmsg::kRecordNoKeyFormat, fc.Name().GetString(), n);
        return ActionResult::Stopped;
    }

    WriteDataFileOpen(fc, *file);
    fc.out.Line("IF Temp1% = 1 THEN");
    if (overwrite) {
        writeOverwrite(fc, n, record, keys);
    } else {
        writeRecordBuild(fc, n, record);
        fc.out.Line("DBMS_APPEND_DATA(1, Temp3$)");
    }
    fc.out.Line("DBMS_CLOSE_SEARCH(1)");
    // A file that did not open is said so, as every action that opens one does.
    WriteOpenResultChain(fc, *file);
    fc.out.LineF("BACKUPDATAFILETOPC(\"%c:\\%s\\%s\",\"%s\")", DataFileDrive(*file),
                 LiteralText(fc.Doc().m_strProjectName.view()).GetString(), LiteralText(name.view()).GetString(),
                 backup.c_str());
    return ActionResult::Written;
}
