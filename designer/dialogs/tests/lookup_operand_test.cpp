// The Lookup Advance Setup and Operand setup dialogs as the Form Setup dialog's Advance
// button opens them: field rows, variable lists with "New...", the formula, and what OK and
// Cancel leave in the action and the Form Setup dialog's variables.
#include "action_dialogs_fixture.h"
#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/lookup_advance_dlg.h"
#include "designer/dialogs/operand_setup_dlg.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

namespace {

using testing::ElementsAre;

// The constructor makes action 1 a lookup in data file 1 before the test body runs. A test can
// then still alter the stored action or the document, as long as it does so before RunAdvance
// opens the dialog.
class LookupAdvanceTest : public ActionDialogTest {
protected:
    LookupAdvanceTest() { Prepare(ActionLookup).m_nLookupFile = 1; }
    static std::vector<std::string> rowTexts(CDialog& d)
    {
        std::vector<std::string> rows;
        // The dialog has five fixed rows whose control ids follow each other, so base id plus row
        // reaches a control. Label and field are joined by a blank: "1." and "Field1-Code" become
        // "1. Field1-Code".
        for (int row = 0; row < 5; ++row) rows.push_back(text(d, IDC_LA_ROW_LABEL + row) + " " + text(d, IDC_LA_ROW_FIELD + row));
        return rows;
    }
};

// The visit to the dialog makes a variable in one list, renames it through another, fails the key
// check once and then passes it. The order matters because the later list positions count on the
// new variable.
TEST_F(LookupAdvanceTest, ThreeFieldsLeaveTwoRowsDisabledAndNewVariablesJoinEveryList)
{
    Action(1).m_anLookupVariable[2] = 9;  // deleted since
    int named = 0;
    RunAdvance(200, [&](CDialog& d) {
        EXPECT_EQ(text(d, IDC_LA_DATA_FILE), "Lookup1");
        EXPECT_FALSE(shown(d, IDC_LA_SCROLL));
        EXPECT_THAT(rowTexts(d), ElementsAre("1. Field1-Code", "2. Field2", "3. Field3-Qty", "4. Field4", "5. Field5"));
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(enabled(d, IDC_LA_ROW_KEY + row), row < 3);
            EXPECT_EQ(enabled(d, IDC_LA_ROW_VARIABLE + row), row < 3);
        }
        // "None" and "New..." come before the variables, so v1 is at position 2. Variable id 3 is
        // free, and the new variable later takes the place between v2 and v4.
        EXPECT_THAT(items(d, IDC_LA_RECORD_VARIABLE), ElementsAre("None", "New...", "v1", "v2", "v4"));
        EXPECT_FALSE(enabled(d, IDC_LA_RECORD_VARIABLE_SETUP));
        // Row 3 holds the id 9, which matches no variable, and therefore shows "None".
        EXPECT_EQ(d.GetDlgItem(IDC_LA_ROW_VARIABLE + 2).GetCurSel(), 0);
        d.GetDlgItem(IDC_LA_ROW_VARIABLE + 1).UserSelect(1);  // New... -> m_Var3
        // The selection moves from "New..." to the variable just made. It is at position 4, and v4
        // has moved to 5.
        EXPECT_EQ(d.GetDlgItem(IDC_LA_ROW_VARIABLE + 1).GetCurSel(), 4);
        EXPECT_THAT(items(d, IDC_LA_RECORD_VARIABLE), ElementsAre("None", "New...", "v1", "v2", "m_Var3", "v4"));
        d.GetDlgItem(IDC_LA_RECORD_VARIABLE).UserSelect(4);
        EXPECT_TRUE(enabled(d, IDC_LA_RECORD_VARIABLE_SETUP));
        // This opens dialog 241 for the second time. The new name must also appear in the row's
        // list, with its selection unchanged.
        d.GetDlgItem(IDC_LA_RECORD_VARIABLE_SETUP).Click();  // renamed Pos
        EXPECT_EQ(d.GetDlgItem(IDC_LA_ROW_VARIABLE + 1).GetText(4), "Pos");
        EXPECT_EQ(d.GetDlgItem(IDC_LA_ROW_VARIABLE + 1).GetCurSel(), 4);
        // Row 1 becomes a key while its variable is still "None", so the OK that follows is
        // refused and the dialog stays open for the correction.
        d.GetDlgItem(IDC_LA_ROW_KEY).Click();
        d.GetDlgItem(IDOK).Click();  // field 1 is a key without a variable
        // Position 2 is v1, which is saved as id 1.
        d.GetDlgItem(IDC_LA_ROW_VARIABLE).UserSelect(2);
        d.GetDlgItem(IDC_LA_START).UserSelect(1);
        d.GetDlgItem(IDOK).Click();
    }, {{241, [&](CDialog& v) {
        // One callback serves both openings of dialog 241. The first accepts the proposed name
        // m_Var3 and the second enters "Pos".
        if (++named == 2) v.GetDlgItem(1028).UserType("Pos");
        v.GetDlgItem(IDOK).Click();
    }}});
    CString key;
    // The message counts fields from 1, while the arrays of the action count from 0.
    key.Format(dlg_msg::kKeyFieldWithoutVariableFormat, 1);
    EXPECT_THAT(boxes.texts, ElementsAre(key.str()));
    const CFormAction& saved = Action(1);
    EXPECT_TRUE(saved.m_abLookupKey[0]);
    EXPECT_EQ(saved.m_anLookupVariable[0], 1u);
    EXPECT_EQ(saved.m_anLookupVariable[1], 3u);
    EXPECT_EQ(saved.m_anLookupVariable[2], 9u) << "kept until chosen again";
    EXPECT_EQ(saved.m_nLookupPosVariable, 3u);
    EXPECT_EQ(saved.m_nLookupStart, 1u);
    // The ids are in rising order, so the new variable 3 is found at list position 2.
    EXPECT_THAT(VariableIds(), ElementsAre(1u, 2u, 3u, 4u));
    EXPECT_EQ(doc.m_VariableList[2]->m_strName, "Pos");
}

