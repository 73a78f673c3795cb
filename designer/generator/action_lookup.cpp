// Writes the Lookup action: a data file searched for the record whose key fields hold what
// their variables hold; a found record fills the file's field buffers and chosen variables,
// then the Data Found or the Data Unfound branch runs.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"
#include "designer/generator/input_messages.h"
#include "designer/generator/key_search.h"

#include <algorithm>
#include <vector>

namespace {

enum LookupStart : DWORD { FromHead = 0 };  // any other value: from the current position

struct Lookup {
    const CFormAction& action;
    const CDataFile& file;
    std::vector<int> keys;  // the key fields, from 1

    int Fields() const { return static_cast<int>(std::min<DWORD>(file.m_nFieldCount, kMaxFields)); }
    DWORD Length(int k) const { return file.m_anFieldLength[k - 1]; }
    DWORD VariableId(int k) const { return action.m_anLookupVariable[k - 1]; }
    bool IsKey(int k) const { return action.m_abLookupKey[k - 1] != FALSE; }
    bool SeveralKeys() const { return keys.size() > 1; }
};

// Temp1$, nField% and Field_Len%: the first key field whose variable is not empty, or the
// first key field when all are empty. A key field without its variable is reported and left out.
void writeKeyChoice(FormContext& fc, int n, const Lookup& lookup)
{
    CString first;  // the first key field's pieces, for the fallback
    int written = 0;
    for (int k : lookup.keys) {
        const CVariableItem* variable = FindVariable(fc.Doc(), lookup.VariableId(k));
        if (!variable) {
            fc.build.ErrorF(genmsg::kLookupFieldVariableFormat, fc.Name().GetString(), n, k);
            continue;
        }
        if (written > 0) fc.out.Raw("ELSE ");
        ++written;
        const CString value = VariableAsText(*variable);
        if (lookup.SeveralKeys()) fc.out.LineF("IF LEN(%s) <> 0 THEN", value.GetString());
        CString pieces;
        pieces.Format("Temp1$ = %s\r\nnField%% = %d\r\nField_Len%% = %u\r\n", value.GetString(), k, lookup.Length(k));
        fc.out.Raw(pieces.view());
        if (written == 1) first = pieces;
    }
    if (!lookup.SeveralKeys() || written == 0) return;
    if (written > 1) {
        fc.out.Line("ELSE");
        fc.out.Raw(first.view());
    }
    fc.out.Line("END IF");
}

// Every hit of the key field is tested against the other key variables; a non-empty one
// that differs sends the walk on.
void writeKeyTests(FormContext& fc, const Lookup& lookup)
{
    for (int k = 1; k <= lookup.Fields(); ++k) fc.out.LineF("FieldCheck%d%% = 1", k);
    for (int k : lookup.keys) {
        if (const CVariableItem* variable = FindVariable(fc.Doc(), lookup.VariableId(k)))
            WriteKeyFieldTest(fc, k, *variable);
    }
    WriteAllKeysMatch(fc, lookup.keys);
}

// The found record into the field buffers, and its non-key fields into their variables.
void writeTake(FormContext& fc, int n, const Lookup& lookup)
{
    const DWORD f = lookup.file.m_nId;
    fc.out.LineF("SearField%u%% = Temp4%%", f);
    fc.out.Line("Temp4% = 0");
    fc.out.Line("Temp3% = 1");
    for (int k = 1; k <= lookup.Fields(); ++k) {
        fc.out.LineF("Temp2$ = DBMS_GET_DATA$(1, SearField%u%%, %d)", f, k);
        fc.out.LineF("Qel_DataFile%u_Field%d$ = %s(Temp2$)", f, k, FieldTrimFunction(lookup.file));
        if (lookup.IsKey(k) || lookup.VariableId(k) == 0) continue;
        const CVariableItem* variable = FindVariable(fc.Doc(), lookup.VariableId(k));
        if (!variable) {
            fc.build.ErrorF(genmsg::kLookupFieldVariableFormat, fc.Name().GetString(), n, k);
            continue;
        }
        const char* name = variable->m_strName.GetString();
        if (variable->m_nType == 0)
            fc.out.LineF("V_%s$ = Qel_DataFile%u_Field%d$", name, f, k);
        else if (variable->m_nType == 1)
            fc.out.LineF("V_%s%% = VALR(Qel_DataFile%u_Field%d$)", name, f, k);
        else
            fc.out.LineF("V_%s! = VALR(Qel_DataFile%u_Field%d$)", name, f, k);
    }
}

// The walk over the file from nRecord%: Temp3% 1 once a record matched.
ActionResult writeSearch(FormContext& fc, int n, const Lookup& lookup)
{
    writeKeyChoice(fc, n, lookup);
    WriteKeyPad(fc, lookup.file, "Field_Len%");
    if (lookup.action.m_nLookupStart == FromHead) fc.out.Line("nRecord% = 1");
    fc.out.Line("IF LEN(Temp1$) = Field_Len% THEN");
    fc.out.Line("Temp4% = 1");
    fc.out.Line("ELSE");
    fc.out.Line("Temp4% = 0");
    fc.out.Line("END IF");
    fc.out.Line("WHILE Temp4% > 0");
    fc.out.Line("Temp4% = DBMS_SEARCH_FIELD(1, nField%, nRecord%, Temp1$, 1)");
    if (lookup.action.m_nLookupPosVariable != 0) {
        const CVariableItem* position = FindVariable(fc.Doc(), lookup.action.m_nLookupPosVariable);
        if (!position) {
            fc.build.ErrorF(genmsg::kLookupPositionVariableFormat, fc.Name().GetString(), n);
            return ActionResult::Stopped;
        }
        const char* name = position->m_strName.GetString();
        if (position->m_nType == 0)
            fc.out.LineF("V_%s$ = STR$(Temp4%%)", name);
        else if (position->m_nType == 1)
            fc.out.LineF("V_%s%% = Temp4%%", name);
        else
            fc.out.LineF("V_%s! = Temp4%%", name);
    }
    fc.out.Line("IF Temp4% > 0 THEN");
    fc.out.Line("nRecord% = Temp4% + 1");
    for (int k : lookup.keys) WriteKeyFieldRead(fc, lookup.file, k, "Temp4%");
    if (lookup.SeveralKeys()) writeKeyTests(fc, lookup);
    writeTake(fc, n, lookup);
    fc.out.Line("END IF");
    if (lookup.SeveralKeys()) fc.out.Line("END IF");
    fc.out.Line("WEND");
    fc.out.Line("DBMS_CLOSE_SEARCH(1)");
    return ActionResult::Written;
}

}  // namespace

