// Writes the body of a Data Manager form's routine: text blocks 2 and 3, the step loop with
// the function menu, the working-file menu and the open of the chosen file.
#include "designer/generator/dm_form.h"

#include "designer/generator/action_idioms.h"
#include "designer/generator/form_messages.h"
#include "designer/generator/program_text.h"

#include <algorithm>
#include <vector>

namespace {

// Writes a BASIC loop in which Step% selects the part that runs on each pass: 1 the function menu,
// 2 the file menu and the open, and 10, 20 or 30 the chosen function once a file is open.
// WriteDataManagerFormBody calls the writers in the order of the program text. The IF chain on
// Step% is opened by writeFunctionMenu, continued by writeFileMenu and closed after
// WriteDataManagerSteps, so these writers depend on each other's order. TempFunc% carries the
// chosen function, 1 to 3, between the parts.
int functionCount(const CForm& form)
{
    int n = 0;
    for (DWORD bit : {DmBrowse, DmEdit, DmDelete})
        if (form.m_nDMFunctions & bit) ++n;
    return n;
}

// TempFunc% of the first set function.
int firstFunction(const CForm& form)
{
    // Tested in the order of the menu entries, so the result matches entry 1. With no function set
    // it would return 3, which is why the caller rules that case out first.
    if (form.m_nDMFunctions & DmBrowse) return 1;
    if (form.m_nDMFunctions & DmEdit) return 2;
    return 3;
}

void writeTextBlocks(FormContext& fc)
{
    // The column count also tells the font: 20 columns put block 3 at 64, four rows of 16, and
    // otherwise it goes at 80, four rows of 20.
    const int columns = fc.Columns();
    fc.out.LineF("Temp1%% = DEFINETEXTBLOCK_COLOR(2,3,2,0,%d,4,0,0)", columns);
    fc.out.Line("Temp1% = SETTEXTBLOCK(2, 1)");
    // The legends' three rows right below the record view's four.
    fc.out.LineF("Temp1%%=DEFINETEXTBLOCK_COLOR(3,3,2,0,%d,3,0,%d)", columns, columns == 20 ? 64 : 80);
    fc.out.Line("Temp1%=SETTEXTBLOCK(3, 1)");
    // Block 1 is made current again after the two definitions.
    fc.out.Line("Temp1% = SWITCHTEXTBLOCK(1)");
}

void writeFunctionMenu(FormContext& fc, int n)
{
    const CForm& form = fc.form;
    fc.out.Line("WHILE Step% > 0");
    fc.out.Line("IF Step% = 1 THEN");
    if (form.m_strTitle.IsEmpty())
        fc.out.Line("Temp1$ = \"@Data Manager\"+CHR$(13)");
    else
        fc.out.LineF("Temp1$ = \"@%s\"+CHR$(13)", fc.Literal(fc.CutToCells(form.m_strTitle, fc.Columns())).GetString());
    // Entries are numbered as they are added, so a number depends on which functions are set: with
    // browse and delete, delete is entry 2.
    int k = 0;
    if (form.m_nDMFunctions & DmBrowse) fc.out.LineF("Temp1$ = Temp1$ + \"%d.Brower\"+CHR$(13)", ++k);
    if (form.m_nDMFunctions & DmEdit) fc.out.LineF("Temp1$ = Temp1$ + \"%d.Edit\"+CHR$(13)", ++k);
    if (form.m_nDMFunctions & DmDelete) fc.out.LineF("Temp1$ = Temp1$ + \"%d.Delete\"+CHR$(13)", ++k);
    fc.out.Line("Temp1% = SWITCHTEXTBLOCK(1)");
    fc.out.Line("Temp1% = MENU(Temp1$)");
    // Set before the choice is examined, so a valid choice moves on to the file menu while the
    // last two branches override it with 0 and end the loop.
    fc.out.Line("Step% = 2");
    fc.out.Line("IF Temp1% = 1 THEN");
    fc.out.LineF("TempFunc%% = %d", firstFunction(form));
    if (n >= 2) {
        fc.out.Line("ELSE IF Temp1% = 2 THEN");
        // Entry 2 is edit when browse and edit are both set. In the other combinations of two
        // functions it is delete, so TempFunc% becomes 3.
        const bool browseAndEdit = (form.m_nDMFunctions & DmBrowse) && (form.m_nDMFunctions & DmEdit);
        fc.out.LineF("TempFunc%% = %d", browseAndEdit ? 2 : 3);
    }
    if (n == 3) {
        fc.out.Line("ELSE IF Temp1% = 3 THEN");
        fc.out.Line("TempFunc% = 3");
    }
    fc.out.Line("ELSE IF Temp1% = 255 THEN");
    // The ESC form becomes the next nFunction%, and Step% = 0 then ends the WHILE.
    fc.out.LineF("nFunction%% = %u", form.m_nEscForm);
    fc.out.Line("TempFunc% = 0");
    fc.out.Line("Step% = 0");
    fc.out.Line("ELSE");
    fc.out.Line("TempFunc% = 0");
    fc.out.Line("Step% = 0");
    // Closes the test of the menu result. The outer IF on Step% stays open for writeFileMenu to
    // continue.
    fc.out.Line("END IF");
}

// The chosen file's path, its widths for the open and its field lengths for the steps.
void writeFileChoice(FormContext& fc, const CDataFile& file, int j)
{
    // The first file opens the IF chain and the others extend it; writeFileMenu adds the ELSE and
    // END IF.
    fc.out.LineF(j == 1 ? "IF Temp1%% = %d THEN" : "ELSE IF Temp1%% = %d THEN", j);
    fc.out.LineF("Temp1$ = \"%c:\\%s\\%s\"", DataFileDrive(file), LiteralText(fc.Doc().m_strProjectName.view()).GetString(),
                 LiteralText(PcFileName(file.m_strPath).view()).GetString());
    // Capped at kMaxFields, which bounds the loops below and the number of Field_Length variables
    // written.
    const int fields = static_cast<int>(std::min<DWORD>(file.m_nFieldCount, kMaxFields));
    CString widths;
    unsigned recordLength = 0;
    for (int i = 0; i < fields; ++i) {
        widths.AppendFormat("%s%u", i ? "," : "", file.m_anFieldLength[i]);
        recordLength += file.m_anFieldLength[i];
    }
    // Lengths 10, 20 and 5 give Temp2$ = "10,20,5", Temp2% = 35 and Temp3% = 3, the values that
    // the open passes on.
    fc.out.LineF("Temp2$ = \"%s\"", widths.GetString());
    fc.out.LineF("Temp2%% = %u", recordLength);
    fc.out.LineF("Temp3%% = %d", fields);
    for (int i = 1; i <= fields; ++i) fc.out.LineF("Field_Length%d%% = Qel_DataField%u_Length%d%%", i, file.m_nId, i);
    // Clears the remaining lengths, which could otherwise still hold those of a file chosen
    // earlier.
    for (int i = fields + 1; i <= kMaxFields; ++i) fc.out.LineF("Field_Length%d%% = 0", i);
    fc.out.LineF("Align%% = %u", file.m_nFieldAlign);
    fc.out.LineF("Temp5%% = %d", fields);
    // m_nKeyField counts from 0 and KeyField% from 1. A key field outside the written fields gets
    // length 0 below.
    fc.out.LineF("KeyField%% = %u", file.m_nKeyField + 1);
    // The search fills its text to the key field of the file chosen here, whatever the
    // other working files' key fields are.
    if (file.m_nKeyField < static_cast<DWORD>(fields))
        fc.out.LineF("KeyLength%% = Field_Length%u%%", file.m_nKeyField + 1);
    else
        fc.out.Line("KeyLength% = 0");
}

void writeFileMenu(FormContext& fc, int n, const CString& loopLabel)
{
    const CForm& form = fc.form;
    // Continues the IF chain on Step% that writeFunctionMenu left open.
    fc.out.Line("ELSE IF Step% = 2 THEN");
    fc.out.Line("IF TempFunc% = 1 THEN");
    fc.out.Line("Temp1$ = \"@Brower Data\" + CHR$(13)");
    fc.out.Line("ELSE IF TempFunc% = 2 THEN");
    fc.out.Line("Temp1$ = \"@Edit Data\" + CHR$(13)");
    fc.out.Line("ELSE IF TempFunc% = 3 THEN");
    fc.out.Line("Temp1$ = \"@Delete Data\" + CHR$(13)");
    fc.out.Line("END IF");
    std::vector<const CDataFile*> files;
    for (DWORD id : form.m_DMFileList) {
        const CDataFile* file = FindDataFile(fc.Doc(), id);
        if (!file) continue;  // a data file deleted since is left out of the menu
        // Added before its line is written, so size() is already this file's menu number. Skipped
        // files leave no gap, and the numbers agree with the j + 1 passed to writeFileChoice.
        files.push_back(file);
        fc.out.LineF("Temp1$ = Temp1$ + \"%d.%s\"+CHR$(13)", static_cast<int>(files.size()),
                     fc.Literal(PcFileName(file->m_strPath)).GetString());
    }
    if (files.empty()) {
        fc.build.ErrorF(genmsg::kDmNoFileFormat, fc.Name().GetString());
    } else {
        fc.out.Line("Temp1% = SWITCHTEXTBLOCK(1)");
        fc.out.Line("Temp1% = MENU(Temp1$)");
        for (size_t j = 0; j < files.size(); ++j) writeFileChoice(fc, *files[j], static_cast<int>(j + 1));
        fc.out.Line("ELSE");
        // With several functions, leaving the file menu returns to the function menu. With one
        // function that menu is never the starting point, so the loop ends and the ESC form
        // follows.
        if (n >= 2) {
            fc.out.Line("Step% = 1");
        } else {
            fc.out.Line("Step% = 0");
            fc.out.LineF("nFunction%% = %u", form.m_nEscForm);
        }
        fc.out.Line("DBMS_CLOSE_SEARCH(1)");
        // Jumps past the open and the step code to the label just before WEND, so the WHILE tests
        // the new Step% at once.
        fc.out.LineF("GOTO %s", loopLabel.GetString());
        fc.out.Line("END IF");
    }
}

// Belongs after a successful open: it overwrites Temp2% and Temp3%, which the open reads as record
// length and field count.
void writeDispatch(FormContext& fc)
{
    fc.out.Line("Temp2% = 1");
    fc.out.Line("Temp3% = 1");
    fc.out.Line("Temp4% = DBMS_GET_COUNT(1)");
    fc.out.Line("IF TempFunc% = 1 THEN");
    fc.out.Line("Step% = 10");
    fc.out.Line("ELSE IF TempFunc% = 2 THEN");
    fc.out.Line("Step% = 20");
    fc.out.Line("ELSE IF TempFunc% = 3 THEN");
    fc.out.Line("Step% = 30");
    fc.out.Line("END IF");
}

void writeOpen(FormContext& fc)
{
    // Kept in one string so that the first open and the repeated one are identical.
    const char* open = "Temp1% = DBMS_INIT_SEARCH(Temp1$,1,Temp2$,0,Temp2%,Temp3%)";
    fc.out.Line(open);
    // Still open from an earlier pass: closed and opened again, and that open is judged
    // like the first.
    fc.out.Line("IF Temp1% = 7 THEN");
    fc.out.Line("DBMS_CLOSE_SEARCH(1)");
    fc.out.Line(open);
    fc.out.Line("END IF");
    // Tests the result of whichever open ran last. Only 1 leads to the dispatch; the other results
    // show a message.
    fc.out.Line("IF Temp1% = 1 THEN");
    writeDispatch(fc);
    fc.out.Line("ELSE IF Temp1% = 5 THEN");
    WriteAlertBlock(fc);
    fc.out.Line("Qel_Print$ = \"File is not exist!\"");
    fc.CallMessage();
    fc.out.Line("ELSE IF Temp1% = 8 OR Temp1% = 9 OR Temp1% = -1 THEN");
    WriteAlertBlock(fc);
    fc.out.Line("Qel_Print$ = \"File is invalid!\"");
    fc.CallMessage();
    fc.out.Line("ELSE");
    WriteAlertBlock(fc);
    fc.out.Line("Qel_Print$ = \"Unknow error happen!\" + STR$(Temp1%)");
    fc.CallMessage();
    fc.out.Line("END IF");
}

}  // namespace

