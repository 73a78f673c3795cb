// Writes the Record action: one record built from variables, appended to its data file or,
// for an Overwrite file, put in place of the record its key fields find; then the file is
// backed up to the designer's Simulator folder.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"
#include "designer/generator/program_text.h"
#include "designer/project/work_folder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

enum VariableType : DWORD { TypeString = 0, TypeInteger = 1 };

// The variable's value as text, by its type: "V_x$", "STR$(V_x%)" or "STR$(V_x!)".
CString valueText(const CVariableItem& variable)
{
    CString text;
    const char* name = variable.m_strName.GetString();
    if (variable.m_nType == TypeString) text.Format("V_%s$", name);
    else if (variable.m_nType == TypeInteger) text.Format("STR$(V_%s%%)", name);
    else text.Format("STR$(V_%s!)", name);
    return text;
}

const char* joinLine(const CDataFile& file)
{
    return file.m_nFieldAlign == 0 ? "Temp1$ = Temp1$ + Temp2$" : "Temp1$ = Temp2$ + Temp1$";
}

struct Record {
    const CDataFile& file;
    DWORD fields;  // c
    const CFormAction& action;

    DWORD Length(DWORD k) const { return file.m_anFieldLength[k - 1]; }
    DWORD VariableId(DWORD k) const { return action.m_anRecordVariable[k - 1]; }
    bool IsKey(DWORD k) const { return action.m_abRecordKey[k - 1] != FALSE; }
};

// Temp3$ = every field's variable filled to its field's length, in field order.
void writeRecordBuild(FormContext& fc, int n, const Record& record)
{
    for (DWORD k = 1; k <= record.fields; ++k) {
        if (record.VariableId(k) != 0) {
            const CVariableItem* variable = FindVariable(fc.Doc(), record.VariableId(k));
            if (!variable) {
                fc.build.ErrorF(genmsg::kRecordFieldVariableFormat, fc.Name().GetString(), n, static_cast<int>(k));
                continue;
            }
            fc.out.LineF("Temp1$ = %s", valueText(*variable).GetString());
        } else {
            fc.out.Line("Temp1$ = \"\"");
        }
        const DWORD length = record.Length(k);
        fc.out.Line("Temp1% = LEN(Temp1$)");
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
        fc.out.Line(k == 1 ? "Temp3$ = Temp1$" : "Temp3$ = Temp3$ + Temp1$");
    }
}

// "IF FieldCheck1% = 1 AND FieldCheck3% = 1 THEN" over the key fields.
void writeKeyCheck(FormContext& fc, const std::vector<DWORD>& keys)
{
    CString line = "IF ";
    for (size_t i = 0; i < keys.size(); ++i) line.AppendFormat("%sFieldCheck%u%% = 1 ", i ? "AND " : "", keys[i]);
    line += "THEN";
    fc.out.Line(line.GetString());
}

