// The Variable table (View > Variable Table): which forms use a variable and deleting it;
// the Input Setup dialog where the Form Setup dialog names an Input action's variable.
#include "data_dialogs_shell.h"
#include "dialog_fixture.h"

#include "designer/app/command_ids.h"
#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/input_setup_dlg.h"
#include "designer/dialogs/variable_table_dlg.h"

#include <QTreeWidget>

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Variable 1 in one place of an action (FormSetupTest: data file 1 has 3 fields).
TEST_F(FormSetupTest, VariableUsageCountsOnlyReferencesTheSettingsMakeActive)
{
    // One way to set up an action: where labels a failed check, set fills in a blank action, and
    // used is the expected answer, 1 or 0.
    struct Case {
        const char* where;
        std::function<void(CFormAction&)> set;
        int used;
    };
    // Each case puts variable 1 in one member, and the other settings decide whether that member
    // counts. Lookup variables are indexed from 0: index 2 is field 3, the last one of data file
    // 1, while index 4 would be field 5 and is ignored. A source or kind that is not set stays at
    // its default, which is how "display of fixed data" names a variable without using it.
    const Case cases[] = {
        {"display variable", [](CFormAction& a) { a.m_nKind = ActionDisplay; a.m_nDisplaySource = 2; a.m_nDisplayVariable = 1; }, 1},
        {"display of fixed data", [](CFormAction& a) { a.m_nKind = ActionDisplay; a.m_nDisplayVariable = 1; }, 0},
        {"lookup field 3 of 3", [](CFormAction& a) { a.m_nKind = ActionLookup; a.m_nLookupFile = 1; a.m_anLookupVariable[2] = 1; }, 1},
        {"lookup field 5 of 3", [](CFormAction& a) { a.m_nKind = ActionLookup; a.m_nLookupFile = 1; a.m_anLookupVariable[4] = 1; }, 0},
        {"lookup of a missing file", [](CFormAction& a) { a.m_nKind = ActionLookup; a.m_nLookupFile = 9; a.m_anLookupVariable[0] = 1; }, 0},
        {"operand 2 variable", [](CFormAction& a) { a.m_nKind = ActionOperand; a.m_nOperand2Kind = 1; a.m_nOperand2Variable = 1; }, 1},
        {"operand result in a field", [](CFormAction& a) { a.m_nKind = ActionOperand; a.m_nResultKind = 1; a.m_nResultVariable = 1; }, 0},
        {"verify with a constant", [](CFormAction& a) { a.m_nKind = ActionDataVerify; a.m_nVerifyVariable2 = 1; }, 0},
        {"output of a file", [](CFormAction& a) { a.m_nKind = ActionOutput; a.m_nOutputSource = 1; a.m_nOutputVariable = 1; }, 0},
        {"import into a variable", [](CFormAction& a) { a.m_nKind = ActionImport; a.m_nOutputVariable = 1; }, 1},
        {"value 2 variable", [](CFormAction& a) { a.m_nKind = ActionValueCompare; a.m_nValue2Kind = 1; a.m_nValue2Variable = 1; }, 1},
        {"tag id from a variable", [](CFormAction& a) { a.m_nKind = ActionRFTagCalling; a.m_pTagList.emplace(1, CRFTagItem{}); a.m_pTagList->front().m_nIdSource = 1; a.m_pTagList->front().m_nVariable = 1; }, 1},
        {"tag id fixed", [](CFormAction& a) { a.m_nKind = ActionRFTagCalling; a.m_pTagList.emplace(1, CRFTagItem{}); a.m_pTagList->front().m_nVariable = 1; }, 0},
        {"tag key variable", [](CFormAction& a) { a.m_nKind = ActionRFTagCalling; a.m_nTagCallMode = 1; a.m_nTagKeyVariable = 1; }, 1},
        {"an action of no kind", [](CFormAction& a) { a.m_nInputVariable = 1; }, 0},
    };
    // The dialog is never run here; IsVariableUsed is asked directly about the document's form.
    CVariableTableDlg table(doc);
    for (const Case& c : cases) {
        // A blank action for each case keeps the settings of the previous one from being counted.
        Action(7) = CFormAction();
        c.set(Action(7));
        EXPECT_EQ(table.IsVariableUsed(doc.m_VariableList[0].get(), form), c.used) << c.where;
    }
    form->m_nKind = MenuForm;
    // An Input action naming variable 1 would count in an Action form, so the 0 below comes from
    // the kind of the form alone.
    Action(7).m_nKind = ActionInput;
    Action(7).m_nInputVariable = 1;
    EXPECT_EQ(table.IsVariableUsed(doc.m_VariableList[0].get(), form), 0) << "a Menu form is not looked at";
}

