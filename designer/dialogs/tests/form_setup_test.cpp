// The Form Setup dialog's frame: tree, Setting panel, Up and Down, OK and Cancel.
#include "designer/app/screen_preview.h"
#include "designer/dialogs/dialog_messages.h"
#include "dialog_fixture.h"

namespace {

using testing::ElementsAre;

// Checks the parts of the Form Setup dialog that all actions share, and the moment at which edits
// reach the document. The dialog works on copies of the form, its actions, the variables and the
// convert tables; OK validates them and writes them back, and Cancel drops them. Tree item 0 is
// the Setting panel and items 1 to 20 are the actions. The tests edit through the controls inside
// RunDialog and inspect the document after it returns.
TEST_F(FormSetupTest, OpensWithTheTreeAndTheSettingPanel)
{
    Action(3).m_nKind = ActionLookup;
    form->m_anItemTarget[0] = 2;
    form->m_nEscForm = 99;  // names no form
    RunDialog([&](CFormSetupDlg& dialog) {
        EXPECT_EQ(TreeLabel(dialog, 0), "Setting");
        EXPECT_EQ(TreeLabel(dialog, 1), "Action 1");
        EXPECT_EQ(TreeLabel(dialog, 3), "Action 3(Lookup)");
        EXPECT_EQ(TreeLabel(dialog, 20), "Action 20");
        EXPECT_EQ(dialog.SelectedAction(), 0u);
        EXPECT_FALSE(dialog.GetDlgItem(IDC_ACTION_UP).IsWindowVisible());
        EXPECT_FALSE(dialog.GetDlgItem(IDC_ACTION_DOWN).IsWindowVisible());
        EXPECT_EQ(RowLabel(dialog, 1), "Caption:");
        EXPECT_EQ(dialog.GetDlgItem(IDC_CAPTION_EDIT).GetWindowText(), "Main");
        EXPECT_EQ(dialog.GetDlgItem(IDC_FORM_CAPTION_TEXT).GetWindowText(), "Main");
        EXPECT_EQ(RowLabel(dialog, 2), "Pause:");
        EXPECT_EQ(RowList(dialog, 2).GetCount(), 12);
        EXPECT_EQ(RowLabel(dialog, 3), "Next to:");
        EXPECT_THAT(ListTexts(RowList(dialog, 3)), ElementsAre("Exit", "Main", "Second"));
        // Exit takes position 0, so here a form's position equals its number and target 2 selects
        // "Second".
        EXPECT_EQ(RowList(dialog, 3).GetCurSel(), 2);
        EXPECT_EQ(RowLabel(dialog, 4), "ESC:");
        // Number 99 matches no form and is shown as Exit, but this is display only: OK leaves the
        // stored 99 in place.
        EXPECT_EQ(RowList(dialog, 4).GetCurSel(), 0);
        dialog.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(form->m_nEscForm, 99u) << "a target naming no form is kept until the user chooses";
}

TEST_F(FormSetupTest, OkWritesCaptionPauseAndTargets)
{
    const int result = RunDialog([&](CFormSetupDlg& dialog) {
        dialog.GetDlgItem(IDC_CAPTION_EDIT).UserType("Stock Take 2");
        EXPECT_EQ(dialog.GetDlgItem(IDC_FORM_CAPTION_TEXT).GetWindowText(), "Stock Take 2");
        RowList(dialog, 2).UserSelect(3);
        RowList(dialog, 3).UserSelect(2);
        RowList(dialog, 4).UserSelect(1);
        // Visiting an action and coming back keeps the Setting values.
        SelectTreeItem(dialog, 5);
        SelectTreeItem(dialog, 0);
        EXPECT_EQ(RowList(dialog, 2).GetCurSel(), 3);
        dialog.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(form->m_strName, "Stock Take 2");
    EXPECT_EQ(form->m_nEndMode, 3u);
    EXPECT_EQ(form->m_anItemTarget[0], 2u);
    EXPECT_EQ(form->m_nEscForm, 1u);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(FormSetupTest, CancelLeavesTheFormAndTheProjectUnchanged)
{
    Action(1).m_nKind = ActionInput;
    const int result = RunDialog([&](CFormSetupDlg& dialog) {
        dialog.GetDlgItem(IDC_CAPTION_EDIT).UserType("Other");
        RowList(dialog, 2).UserSelect(5);
        SelectTreeItem(dialog, 1);
        dialog.GetDlgItem(IDC_PROMPT_EDIT).UserType("Scan item");
        RowList(dialog, 6).UserSelect(0);  // "New..." makes variable 3
        // The new variable exists only in the dialog's list, which has four entries now; the
        // document still has three after Cancel.
        EXPECT_EQ(dialog.Variables().size(), 4u);
        SelectTreeItem(dialog, 2);
        RowList(dialog, 2).UserSelect(ActionRecord);
        dialog.GetDlgItem(IDCANCEL).Click();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(form->m_strName, "Main");
    EXPECT_EQ(form->m_nEndMode, 0u);
    EXPECT_EQ(Action(1).m_strCaption, "");
    EXPECT_EQ(Action(1).m_nInputVariable, 0u);
    EXPECT_EQ(Action(2).m_nKind, ActionNone);
    EXPECT_THAT(VariableIds(), ElementsAre(1u, 2u, 4u));
    // An edit that was cancelled must not leave the project asking to be saved.
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(FormSetupTest, UpAndDownMoveActionsWithTheirContentAndRenumberReActions)
{
    // Action 1 looks up with Data Found -> Re-Action 2, Data Unfound -> Re-Action 1.
    Action(1).m_nKind = ActionLookup;
    // Once actions 1 and 2 change places, a branch to 2 must point to 1 and a branch to 1 must
    // point to 2. The lookup therefore ends up as action 2 with its branches at 1 and 2, still
    // aimed at the same actions as before.
    Action(1).m_nLookupFile = 1;
    Action(1).m_nThenMode = 2;
    Action(1).m_nThenAction = 2;
    Action(1).m_nElseMode = 2;
    Action(1).m_nElseAction = 1;
    Action(2).m_nKind = ActionDisplay;
    Action(2).m_strCaption = "Hello";
    // A Display action's branches are not in use and keep their numbers.
    Action(3).m_nKind = ActionDisplay;
    Action(3).m_nThenMode = 2;
    Action(3).m_nThenAction = 2;
    Action(4).m_nKind = ActionInput;
    // The optional tag list shows whether a move takes the whole content along: action 5 must have
    // it afterwards and action 4 must have none.
    Action(4).m_pTagList = std::vector<CRFTagItem>{{1, 0, "tag", 4}};

    RunDialog([&](CFormSetupDlg& dialog) {
        SelectTreeItem(dialog, 2);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_ACTION_UP).IsWindowVisible());
        dialog.GetDlgItem(IDC_ACTION_UP).Click();
        // The selection follows the moved action, so pressing the button again would move the same
        // one.
        EXPECT_EQ(dialog.SelectedAction(), 1u);
        EXPECT_EQ(TreeLabel(dialog, 1), "Action 1(Display)");
        EXPECT_EQ(TreeLabel(dialog, 2), "Action 2(Lookup)");
        EXPECT_EQ(dialog.GetDlgItem(IDC_PROMPT_EDIT).GetWindowText(), "Hello");
        // An action cannot leave the range 1 to 20, so Up is disabled on the first and Down on the
        // last.
        EXPECT_FALSE(dialog.GetDlgItem(IDC_ACTION_UP).IsWindowEnabled()) << "Up on action 1";

        SelectTreeItem(dialog, 4);
        dialog.GetDlgItem(IDC_ACTION_DOWN).Click();
        EXPECT_EQ(dialog.SelectedAction(), 5u);
        EXPECT_EQ(TreeLabel(dialog, 5), "Action 5(Input)");
        EXPECT_EQ(TreeLabel(dialog, 4), "Action 4");

        SelectTreeItem(dialog, 20);
        EXPECT_FALSE(dialog.GetDlgItem(IDC_ACTION_DOWN).IsWindowEnabled()) << "Down on action 20";
        EXPECT_TRUE(dialog.GetDlgItem(IDC_ACTION_UP).IsWindowEnabled());
        dialog.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(Action(1).m_nKind, ActionDisplay);
    EXPECT_EQ(Action(1).m_strCaption, "Hello");
    EXPECT_EQ(Action(2).m_nKind, ActionLookup);
    EXPECT_EQ(Action(2).m_nLookupFile, 1u);
    EXPECT_EQ(Action(2).m_nThenAction, 1u);
    EXPECT_EQ(Action(2).m_nElseAction, 2u);
    // Action 3 held the number 2 as well, but a Display action does not use its branches, so the
    // swap leaves it alone.
    EXPECT_EQ(Action(3).m_nThenAction, 2u);
    EXPECT_EQ(Action(5).m_nKind, ActionInput);
    ASSERT_TRUE(Action(5).m_pTagList.has_value());
    EXPECT_EQ(Action(5).m_pTagList->front().m_strIdText, "tag");
    EXPECT_FALSE(Action(4).m_pTagList.has_value());
}

TEST_F(FormSetupTest, CaptionCheckRefusesOtherThanBlanksDigitsAndAsciiLetters)
{
    const struct {
        const char* caption;
        // An empty caption is accepted. The last case has a letter outside ASCII, given as a
        // single byte.
        bool accepted;
    } cases[] = {{"Stock 12 Take", true}, {"", true}, {"Stock-Take", false}, {"Caf\xe9", false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.caption);
        boxes.texts.clear();
        bool stayedOpen = false;
        const int result = RunDialog([&](CFormSetupDlg& dialog) {
            dialog.GetDlgItem(IDC_CAPTION_EDIT).UserType(each.caption);
            dialog.GetDlgItem(IDOK).Click();
            // A refused OK leaves the dialog running, and the message is the sign of it. Cancel
            // must then close the dialog, or RunDialog would not return; after an accepted OK it
            // must not be pressed.
            stayedOpen = !boxes.texts.empty();
            if (stayedOpen) dialog.GetDlgItem(IDCANCEL).Click();
        });
        if (each.accepted) {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(form->m_strName, each.caption);
            EXPECT_TRUE(boxes.texts.empty());
            // The accepted caption was written to the form, so the name is set back for the cases
            // that expect "Main" to be unchanged.
            form->m_strName = "Main";
        } else {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_TRUE(stayedOpen);
            EXPECT_THAT(boxes.texts, ElementsAre(dlg_msg::kCaptionInvalid));
            EXPECT_EQ(form->m_strName, "Main");
        }
    }
}

TEST_F(FormSetupTest, OutputFileWithABlankInItsNameStopsOkBeforeTheCaptionCheck)
{
    // Action 3 passes because only the file name is examined, action 7 is refused, and action 9 is
    // skipped because its output is a variable.
    Action(3).m_nKind = ActionOutput;
    Action(3).m_nOutputSource = 1;
    Action(3).m_strOutputFile = "C:\\my data\\out.txt";  // a blank in a folder passes
    Action(7).m_nKind = ActionOutput;
    Action(7).m_nOutputSource = 1;
    Action(7).m_strOutputFile = "C:\\data\\my out.txt";
    Action(9).m_nKind = ActionOutput;
    Action(9).m_nOutputSource = 0;  // a variable output: its stale file is not looked at
    Action(9).m_strOutputFile = "a b.txt";
    const int result = RunDialog([&](CFormSetupDlg& dialog) {
        // The caption is invalid as well. A single message, about action 7, shows that the file
        // names are checked first and that OK stops at the first failure.
        dialog.GetDlgItem(IDC_CAPTION_EDIT).UserType("bad-caption");
        dialog.GetDlgItem(IDOK).Click();
        dialog.GetDlgItem(IDCANCEL).Click();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_THAT(boxes.texts, ElementsAre("Action 7 output file name connot involve SPACE!"));
}

TEST_F(FormSetupTest, OkWritesEveryActionVariableAndConvertTableBack)
{
    Action(1).m_nKind = ActionInput;
    doc.m_ConvertTables[1].m_EntryList.push_back({"A", 1});
    const int result = RunDialog([&](CFormSetupDlg& dialog) {
        // The entry is added to the dialog's copy of the table. The document has one entry before
        // OK and both after it.
        dialog.ConvertTables()[1].m_EntryList.push_back({"B", 2});
        SelectTreeItem(dialog, 1);
        RowList(dialog, 6).UserSelect(0);  // "New..." makes variable 3
        dialog.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_THAT(VariableIds(), ElementsAre(1u, 2u, 3u, 4u));
    // Variable 3 is inserted in number order, so it is at index 2, ahead of variable 4.
    EXPECT_EQ(doc.m_VariableList[2]->m_strName, "m_Var3");
    EXPECT_EQ(Action(1).m_nInputVariable, 3u);
    ASSERT_EQ(doc.m_ConvertTables[1].m_EntryList.size(), 2u);
    EXPECT_EQ(doc.m_ConvertTables[1].m_EntryList[1].m_strKey, "B");
}

TEST_F(FormSetupTest, ReplacedIndicationsMarkTheProjectModifiedEvenWhenCancelled)
{
    RunDialog([&](CFormSetupDlg& dialog) {
        // This marks the project at once and not through OK, so Cancel does not take the mark
        // back.
        dialog.OnIndicationsReplaced();
        dialog.GetDlgItem(IDCANCEL).Click();
    });
    EXPECT_TRUE(doc.IsModified());
}

}  // namespace