// Rows and fields part company once there are more than five fields. These checks cover the scroll
// range, its end, and a key error in a field that is scrolled out of view.
TEST_F(LookupAdvanceTest, TwentyFieldsScrollAndFieldSevenIsNamedByTheKeyCheck)
{
    CDataFile& file = *doc.m_DataFileList[0];
    file.m_nFieldCount = 20;
    // Index 6 is field 7. It gets no variable, so OK must refuse it.
    Action(1).m_abLookupKey[6] = TRUE;
    Action(1).m_nThenMode = 1;
    Action(1).m_nThenForm = 2;
    RunAdvance(200, [&](CDialog& d) {
        auto* bar = static_cast<QScrollBar*>(d.GetDlgItem(IDC_LA_SCROLL).widget());
        // Twenty fields less five visible rows leave 15 as the last scroll position.
        EXPECT_EQ(bar->maximum(), 15);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // A page is five rows: position 5 puts field 6 in the first row.
        EXPECT_EQ(text(d, IDC_LA_ROW_LABEL), "6.");
        bar->setValue(13);
        // From 13 a full page would lead to 18. The bar stops at 15, so the first row shows field
        // 16.
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(text(d, IDC_LA_ROW_LABEL), "16.");
        EXPECT_EQ(d.GetDlgItem(kLookupBranches[0].gotoList).GetCurSel(), 1);
        // Rows 16 to 20 are visible now, yet the message names field 7. The key check has to go
        // through all the fields, not just the rows on screen.
        d.GetDlgItem(IDOK).Click();
        // The refused OK left the dialog open, so Cancel is needed to end it.
        d.GetDlgItem(IDCANCEL).Click();
    });
    CString key;
    key.Format(dlg_msg::kKeyFieldWithoutVariableFormat, 7);
    EXPECT_THAT(boxes.texts, ElementsAre(key.str()));
}

