// Inputs set up through the dialogs, from the project tree, give the golden fixtures'
// projects and programs: the settings the dialogs own are cleared in a fixture project and
// entered again as the user does. Each dialog's look is checked on the way.
#include "data_dialogs_shell.h"
#include "golden_shell.h"
#include "designer/dialogs/field_input_setup_dlg.h"
#include "designer/dialogs/form_setup_dlg.h"
#include "designer/dialogs/initial_setting_dlg.h"
#include "designer/dialogs/input_setup_dlg.h"
#include "dialog_fixture.h"

namespace {

// Shows that entering settings by hand through the dialogs gives the same result as the stored
// fixtures. Each test opens a fixture project, resets chosen fields to those of a new action, and
// has editForm open a form from the tree with one driver per dialog id. The drivers advance
// through the actions in order, and counters tell them which visit they are on, so the order of
// the advance calls and the branches must agree. The end result is compared as a whole, as program
// text in one test and as the saved project file in the other.
class InputGolden : public GoldenShell {};

// Takes the values from a newly constructed action instead of literals, so the reset follows any
// change of the defaults. Fields left out of the list keep the fixture's values.
void clearLength(CFormAction& action)
{
    const CFormAction fresh;
    action.m_bBound = fresh.m_bBound;
    action.m_nMinLength = fresh.m_nMinLength;
    action.m_nMaxLength = fresh.m_nMaxLength;
    action.m_nInvalidLenAction = fresh.m_nInvalidLenAction;
    action.m_nInvalidLenForm = fresh.m_nInvalidLenForm;
    action.m_bInvalidLenMessage = fresh.m_bInvalidLenMessage;
    action.m_strInvalidLenMessage = fresh.m_strInvalidLenMessage;
}

// Resets the initial value's source, its record and field choices and the extract range in the
// same way; m_bFilter and m_nVariableDetail are not touched.
void clearInitial(CFormAction& action)
{
    const CFormAction fresh;
    action.m_nInitialType = fresh.m_nInitialType;
    action.m_strInitialText = fresh.m_strInitialText;
    action.m_nInitialFile = fresh.m_nInitialFile;
    action.m_nInitialDetail = fresh.m_nInitialDetail;
    action.m_nInitialField = fresh.m_nInitialField;
    action.m_nInitialVariable = fresh.m_nInitialVariable;
    action.m_bRecordFromVariable = fresh.m_bRecordFromVariable;
    action.m_bFieldFromVariable = fresh.m_bFieldFromVariable;
    action.m_nRecordNumber = fresh.m_nRecordNumber;
    action.m_nFieldNumber = fresh.m_nFieldNumber;
    action.m_nRecordVariable = fresh.m_nRecordVariable;
    action.m_nFieldVariable = fresh.m_nFieldVariable;
    action.m_bExtract = fresh.m_bExtract;
    action.m_nExtractFrom = fresh.m_nExtractFrom;
    action.m_nExtractTo = fresh.m_nExtractTo;
}

// Selects the action in the Form Setup dialog and presses Advance.
void advance(CDialog& formSetup, int action)
{
    // Tree items count from 1 while m_Actions counts from 0, so action 2 here is m_Actions[1]. The
    // cast needs the dialog to be the one with template id 142.
    SelectTreeItem(static_cast<CFormSetupDlg&>(formSetup), action);
    formSetup.GetDlgItem(IDC_ADVANCE).Click();
}

TEST_F(InputGolden, InputsIntoVariablesGiveTheInputProgram)
{
    openFixture("input");
    // The data files the fixture's program copies to the terminal.
    fs::create_directories(documents() / "Data");
    // Binary mode keeps each line end as the two bytes written here on every platform.
    std::ofstream(documents() / "Data" / "items.txt", std::ios::binary) << "A0001Apple     \r\n";
    std::ofstream(documents() / "Data" / "stock.txt", std::ios::binary) << "  A1    12 7\r\n";
    CForm& sources = form(0);
    sources.m_Actions[0].m_bPrefix = sources.m_Actions[0].m_bSuffix = FALSE;
    sources.m_Actions[0].m_strPrefix = sources.m_Actions[0].m_strSuffix = "";
    doc->m_VariableList[0]->m_strName = "m_Var1";
    for (int n : {1, 2}) {
        clearLength(sources.m_Actions[n]);
        clearInitial(sources.m_Actions[n]);
    }
    CForm& initial = form(1);
    for (int n : {4, 5}) clearInitial(initial.m_Actions[n]);
    // Guards the final comparison: if the reset project already gave the golden program, the
    // dialogs would not have to do anything for the test to pass.
    ASSERT_NE(program(), goldenProgram("input"));

    int inputSetups = 0;
    int initialSettings = 0;
    editForm("Sources", {
        {142, [&](CDialog& d) {
             // Each call returns after its Input Setup dialog has closed, so visits 1, 2 and 3 of
             // the driver below belong to actions 1, 2 and 3.
             for (int action : {1, 2, 3}) advance(d, action);
             d.GetDlgItem(IDOK).Click();
         }},
        {222, [&](CDialog& d) {
             switch (++inputSetups) {
             case 1:
                 ExpectTextsFit(d, "input-setup");
                 d.GetDlgItem(IDC_INPUT_NAME).UserType("Name");
                 d.GetDlgItem(IDC_PREFIX_ON).Click();
                 d.GetDlgItem(IDC_PREFIX).UserType("N-");
                 d.GetDlgItem(IDC_SUFFIX_ON).Click();
                 d.GetDlgItem(IDC_SUFFIX).UserType("!");
                 break;
             case 2:
                 d.GetDlgItem(IDC_BOUND).Click();
                 d.GetDlgItem(IDC_MIN_LENGTH).UserType("2");
                 d.GetDlgItem(IDC_MAX_LENGTH).UserType("4");
                 d.GetDlgItem(IDC_LENGTH_MESSAGE_ON).Click();
                 d.GetDlgItem(IDC_LENGTH_MESSAGE).UserType("2 to 4 digits");
                 // Runs the 215 driver to its end before the OK at the bottom of this driver.
                 // Visit 1 does not press this button, so the first Initial Setting visit belongs
                 // to action 2.
                 d.GetDlgItem(IDC_INITIAL_SETUP).Click();
                 break;
             default:
                 d.GetDlgItem(IDC_BOUND).Click();
                 d.GetDlgItem(IDC_MAX_LENGTH).UserType("8");
                 // The form to go to is chosen after the action that uses it, and the layout is
                 // checked in between, with that choice made.
                 d.GetDlgItem(IDC_INVALID_LENGTH_ACTION).UserSelect(2);
                 ExpectTextsFit(d, "input-setup-goto");
                 d.GetDlgItem(IDC_INVALID_LENGTH_FORM).UserSelect(2);  // "Done"
                 d.GetDlgItem(IDC_INITIAL_SETUP).Click();
                 break;
             }
             d.GetDlgItem(IDOK).Click();
         }},
        {215, [&](CDialog& d) {
             // Action 2 gets the constant 12; action 3 gets the variable "Code" with the extract
             // range 3 to 5.
             if (++initialSettings == 1) {
                 ExpectTextsFit(d, "initial-setting-none");
                 d.GetDlgItem(IDC_INITIAL_TYPE).UserSelect(1);
                 ExpectTextsFit(d, "initial-setting-constant");
                 d.GetDlgItem(IDC_CONSTANT_EDIT).UserType("12");
             } else {
                 d.GetDlgItem(IDC_INITIAL_TYPE).UserSelect(3);
                 d.GetDlgItem(IDC_DETAIL_LIST1).UserSelect(3);  // "Code"
                 d.GetDlgItem(IDC_EXTRACT_CHECK).Click();
                 d.GetDlgItem(IDC_EXTRACT_FROM).UserType("3");
                 d.GetDlgItem(IDC_EXTRACT_TO).UserType("5");
                 ExpectTextsFit(d, "initial-setting-variable");
             }
             d.GetDlgItem(IDOK).Click();
         }},
    });
    // A dialog that failed to open would leave its driver unused without an error, so the visits
    // are counted: three inputs, two of which open Initial Setting.
    EXPECT_EQ(inputSetups, 3);
    EXPECT_EQ(initialSettings, 2);

    // The second form uses the same counter; without the reset its first visit would count as 3
    // and take the branch for variables.
    initialSettings = 0;
    editForm("Initial", {
        {142, [&](CDialog& d) {
             for (int action : {5, 6}) advance(d, action);
             d.GetDlgItem(IDOK).Click();
         }},
        {222, [&](CDialog& d) {
             d.GetDlgItem(IDC_INITIAL_SETUP).Click();
             d.GetDlgItem(IDOK).Click();
         }},
        {215, [&](CDialog& d) {
             d.GetDlgItem(IDC_INITIAL_TYPE).UserSelect(2);
             ExpectTextsFit(d, "initial-setting-record-count");
             d.GetDlgItem(IDC_INITIAL_DETAIL).UserSelect(2);
             // Action 5 reads record 3, field 2 by fixed numbers, and action 6 takes both numbers
             // from variables.
             if (++initialSettings == 1) {
                 d.GetDlgItem(IDC_DETAIL_LIST1).UserSelect(1);  // "stock"
                 d.GetDlgItem(IDC_RECORD_NUMBER).UserType("3");
                 d.GetDlgItem(IDC_FIELD_NUMBER).UserType("2");
                 ExpectTextsFit(d, "initial-setting-assigned-fixed");
             } else {
                 d.GetDlgItem(IDC_DETAIL_LIST1).UserSelect(0);
                 // Changing from Fixed to Variable comes first, because the variable list is
                 // hidden while a fixed number is chosen.
                 d.GetDlgItem(IDC_DETAIL_LIST2).UserSelect(1);
                 d.GetDlgItem(IDC_RECORD_VARIABLE).UserSelect(4);  // "RecNo"
                 d.GetDlgItem(IDC_DETAIL_LIST3).UserSelect(1);
                 d.GetDlgItem(IDC_FIELD_VARIABLE).UserSelect(5);   // "FieldNo"
                 ExpectTextsFit(d, "initial-setting-assigned-variables");
             }
             d.GetDlgItem(IDOK).Click();
         }},
    });
    EXPECT_EQ(initialSettings, 2);
    EXPECT_TRUE(boxes->texts.empty());
    EXPECT_EQ(program(), goldenProgram("input"));
}

// The fixture's Rodu Duvor file is made by the golden test, so this one compares the
// project, which that test compiles to the golden program.
TEST_F(InputGolden, InputsIntoFieldsGiveTheFieldInputProject)
{
    openFixture("fieldin");
    CForm& field = form(0);
    const CFormAction fresh;
    CFormAction& price = field.m_Actions[1];
    // Resets just the branch settings that the first Field Input Setup visit enters again; the
    // rest of the action stays as the fixture has it.
    price.m_nThenMode = fresh.m_nThenMode;
    price.m_nThenAction = fresh.m_nThenAction;
    price.m_bThenReserveDisplay = fresh.m_bThenReserveDisplay;
    price.m_nElseMode = fresh.m_nElseMode;
    price.m_nElseForm = fresh.m_nElseForm;
    clearInitial(field.m_Actions[2]);

    int fieldInputs = 0;
    editForm("Field", {
        {142, [&](CDialog& d) {
             for (int action : {2, 3}) advance(d, action);
             d.GetDlgItem(IDOK).Click();
         }},
        {229, [&](CDialog& d) {
             // Visit 1 is action 2, where the two branches are filled in; visit 2 is action 3,
             // which needs its initial value alone.
             if (++fieldInputs == 1) {
                 const BranchControls& found = kBranchControls[0];
                 const BranchControls& unfound = kBranchControls[1];
                 // The first pair of controls fills the Then fields and the second the Else
                 // fields. In each, the branch's action is picked before the details that go with
                 // it.
                 d.GetDlgItem(found.action).UserSelect(2);
                 d.GetDlgItem(found.reAction).UserType("1");
                 d.GetDlgItem(found.reserveDisplay).Click();
                 d.GetDlgItem(unfound.action).UserSelect(1);
                 d.GetDlgItem(unfound.gotoList).UserSelect(1);  // "Other"
                 ExpectTextsFit(d, "field-input-setup");
             } else {
                 d.GetDlgItem(IDC_INITIAL_SETUP).Click();
             }
             d.GetDlgItem(IDOK).Click();
         }},
        {215, [&](CDialog& d) {
             d.GetDlgItem(IDC_INITIAL_TYPE).UserSelect(2);
             d.GetDlgItem(IDC_INITIAL_DETAIL).UserSelect(1);
             // The file is chosen before the field, since the field list shows the fields of the
             // chosen file.
             d.GetDlgItem(IDC_DETAIL_LIST1).UserSelect(0);
             d.GetDlgItem(IDC_DETAIL_LIST2).UserSelect(1);
             ExpectTextsFit(d, "initial-setting-lookup-field");
             d.GetDlgItem(IDOK).Click();
         }},
    });
    EXPECT_EQ(fieldInputs, 2);
    EXPECT_TRUE(boxes->texts.empty());

    // This is the copy in the work folder that openFixture made, so saving leaves the fixture
    // itself unchanged.
    const fs::path saved = fs::path(folder()) / "Documents" / "Bramblex" / "Project" / "fieldin.dvp";
    ASSERT_EQ(doc->SaveWithNameCheck(CString(saved.string())), 1);
    // Compares every byte of the project, so a setting changed by accident in a form or action the
    // test does not open fails it too.
    EXPECT_EQ(readFile(saved), readFile(fixture("fieldin.dvp")));
}

}  // namespace