void WriteDataManagerFormBody(FormContext& fc)
{
    const CForm& form = fc.form;
    writeTextBlocks(fc);
    // A check of ours: an ESC target that names no form ends the program at the dispatch loop.
    if (form.m_nEscForm != 0 && !FindForm(fc.Doc(), form.m_nEscForm))
        fc.build.ErrorF(genmsg::kEscFormMissingFormat, fc.Name().GetString(), form.m_nEscForm);
    // The count decides the starting step and the shape of both menus. Without a function the body
    // ends here after an error, with just the text blocks written.
    const int n = functionCount(form);
    if (n == 0) {
        fc.build.ErrorF(genmsg::kDmNoFunctionFormat, fc.Name().GetString());
        return;
    }
    if (n == 1) {
        // Without a menu choice nothing else would set TempFunc%, so it is fixed here and the loop
        // starts at the file menu.
        fc.out.LineF("TempFunc%% = %d", firstFunction(form));
        fc.out.Line("PreStep% = 0");
        fc.out.Line("Step% = 2");
    } else {
        fc.out.Line("TempFunc% = 0");
        fc.out.Line("PreStep% = 1");
        fc.out.Line("Step% = 1");
    }
    // Labels are program-wide: each form's loop has its own.
    CString loopLabel;
    // Form 12 gets DMLOOP12. The same string must serve the GOTO in writeFileMenu and the label
    // below.
    loopLabel.Format("DMLOOP%u", form.m_nId);
    writeFunctionMenu(fc, n);
    writeFileMenu(fc, n, loopLabel);
    writeOpen(fc);
    WriteDataManagerSteps(fc);
    // Closes the IF chain on Step%. The label has to follow it and precede WEND, so that the jump
    // lands outside the chain but still inside the loop.
    fc.out.Line("END IF");
    fc.out.LineF("%s:", loopLabel.GetString());
    fc.out.Line("WEND");
    // Reached when Step% is no longer above 0; releases the two blocks that writeTextBlocks
    // defined.
    fc.out.Line("RESETTEXTBLOCK(2)");
    fc.out.Line("RESETTEXTBLOCK(3)");
}