// The record variable is treated differently from a row: a deleted id shows as "None" and OK
// writes 0, whereas an untouched row keeps its old id.
TEST_F(LookupAdvanceTest, DeletedRecordVariableShowsNone)
{
    Action(1).m_nLookupPosVariable = 9;
    RunAdvance(200, [&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItem(IDC_LA_RECORD_VARIABLE).GetCurSel(), 0);
        EXPECT_FALSE(enabled(d, IDC_LA_RECORD_VARIABLE_SETUP));
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(Action(1).m_nLookupPosVariable, 0u);
}

// The panel offers Advance only for an existing lookup file; a file deleted behind it leaves
// a dialog without rows.
TEST_F(LookupAdvanceTest, DeletedDataFileOpensWithoutRows)
{
    // This callback must be set before DoModal is called below, because DoModal does not return
    // until the dialog has ended.
    nested = [&](CDialog& d) {
        EXPECT_EQ(text(d, IDC_LA_DATA_FILE), "");
        for (int row = 0; row < 5; ++row) EXPECT_FALSE(enabled(d, IDC_LA_ROW_VARIABLE + row));
        EXPECT_FALSE(shown(d, IDC_LA_SCROLL));
        d.GetDlgItem(IDOK).Click();
    };
    RunDialog([&](CFormSetupDlg& dialog) {
        // The dialog is built directly on a local copy of the action, so file 9 can be put in
        // without going through the panel.
        CFormAction action = dialog.WorkingAction(1);
        action.m_nLookupFile = 9;
        // The key has no variable, but the one message expected is about the data file. Without
        // fields there is nothing for the key check to refuse, and OK still ends the dialog.
        action.m_abLookupKey[0] = TRUE;
        EXPECT_EQ(CLookupAdvanceDlg(action, dialog.WorkingCopy()).DoModal(), IDOK);
        dialog.GetDlgItem(IDCANCEL).Click();
    });
    EXPECT_THAT(boxes.texts, ElementsAre(dlg_msg::kDataFileInvalid));
}

// Naming v2 "Qty" lets the formula tests tell a chosen variable from the default names. Field 3 of
// Lookup1 is also called Qty, but appears as "Field3(Qty)".
class OperandTest : public ActionDialogTest {
protected:
    OperandTest()
    {
        Prepare(ActionOperand);
        doc.m_VariableList[1]->m_strName = "Qty";
    }
    // The cast is unchecked, so this may be called just with the dialog that RunAdvance opens as
    // 225.
    static std::string formula(CDialog& d) { return static_cast<COperandSetupDlg&>(d).Formula().str(); }
};

// The formula is read after each group of choices, so it must be rebuilt at once and not when OK
// is pressed. Parts still to be chosen appear in brackets.
TEST_F(OperandTest, FormulaAndListsFollowTheChoices)
{
    RunAdvance(225, [&](CDialog& d) {
        EXPECT_EQ(d.GetWindow()->windowTitle().toStdString(), "Setup");
        EXPECT_THAT(items(d, IDC_OP_RESULT_LIST), ElementsAre("New...", "v1", "Qty", "v4"));
        // The operand list has no "New...", so Qty is at position 1 here but at position 2 in the
        // result list.
        EXPECT_THAT(items(d, IDC_OP1_LIST), ElementsAre("v1", "Qty", "v4"));
        EXPECT_FALSE(enabled(d, IDC_OP_RESULT_SETUP));
        d.GetDlgItem(IDC_OP1_LIST).UserSelect(1);
        d.GetDlgItem(IDC_OP_OPERATOR).UserSelect(2);
        d.GetDlgItem(IDC_OP2_CONSTANT).UserType("2");
        EXPECT_EQ(formula(d), "(Variable) = Qty * 2");
        // The result changes from a variable to a data file field. The same list is refilled with
        // file names, and the Setup button for variables is hidden.
        d.GetDlgItem(IDC_OP_RESULT_TYPE).UserSelect(1);
        EXPECT_FALSE(shown(d, IDC_OP_RESULT_SETUP));
        EXPECT_THAT(items(d, IDC_OP_RESULT_LIST), ElementsAre("Lookup1", "Both"));
        // "Both" is at position 1 but is saved as file 3, so the position must be translated to an
        // id. Field position 1 is likewise saved as field 2.
        d.GetDlgItem(IDC_OP_RESULT_LIST).UserSelect(1);
        d.GetDlgItem(IDC_OP_RESULT_FIELD).UserSelect(1);
        EXPECT_EQ(formula(d), "Both Field2 = Qty * 2");
        d.GetDlgItem(IDC_OP2_TYPE).UserSelect(2);
        EXPECT_FALSE(shown(d, IDC_OP2_CONSTANT));
        EXPECT_EQ(formula(d), "Both Field2 = Qty * (Data File Field)");
        d.GetDlgItem(IDC_OP2_LIST).UserSelect(0);
        d.GetDlgItem(IDC_OP2_FIELD).UserSelect(2);
        EXPECT_EQ(formula(d), "Both Field2 = Qty * Lookup1 Field3(Qty)");
        d.GetDlgItem(IDOK).Click();
    });
    const CFormAction& saved = Action(1);
    EXPECT_EQ(saved.m_nResultKind, 1u);
    EXPECT_EQ(saved.m_nResultFile, 3u);
    EXPECT_EQ(saved.m_nResultField, 2u);
    EXPECT_EQ(saved.m_nOperand1Variable, 2u);
    EXPECT_EQ(saved.m_nOperator, 2u);
    EXPECT_EQ(saved.m_nOperand2Kind, 2u);
    EXPECT_EQ(saved.m_nOperand2File, 1u);
    EXPECT_EQ(saved.m_nOperand2Field, 3u);
    // The constant "2" survives although operand 2 is now a data file field.
    EXPECT_EQ(saved.m_strOperand2Constant, "2");
}

// Each key is judged on its own: "-" and "a" are dropped, while digits and points pass without
// being counted. "-1a.5." therefore becomes "1.5.", and OK stores that text as it stands.
TEST_F(OperandTest, ConstantTakesDigitsAndPointsOnly)
{
    RunAdvance(225, [&](CDialog& d) {
        QWidget* edit = d.GetDlgItem(IDC_OP2_CONSTANT).widget();
        edit->setFocus();
        // The box already holds a constant, which would otherwise stay in front of the typed keys.
        static_cast<QLineEdit*>(edit)->clear();
        QTest::keyClicks(edit, "-1a.5.");
        EXPECT_EQ(text(d, IDC_OP2_CONSTANT), "1.5.");
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(Action(1).m_strOperand2Constant, "1.5.");
}

// The first half ends with OK and the second with Cancel. The second runs on the document the
// first has left, which already contains variable 3.
TEST_F(OperandTest, NewAndRenamedResultVariablesReachFormSetupOnlyWithOk)
{
    int opened = 0;
    RunAdvance(225, [&](CDialog& d) {
        d.GetDlgItem(IDC_OP_RESULT_LIST).UserSelect(0);  // m_Var3
        // After "New...", v1 and Qty, the new variable is at position 3 and is selected straight
        // away.
        EXPECT_EQ(d.GetDlgItem(IDC_OP_RESULT_LIST).GetCurSel(), 3);
        EXPECT_TRUE(enabled(d, IDC_OP_RESULT_SETUP));
        EXPECT_THAT(items(d, IDC_OP1_LIST), ElementsAre("v1", "Qty", "m_Var3", "v4"));
        d.GetDlgItem(IDC_OP_RESULT_SETUP).Click();  // renamed Total
        // The operand list is not touched by the user, but it must follow the rename made from the
        // result side.
        EXPECT_THAT(items(d, IDC_OP1_LIST), ElementsAre("v1", "Qty", "Total", "v4"));
        // A fresh operand action has no first variable, adds, and has the constant 0.
        EXPECT_EQ(formula(d), "Total = (Variable) + 0");
        d.GetDlgItem(IDOK).Click();
    }, {{241, [&](CDialog& v) {
        if (++opened == 2) v.GetDlgItem(1028).UserType("Total");
        v.GetDlgItem(IDOK).Click();
    }}});
    EXPECT_EQ(Action(1).m_nResultVariable, 3u);
    EXPECT_THAT(VariableIds(), ElementsAre(1u, 2u, 3u, 4u));
    EXPECT_EQ(doc.m_VariableList[2]->m_strName, "Total");

    // The action is set up anew, while the variable named Total stays in the document.
    Prepare(ActionOperand);
    opened = 0;
    RunAdvance(225, [&](CDialog& d) {
        d.GetDlgItem(IDC_OP_RESULT_LIST).UserSelect(0);  // cancelled
        // Cancelling the new variable leaves the list without a selection and not on "New...".
        EXPECT_EQ(d.GetDlgItem(IDC_OP_RESULT_LIST).GetCurSel(), -1);
        d.GetDlgItem(IDC_OP_RESULT_LIST).UserSelect(0);  // made, then the dialog cancelled
        d.GetDlgItem(IDCANCEL).Click();
    }, {{241, [&](CDialog& v) { v.GetDlgItem(++opened == 1 ? IDCANCEL : IDOK).Click(); }}});
    // The second variable was confirmed in its own dialog, but Cancel in the Operand dialog drops
    // it, so no fifth id appears.
    EXPECT_THAT(VariableIds(), ElementsAre(1u, 2u, 3u, 4u));
    EXPECT_EQ(Action(1).m_nResultVariable, 0u);
}

}  // namespace
