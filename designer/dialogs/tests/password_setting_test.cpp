// The Password Setting dialog: the Goto targets shown only for Goto, the two target lists
// and what the caller gets back.
#include "data_dialogs_shell.h"
#include "designer/dialogs/password_setting_dlg.h"
#include "dialog_fixture.h"

#include <QLineEdit>

namespace {

using testing::ElementsAre;

// Opens the dialog on its own, without the form editor around it, and reads the outcome from its
// public members.
class PasswordSettingTest : public FormSetupTest {
protected:
    int Run(CPasswordSettingDlg& dialog, const std::function<void(CDialog&)>& steps)
    {
        // The hook runs the steps while DoModal has the dialog open, so it must be set first. The
        // previous hook is put back so that it does not lose its place to these steps.
        auto previous = CDialog::SetModalHook(steps);
        const int result = dialog.DoModal();
        CDialog::SetModalHook(std::move(previous));
        return result;
    }
    static bool shown(CDialog& d, int id) { return d.GetDlgItem(id).IsWindowVisible(); }
};

TEST_F(PasswordSettingTest, GotoTargetsShowForGotoOnlyAndChooseAFormEach)
{
    // The actions start as Continue and Retry, items 0 and 1. Neither is Goto, item 2, so both
    // targets begin hidden.
    CPasswordSettingDlg dialog("1234", 0, 1, 0, 0, doc);
    const int result = Run(dialog, [&](CDialog& d) {
        ExpectTextsFit(d, "password-setting");
        EXPECT_EQ(d.GetWindow()->windowTitle().toStdString(), "Password Setting");
        for (int id : {IDC_PASSWORD_OK_GOTO_LABEL, IDC_PASSWORD_OK_TARGET, IDC_PASSWORD_BAD_GOTO_LABEL, IDC_PASSWORD_BAD_TARGET})
            EXPECT_FALSE(shown(d, id)) << id;
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_PASSWORD_BAD_ACTION)), ElementsAre("Continue", "Retry", "Goto"));
        EXPECT_EQ(d.GetDlgItem(IDC_PASSWORD_BAD_ACTION).GetWindowText(), "Retry");
        d.GetDlgItem(IDC_PASSWORD_BAD_ACTION).UserSelect(2);
        // The two actions are independent: Goto for the wrong password must not bring up the other
        // target.
        EXPECT_FALSE(shown(d, IDC_PASSWORD_OK_TARGET));
        EXPECT_TRUE(shown(d, IDC_PASSWORD_BAD_GOTO_LABEL));
        EXPECT_TRUE(shown(d, IDC_PASSWORD_BAD_TARGET));
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_PASSWORD_BAD_TARGET)), ElementsAre("Main", "Second"));
        // This list is filled even while it is hidden.
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_PASSWORD_OK_TARGET)), ElementsAre("Main", "Second"));
        // Item 1 is "Second", and the caller gets its form id 2, not the list position.
        d.GetDlgItem(IDC_PASSWORD_BAD_TARGET).UserSelect(1);
        d.GetDlgItem(IDC_PASSWORD).UserType("");
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(dialog.password.IsEmpty());
    EXPECT_EQ(dialog.okAction, 0);
    EXPECT_EQ(dialog.badAction, 2);
    EXPECT_EQ(dialog.okTargetId, 0);
    EXPECT_EQ(dialog.badTargetId, 2);
}

// A target that was removed shows no selection and is handed back as it came.
TEST_F(PasswordSettingTest, ARemovedTargetStaysUnlessANewOneIsPicked)
{
    // No form has the id 9, while 1 is Main.
    CPasswordSettingDlg dialog("", 2, 2, 9, 1, doc);
    Run(dialog, [&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItem(IDC_PASSWORD_OK_TARGET).GetCurSel(), -1);
        EXPECT_EQ(d.GetDlgItem(IDC_PASSWORD_BAD_TARGET).GetWindowText(), "Main");
        EXPECT_EQ(static_cast<QLineEdit*>(d.GetDlgItem(IDC_PASSWORD).widget())->echoMode(), QLineEdit::Password);
        // Leaving Goto hides the target but must not clear it, so badTargetId is still 1 after OK.
        d.GetDlgItem(IDC_PASSWORD_BAD_ACTION).UserSelect(0);
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(dialog.okTargetId, 9);
    EXPECT_EQ(dialog.badAction, 0);
    EXPECT_EQ(dialog.badTargetId, 1);
}

}  // namespace
