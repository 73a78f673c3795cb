// The Form Setup dialog's action panels: kinds, lists, stored choices, prompt and path edits,
// and texts that show whole.
#include "designer/app/screen_preview.h"
#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/input_setup_dlg.h"
#include "dialog_fixture.h"
#include "platform/ui/tests/clipped_texts.h"

#include <QTreeWidget>

namespace {

using testing::ElementsAre;

// Drives the action panels of the Form Setup dialog as a user would and checks both what they show
// and what OK stores. Each test prepares actions in the document, selects them in the tree, works
// on the numbered rows of the panel, and compares the document after the dialog has closed.
// Selecting an action or changing its kind gives the rows other labels and lists, so a row number
// has a meaning only for the current panel. List positions and stored numbers often differ,
// because lists may begin with New... or leave out objects.
TEST_F(FormSetupTest, ChangingTheKindKeepsTheOtherFields)
{
    CFormAction& input = Action(2);
    input.m_nKind = ActionInput;
    input.m_strCaption = "Qty";
    input.m_nInputSource = 1;
    input.m_nInputVariable = 4;
    RunDialog([&](CFormSetupDlg& dialog) {
        SelectTreeItem(dialog, 2);
        EXPECT_EQ(RowLabel(dialog, 2), "Type:");
        EXPECT_EQ(dialog.GetDlgItem(IDC_ACTION_NAME).GetWindowText(), "Action 2");
        // The variables are numbered 1, 2 and 4. With New... at position 0, variable 4 stands at
        // position 3.
        EXPECT_EQ(RowList(dialog, 6).GetCurSel(), 3) << "after New..., v1, v2";
        // The kind goes to Display and back. The source, variable and caption of the Input action
        // must survive the detour, and the preview shows the trailing underscore again only for
        // Input.
        RowList(dialog, 2).UserSelect(ActionDisplay);
        EXPECT_EQ(TreeLabel(dialog, 2), "Action 2(Display)");
        EXPECT_EQ(RowLabel(dialog, 3), "Data:");
        EXPECT_EQ(dialog.Preview()->ItemLine(0).m_strText, "Qty");
        RowList(dialog, 2).UserSelect(ActionInput);
        EXPECT_EQ(RowList(dialog, 3).GetCurSel(), 1);
        EXPECT_EQ(dialog.Preview()->ItemLine(0).m_strText, "Qty_");
        dialog.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(input.m_nKind, ActionInput);
    EXPECT_EQ(input.m_strCaption, "Qty");
    EXPECT_EQ(input.m_nInputSource, 1u);
    EXPECT_EQ(input.m_nInputVariable, 4u);
}

TEST_F(FormSetupTest, PreviewShowsTwoByteTextsInTheProjectsCharacterSet)
{
    doc.m_nCharWidth = 1;
    doc.m_strFontFace = "AR PL UMing TW";
    doc.m_nFontCharSet = 136;  // Big5
    Action(1).m_nKind = ActionDisplay;
    Action(1).m_strCaption = "\xBC\xC6\xB6\x71";  // "quantity"
    // No action is selected here: the preview already draws action 1 when the dialog opens.
    RunDialog([&](CFormSetupDlg& dialog) {
        const CScreenTextLine& shown = dialog.Preview()->ItemLine(0);
        EXPECT_EQ(shown.m_strText, Action(1).m_strCaption);
        // Not the pairs of Western glyphs the same bytes make in character set 0.
        CScreenTextLine western;
        western.m_Font = shown.m_Font;
        // The comparison line has the same font and the same bytes and differs only in its
        // character set, so differing bitmaps show that the set reached the drawing.
        western.m_Font.charSet = 0;
        western.m_strText = shown.m_strText;
        western.Render();
        EXPECT_EQ(shown.m_Font.charSet, 136);
        EXPECT_NE(shown.m_pBitmap, western.m_pBitmap);
        dialog.GetDlgItem(IDCANCEL).Click();
    });
}

TEST_F(FormSetupTest, InputFromDateAndTimeShowsTheFormatAndMakesItsVariableText)
{
    // The variable starts with type 1, so the 0 found after OK proves that the dialog changed it.
    doc.m_VariableList[1]->m_nType = 1;
    Action(1).m_nKind = ActionInput;
    Action(1).m_nInputVariable = 2;
    RunDialog([&](CFormSetupDlg& dialog) {
        SelectTreeItem(dialog, 1);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_AUTO_SCAN).IsWindowVisible());
        // Item 3 of the source row is date and time. It hides the prompt and scan controls and
        // turns row 4 into the format list.
        RowList(dialog, 3).UserSelect(3);
        EXPECT_FALSE(dialog.GetDlgItem(IDC_PROMPT_EDIT).IsWindowVisible());
        EXPECT_FALSE(dialog.GetDlgItem(IDC_AUTO_SCAN).IsWindowVisible());
        EXPECT_FALSE(dialog.GetDlgItem(IDC_DATA_MAGIC).IsWindowVisible());
        EXPECT_EQ(RowLabel(dialog, 4), "Format:");
        EXPECT_EQ(RowList(dialog, 4).GetCount(), 29);
        EXPECT_EQ(RowList(dialog, 4).GetText(RowList(dialog, 4).GetCurSel()), "mm/dd/yyyy HH:MM");
        EXPECT_EQ(dialog.Preview()->ItemLine(0).m_strText, "mm/dd/yyyy HH:MM");
        // The 29 formats have positions 0 to 28, so this is the last one. The position itself is
        // what gets stored.
        RowList(dialog, 4).UserSelect(28);
        EXPECT_EQ(dialog.Preview()->ItemLine(0).m_strText, "HH:MM:SS");
        dialog.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(Action(1).m_nDateTimeFormat, 28u);
    EXPECT_EQ(doc.m_VariableList[1]->m_nType, 0u);
}

TEST_F(FormSetupTest, NewVariableTakesTheFirstFreeNumberAndItsPlace)
{
    Action(1).m_nKind = ActionInput;
    std::string proposed;
    // The handler reads the proposed name before it accepts the nested dialog, since the text
    // belongs to a dialog that is about to close.
    nested = [&](CDialog& variableSetup) {
        proposed = variableSetup.GetDlgItem(IDC_INPUT_NAME).GetWindowText().str();
        variableSetup.GetDlgItem(IDOK).Click();
    };
    RunDialog([&](CFormSetupDlg& dialog) {
        SelectTreeItem(dialog, 1);
        // Position 0 is New..., which runs the variable setup. Numbers 1, 2 and 4 are taken, so
        // the new variable gets 3 and goes between v2 and v4, and the list then selects it at
        // position 3.
        RowList(dialog, 6).UserSelect(0);
        EXPECT_THAT(ListTexts(RowList(dialog, 6)), ElementsAre("New...", "v1", "v2", "m_Var3", "v4"));
        EXPECT_EQ(RowList(dialog, 6).GetCurSel(), 3);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_ADVANCE).IsWindowEnabled());
        dialog.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(proposed, "m_Var3");
    EXPECT_THAT(VariableIds(), ElementsAre(1u, 2u, 3u, 4u));
    EXPECT_EQ(Action(1).m_nInputVariable, 3u);
    EXPECT_THAT(boxes.texts, ElementsAre());
}

TEST_F(FormSetupTest, NewVariableInAnEmptyListIsNumberOne)
{
    // With no variables left, New... is still at position 0 and the first free number is 1.
    doc.m_VariableList.clear();
    Action(1).m_nKind = ActionInput;
    RunDialog([&](CFormSetupDlg& dialog) {
        SelectTreeItem(dialog, 1);
        RowList(dialog, 6).UserSelect(0);
        dialog.GetDlgItem(IDOK).Click();
    });
    ASSERT_EQ(doc.m_VariableList.size(), 1u);
    EXPECT_EQ(doc.m_VariableList[0]->m_strName, "m_Var1");
}

// Each panel lists only the data files that suit its kind. File 1 is for lookup, file 2 for
// records and file 3 for both, so position 1 means file 3 in the display list and in the record
// list, while position 0 means file 1 in one and file 2 in the other.
TEST_F(FormSetupTest, DataFileListsAndFieldListsFollowTheirKind)
{
    Action(1).m_nKind = ActionDisplay;
    Action(1).m_nDisplaySource = 1;
    Action(1).m_nDisplayFile = 3;
    Action(1).m_nDisplayField = 2;
    Action(2).m_nKind = ActionRecord;
    Action(2).m_nRecordFile = 1;  // Lookup Only: not a record file
    Action(3).m_nKind = ActionInput;
    Action(3).m_nInputTarget = 1;
    Action(3).m_nInputFile = 1;
    Action(3).m_nInputField = 3;
    RunDialog([&](CFormSetupDlg& dialog) {
        SelectTreeItem(dialog, 1);
        EXPECT_THAT(ListTexts(RowList(dialog, 5)), ElementsAre("Lookup1", "Both"));
        EXPECT_EQ(RowList(dialog, 5).GetCurSel(), 1);
        EXPECT_THAT(ListTexts(RowList(dialog, 6)), ElementsAre("Field1-Code", "Field2-", "Field3-Qty"));
        EXPECT_EQ(RowList(dialog, 6).GetCurSel(), 1);
        EXPECT_EQ(dialog.Preview()->ItemLine(0).m_strText, "?");

        SelectTreeItem(dialog, 2);
        EXPECT_THAT(ListTexts(RowList(dialog, 3)), ElementsAre("Rec", "Both"));
        // File 1 is not in the record list, so nothing is selected and Advance stays disabled
        // until a file is chosen.
        EXPECT_EQ(RowList(dialog, 3).GetCurSel(), -1);
        EXPECT_FALSE(dialog.GetDlgItem(IDC_ADVANCE).IsWindowEnabled());
        RowList(dialog, 3).UserSelect(0);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_ADVANCE).IsWindowEnabled());

        SelectTreeItem(dialog, 3);
        // The Input panel writes a field without a name as "Field2", where the Display panel
        // writes "Field2-".
        EXPECT_THAT(ListTexts(RowList(dialog, 7)), ElementsAre("Field1-Code", "Field2", "Field3-Qty"));
        EXPECT_EQ(RowList(dialog, 7).GetCurSel(), 2);
        // Position 1 is file 3. The field is chosen after the file, and field numbers count from
        // 1, so position 0 is stored as 1.
        RowList(dialog, 6).UserSelect(1);
        RowList(dialog, 7).UserSelect(0);
        dialog.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(Action(2).m_nRecordFile, 2u);
    EXPECT_EQ(Action(3).m_nInputFile, 3u);
    EXPECT_EQ(Action(3).m_nInputField, 1u);
}

// Number 9 names no object in any of these actions. The lookup file and the first verify variable
// become 0, while the second verify variable and the display variable keep their 9.
TEST_F(FormSetupTest, MissingObjectsResetOnlyTheirNamedFields)
{
    Action(1).m_nKind = ActionLookup;
    Action(1).m_nLookupFile = 9;
    Action(2).m_nKind = ActionDataVerify;
    Action(2).m_nVerifyVariable = 9;
    Action(2).m_nVerifyKind = 1;
    Action(2).m_nVerifyVariable2 = 9;
    Action(3).m_nKind = ActionDisplay;
    Action(3).m_nDisplaySource = 2;
    Action(3).m_nDisplayVariable = 9;
    RunDialog([&](CFormSetupDlg& dialog) {
        // The actions are visited one after another so that each panel is loaded with its missing
        // number before OK.
        for (int item : {1, 2, 3}) SelectTreeItem(dialog, item);
        dialog.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(Action(1).m_nLookupFile, 0u);
    EXPECT_EQ(Action(2).m_nVerifyVariable, 0u);
    EXPECT_EQ(Action(2).m_nVerifyVariable2, 9u);
    EXPECT_EQ(Action(3).m_nDisplayVariable, 9u);
}

TEST_F(FormSetupTest, DataVerifyAndOutputPanelsStoreTheirRows)
{
    Action(1).m_nKind = ActionDataVerify;
    Action(2).m_nKind = ActionOutput;
    RunDialog([&](CFormSetupDlg& dialog) {
        SelectTreeItem(dialog, 1);
        // This list has no New... entry, so position 1 is variable 2.
        RowList(dialog, 3).UserSelect(1);
        EXPECT_EQ(RowLabel(dialog, 4), "Veri. with:");
        EXPECT_EQ(RowLabel(dialog, 5), "Data:");
        // The same edit control holds the constant of a Data Verify action and the file path of an
        // Output action; the selected kind decides which field receives the text.
        dialog.GetDlgItem(IDC_PATH_EDIT).UserType("ABC");
        SelectTreeItem(dialog, 2);
        EXPECT_EQ(RowLabel(dialog, 3), "Port:");
        RowList(dialog, 3).UserSelect(2);
        // Position 2 is variable 4, as number 3 is free. It is chosen while the output is still a
        // variable, and the later switch to a file must not lose it.
        RowList(dialog, 5).UserSelect(2);
        EXPECT_FALSE(dialog.GetDlgItem(IDC_ADVANCE).IsWindowVisible());
        // Item 1 makes the output a file, which brings up the Advance and Browse buttons.
        RowList(dialog, 4).UserSelect(1);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_ADVANCE).IsWindowVisible());
        EXPECT_TRUE(dialog.GetDlgItem(IDC_BROWSE_OUTPUT).IsWindowVisible());
        dialog.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(Action(1).m_nVerifyVariable, 2u);
    EXPECT_EQ(Action(1).m_strVerifyConstant, "ABC");
    EXPECT_EQ(Action(2).m_nLinkPort, 2u);
    EXPECT_EQ(Action(2).m_nOutputVariable, 4u);
    EXPECT_EQ(Action(2).m_nOutputSource, 1u);
}

TEST_F(FormSetupTest, LongPromptIsCutWhenTheEditLosesTheFocus)
{
    Action(1).m_nKind = ActionDisplay;
    RunDialog([&](CFormSetupDlg& dialog) {
        SelectTreeItem(dialog, 1);
        dialog.GetDlgItem(IDC_PROMPT_EDIT).UserType(CString('x', 101));
        // The length is checked when the focus leaves the edit. Of the 101 characters typed, the
        // first 100 are kept and one message is shown.
        SendFocusOut(dialog, IDC_PROMPT_EDIT);
        dialog.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(Action(1).m_strCaption, CString('x', 100));
    EXPECT_THAT(boxes.texts, ElementsAre(dlg_msg::kPromptTooLong));
}

// Only the displayed text is shortened, never the stored path. A path of 20 characters is shown
// whole; one of 21 has its beginning replaced by "..." up to the last folder and the file name.
TEST_F(FormSetupTest, OutputPathIsShownShortAndEditedWhole)
{
    Action(1).m_nKind = ActionOutput;
    Action(1).m_nOutputSource = 1;
    Action(1).m_strOutputFile = "C:\\abcdefghi\\out.txt";  // 20 characters
    Action(2).m_nKind = ActionOutput;
    Action(2).m_nOutputSource = 1;
    Action(2).m_strOutputFile = "C:\\abcdefghij\\out.txt";  // 21 characters
    RunDialog([&](CFormSetupDlg& dialog) {
        SelectTreeItem(dialog, 1);
        EXPECT_EQ(dialog.GetDlgItem(IDC_PATH_EDIT).GetWindowText(), "C:\\abcdefghi\\out.txt");
        SelectTreeItem(dialog, 2);
        EXPECT_EQ(dialog.GetDlgItem(IDC_PATH_EDIT).GetWindowText(), "...\\abcdefghij\\out.txt");
        // The focus brings the whole path back for editing, so that the shortened form is never
        // taken for the path itself.
        SendFocusIn(dialog, IDC_PATH_EDIT);
        EXPECT_EQ(dialog.GetDlgItem(IDC_PATH_EDIT).GetWindowText(), "C:\\abcdefghij\\out.txt");
        dialog.GetDlgItem(IDC_PATH_EDIT).UserType("D:\\exports\\daily\\stock.txt");
        SendFocusOut(dialog, IDC_PATH_EDIT);
        // Two leading parts, "D:" and "exports", give way to the dots here, which shows that only
        // the last folder is kept.
        EXPECT_EQ(dialog.GetDlgItem(IDC_PATH_EDIT).GetWindowText(), "...\\daily\\stock.txt");
        dialog.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(Action(2).m_strOutputFile, "D:\\exports\\daily\\stock.txt");
}

TEST_F(FormSetupTest, OutputFileBrowserRefusesBadNames)
{
    Action(1).m_nKind = ActionOutput;
    Action(1).m_nOutputSource = 1;
    Action(1).m_strOutputFile = "C:\\old.txt";
    // The answers are used in order, one for each press of Browse. The first breaks the naming
    // rule, the second has a blank in the file name, and the third has a blank only in its folder
    // and is accepted.
    boxes.fileNames = {"/home/u/averyverylongn.txt", "/home/u/my file.txt", "/home/u/my dir/stock.txt"};
    RunDialog([&](CFormSetupDlg& dialog) {
        SelectTreeItem(dialog, 1);
        for (int i = 0; i < 2; ++i) dialog.GetDlgItem(IDC_BROWSE_OUTPUT).Click();
        // The dialog's working copy is read because the document would show the old path before OK
        // in any case.
        EXPECT_EQ(dialog.WorkingAction(1).m_strOutputFile, "C:\\old.txt");
        dialog.GetDlgItem(IDC_BROWSE_OUTPUT).Click();
        dialog.GetDlgItem(IDOK).Click();
    });
    EXPECT_THAT(boxes.texts, ElementsAre(dlg_msg::kFileNameAgainstRule, dlg_msg::kFileNameSpace));
    // The first file dialog may be indexed only when one was opened.
    ASSERT_FALSE(boxes.fileDialogs.empty());
    EXPECT_EQ(boxes.fileDialogs[0].filter, dlg_msg::kOutputFileFilter);
    EXPECT_EQ(Action(1).m_strOutputFile, "/home/u/my dir/stock.txt");
}

TEST_F(FormSetupTest, RfTagCallingWithoutTheRfModuleSaysSoAndDisablesSetup)
{
    Action(1).m_nKind = ActionRFTagCalling;
    RunDialog([&](CFormSetupDlg& dialog) {
        // Selecting the action is enough to bring up the message; no button is pressed.
        SelectTreeItem(dialog, 1);
        EXPECT_EQ(dialog.GetDlgItem(IDC_ADVANCE).GetWindowText(), "Setup");
        EXPECT_FALSE(dialog.GetDlgItem(IDC_ADVANCE).IsWindowEnabled());
        dialog.GetDlgItem(IDCANCEL).Click();
    });
    EXPECT_THAT(boxes.texts, ElementsAre(dlg_msg::kRfModuleNotSelected));
}

TEST_F(FormSetupTest, EveryPanelShowsItsTextsWholeAndTheTreeHasRoomForLongLabels)
{
    doc.m_bRFModule = TRUE;
    // A kind goes to the action numbered 10 plus its value, so kind 10 lands on action 20, the
    // last one in the tree.
    for (DWORD kind = ActionNone; kind <= kLastActionKind; ++kind) Action(static_cast<int>(10 + kind)).m_nKind = kind;
    // Action 10 is turned into a second Input action, with a caption and automatic scanning, so
    // that the panel is measured with its fields filled in.
    Action(10).m_nKind = ActionInput;
    Action(10).m_strCaption = "Qty";
    Action(10).m_bAutoScan = TRUE;
    // Each kind, and the variants of a panel that show other rows: (row, item) chosen first.
    const struct {
        int action;
        int row, item;
        const char* name;
    } panels[] = {
        {10, 0, 0, "form-setup-input"},
        {12, 5, 1, "form-setup-input-lookup-field"},
        {12, 3, 3, "form-setup-input-date-time"},
        {11, 3, 1, "form-setup-display-lookup"},
        {11, 3, 2, "form-setup-display-variable"},
        {13, 0, 0, "form-setup-lookup"},
        {14, 0, 0, "form-setup-operand"},
        {15, 4, 2, "form-setup-verify-lookup"},
        {16, 0, 0, "form-setup-record"},
        {17, 4, 1, "form-setup-output-file"},
        {18, 0, 0, "form-setup-compare"},
        {19, 0, 0, "form-setup-rf-tag"},
        {20, 0, 0, "form-setup-import"},
    };
    RunDialog([&](CFormSetupDlg& dialog) {
        EXPECT_THAT(ClippedTexts(dialog.GetWindow(), "form-setup"), testing::IsEmpty());
        for (const auto& panel : panels) {
            SelectTreeItem(dialog, panel.action);
            // Row 0 means that the panel is checked as it opens. Choices stay in the working
            // action, so a second entry for the same action starts from the state the first one
            // left.
            if (panel.row != 0) RowList(dialog, panel.row).UserSelect(panel.item);
            EXPECT_THAT(ClippedTexts(dialog.GetWindow(), panel.name), testing::IsEmpty());
        }
        // Room for a label longer than any the tree gives.
        auto* tree = qobject_cast<QTreeWidget*>(dialog.GetDlgItem(IDC_ACTION_TREE).widget());
        // The label is written straight into the Qt tree item, past the dialog, to test the width
        // without needing an action that produces it.
        tree->topLevelItem(0)->child(20)->setText(0, "Action 20(RF Tag Calling)");
        EXPECT_THAT(ClippedTexts(dialog.GetWindow(), "form-setup-long-label"), testing::IsEmpty());
        dialog.GetDlgItem(IDCANCEL).Click();
    });
    EXPECT_TRUE(boxes.texts.empty());
}

}  // namespace