ActionResult WriteLookupAction(FormContext& fc, int n)
{
    const CFormAction& action = fc.form.m_Actions[n - 1];
    const CDataFile* file = FindDataFile(fc.Doc(), action.m_nLookupFile);
    if (!file) {
        fc.build.ErrorF(genmsg::kLookupFileFormat, fc.Name().GetString(), n);
        return ActionResult::Stopped;
    }
    Lookup lookup{action, *file, {}};
    for (int k = 1; k <= lookup.Fields(); ++k)
        if (lookup.IsKey(k)) lookup.keys.push_back(k);
    // Without a key field the search would run on whatever the scratch variables hold.
    if (lookup.keys.empty()) {
        fc.build.ErrorF(genmsg::kLookupNoKeyFormat, fc.Name().GetString(), n);
        return ActionResult::Stopped;
    }

    fc.out.Line("Temp3% = 0");
    fc.out.LineF("SearField%u%% = 0", file->m_nId);
    WriteDataFileOpen(fc, *file);
    fc.out.Line("IF Temp1% = 1 THEN");
    if (writeSearch(fc, n, lookup) == ActionResult::Stopped) return ActionResult::Stopped;
    WriteOpenResultChain(fc, *file);
    fc.out.Line("DBMS_CLOSE_SEARCH(1)");

    fc.out.Line("IF Temp3% = 1 THEN");
    if (WriteBranch(fc, n, ThenBranch(action), genmsg::kFieldInputFoundGotoFormat) == ActionResult::Stopped)
        return ActionResult::Stopped;
    fc.out.Line("ELSE");
    if (WriteBranch(fc, n, ElseBranch(action), genmsg::kFieldInputUnfoundGotoFormat) == ActionResult::Stopped)
        return ActionResult::Stopped;
    fc.out.Line("END IF");
    return ActionResult::Written;
}
