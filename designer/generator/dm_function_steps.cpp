// Writes the steps of a Data Manager form's browse, edit and delete functions: the option
// menu, the record number, the search, delete all, the view keys, the delete question and
// the record views.
#include "designer/generator/action_idioms.h"
#include "designer/generator/dm_form.h"
#include "designer/generator/form_messages.h"
#include "designer/project/screen_cells.h"

#include <vector>

namespace {

// The reference and the pointers own nothing. Prompt refers to a text inside the form, so an
// Option must not outlive the form it was built from.
struct Option {
    BOOL set;
    const CString& prompt;
    const char* choice;  // the lines that choosing it writes
    const char* name;    // as the form's editor labels it
};

// One function's step numbers: option menu, record number, search, view keys, view.
struct Family {
    // The function's bit in m_nDMFunctions. It also decides which extra branches the shared
    // writers add, such as the edit or delete key.
    DWORD bit;
    // The leading @ belongs to the menu text only; warnings skip it with title + 1.
    const char* title;
    int menu, number, search, keys, view;
    // Takes just the form's name and is reported when the function is on but none of its options
    // is set.
    const char* noOptionFormat;
};

constexpr Family kBrowse{DmBrowse, "@Brower Data", 10, 11, 12, 13, 100, genmsg::kDmNoBrowseOptionFormat};
constexpr Family kEdit{DmEdit, "@Edit Data", 20, 21, 22, 23, 200, genmsg::kDmNoEditOptionFormat};
// The view keys sit at 34, not 33, because step 33 is delete all and step 35 the delete question.
// Those two numbers, and the returns to 30, are written out in the delete writers, so a change
// here must be made there too.
constexpr Family kDelete{DmDelete, "@Delete Data", 30, 31, 32, 34, 300, genmsg::kDmNoDeleteOptionFormat};

// Gives the options in menu order, set or not. Each choice is written as plain program text with a
// single % sign, and its step numbers must match the Family constants. Assigned also sets Temp2%
// to 1, the number first offered by the record number step.
std::vector<Option> optionsOf(const CForm& form, const Family& family)
{
    if (family.bit == DmBrowse)
        return {{form.m_bBrowseFromHead, form.m_strBrowseFromHeadPrompt, "Temp2% = 1\r\nPreStep% = 10\r\nStep% = 100", "From Head"},
                {form.m_bBrowseAssigned, form.m_strBrowseAssignedPrompt, "Step% = 11\r\nTemp2% = 1", "Assigned"},
                {form.m_bBrowseSearch, form.m_strBrowseSearchPrompt, "Step% = 12", "Search"}};
    if (family.bit == DmEdit)
        return {{form.m_bEditAssigned, form.m_strEditAssignedPrompt, "Step% = 21\r\nTemp2% = 1", "Assigned"},
                {form.m_bEditSearch, form.m_strEditSearchPrompt, "Step% = 22", "Search"}};
    return {{form.m_bDeleteAssigned, form.m_strDeleteAssignedPrompt, "Step% = 31\r\nTemp2% = 1", "Assigned"},
            {form.m_bDeleteSearch, form.m_strDeleteSearchPrompt, "Step% = 32", "Search"},
            {form.m_bDeleteAll, form.m_strDeleteAllPrompt, "Step% = 33", "Delete All"}};
}

// Opens with ELSE IF, as each step writer does, so an IF on Step% must already be open and the
// caller's side must close it. The texts for LineF double their % signs; those for Line do not.
void writeOptionMenu(FormContext& fc, const Family& family)
{
    fc.out.LineF("ELSE IF Step%% = %d THEN", family.menu);
    fc.out.LineF("Temp1$ = \"%s\" + CHR$(13)", family.title);
    std::vector<const Option*> set;
    const std::vector<Option> options = optionsOf(fc.form, family);
    for (const Option& option : options) {
        if (!option.set) continue;
        // The pointer stays valid because options is const and is not resized while set is in use.
        set.push_back(&option);
        // A menu item takes one row after its number and full stop.
        CString what;
        what.Format("the %s prompt of %s", option.name, family.title + 1);
        const CString item = fc.FitToRow(option.prompt, fc.Columns() - kRowMarkCells, what);
        // Items are numbered by their place among the set options, not by a fixed number. With
        // From Head off, Assigned becomes 1 and Search 2.
        fc.out.LineF("Temp1$ = Temp1$ + \"%d.%s\"+CHR$(13)", static_cast<int>(set.size()), fc.Literal(item).GetString());
    }
    if (set.empty()) {
        fc.build.ErrorF(family.noOptionFormat, fc.Name().GetString());
    } else {
        // This has to come before MENU, since both put their result in Temp1% and the branches
        // below test the menu's.
        fc.out.Line("Temp1% = SWITCHTEXTBLOCK(1)");
        fc.out.Line("Temp1% = MENU(Temp1$)");
    }
    fc.out.Line("IF Temp1% = 1 THEN");
    for (size_t k = 0; k < set.size(); ++k) {
        // Walks set in the order that numbered the items, so item k + 1 leads to its own choice.
        // Any other menu result falls to the ELSE and goes to step 2.
        if (k) fc.out.LineF("ELSE IF Temp1%% = %d THEN", static_cast<int>(k + 1));
        fc.out.Line(set[k]->choice);
    }
    fc.out.Line("ELSE");
    fc.out.Line("Step% = 2");
    fc.out.Line("END IF");
}

// Temp2% is both the number offered and the number typed, and Temp4% is the record count. A number
// out of range leaves Step% alone, so the step runs again and offers the typed number.
void writeRecordNumber(FormContext& fc, const Family& family)
{
    fc.out.LineF("ELSE IF Step%% = %d THEN", family.number);
    fc.out.Line("Temp1% = SWITCHTEXTBLOCK(1)");
    fc.out.Line("CLS");
    fc.out.Line("PRINT \"Input record #:\"");
    fc.out.Line("IF Temp4% = 0 THEN");
    fc.out.Line("PRINT \"(0 ~ 0)\"");
    fc.out.Line("ELSE");
    fc.out.Line("PRINT \"(1 ~ \" + STR$(Temp4%) + \")\"");
    fc.out.Line("END IF");
    fc.out.Line("Temp1$ = STR$(Temp2%)");
    fc.out.Line("CURSOR(1)");
    fc.out.Line("Temp1% = INPUT(Temp1$, Temp2%)");
    fc.out.Line("CURSOR(0)");
    fc.out.Line("IF Temp1% = 1 THEN");
    // With 20 records 1 to 20 pass. With none, no number can be above 0 and below 1, so the view
    // is not entered.
    fc.out.Line("IF Temp2% > 0 AND Temp2% < Temp4% + 1 THEN");
    // PreStep% is where the view keys return on CHR$(27), so it is set to this step before going
    // to the view.
    fc.out.LineF("PreStep%% = %d", family.number);
    fc.out.LineF("Step%% = %d", family.view);
    fc.out.Line("END IF");
    fc.out.Line("ELSE IF Temp1% = 255 THEN");
    fc.out.LineF("Step%% = %d", family.menu);
    fc.out.Line("END IF");
}

void writeSearch(FormContext& fc, const Family& family)
{
    fc.out.LineF("ELSE IF Step%% = %d THEN", family.search);
    fc.out.Line("Temp1% = SWITCHTEXTBLOCK(1)");
    fc.out.Line("CLS");
    fc.out.Line("PRINT \"Input search data:\"");
    fc.out.Line("CURSOR(1)");
    fc.out.Line("Temp1% = INPUT(\"\", Temp1$)");
    fc.out.Line("CURSOR(0)");
    // Blanks to the chosen file's key length, on the side its align fills.
    fc.out.Line("Temp2% = LEN(Temp1$)");
    // Temp2% can count the padding because no record is chosen yet, while Temp1% must keep the
    // INPUT result for the test after it. With KeyLength% 5, "AB" gets three blanks: "AB   " when
    // Align% is 0, otherwise "   AB".
    fc.out.Line("Temp2$ = \"\"");
    fc.out.Line("WHILE Temp2% < KeyLength%");
    fc.out.Line("Temp2$ = Temp2$ + \" \"");
    fc.out.Line("Temp2% = Temp2% + 1");
    fc.out.Line("WEND");
    fc.out.Line("IF Align% = 0 THEN");
    fc.out.Line("Temp1$ = Temp1$ + Temp2$");
    fc.out.Line("ELSE");
    fc.out.Line("Temp1$ = Temp2$ + Temp1$");
    fc.out.Line("END IF");
    fc.out.Line("IF Temp1% = 1 THEN");
    fc.out.Line("Temp1% = DBMS_FIND_RECORD(1, KeyField%, Temp1$)");
    fc.out.Line("IF Temp1% > 0 THEN");
    // The find result is the record number, so it becomes the current record, shown from field 1.
    fc.out.Line("Temp2% = Temp1%");
    fc.out.Line("Temp3% = 1");
    fc.out.LineF("PreStep%% = %d", family.search);
    fc.out.LineF("Step%% = %d", family.view);
    fc.out.Line("ELSE");
    WriteAlertBlock(fc);
    fc.out.Line("Qel_Print$ = \"Invalid data!\"");
    fc.CallMessage();
    fc.out.LineF("Step%% = %d", family.search);
    fc.out.Line("END IF");
    fc.out.Line("ELSE IF Temp1% = 255 THEN");
    fc.out.LineF("Step%% = %d", family.menu);
    fc.out.Line("CLS");
    fc.out.Line("END IF");
}

// After the deletion the count is set to 0 directly, and the record number step then shows (0 ~
// 0). A menu result other than 1, 2 or 255 leaves the step at 33, so the question is asked again.
void writeDeleteAll(FormContext& fc)
{
    fc.out.Line("ELSE IF Step% = 33 THEN");
    fc.out.Line("Temp1$ = \"@Delete All data?\" + CHR$(13)");
    fc.out.Line("Temp1$ = Temp1$ + \"1.Yes\" + CHR$(13)");
    fc.out.Line("Temp1$ = Temp1$ + \"2.No\" + CHR$(13)");
    fc.out.Line("Temp1% = SWITCHTEXTBLOCK(1)");
    fc.out.Line("Temp1% = MENU(Temp1$)");
    fc.out.Line("IF Temp1% = 1 THEN");
    fc.out.Line("DBMS_EMPTY(1)");
    fc.out.Line("Temp2% = 1");
    fc.out.Line("Temp3% = 1");
    fc.out.Line("Temp4% = 0");
    fc.out.Line("Step% = 30");
    fc.out.Line("ELSE IF Temp1% = 255 OR Temp1% = 2 THEN");
    fc.out.Line("Step% = 30");
    fc.out.Line("END IF");
}

// The key 3 in every keypad mode, which both Edit and Delete answer.
constexpr const char* kKey3 = "ELSE IF Temp1$ = \"3\" OR Temp1$ = \"D\" OR Temp1$ = \"d\" OR Temp1$ = \"E\" OR "
                              "Temp1$ = \"e\" OR Temp1$ = \"F\" OR Temp1$ = \"f\" THEN";

// Adds a branch to the key chain that writeViewKeys has open, and leaves closing it to that
// function. Temp2% and Temp3% name the record and field throughout, so nothing here may overwrite
// them.
void writeFieldEdit(FormContext& fc)
{
    fc.out.Line(kKey3);
    fc.out.Line("Temp1% = SWITCHTEXTBLOCK(3)");
    fc.out.Line("CLS");
    fc.out.Line("Temp1% = SWITCHTEXTBLOCK(1)");
    for (int i = 1; i <= kMaxFields; ++i) {
        // Raw puts ELSE in front of the next IF on the same program line, so the whole chain is
        // one IF and needs just one END IF. Field 2, for example, takes Field_Length2%.
        if (i > 1) fc.out.Raw("ELSE ");
        fc.out.LineF("IF Temp3%% = %d THEN", i);
        fc.out.LineF("Field_Length%% = Field_Length%d%%", i);
    }
    fc.out.Line("END IF");
    fc.out.Line("CLS");
    fc.out.Line("Temp1$ = DBMS_GET_DATA$(1, Temp2%, Temp3%)");
    fc.out.Line("CURSOR(1)");
    // Limits the input to the field's length; it is set back to 0 afterwards so that later inputs
    // are not held to this field.
    fc.out.Line("INPUT_LEN = Field_Length%");
    fc.out.Line("Temp1% = INPUT(Temp1$, Temp1$)");
    fc.out.Line("CURSOR(0)");
    fc.out.Line("INPUT_LEN = 0");
    // Must equal kEdit.view. It is set whether or not the input is accepted, so the record is
    // drawn again either way.
    fc.out.Line("Step% = 200");
    fc.out.Line("Temp% = LEN(Temp1$)");
    fc.out.Line("Temp2$ = \"\"");
    // Counts in Temp%, not Temp2% as the search does, because Temp2% still holds the record to
    // update.
    fc.out.Line("WHILE Temp% < Field_Length%");
    fc.out.Line("Temp2$ = Temp2$ + \" \"");
    fc.out.Line("Temp% = Temp% + 1");
    fc.out.Line("WEND");
    fc.out.Line("IF Align% = 0 THEN");
    fc.out.Line("Temp1$ = Temp1$ + Temp2$");
    fc.out.Line("ELSE");
    fc.out.Line("Temp1$ = Temp2$ + Temp1$");
    fc.out.Line("END IF");
    fc.out.Line("IF Temp1% = 1 THEN");
    fc.out.Line("DBMS_UPDATE_DATA(1, Temp2%, Temp3%, Temp1$)");
    fc.out.Line("END IF");
}

// Only asks; step 35 reads the answer. Both text blocks are cleared first, so the legends are gone
// while the question stands.
void writeDeleteQuestion(FormContext& fc)
{
    fc.out.Line(kKey3);
    fc.out.Line("Temp1% = SWITCHTEXTBLOCK(3)");
    fc.out.Line("CLS");
    fc.out.Line("Temp1% = SWITCHTEXTBLOCK(1)");
    fc.out.Line("CLS");
    fc.out.Line("PRINT \"Delete Record \";Temp2%;\"?\"");
    fc.out.Line("PRINT \"1.Yes\"");
    fc.out.Line("PRINT \"2.No\"");
    fc.out.Line("Step% = 35");
}

void writeViewKeys(FormContext& fc, const Family& family)
{
    fc.out.LineF("ELSE IF Step%% = %d THEN", family.keys);
    // INKEY$ does not wait. Without a key no branch matches, Step% stays the same and the step
    // loop polls again.
    fc.out.Line("Temp1$ = INKEY$");
    fc.out.Line("IF Temp1$ = CHR$(27) THEN");
    fc.out.Line("Temp1% = SWITCHTEXTBLOCK(3)");
    fc.out.Line("CLS");
    fc.out.Line("Step% = PreStep%");
    // Up and down move between records, left and right between fields; both stay in range.
    struct Move {
        int key;
        const char* counter;
        char sign;
        const char* test;
        const char* bound;
    };
    // Each move steps the counter, then puts it back to its bound if it went past. At record 1,
    // key 5 gives 0, which is below 1 and becomes 1 again. Temp4% bounds the records, Temp5% the
    // fields.
    for (const Move& move : {Move{5, "Temp2%", '-', "<", "1"}, Move{6, "Temp2%", '+', ">", "Temp4%"},
                             Move{7, "Temp3%", '-', "<", "1"}, Move{11, "Temp3%", '+', ">", "Temp5%"}}) {
        fc.out.LineF("ELSE IF Temp1$ = CHR$(%d) THEN", move.key);
        fc.out.LineF("%s = %s %c 1", move.counter, move.counter, move.sign);
        fc.out.LineF("IF %s %s %s THEN", move.counter, move.test, move.bound);
        fc.out.LineF("%s = %s", move.counter, move.bound);
        fc.out.Line("END IF");
        fc.out.LineF("Step%% = %d", family.view);
    }
    if (family.bit == DmEdit) writeFieldEdit(fc);
    if (family.bit == DmDelete) writeDeleteQuestion(fc);
    fc.out.Line("END IF");
}

// Other keys leave the step at 35, so it keeps waiting. Both answers go back to the delete menu,
// not to the record.
void writeDeleteConfirmation(FormContext& fc)
{
    fc.out.Line("ELSE IF Step% = 35 THEN");
    fc.out.Line("Temp1$ = INKEY$");
    fc.out.Line("IF Temp1$ = \"1\" OR Temp1$ = \"+\" OR Temp1$ = \"-\" OR Temp1$ = \"*\" OR Temp1$ = \"/\" THEN");
    fc.out.Line("DBMS_DEL_DATA(1, Temp2%)");
    fc.out.Line("Temp2% = 1");
    fc.out.Line("Temp3% = 1");
    // The count is read again because the record number check and the view keys take their upper
    // bound from Temp4%.
    fc.out.Line("Temp4% = DBMS_GET_COUNT(1)");
    fc.out.Line("Step% = 30");
    fc.out.Line("ELSE IF Temp1$ = \"2\" OR Temp1$ = \"A\" OR Temp1$ = \"a\" OR Temp1$ = \"B\" OR Temp1$ = \"b\" OR "
                "Temp1$ = \"C\" OR Temp1$ = \"c\" OR Temp1$ = CHR$(27) THEN");
    fc.out.Line("Step% = 30");
    fc.out.Line("END IF");
}

// One field of one record in block 2, a page of three rows at a time, and the legends.
void writeView(FormContext& fc, const Family& family)
{
    const int page = fc.Columns() * 3;
    fc.out.LineF("ELSE IF Step%% = %d THEN", family.view);
    fc.out.Line("Temp1% = SWITCHTEXTBLOCK(2)");
    fc.out.Line("CLS");
    fc.out.Line("Temp1$ = DBMS_GET_DATA$(1, Temp2%, Temp3%)");
    fc.out.Line("Temp1% = LEN(Temp1$)");
    // Pages only while more than one page is left; the rest is printed after the loop without a
    // wait. With 16 columns a page is 48, so 100 characters show as 48, 48 and 4, with a key press
    // after each of the first two.
    fc.out.LineF("WHILE Temp1%% > %d", page);
    fc.out.Line("PRINT \"Record \";Temp2%;\",Field \";Temp3%");
    fc.out.LineF("Temp2$ = RIGHT$(Temp1$, Temp1%% - %d)", page);
    fc.out.LineF("Temp1$ = LEFT$(Temp1$, %d)", page);
    fc.out.Line("PRINTTEXTBLOCK(2, 0, 1, Temp1$, 0)");
    fc.out.Line("WHILE INKEY$ = \"\"");
    fc.out.Line("WEND");
    fc.out.Line("Temp1$ = Temp2$");
    fc.out.Line("Temp1% = LEN(Temp1$)");
    fc.out.Line("CLS");
    fc.out.Line("WEND");
    fc.out.Line("PRINT \"Record \";Temp2%;\",Field \";Temp3%");
    fc.out.Line("PRINT Temp1$");
    fc.out.Line("Temp1% = SWITCHTEXTBLOCK(3)");
    fc.out.Line("PRINTTEXTBLOCK(3, 0, 0, \"< > : Field\", 0)");
    fc.out.Line("PRINTTEXTBLOCK(3, 0, 1, \"^ v : Record\", 0)");
    if (family.bit == DmEdit) fc.out.Line("PRINTTEXTBLOCK(3, 0, 2, \"E : Edit\", 0)");
    if (family.bit == DmDelete) fc.out.Line("PRINTTEXTBLOCK(3, 0, 2, \"D : Delete\", 0)");
    fc.out.Line("Temp1% = SWITCHTEXTBLOCK(2)");
    // The view draws once and hands over to the keys step, which returns here after a move.
    fc.out.LineF("Step%% = %d", family.keys);
}

}  // namespace

// Writes nothing for a function whose bit is off. With browse and delete on (1 + 4 = 5), steps 10
// to 13 and 30 to 35 come first, then views 100 and 300.
void WriteDataManagerSteps(FormContext& fc)
{
    const DWORD functions = fc.form.m_nDMFunctions;
    for (const Family* family : {&kBrowse, &kEdit, &kDelete}) {
        if (!(functions & family->bit)) continue;
        writeOptionMenu(fc, *family);
        writeRecordNumber(fc, *family);
        writeSearch(fc, *family);
        if (family->bit == DmDelete) writeDeleteAll(fc);
        writeViewKeys(fc, *family);
        if (family->bit == DmDelete) writeDeleteConfirmation(fc);
    }
    for (const Family* family : {&kBrowse, &kEdit, &kDelete})
        if (functions & family->bit) writeView(fc, *family);
}