TEST_F(FormSetupTest, ADateAndTimeInputKeepsItsVariableAString)
{
    Action(1).m_nKind = ActionInput;
    // Input source 3 is the date and time input of the test's name. The same choice of type in the
    // last test of this file, made for an action whose source is left at its default, does change
    // the variable's type to 1.
    Action(1).m_nInputSource = 3;
    Action(1).m_nInputVariable = 2;
    // Runs for the variable dialog that the Advance button opens on top of the Form Setup dialog.
    // It picks the second type and confirms, so the type left at 0 below is not due to a cancelled
    // dialog.
    nested = [](CDialog& variableSetup) {
        variableSetup.GetDlgItem(IDC_INPUT_TYPE).UserSelect(1);
        variableSetup.GetDlgItem(IDOK).Click();
    };
    RunDialog([&](CFormSetupDlg& dialog) {
        SelectTreeItem(dialog, 1);
        dialog.GetDlgItem(IDC_ADVANCE).Click();
        dialog.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(doc.m_VariableList[1]->m_nType, 0u);
}

// Adds two variables, "qty" and "code", and an Option Menu form to the shared project, so that the
// table has a user of a variable that is not an Action form.
class VariableDialogs : public DataDialogsShell {
protected:
    void SetUp() override
    {
        DataDialogsShell::SetUp();
        AddVariables();
        auto pick = std::make_unique<CForm>(*doc);
        pick->m_nId = 7;
        pick->m_nKind = OptionMenuForm;
        pick->m_strName = "Pick";
        // Variable 2 is "code". Deleting "qty", which is variable 1, must leave this reference
        // alone.
        pick->m_nOptionVariable = 2;
        doc->m_FormList.push_back(std::move(pick));
        // The setup itself must not count as a change, because a test checks that answering No
        // leaves the document unmodified.
        doc->SetModifiedFlag(false);
    }
    // Takes a position in the form list, not a form id: form(5) is "Pick", whose id is 7.
    CForm& form(size_t index) { return *doc->m_FormList[index]; }
};

TEST_F(VariableDialogs, TableMarksTheFormsUsingEachVariableAndDeleteClearsEveryReference)
{
    // With three fields, the lookup variable set at index 4 below lies outside the file. It must
    // not mark the form as a user, yet deleting the variable must still clear it.
    doc->m_DataFileList[1]->m_nFieldCount = 3;  // "Stock", the lookup file of the first "Scan"
    CFormAction& shown = form(1).m_Actions[1];
    shown.m_nKind = ActionDisplay;  // of fixed data: the variable is kept but not used
    shown.m_nDisplayVariable = 1;
    form(1).m_Actions[0].m_anLookupVariable[4] = 1;  // beyond the file's fields
    // This is the one active reference to variable 1, so it alone accounts for the mark in the row
    // of "qty".
    form(2).m_Actions[3].m_nKind = ActionInput;
    form(2).m_Actions[3].m_nInputVariable = 1;

    std::vector<std::string> headings, cells;
    // The answers are taken in order by the two questions. The first click on Delete has no row
    // chosen and asks nothing, so it uses up no answer.
    boxes->answers = {IDNO, IDYES};
    Command(cmd::kVariableTable, {{158, [&](CDialog& d) {
        ExpectTextsFit(d, "variable-table");
        auto* table = static_cast<QTreeWidget*>(d.GetDlgItem(IDC_VARIABLE_TABLE).widget());
        // The texts are copied out while the dialog is open and before the deletion, then compared
        // after it has closed.
        for (int column = 0; column < table->columnCount(); ++column) headings.push_back(table->headerItem()->text(column).toStdString());
        for (int row = 0; row < table->topLevelItemCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                cells.push_back(table->topLevelItem(row)->text(column).toStdString());
        d.GetDlgItem(IDC_VARIABLE_DELETE).Click();  // nothing chosen: not even a question
        d.GetDlgItem(IDC_VARIABLE_TABLE).UserSelect(0);
        d.GetDlgItem(IDC_VARIABLE_DELETE).Click();  // No
        EXPECT_EQ(doc->m_VariableList.size(), 2u);
        EXPECT_FALSE(doc->IsModified());
        d.GetDlgItem(IDC_VARIABLE_DELETE).Click();  // Yes
        EXPECT_EQ(d.GetDlgItem(IDC_VARIABLE_TABLE).GetCount(), 1);
        d.GetDlgItem(IDOK).Click();
    }}});
    // Action and Option Menu forms only; two forms of one name give two columns of that name.
    EXPECT_THAT(headings, ElementsAre("Variable", "Scan", "Scan", "Pick"));
    // Read four cells to a row: the name, then one cell per form. "qty" is marked only under the
    // second "Scan", since the first one holds only inactive references, and "code" only under
    // "Pick".
    EXPECT_THAT(cells, ElementsAre("qty", "", "O", "", "code", "", "", "O"));
    EXPECT_THAT(boxes->texts, ElementsAre(dlg_msg::kDeleteVariableQuestion, dlg_msg::kDeleteVariableQuestion));
    ASSERT_EQ(doc->m_VariableList.size(), 1u);
    EXPECT_EQ(doc->m_VariableList[0]->m_strName, "code");
    // Deletion clears inactive references too. Otherwise this action would point at a variable
    // that no longer exists as soon as its source was switched to a variable.
    EXPECT_EQ(shown.m_nDisplayVariable, 0u);
    EXPECT_EQ(form(1).m_Actions[0].m_anLookupVariable[4], 0u);
    EXPECT_EQ(form(2).m_Actions[3].m_nInputVariable, 0u);
    // The remaining variable keeps its id 2 although it is now first in the list, so references to
    // it need no change.
    EXPECT_EQ(form(5).m_nOptionVariable, 2u);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(VariableDialogs, FormSetupNamesAnInputVariableInTheInputSetupDialog)
{
    form(2).m_Actions[0].m_nKind = ActionInput;
    std::vector<std::string> offered;
    // The same handler serves three openings of dialog 222, and this count tells them apart: the
    // first is cancelled, the second names a new variable, the third renames it.
    int variableDialogs = 0;
    auto variableSetup = [&](CDialog& v) {
        ++variableDialogs;
        // The name is read before anything is typed, so it is the one the dialog itself offers.
        offered.push_back(v.GetDlgItem(IDC_INPUT_NAME).GetWindowText().str());
        if (variableDialogs == 1) {
            v.GetDlgItem(IDCANCEL).Click();
            return;
        }
        if (variableDialogs == 2) {
            ExpectTextsFit(v, "input-setup");
            EXPECT_EQ(v.GetDlgItem(IDC_INPUT_TYPE).GetWindowText(), "String");
            // Each name is refused for a different reason, a character that is not allowed and a
            // name already taken. The dialog stays open both times, so the next name can be typed
            // into it.
            for (const char* refused : {"a-b", "qty"}) {
                v.GetDlgItem(IDC_INPUT_NAME).UserType(refused);
                v.GetDlgItem(IDOK).Click();
            }
            v.GetDlgItem(IDC_INPUT_NAME).UserType("Count");
            v.GetDlgItem(IDC_INPUT_TYPE).UserSelect(1);
            v.GetDlgItem(IDOK).Click();
            return;
        }
        v.GetDlgItem(IDC_INPUT_NAME).UserType("Total");
        v.GetDlgItem(IDOK).Click();
    };
    Run({{222, variableSetup}, {142, [&](CDialog& d) {
        auto& setup = static_cast<CFormSetupDlg&>(d);
        SelectTreeItem(setup, 1);
        RowList(setup, 6).UserSelect(0);  // New..., cancelled
        // A cancelled "New..." must not stay selected as if it were a variable, so the row falls
        // back to no selection.
        EXPECT_EQ(RowList(setup, 6).GetCurSel(), -1);
        RowList(setup, 6).UserSelect(0);  // New..., named
        EXPECT_THAT(ListTexts(RowList(setup, 6)), ElementsAre("New...", "qty", "code", "Count"));
        setup.GetDlgItem(IDC_ADVANCE).Click();  // renames it
        // The row shows the new name at once, without the variable being chosen again.
        EXPECT_EQ(RowList(setup, 6).GetWindowText(), "Total");
        setup.GetDlgItem(IDOK).Click();
    }}}, [&] { doubleClick(child(CBracketFrame::ActionFormGroup, 1)); });
    // "m_Var3" is offered twice because the cancelled dialog added no variable. The third opening
    // offers the name of the variable being edited.
    EXPECT_THAT(offered, ElementsAre("m_Var3", "m_Var3", "Count"));
    // The message counts characters from 1: the hyphen is the second one of "a-b".
    EXPECT_THAT(boxes->texts, ElementsAre("The 2 char.(-) in name is invalid!\r\nModify the name.", dlg_msg::kVariableNameUsed));
    ASSERT_EQ(doc->m_VariableList.size(), 3u);
    EXPECT_EQ(doc->m_VariableList[2]->m_strName, "Total");
    // The type chosen in the second dialog survives the renaming in the third, which touches only
    // the name.
    EXPECT_EQ(doc->m_VariableList[2]->m_nType, 1u);
    EXPECT_EQ(form(2).m_Actions[0].m_nInputVariable, 3u);
}

}  // namespace
