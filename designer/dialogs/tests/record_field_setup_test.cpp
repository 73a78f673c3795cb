// The Record field binding dialog: rows over the fields, scrolling, key field checks.
#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/form_working_copy.h"
#include "designer/dialogs/record_field_setup_dlg.h"
#include "dialog_fixture.h"

#include <QScrollBar>

namespace {

using testing::ElementsAre;

// Runs the field binding dialog directly, without Form Setup around it, and checks the action the
// dialog holds after it closes. The constructor fills a file of eight fields, Run builds the
// dialog from it and plays the steps inside DoModal, and the tests then read dialog->action.
// Changes to the file therefore have to be made before Run.
class RecordFieldSetupTest : public FormSetupTest {
protected:
    RecordFieldSetupTest() : working(*form, doc)
    {
        file.m_strCaption = "Stock";
        file.m_nWorkingFor = 0;
        file.m_nFieldCount = 8;
        file.m_nKeyField = 5;
        for (int i = 0; i < 8; ++i) file.m_astrFieldTitle[static_cast<size_t>(i)].Format("F%d", i + 1);
    }

    int Run(const std::function<void(CRecordFieldSetupDlg&)>& steps)
    {
        // Kept in a member, not a local, because the tests read its action after Run has returned.
        dialog = std::make_unique<CRecordFieldSetupDlg>(file, CFormAction(), working);
        auto previous = CDialog::SetModalHook([&](CDialog&) { steps(*dialog); });
        const int result = dialog->DoModal();
        // The hook captures steps by reference, so it must be taken out before Run returns; the
        // former hook is put back for later dialogs.
        CDialog::SetModalHook(std::move(previous));
        return result;
    }

    // Members are destroyed in reverse order, so the dialog goes before the working copy and the
    // file it was built from.
    CDataFile file;
    CFormWorkingCopy working;
    std::unique_ptr<CRecordFieldSetupDlg> dialog;
};

TEST_F(RecordFieldSetupTest, ShowsTheFileAndScrollsToTheLastFields)
{
    Run([&](CRecordFieldSetupDlg& dlg) {
        EXPECT_EQ(dlg.GetDlgItem(IDC_RF_WORKING_FOR).GetWindowText(), "Lookup Only");
        EXPECT_EQ(dlg.GetDlgItem(IDC_RF_FIELD_COUNT).GetWindowText(), "8");
        EXPECT_EQ(dlg.GetDlgItem(IDC_RF_WRITE_MODE).GetWindowText(), "Append");
        EXPECT_TRUE(dlg.GetDlgItem(IDC_RF_SCROLL).IsWindowVisible());
        EXPECT_EQ(dlg.GetDlgItem(IDC_RF_ROW_VARIABLE).GetText(0), "Blank");
        // Qt holds the value at the maximum, 8 - 5 = 3, so the top row shows field 4.
        static_cast<QScrollBar*>(dlg.GetDlgItem(IDC_RF_SCROLL).widget())->setValue(99);
        EXPECT_EQ(dlg.GetDlgItem(IDC_RF_ROW_LABEL).GetWindowText(), "4");
        // The arrow marks the file's key field. The stored 5 counts from 0, so it is field 6,
        // which is row 2 when the top is 3.
        EXPECT_EQ(dlg.GetDlgItem(IDC_RF_ROW_LABEL + 2).GetWindowText(), "-> 6");
        EXPECT_EQ(dlg.GetDlgItem(IDC_RF_ROW_TITLE + 4).GetWindowText(), "F8");
        // Row 2 is field 5 now.
        dlg.GetDlgItem(IDC_RF_ROW_KEY + 1).Click();
        dlg.GetDlgItem(IDC_RF_ROW_VARIABLE + 1).UserSelect(3);
        dlg.GetDlgItem(IDOK).Click();
    });
    EXPECT_TRUE(dialog->action.m_abFilterField[4]);
    // Row 1 with the top at 3 is index 4, and item 3 is the variable with id 4.
    EXPECT_EQ(dialog->action.m_anFilterVariable[4], 4u);
}

TEST_F(RecordFieldSetupTest, OkNeedsAVariableForEveryKeyFieldAndAtLeastOneKey)
{
    file.m_nRecordFormat = 1;
    const int result = Run([&](CRecordFieldSetupDlg& dlg) {
        EXPECT_EQ(dlg.GetDlgItem(IDC_RF_ROW_VARIABLE).GetText(0), "Reserve");
        // Refused at once, as no key is ticked yet.
        dlg.GetDlgItem(IDOK).Click();
        dlg.GetDlgItem(IDC_RF_ROW_KEY + 1).Click();
        dlg.GetDlgItem(IDC_RF_ROW_VARIABLE + 1).UserSelect(1);
        dlg.GetDlgItem(IDC_RF_ROW_KEY + 3).Click();
        // Field 2 is complete but field 4 has a key and no variable, so this second OK is refused
        // as well.
        dlg.GetDlgItem(IDOK).Click();
        dlg.GetDlgItem(IDC_RF_ROW_VARIABLE + 3).UserSelect(2);
        dlg.GetDlgItem(IDC_RF_ROW_VARIABLE + 1).UserSelect(0);  // "Reserve" is no variable
        // With "Reserve" chosen, field 2 could not stay a key; unticking it leaves field 4 as the
        // one valid key, and OK goes through.
        dlg.GetDlgItem(IDC_RF_ROW_KEY + 1).Click();
        dlg.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_THAT(boxes.texts, ElementsAre(dlg_msg::kNoKeyField, "Field 4 is set to be key field, the variable must be Set!"));
    EXPECT_EQ(dialog->action.m_anFilterVariable[1], 0u);
    EXPECT_EQ(dialog->action.m_anFilterVariable[3], 2u);
}

TEST_F(RecordFieldSetupTest, RowsBeyondTheFieldsDoNotCountOnOk)
{
    file.m_nFieldCount = 3;
    const int result = Run([&](CRecordFieldSetupDlg& dlg) {
        EXPECT_FALSE(dlg.GetDlgItem(IDC_RF_SCROLL).IsWindowVisible());
        EXPECT_FALSE(dlg.GetDlgItem(IDC_RF_ROW_VARIABLE + 4).IsWindowEnabled());
        // This tick is on row 5 of a file with three fields. OK still reports that there is no
        // key, and the IDCANCEL result confirms it did not close the dialog.
        dlg.GetDlgItem(IDC_RF_ROW_KEY + 4).Click();
        dlg.GetDlgItem(IDOK).Click();
        dlg.GetDlgItem(IDCANCEL).Click();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_THAT(boxes.texts, ElementsAre(dlg_msg::kNoKeyField));
}

TEST(FormActionCopy, CopiesOwnTheirTagList)
{
    CFormAction source;
    source.m_nKind = ActionRFTagCalling;
    source.m_pTagList = std::vector<CRFTagItem>{{1, 1, "id", 3}};
    {
        // The copy is changed and destroyed before the source is read again; a shared list would
        // show "changed" or be gone by then.
        CFormAction copy(source);
        copy.m_pTagList->front().m_strIdText = "changed";
    }
    CFormAction target;
    target = source;
    EXPECT_EQ(source.m_pTagList->front().m_strIdText, "id");
    EXPECT_EQ(target.m_nKind, ActionRFTagCalling);
    EXPECT_EQ(*target.m_pTagList, *source.m_pTagList);
}

}  // namespace