// The Overwrite file with at least one key field: the key fields find the record whose other
// fields are updated; a record no key finds is appended.
void writeOverwrite(FormContext& fc, int n, const Record& record)
{
    std::vector<DWORD> keys;
    for (DWORD k = 1; k <= record.fields; ++k)
        if (record.IsKey(k)) keys.push_back(k);
    const bool severalKeys = keys.size() > 1;

    // The search value: the first key field whose variable holds a value.
    int written = 0;
    for (DWORD k : keys) {
        const CVariableItem* variable = FindVariable(fc.Doc(), record.VariableId(k));
        if (!variable) {
            fc.build.ErrorF(genmsg::kRecordFieldVariableFormat, fc.Name().GetString(), n, static_cast<int>(k));
            continue;
        }
        const CString value = valueText(*variable);
        if (severalKeys) fc.out.LineF("%sIF LEN(%s) <> 0 THEN", written > 0 ? "ELSE " : "", value.GetString());
        ++written;
        fc.out.LineF("Temp1$ = %s", value.GetString());
        fc.out.LineF("nField%% = %u", k);
        fc.out.LineF("Field_Len%% = %u", record.Length(k));
    }
    if (severalKeys) fc.out.Line("END IF");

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
    fc.out.Line("WHILE Temp4% > 0");
    for (DWORD k : keys) fc.out.LineF("FieldCheck%u%% = 0", k);
    fc.out.Line("Temp4% = DBMS_SEARCH_FIELD(1, nField%, nRecord%, Temp1$, 1)");
    fc.out.Line("IF Temp4% > 0 THEN");
    fc.out.Line("nRecord% = Temp4% + 1");
    for (DWORD k : keys) {
        fc.out.LineF("FieldCheck%u%% = 1", k);
        fc.out.LineF("Temp2$ = DBMS_GET_DATA$(1, Temp4%%, %u)", k);
        fc.out.LineF("Temp_Field%u$ = %s(Temp2$)", k, FieldTrimFunction(record.file));
    }
    for (DWORD k : keys) {
        const CVariableItem* variable = FindVariable(fc.Doc(), record.VariableId(k));
        if (!variable) continue;
        const CString value = valueText(*variable);
        fc.out.LineF("IF LEN(%s) > 0 THEN", value.GetString());
        fc.out.LineF("IF INSTR(Temp_Field%u$, %s) = 1 AND LEN(Temp_Field%u$) = LEN(%s) THEN", k,
                     value.GetString(), k, value.GetString());
        fc.out.LineF("FieldCheck%u%% = 1", k);
        fc.out.Line("ELSE");
        fc.out.LineF("FieldCheck%u%% = 0", k);
        fc.out.Line("END IF");
        fc.out.Line("END IF");
    }
    writeKeyCheck(fc, keys);
    fc.out.LineF("SearField%u%% = Temp4%%", f);
    fc.out.Line("Temp4% = 0");
    fc.out.Line("END IF");
    fc.out.Line("END IF");
    fc.out.Line("WEND");
    writeKeyCheck(fc, keys);
    for (DWORD k = 1; k <= record.fields; ++k) {
        if (record.IsKey(k) || record.VariableId(k) == 0) continue;
        const CVariableItem* variable = FindVariable(fc.Doc(), record.VariableId(k));
        if (!variable) continue;
        const DWORD length = record.Length(k);
        fc.out.LineF("Temp1$ = %s", valueText(*variable).GetString());
        fc.out.Line("Temp2% = LEN(Temp1$)");
        fc.out.LineF("IF Temp2%% > %u THEN", length);
        fc.out.LineF("Temp1$ = LEFT$(Temp1$, %u)", length);
        fc.out.Line("ELSE");
        fc.out.Line("Temp3% = 0");
        fc.out.Line("Temp2$ = \"\"");
        fc.out.LineF("WHILE Temp3%% < %u - Temp2%%", length);
        fc.out.Line("Temp2$ = Temp2$ + \" \"");
        fc.out.Line("Temp3% = Temp3% + 1");
        fc.out.Line("WEND");
        fc.out.Line(joinLine(record.file));
        fc.out.Line("END IF");
        fc.out.LineF("DBMS_UPDATE_DATA(1, SearField%u%%, %u, Temp1$)", f, k);
    }
    fc.out.Line("ELSE");
    writeRecordBuild(fc, n, record);
    fc.out.Line("DBMS_APPEND_DATA(1, Temp3$)");
    fc.out.Line("END IF");
}

}  // namespace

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
    const Record record{*file, std::min<DWORD>(file->m_nFieldCount, kMaxFields), action};

    WriteDataFileOpen(fc, *file);
    fc.out.Line("IF Temp1% = 1 THEN");
    // An Overwrite file without a key field has nothing to find a record by: it is appended to.
    const bool anyKey = std::any_of(action.m_abRecordKey.begin(), action.m_abRecordKey.begin() + record.fields,
                                    [](BOOL key) { return key != FALSE; });
    if (file->m_nRecordFormat == 0 || !anyKey) {
        writeRecordBuild(fc, n, record);
        fc.out.Line("DBMS_APPEND_DATA(1, Temp3$)");
    } else {
        writeOverwrite(fc, n, record);
    }
    fc.out.Line("DBMS_CLOSE_SEARCH(1)");
    fc.out.Line("END IF");
    fc.out.LineF("BACKUPDATAFILETOPC(\"%c:\\%s\\%s\",\"%s\")", DataFileDrive(*file),
                 LiteralText(fc.Doc().m_strProjectName.view()).GetString(), LiteralText(name.view()).GetString(),
                 backup.c_str());
    return ActionResult::Written;
}
