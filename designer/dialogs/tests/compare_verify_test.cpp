// The Value Compare and Data Verify dialogs as the Form Setup dialog's Advance button opens
// them: the value lists, the summary and the description, the outcome groups, and what OK
// and Cancel leave in the action and the project's indications.
#include "action_dialogs_fixture.h"
#include "designer/dialogs/action_dialog_messages.h"
#include "designer/dialogs/data_verify_dlg.h"
#include "designer/dialogs/value_compare_dlg.h"

#include <QLabel>

namespace {

using testing::ElementsAre;

// Drives the Value Compare (227) and Data Verify (202) dialogs through Form Setup and checks what
// they show and store. Each fixture prepares action 1; a test then passes its steps to RunAdvance,
// which runs them inside the nested dialog and afterwards confirms Form Setup unless told
// otherwise. Checks inside the steps see the live controls, and those after RunAdvance see what
// reached the project.
class ValueCompareTest : public ActionDialogTest {
protected:
    ValueCompareTest()
    {
        Prepare(ActionValueCompare);
        // Gives the first variable a name of its own, so the summary text shows which variable was
        // taken.
        doc.m_VariableList[0]->m_strName = "Qty";
    }
    static const BranchControls& yes() { return kCompareBranches[0]; }
    static const BranchControls& no() { return kCompareBranches[1]; }
    static std::string summary(CDialog& d) { return static_cast<CValueCompareDlg&>(d).Summary().str(); }
};

TEST_F(ValueCompareTest, SummaryFollowsEveryChoice)
{
    RunAdvance(227, [&](CDialog& d) {
        EXPECT_EQ(d.GetWindow()->windowTitle().toStdString(), "Value Compare");
        EXPECT_THAT(items(d, IDC_VC_OPERATOR), ElementsAre(">", ">=", "<", "<=", "=", "!="));
        EXPECT_FALSE(shown(d, IDC_VC_FIELD1));
        EXPECT_TRUE(shown(d, IDC_VC_CONSTANT));
        EXPECT_FALSE(shown(d, IDC_VC_LIST2));
        EXPECT_EQ(text(d, IDC_VC_LABEL2), "Data:");
        // With no variable chosen a placeholder stands in. ELSE is followed by as many blanks as
        // the IF line is long: 17 here, 12 once the line reads "IF Qty >= 10".
        EXPECT_EQ(summary(d), "IF (Variable) > 0\r\nContinue;\r\nELSE                 \r\nContinue;\r\n");
        d.GetDlgItem(IDC_VC_LIST1).UserSelect(0);
        d.GetDlgItem(IDC_VC_OPERATOR).UserSelect(1);
        d.GetDlgItem(IDC_VC_CONSTANT).UserType("10");
        d.GetDlgItem(no().action).UserSelect(2);
        d.GetDlgItem(no().reAction).UserType("3");
        EXPECT_EQ(summary(d), "IF Qty >= 10\r\nContinue;\r\nELSE            \r\nRe-Action 3;\r\n");
        d.GetDlgItem(yes().action).UserSelect(1);
        // The jump is chosen but its form is not, so the summary names no form until an entry of
        // gotoList is picked.
        EXPECT_EQ(summary(d), "IF Qty >= 10\r\nGoto Form;\r\nELSE            \r\nRe-Action 3;\r\n");
        d.GetDlgItem(yes().gotoList).UserSelect(1);
        d.GetDlgItem(IDC_VC_TYPE2).UserSelect(2);
        EXPECT_THAT(items(d, IDC_VC_LIST2), ElementsAre("Lookup1", "Both")) << "Record Only files are left out";
        EXPECT_EQ(text(d, IDC_VC_LABEL2), "File:");
        d.GetDlgItem(IDC_VC_LIST2).UserSelect(0);
        // Rows count from 0 and fields from 1, so row 2 is Field3, shown with its name in
        // brackets; row 1 is Field2, which shows none.
        d.GetDlgItem(IDC_VC_FIELD2).UserSelect(2);
        EXPECT_EQ(summary(d), "IF Qty >= Lookup1 Field3(Qty)\r\nGoto Form-Second;\r\nELSE                             \r\nRe-Action 3;\r\n");
        d.GetDlgItem(IDC_VC_FIELD2).UserSelect(1);
        // 28 characters cover the 24 of the IF line, its CR LF and the first two of "Goto", which
        // is enough to show that nothing follows Field2.
        EXPECT_EQ(summary(d).substr(0, 28), "IF Qty >= Lookup1 Field2\r\nGo");
        d.GetDlgItem(IDOK).Click();
    });
    const CFormAction& saved = Action(1);
    // The stored numbers are ids counted from 1, not rows: row 0 of the variable list is saved as
    // 1, and row 1 of the form list as 2.
    EXPECT_EQ(saved.m_nValue1Variable, 1u);
    EXPECT_EQ(saved.m_nCompareOperator, 1u);
    EXPECT_EQ(saved.m_nValue2Kind, 2u);
    EXPECT_EQ(saved.m_nValue2File, 1u);
    EXPECT_EQ(saved.m_nValue2Field, 2u);
    // The constant typed earlier is saved although the second value now comes from a file, so
    // changing the type back would find it again.
    EXPECT_EQ(saved.m_strValue2Constant, "10");
    EXPECT_EQ(saved.m_nThenMode, 1u);
    EXPECT_EQ(saved.m_nThenForm, 2u);
    EXPECT_EQ(saved.m_nElseMode, 2u);
    EXPECT_EQ(saved.m_nElseAction, 3u);
}

TEST_F(ValueCompareTest, StoredChoicesSurviveSwitchingListsAndFiles)
{
    CFormAction& compare = Action(1);
    compare.m_nValue1Variable = 2;
    // File 3 is a choice stored beside variable 2 while the variable is the one in use; the test
    // shows that neither wipes out the other.
    compare.m_nValue1File = 3;
    compare.m_nValue1Field = 3;
    RunAdvance(227, [&](CDialog& d) {
        d.GetDlgItem(IDC_VC_TYPE1).UserSelect(1);
        // File 3 is at row 1, not 2, because the list leaves out files that are Record Only.
        EXPECT_EQ(d.GetDlgItem(IDC_VC_LIST1).GetCurSel(), 1) << "Both";
        EXPECT_EQ(d.GetDlgItem(IDC_VC_FIELD1).GetCurSel(), 2);
        // Changed while the dialog is open, so the next choice of this file must read the count
        // afresh; stored field 3 then has no row and nothing is selected.
        doc.m_DataFileList[0]->m_nFieldCount = 2;
        d.GetDlgItem(IDC_VC_LIST1).UserSelect(0);
        EXPECT_EQ(d.GetDlgItem(IDC_VC_FIELD1).GetCurSel(), -1) << "Lookup1 has two fields now";
        d.GetDlgItem(IDC_VC_TYPE1).UserSelect(0);
        EXPECT_EQ(d.GetDlgItem(IDC_VC_LIST1).GetCurSel(), 1) << "v2 again";
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(Action(1).m_nValue1Variable, 2u);
    EXPECT_EQ(Action(1).m_nValue1File, 1u);
    EXPECT_EQ(Action(1).m_nValue1Field, 3u) << "the field number stays with another file";
}

TEST_F(ValueCompareTest, EmptyConstantAndBadReActionAreRefused)
{
    RunAdvance(227, [&](CDialog& d) {
        d.GetDlgItem(IDC_VC_CONSTANT).UserType("");
        // OK is refused and the dialog stays open, which is why the steps can go on typing into
        // it.
        d.GetDlgItem(IDOK).Click();
        d.GetDlgItem(IDC_VC_CONSTANT).UserType("7");
        d.GetDlgItem(yes().action).UserSelect(2);
        EXPECT_TRUE(shown(d, yes().reserveDisplay));
        // 21 is just above the upper limit of 20. OK is not pressed again, so the range message
        // comes without it.
        d.GetDlgItem(yes().reAction).UserType("21");
        d.GetDlgItem(IDCANCEL).Click();
    });
    CString range;
    range.Format("Please enter an integer between %d and %d.", 1, 20);
    EXPECT_THAT(boxes.texts, ElementsAre(dlg_msg::kCompareConstantEmpty, range.str()));
    // The inner dialog was cancelled but Form Setup was confirmed, so "0" shows that the typed "7"
    // never left the dialog.
    EXPECT_EQ(Action(1).m_strValue2Constant, "0");
}

TEST_F(ValueCompareTest, IndicationMadeHereStaysInTheProjectOnlyWhenConfirmed)
{
    const size_t before = doc.m_IndicationList.size();
    // The cancelled round goes first: it must leave the list at its old length, or the counts of
    // the confirmed round would be one too high.
    for (bool confirm : {false, true}) {
        RunAdvance(227, [&](CDialog& d) {
            d.GetDlgItem(yes().indicationOn).Click();
            EXPECT_TRUE(enabled(d, yes().selector));
            d.GetDlgItem(yes().selector).UserSelect(0);
            // The other branch's list holds the old indications, the one just made and one further
            // entry, hence two more than before.
            EXPECT_EQ(d.GetDlgItem(no().selector).GetCount(), static_cast<int>(before) + 2) << "offered in both";
            d.GetDlgItem(confirm ? IDOK : IDCANCEL).Click();
        }, {{269, [](CDialog& e) { e.GetDlgItem(IDOK).Click(); }}}, false);
        // Form Setup is cancelled in both rounds, so the single added indication depends on the
        // inner dialog's OK alone.
        EXPECT_EQ(doc.m_IndicationList.size(), before + (confirm ? 1 : 0)) << "whatever Form Setup does";
    }
    EXPECT_EQ(Action(1).m_nKind, ActionValueCompare) << "Form Setup was cancelled";
    // The indication itself stays in the project, but the action's use of it was dropped along
    // with Form Setup's changes.
    EXPECT_FALSE(Action(1).m_bThenIndication);
}

// The fixture sets only the first variable, v1; each test chooses what it is compared with.
class DataVerifyTest : public ActionDialogTest {
protected:
    DataVerifyTest()
    {
        CFormAction& verify = Prepare(ActionDataVerify);
        verify.m_nVerifyVariable = 1;
    }
    static std::string description(CDialog& d) { return text(d, IDC_VERIFY_DESCRIPTION); }
};

TEST_F(DataVerifyTest, DescriptionNamesWhatIsCompared)
{
    // One row for each kind of second operand, 0 a constant, 1 a variable and 2 a file field, then
    // two rows where id 9 matches nothing and the description must be empty instead of half
    // filled.
    const struct {
        DWORD with;
        DWORD second;  // variable or data file
        BOOL part;
        const char* text;
    } cases[] = {
        {0, 0, FALSE, "Verify that v1(full data) is same with \"A\"1\""},
        {1, 4, TRUE, "Verify that v1(2 ~ 4 digits) is same with v4"},
        {2, 3, FALSE, "Verify that v1(full data) is same with Both-Field2"},
        {1, 9, FALSE, ""},  // the compared variable is gone
        {2, 9, FALSE, ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        CFormAction& verify = Action(1);
        verify.m_nVerifyKind = each.with;
        verify.m_strVerifyConstant = "A\"1";
        // The same number goes into both the variable and the file field, since the kind decides
        // which of them is read: with kind 2, the 3 means file Both.
        verify.m_nVerifyVariable2 = each.second;
        verify.m_nVerifyFile = each.second;
        verify.m_nVerifyField = 2;
        verify.m_bVerifyPart = each.part;
        verify.m_nVerifyFrom = 2;
        verify.m_nVerifyTo = 4;
        RunAdvance(202, [&](CDialog& d) {
            EXPECT_EQ(description(d), each.text);
            // The range fields can be edited only when part of the value is compared, though 2 and
            // 4 are stored in every row.
            EXPECT_EQ(enabled(d, IDC_VERIFY_FROM), each.part != FALSE);
            d.GetDlgItem(IDCANCEL).Click();
        });
    }
}

TEST_F(DataVerifyTest, OkOrdersTheRangeAndTakesOnlyRangeAndBranches)
{
    Action(1).m_nVerifyKind = 1;
    Action(1).m_nVerifyVariable2 = 2;
    RunAdvance(202, [&](CDialog& d) {
        EXPECT_EQ(text(d, kVerifyBranches[0].indicationOn), "Inidcation");
        d.GetDlgItem(IDC_VERIFY_ASSIGNED).Click();
        d.GetDlgItem(IDC_VERIFY_FROM).UserType("5");
        d.GetDlgItem(IDC_VERIFY_TO).UserType("2");
        // The ends are shown as typed, 5 before 2; they are put in order only by OK, as the checks
        // after it show.
        EXPECT_EQ(description(d), "Verify that v1(5 ~ 2 digits) is same with v2");
        d.GetDlgItem(kVerifyBranches[1].action).UserSelect(2);
        d.GetDlgItem(kVerifyBranches[1].reAction).UserType("4");
        d.GetDlgItem(kVerifyBranches[1].messageOn).Click();
        d.GetDlgItem(kVerifyBranches[1].message).UserType("Differs");
        d.GetDlgItem(IDOK).Click();
        // Read after OK on purpose: the swap is written back to the fields as well as to the
        // action.
        EXPECT_EQ(text(d, IDC_VERIFY_FROM), "2");
        EXPECT_EQ(text(d, IDC_VERIFY_TO), "5");
    });
    const CFormAction& saved = Action(1);
    EXPECT_TRUE(saved.m_bVerifyPart);
    EXPECT_EQ(saved.m_nVerifyFrom, 2u);
    EXPECT_EQ(saved.m_nVerifyTo, 5u);
    EXPECT_EQ(saved.m_nElseMode, 2u);
    EXPECT_EQ(saved.m_nElseAction, 4u);
    EXPECT_EQ(saved.m_strElseMessage, "Differs");
    // The dialog shows the second variable in its description but does not own it, so OK must
    // leave it as it was.
    EXPECT_EQ(saved.m_nVerifyVariable2, 2u);

    // Reopens the action saved above, which now has its range switched on, to see what switching
    // it off does.
    RunAdvance(202, [&](CDialog& d) {
        d.GetDlgItem(IDC_VERIFY_ALL).Click();
        EXPECT_FALSE(enabled(d, IDC_VERIFY_TO));
        EXPECT_EQ(text(d, IDC_VERIFY_TO), "5") << "the range is kept, only disabled";
        d.GetDlgItem(IDCANCEL).Click();
    });
    // Form Setup was confirmed this time, so the flag is still set only because the inner Cancel
    // dropped the change.
    EXPECT_TRUE(Action(1).m_bVerifyPart) << "cancelled";
}

}  // namespace
