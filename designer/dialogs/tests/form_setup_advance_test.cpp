// The Advance and Rodu Duvor buttons of the Form Setup dialog: which dialog each opens.
#include "designer/dialogs/dialog_messages.h"
#include "dialog_fixture.h"

namespace {

using testing::ElementsAre;

// Records which nested dialog each button of the Form Setup dialog opens. The constructor installs
// a handler that appends the template id of a nested dialog to a list and ends that dialog with
// Cancel, so control returns to the click in the outer dialog. The tests set up action 1, run the
// dialog, press the buttons and then compare the list and the message boxes with what they expect.
// The list grows over several runs unless a test clears it.
class AdvanceDispatch : public FormSetupTest {
protected:
    AdvanceDispatch()
    {
        nested = [this](CDialog& dialog) {
            opened.push_back(dialog.Template().id);
            dialog.EndDialog(IDCANCEL);
        };
    }
    std::vector<int> opened;
};

TEST_F(AdvanceDispatch, RecordAdvanceChecksItsDataFileFirst)
{
    Action(1).m_nKind = ActionRecord;
    Action(1).m_nRecordFile = 2;
    RunDialog([&](CFormSetupDlg& dialog) {
        SelectTreeItem(dialog, 1);
        dialog.GetDlgItem(IDC_ADVANCE).Click();
        // The data file goes away while the dialog is open.
        doc.m_DataFileList.erase(doc.m_DataFileList.begin() + 1);
        dialog.GetDlgItem(IDC_ADVANCE).Click();
        dialog.GetDlgItem(IDCANCEL).Click();
    });
    EXPECT_THAT(opened, ElementsAre(207));
    EXPECT_THAT(boxes.texts, ElementsAre(dlg_msg::kRecordFileInvalid));
}

TEST_F(AdvanceDispatch, AdvanceOpensTheSetupDialogOfEachKind)
{
    const struct {
        DWORD kind;
        int dialog;
    } cases[] = {{ActionLookup, 200},     {ActionOperand, 225}, {ActionDataVerify, 202}, {ActionValueCompare, 227},
                 {ActionImport, 277},     {ActionOutput, 204},  {ActionRFTagCalling, 275}};
    // The RF tag row needs the module, since without it the button that opens its setup is
    // disabled.
    doc.m_bRFModule = TRUE;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.dialog);
        opened.clear();
        // A fresh action keeps the fields of the previous row from deciding the result of this
        // one.
        Action(1) = CFormAction();
        Action(1).m_nKind = each.kind;
        // All the references are set for every row, and each kind uses those that concern it, so
        // the table needs only the kind and the dialog id.
        Action(1).m_nLookupFile = 1;
        Action(1).m_nVerifyVariable = 1;
        Action(1).m_nOutputSource = 1;
        RunDialog([&](CFormSetupDlg& dialog) {
            SelectTreeItem(dialog, 1);
            EXPECT_TRUE(dialog.GetDlgItem(IDC_ADVANCE).IsWindowEnabled());
            dialog.GetDlgItem(IDC_ADVANCE).Click();
            dialog.GetDlgItem(IDCANCEL).Click();
        });
        EXPECT_THAT(opened, ElementsAre(each.dialog));
    }
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(AdvanceDispatch, InputAdvanceWithoutItsVariableDoesNothingAndRoduDuvorOpensItsSetup)
{
    Action(1).m_nKind = ActionInput;
    Action(1).m_nInputVariable = 2;
    Action(1).m_bDataMagic = TRUE;
    RunDialog([&](CFormSetupDlg& dialog) {
        SelectTreeItem(dialog, 1);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_DATA_MAGIC_SETUP).IsWindowEnabled());
        // The setup is opened while the option is still on; the next click turns the option off
        // and disables this button.
        dialog.GetDlgItem(IDC_DATA_MAGIC_SETUP).Click();
        dialog.GetDlgItem(IDC_DATA_MAGIC).Click();
        EXPECT_FALSE(dialog.GetDlgItem(IDC_DATA_MAGIC_SETUP).IsWindowEnabled());
        // This removes variable 2 from the dialog's own list, not from the document. Advance then
        // opens nothing and shows no message, which leaves 272 as the only recorded id.
        dialog.Variables().erase(dialog.Variables().begin() + 1);
        dialog.GetDlgItem(IDC_ADVANCE).Click();
        dialog.GetDlgItem(IDOK).Click();
    });
    EXPECT_THAT(opened, ElementsAre(272));
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_FALSE(Action(1).m_bDataMagic);
}

}  // namespace
