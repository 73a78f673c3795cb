// A menu project entered through the Menu Setup dialog, from the project tree, compiles to
// the golden program of the menu fixture: the fixture's Main and Grid menus are cleared and
// set up again as the user does.
#include "designer/app/screen_preview.h"
#include "designer/dialogs/menu_setup_dlg.h"
#include "designer/dialogs/password_setting_dlg.h"
#include "designer/dialogs/register_editors.h"
#include "form_editors_shell.h"
#include "golden_shell.h"

namespace {

// The fixture works on a copy of the menu project in the test's own folder, so saving cannot alter
// the original. The test then measures the dialogs in two ways: by the program the document
// compiles to and by the bytes of the saved project.
class MenuGolden : public FormEditorsShell {
protected:
    void SetUp() override
    {
        // ShellTest's version is called by name, so a SetUp in FormEditorsShell would not run. The
        // project has to be copied before it can be opened in the frame.
        ShellTest::SetUp();
        RegisterDialogEditors();
        const fs::path projects = documents() / "Bramblex" / "Project";
        fs::create_directories(projects);
        fs::copy_file(fixture("menu.dvp"), projects / "menu.dvp");
        OpenFrame();
        ASSERT_EQ(doc->OnOpenDocument(CString((projects / "menu.dvp").string())), 1);
    }
    fs::path documents() const { return fs::path(folder()) / "Documents"; }
    static fs::path fixture(const std::string& name) { return fs::path(QV_SOURCE_DIR) / "tests" / "fixtures" / name; }

    std::string program() { return CompiledProgram(*doc, folder()); }
    std::string goldenProgram() const { return GoldenProgramText(fixture("menu.bas"), documents()); }
    // What a new Menu form holds, but its name.
    static void clearMenu(CForm& menu)
    {
        // The defaults come from a newly built form and not from constants written here. The
        // document is declared first because the form is built on it.
        CDravikDoc scratch;
        const CForm fresh(scratch);
        // The fields are copied one at a time so that the form keeps its name and place in the
        // project. A menu field left out here would keep the fixture's value, and the test could
        // pass without the dialog ever setting it.
        menu.m_strTitle = fresh.m_strTitle;
        menu.m_nMenuFormat = fresh.m_nMenuFormat;
        menu.m_astrItemPrompt = fresh.m_astrItemPrompt;
        menu.m_anItemAction = fresh.m_anItemAction;
        menu.m_anItemTarget = fresh.m_anItemTarget;
        menu.m_anItemSetting = fresh.m_anItemSetting;
        menu.m_nEscForm = fresh.m_nEscForm;
        menu.m_bPassword = fresh.m_bPassword;
        menu.m_strPassword = fresh.m_strPassword;
        menu.m_nPassCorrectAction = fresh.m_nPassCorrectAction;
        menu.m_nPassWrongAction = fresh.m_nPassWrongAction;
        menu.m_nPassCorrectForm = fresh.m_nPassCorrectForm;
        menu.m_nPassWrongForm = fresh.m_nPassWrongForm;
    }
};

// Item number (1 to 10), action, target position or system function, prompt.
void setItem(CDialog& d, int number, int action, int target, const char* prompt)
{
    const int item = number - 1;
    // The action comes first because it fills the target list and enables the prompt. A target of
    // -1 leaves whatever the action has selected.
    d.GetDlgItem(IDC_MENU_ACTION + item).UserSelect(action);
    if (target >= 0) d.GetDlgItem(IDC_MENU_TARGET + item).UserSelect(target);
    d.GetDlgItem(IDC_MENU_PROMPT + item).UserType(prompt);
}

TEST_F(MenuGolden, MenusSetUpInTheDialogGiveTheMenuProgram)
{
    clearMenu(formNamed("Main"));
    clearMenu(formNamed("Grid"));
    // Clearing must change the program; otherwise the final comparison would hold even if the
    // dialogs did nothing.
    ASSERT_NE(program(), goldenProgram());

    // Forms in the lists: Main, Link, Grid, Empty.
    editFromTree("Main", {{kMenuSetupDialogId, [&](CDialog& d) {
        // Target position 1 is the form Link.
        setItem(d, 1, 1, 1, "Stock taking by shelf");
        setItem(d, 2, 2, -1, "Disk");
        const char* settings[] = {"Vibration", "Backlight", "Key click", "Date & Time", "System"};
        // Items 3 to 7 take the system functions 1 to 5; function 0 already belongs to item 2.
        for (int n = 0; n < 5; ++n) setItem(d, 3 + n, 2, n + 1, settings[n]);
        setItem(d, 8, 1, -1, "Quit");  // no target: the program ends
        // Item 0 has a row of its own only while the title is empty.
        setItem(d, 10, 2, 4, "Clock again");
        d.GetDlgItem(IDC_MENU_TITLE).UserType("Main menu of the terminal");
        // The title has just taken the row of item 10, which is now disabled but must keep the
        // values entered above.
        EXPECT_FALSE(d.GetDlgItem(IDC_MENU_ACTION + 9).IsWindowEnabled());
        // The ESC list starts with "Exit", so position 3 is the third form, Grid.
        d.GetDlgItem(IDC_MENU_ESC).UserSelect(3);
        d.GetDlgItem(IDOK).Click();
    }}});
    editFromTree("Grid", {{kMenuSetupDialogId, [&](CDialog& d) {
                              d.GetDlgItem(IDC_MENU_TITLE).UserType("Grid");
                              d.GetDlgItem(IDC_MENU_FORMAT).UserSelect(2);
                              setItem(d, 1, 1, 0, "Main menu");
                              setItem(d, 4, 1, 1, "Link setup");
                              d.GetDlgItem(IDC_MENU_PASSWORD).Click();
                              // The click runs dialog 206 to its end, so the preview and OK come
                              // after the password has been set.
                              d.GetDlgItem(IDC_MENU_PASSWORD_SETUP).Click();
                              ExpectGoldenPreview(static_cast<CMenuSetupDlg&>(d).Preview()->Picture(), "menu_setup_grid");
                              d.GetDlgItem(IDOK).Click();
                          }},
                          {206, [](CDialog& d) {
                              d.GetDlgItem(IDC_PASSWORD).UserType("0000");
                              d.GetDlgItem(IDC_PASSWORD_BAD_ACTION).UserSelect(2);
                              // This list has no "Exit" entry, so position 0 is the form Main.
                              d.GetDlgItem(IDC_PASSWORD_BAD_TARGET).UserSelect(0);
                              d.GetDlgItem(IDOK).Click();
                          }}});
    EXPECT_TRUE(boxes->texts.empty());
    EXPECT_EQ(program(), goldenProgram());

    const fs::path saved = documents() / "Bramblex" / "Project" / "menu.dvp";
    ASSERT_EQ(doc->SaveWithNameCheck(CString(saved.string())), 1);
    // Comparing the files also covers stored values that leave no trace in the compiled program.
    EXPECT_EQ(readFile(saved), readFile(fixture("menu.dvp")));
}

}  // namespace
