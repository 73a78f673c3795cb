// Writes the RF Tag Calling action: the RF module opened, the tag indication word built, and
// the tags called, either those listed in the action (fixed or from variables) or those a
// data file holds for a key value.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"
#include "designer/generator/rf_tag.h"

#include <array>

namespace {

enum TagCallMode : DWORD { AssignTag = 0 };  // any other value: Ref. Data File
enum TagIdSource : DWORD { FixedId = 0 };    // any other value: a variable
enum TagIdFormat : DWORD { PartialId = 0 };  // any other value: the full form

constexpr int kTagIdDigits = 6;

// The lines of one 2-bit field of the word: values 1, 2, 3 (any other value as 1).
void writeWordField(FormContext& fc, int line, DWORD setting, int unit)
{
    const int value = setting == 2 || setting == 3 ? static_cast<int>(setting) : 1;
    fc.out.LineF("Temp%d%% = %d", line, value * unit);
}

// Temp6%: Beep 1 in bits 0-1, Beep 2 in 2-3, Beep 3 in 4-5, Stop in 6-7, Loop in 8-9.
void writeIndicationWord(FormContext& fc, const CFormAction& action)
{
    writeWordField(fc, 1, action.m_nTagLoop, 256);
    writeWordField(fc, 2, action.m_nTagStop, 64);
    writeWordField(fc, 3, action.m_nTagBeep3, 16);
    writeWordField(fc, 4, action.m_nTagBeep2, 4);
    writeWordField(fc, 5, action.m_nTagBeep1, 1);
    fc.out.Line("Temp6% = Temp1% + Temp2% + Temp3% + Temp4% + Temp5%");
}

// The tags of the action's list, in order. A tag whose variable is gone is reported and left out.
void writeAssignedTags(FormContext& fc, int n, const CFormAction& action)
{
    if (!action.m_pTagList) return;
    for (const CRFTagItem& tag : *action.m_pTagList) {
        if (tag.m_nIdSource == FixedId) {
            const CString& text = tag.m_strIdText;
            const CString digits = text.GetLength() > kTagIdDigits ? text.Right(kTagIdDigits) : text;
            fc.out.LineF("Temp%% = RFHOST_CALLTAG(\"%s\", Temp6%%)", fc.Literal(digits).GetString());
            fc.out.Line("WAIT(200)");
            continue;
        }
        const CVariableItem* variable = FindVariable(fc.Doc(), tag.m_nVariable);
        if (!variable) {
            fc.build.ErrorF(genmsg::kRfTagVariableFormat, fc.Name().GetString(), n);
            continue;
        }
        if (tag.m_nIdFormat == PartialId) {
            fc.out.LineF("Temp1$ = %s", VariableAsText(*variable).GetString());
        } else {
            fc.out.LineF("Temp2$ = %s", VariableAsText(*variable).GetString());
            WriteFullTagId(fc, "Temp1$");
        }
        fc.out.Line("Temp% = RFHOST_CALLTAG(Temp1$, Temp6%)");
        fc.out.Line("WAIT(200)");
    }
}

}  // namespace

void WriteFullTagId(FormContext& fc, const char* target)
{
    fc.out.Line("Temp1% = INSTR(Temp2$, \"%$VOSK-\")");
    fc.out.Line("IF Temp1% = 1 THEN");
    fc.out.LineF("%s = RIGHT$(Temp2$, %d)", target, kTagIdDigits);
    fc.out.Line("ELSE");
    fc.out.LineF("%s = \"\"", target);
    fc.out.Line("END IF");
}

ActionResult WriteRfTagAction(FormContext& fc, int n)
{
    const CFormAction& action = fc.form.m_Actions[n - 1];
    if (!fc.Doc().m_bRFModule) {
        fc.build.ErrorF(genmsg::kRfModuleOffFormat, fc.Name().GetString(), n);
        return ActionResult::Stopped;
    }
    fc.out.Line("Temp% = RFHOST_OPEN");
    fc.out.Line("IF Temp% > 0 THEN");
    fc.out.Line("WAIT(200)");
    writeIndicationWord(fc, action);
    if (action.m_nTagCallMode == AssignTag)
        writeAssignedTags(fc, n, action);
    else if (WriteDataFileTags(fc, n) == ActionResult::Stopped)
        return ActionResult::Stopped;
    fc.out.Line("ELSE");
    WriteFirstIndicationBlock(fc);
    WriteSystemMessageBlock(fc, "RF module open fail");
    fc.out.Line("END IF");
    return ActionResult::Written;
}
