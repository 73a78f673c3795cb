// The Advance and Rodu Duvor buttons of the Form Setup dialog.
#include "designer/dialogs/dialog_messages.h"
#include "dialog_fixture.h"

namespace {

using testing::ElementsAre;

TEST_F(FormSetupTest, RecordAdvanceChecksItsDataFileFirst)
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
    EXPECT_THAT(boxes.texts, ElementsAre("The Record Setup dialog is not available yet.", dlg_msg::kRecordFileInvalid));
}

TEST_F(FormSetupTest, AdvanceNamesTheSetupDialogOfEachKind)
{
    const struct {
        DWORD kind;
        const char* dialogName;
    } cases[] = {{ActionLookup, "Lookup Advance Setup"}, {ActionOperand, "Operand setup"},
                 {ActionDataVerify, "Data Verify"},      {ActionValueCompare, "Value Compare"},
                 {ActionImport, "Import"},               {ActionOutput, "Convert Data"}};
    doc.m_bRFModule = TRUE;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.dialogName);
        boxes.texts.clear();
        Action(1) = CFormAction();
        Action(1).m_nKind = each.kind;
        Action(1).m_nLookupFile = 1;
        Action(1).m_nVerifyVariable = 1;
        Action(1).m_nOutputSource = 1;
        RunDialog([&](CFormSetupDlg& dialog) {
            SelectTreeItem(dialog, 1);
            EXPECT_TRUE(dialog.GetDlgItem(IDC_ADVANCE).IsWindowEnabled());
            dialog.GetDlgItem(IDC_ADVANCE).Click();
            dialog.GetDlgItem(IDCANCEL).Click();
        });
        EXPECT_THAT(boxes.texts, ElementsAre(std::string("The ") + each.dialogName + " dialog is not available yet."));
    }
}

TEST_F(FormSetupTest, InputAdvanceWithoutItsVariableDoesNothing)
{
    Action(1).m_nKind = ActionInput;
    Action(1).m_nInputVariable = 2;
    Action(1).m_bDataMagic = TRUE;
    RunDialog([&](CFormSetupDlg& dialog) {
        SelectTreeItem(dialog, 1);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_DATA_MAGIC_SETUP).IsWindowEnabled());
        dialog.GetDlgItem(IDC_DATA_MAGIC_SETUP).Click();
        dialog.GetDlgItem(IDC_DATA_MAGIC).Click();
        EXPECT_FALSE(dialog.GetDlgItem(IDC_DATA_MAGIC_SETUP).IsWindowEnabled());
        dialog.Variables().erase(dialog.Variables().begin() + 1);
        dialog.GetDlgItem(IDC_ADVANCE).Click();
        dialog.GetDlgItem(IDOK).Click();
    });
    EXPECT_THAT(boxes.texts, ElementsAre("The Input Rodu Duvor Setup dialog is not available yet."));
    EXPECT_FALSE(Action(1).m_bDataMagic);
}

}  // namespace
