// The road from an empty project: the designer started on a fresh documents folder, File >
// New, a menu form and an action form from the New Object commands, the start form chosen
// in Startup (opened from the project tree), Save, Build > Compile with no error, and the
// program run in the headless terminal from its user menu.
#include "designer/app/bramblex_app.h"
#include "designer/app/build_output_window.h"
#include "designer/app/command_ids.h"
#include "designer/app/new_object_dialogs.h"
#include "designer/commands/compile_command.h"
#include "designer/commands/simulator_command.h"
#include "designer/dialogs/form_setup_dlg.h"
#include "designer/dialogs/reader/startup_dlg.h"
#include "designer/dialogs/register_editors.h"
#include "platform/ui/message_box_script.h"
#include "platform/ui/tests/qt_app.h"
#include "terminal/harness/headless_terminal.h"
#include "terminal/harness/script.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A single test drives the application through its menu commands while the modal hook answers the
// dialogs that open. These numbers are dialog template ids, the keys under which onDialog holds
// its handlers, and a handler must be stored before the command that opens its dialog. File names
// are answered from boxes. Each stage feeds the next: the forms give the start form's id, the
// saved project is compiled to a package, and the program taken from the package is booted in the
// terminal.
constexpr int kFormSetup = 142, kStartup = 131, kNewObject = 209;

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class NewProjectJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable array.
        char pattern[] = "/tmp/qv-new-project-XXXXXX";  // short: the runtime folder holds sockets
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        ::setenv("QV_DOCUMENTS_DIR", (root / "Documents").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
        RegisterDialogEditors();
        CDialog::SetModalHook([this](CDialog& dialog) {
            const auto handler = onDialog.find(dialog.Template().id);
            if (handler != onDialog.end()) handler->second(dialog);
            else dialog.GetDlgItem(IDOK).Click();  // an editor the journey does not look into keeps its defaults
            // A handler that returns without closing its dialog has it cancelled here, so the test
            // does not hang. The check leaves the result of a handler that clicked OK untouched.
            if (!dialog.HasEnded()) dialog.EndDialog(IDCANCEL);
        });
    }
    void TearDown() override
    {
        terminal.Shutdown();
        // The hook captures this, so it is removed before the fixture goes away.
        CDialog::SetModalHook({});
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // The handler stays in place until the next call replaces it. It keeps only the pointer, so
    // the name must outlive the dialog; string literals do.
    void nameNextObject(const char* name)
    {
        onDialog[kNewObject] = [name](CDialog& d) {
            d.GetDlgItem(IDC_NEW_NAME).UserType(name);
            d.GetDlgItem(IDOK).Click();
        };
    }

    fs::path root;
    std::map<int, std::function<void(CDialog&)>> onDialog;
    platform::ui::ScriptedMessageBoxes boxes;
    HeadlessTerminal terminal;
};

TEST_F(NewProjectJourney, AProjectMadeInTheDesignerCompilesAndRuns)
{
    CBramblexApp app;
    ASSERT_EQ(app.InitInstance({"bramblex"}), 1);
    CMainFrame& frame = *app.MainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.OnCommand(cmd::kFileNew);

    nameNextObject("Main");
    frame.OnCommand(cmd::kNewMenuForm);
    nameNextObject("Hello");
    onDialog[kFormSetup] = [](CDialog& d) {
        auto* tree = static_cast<QTreeWidget*>(d.GetDlgItem(IDC_ACTION_TREE).widget());
        tree->setCurrentItem(tree->topLevelItem(0)->child(1));
        d.GetDlgItem(IDC_ROW_LIST + 2).UserSelect(ActionDisplay);
        // The terminal script at the end waits for this very text, so the two must change
        // together.
        d.GetDlgItem(IDC_PROMPT_EDIT).UserType("HELLO STARTUP");
        d.GetDlgItem(IDC_DISPLAY_TIME).UserSelect(1);  // Any key resume
        d.GetDlgItem(IDOK).Click();
    };
    frame.OnCommand(cmd::kNewActionForm);
    ASSERT_EQ(app.Document().m_FormList.size(), 2u);
    // Hello was created second and so has index 1. Its id is read from the document and checked
    // again in the start form and in the program text.
    const DWORD helloId = app.Document().m_FormList[1]->m_nId;

    onDialog[kStartup] = [](CDialog& d) {
        d.GetDlgItem(IDC_START_FORM).UserSelect(1);
        d.GetDlgItem(IDOK).Click();
    };
    auto& tree = frame.TreePane().Tree();
    // Qt item views take mouse events on their viewport, and visualItemRect gives its rectangle in
    // viewport coordinates.
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(tree.topLevelItem(0)).center());
    ASSERT_EQ(app.Document().m_nStartForm, helloId);

    const fs::path project = root / "Documents" / "Bramblex" / "Project" / "HELLO.dvp";
    // The new project has no path yet, so Save asks for one and gets this answer.
    boxes.fileNames = {project.string()};
    frame.OnCommand(cmd::kFileSave);
    ASSERT_TRUE(fs::exists(project));
    EXPECT_FALSE(app.Document().IsModified());

    frame.OnCommand(cmd::kBuildCompile);
    auto* lines = static_cast<QListWidget*>(frame.BuildOutputWindow().GetDlgItem(IDC_BUILD_LIST).widget());
    // The summary is read at count() - 2, which needs at least two lines; with one, the index
    // would be -1.
    ASSERT_GT(lines->count(), 1);
    // The last line names the package; the summary stands just before it.
    const std::string summary = lines->item(lines->count() - 2)->text().toStdString();
    // rfind with position 0 matches only at the start of the line, so "10 error(s)" does not pass
    // for "0 error(s)".
    ASSERT_EQ(summary.rfind("0 error(s)", 0), 0u) << summary;
    const fs::path program = root / "HELLO.bas";
    ASSERT_TRUE(WriteProgramFromPackage(frame.PackagePath(), CString(program.string())));
    // The line end is part of the search, so an id of 1 is not found in a line that ends in 12.
    EXPECT_NE(readFile(program).find("nFunction% = " + std::to_string(helloId) + "\r\n"), std::string::npos)
        << "the start form chosen in Startup starts the program";

    terminal.Boot(program.string());
    std::istringstream script(
        "until User Menu\nkey ENT\nuntil Select Prog.\nkey ENT\nuntil HELLO STARTUP\nkey ENT\nuntil User Menu\n");
    // The first two ENT keys go through the menus to the program, and the third resumes from the
    // displayed text, after which the User Menu must return. The deadline is one point in time for
    // the whole script, not thirty seconds for each step.
    const ScriptResult result = RunScript(terminal, script, std::chrono::steady_clock::now() + std::chrono::seconds(30));
    EXPECT_TRUE(result.ok) << result.error << "\n" << terminal.ScreenDump();
}

}  // namespace
