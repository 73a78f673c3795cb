// The main window: start-up with a project on the command line, the reader pane, the save
// prompt on closing and before another project replaces a changed one, the recent-file
// list, commands of later issues, Help and About.
#include "shell_fixture.h"

#include "designer/app/about_dialog.h"
#include "designer/app/app_messages.h"
#include "designer/app/bramblex_app.h"
#include "designer/app/command_ids.h"
#include "designer/app/help_command.h"
#include "designer/project/messages.h"

#include <QSplitter>
#include <QTest>

#include <fstream>

namespace {

using ShellMainWindow = ShellTest;

const std::vector<std::string> kFixtureTree = {
    "Startup",
    "Data File", "Data File/Items", "Data File/Stock", "Data File/Items",
    "Rodu Duvor", "Rodu Duvor/Rules",
    "Menu Form", "Menu Form/Main",
    "Action Form", "Action Form/Scan", "Action Form/Scan",
    "Option Menu Form",
    "Trans Form", "Trans Form/Send",
    "DM Form", "DM Form/Browse",
};

CString format(const char* pattern, const std::string& argument)
{
    CString text;
    text.Format(pattern, argument.c_str());
    return text;
}

TEST_F(ShellMainWindow, StartsWithTheProjectNamedOnTheCommandLine)
{
    CBramblexApp app;
    ASSERT_EQ(app.InitInstance({"bramblex", QString::fromStdString(fixturePath())}), 1);
    CMainFrame& main = *app.MainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_EQ(TreeTexts(main.TreePane().Tree()), kFixtureTree);
    EXPECT_EQ(main.ReaderPaneText().toStdString(), app_msg::kReaderCcd1D);
    EXPECT_EQ(main.windowTitle().toStdString(), "FIXTURE.dvp - Bramblex");
    EXPECT_EQ(main.Splitter().sizes().front(), 175);
    EXPECT_EQ(app.Document().m_strProjectName, "FIXTURE");
    EXPECT_TRUE(std::filesystem::is_directory(app.WorkFolderPath() + "/Simulator"));
    EXPECT_TRUE(boxes->texts.empty());
    EXPECT_EQ(app.MainFrame()->RecentFiles().Files().front(), fixturePath());
}

TEST_F(ShellMainWindow, AProjectThatCannotBeOpenedEndsTheStartUp)
{
    CBramblexApp app;
    const std::string missing = folder() + "/Project/NONE.dvp";
    EXPECT_EQ(app.InitInstance({"bramblex", QString::fromStdString(missing)}, false), 0);
    EXPECT_EQ(boxes->texts, std::vector<std::string>{format(msg::kOpenFailedFormat, missing).str()});

    CBramblexApp fresh;
    ASSERT_EQ(fresh.InitInstance({"bramblex"}, false), 1);
    EXPECT_EQ(fresh.MainFrame()->windowTitle().toStdString(), "Untitled - Bramblex");
    EXPECT_EQ(TreeTexts(fresh.MainFrame()->TreePane().Tree()).size(), 8u);
}

TEST_F(ShellMainWindow, ReaderPaneNamesTheReaderType)
{
    OpenFrame();
    const std::pair<DWORD, std::string> cases[] = {
        {0, app_msg::kReaderAllDevices}, {1, app_msg::kReaderCcd1D}, {2, app_msg::kReaderCamera2D}, {3, ""}, {0xFFFFFFFF, ""}};
    for (const auto& [type, text] : cases) {
        frame->SetReaderPaneText(type);
        EXPECT_EQ(frame->ReaderPaneText().toStdString(), text) << type;
    }
}

TEST_F(ShellMainWindow, ClosingWithChangesAsksToSave)
{
    struct Case {
        int answer;
        bool closes;
        bool saved;
    };
    for (const Case c : {Case{IDNO, true, false}, Case{IDCANCEL, false, false}, Case{IDYES, true, true}}) {
        doc = std::make_unique<CDravikDoc>();
        OpenFrame();
        ASSERT_EQ(doc->OnOpenDocument(CString(fixturePath())), 1);
        EXPECT_TRUE(frame->close()) << "no changes: no question";
        EXPECT_TRUE(boxes->texts.empty());

        OpenFrame();
        answerNameDialogs({"Added"});
        frame->OnCommand(cmd::kNewMenuForm);
        boxes->texts.clear();
        boxes->answers = {c.answer};
        EXPECT_EQ(frame->close(), c.closes) << c.answer;
        EXPECT_EQ(boxes->texts, std::vector<std::string>{format(msg::kSaveChangesFormat, fixturePath()).str()});

        CDravikDoc reread;
        ASSERT_EQ(reread.OnOpenDocument(CString(fixturePath())), 1);
        EXPECT_EQ(reread.m_FormList.size(), c.saved ? 6u : 5u) << c.answer;
        frame.reset();
        boxes->texts.clear();
    }
}

TEST_F(ShellMainWindow, ClosingANewChangedProjectAsksForItsName)
{
    OpenFrame();
    doc->OnNewDocument();
    answerNameDialogs({"First"});
    frame->OnCommand(cmd::kNewActionForm);
    boxes->answers = {IDYES};
    const std::string target = folder() + "/Project/NEWONE.dvp";
    boxes->fileNames = {target};
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(boxes->texts.back(), format(msg::kSaveChangesFormat, "Untitled").str());
    ASSERT_EQ(boxes->fileDialogs.size(), 1u);
    EXPECT_EQ(boxes->fileDialogs[0].fileName, "Untitled.dvp");
    EXPECT_TRUE(std::filesystem::exists(target));

    // Cancelling the file dialog keeps the window open and the work in it.
    OpenFrame();
    doc->OnNewDocument();
    answerNameDialogs({"Second"});
    frame->OnCommand(cmd::kNewActionForm);
    boxes->answers = {IDYES};
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(doc->m_FormList.size(), 1u);
}

TEST_F(ShellMainWindow, NewAndOpenAskBeforeAChangedProjectIsReplaced)
{
    OpenFrame();
    ASSERT_EQ(doc->OnOpenDocument(CString(fixturePath())), 1);
    doc->DeleteForm(1);
    boxes->answers = {IDCANCEL};
    frame->OnCommand(cmd::kFileNew);
    EXPECT_EQ(doc->m_FormList.size(), 4u) << "cancelled: the project stays";
    boxes->answers = {IDCANCEL};
    frame->OnCommand(cmd::kFileOpen);
    EXPECT_TRUE(boxes->fileDialogs.empty()) << "cancelled before the open dialog";
    boxes->answers = {IDNO};
    frame->OnCommand(cmd::kFileNew);
    EXPECT_TRUE(doc->m_FormList.empty());
    EXPECT_EQ(TreeTexts(frame->TreePane().Tree()).size(), 8u);
    EXPECT_EQ(frame->windowTitle().toStdString(), "Untitled - Bramblex");
    EXPECT_EQ(frame->ReaderPaneText().toStdString(), app_msg::kReaderAllDevices);
}

TEST_F(ShellMainWindow, RecentFilesAreKeptInTheSettingsAndAGoneFileLeavesTheList)
{
    const std::string other = folder() + "/Project/OTHER.dvp";
    WriteFixtureProject(other);
    OpenFrame();
    boxes->fileNames = {fixturePath(), other};
    frame->OnCommand(cmd::kFileOpen);
    frame->OnCommand(cmd::kFileOpen);
    EXPECT_EQ(frame->RecentFiles().Files(), (std::vector<std::string>{other, fixturePath()}));
    frame.reset();

    OpenFrame();  // a new window reads the list back
    EXPECT_EQ(frame->RecentFiles().Files(), (std::vector<std::string>{other, fixturePath()}));
    frame->OpenRecentFile(1);
    EXPECT_EQ(doc->GetPathName(), fixturePath());
    EXPECT_EQ(frame->RecentFiles().Files().front(), fixturePath());

    std::filesystem::remove(other);
    frame->OpenRecentFile(1);
    EXPECT_EQ(frame->RecentFiles().Files(), std::vector<std::string>{fixturePath()});
    EXPECT_EQ(doc->GetPathName(), fixturePath()) << "the open project stays";
    EXPECT_EQ(boxes->texts.back(), format(msg::kOpenFailedFormat, other).str());
}

TEST_F(ShellMainWindow, CommandsOfLaterIssuesSayTheyAreNotAvailable)
{
    OpenFrame();
    const std::pair<int, const char*> commands[] = {
        {cmd::kCommSetup, "Communication Setup"},  {cmd::kDownloadProject, "Download project"},
        {cmd::kFileTransmission, "File Transmission"}, {cmd::kConvertTable, "Convert Table"},
        {cmd::kVariableTable, "Variable Table"},   {cmd::kFilePrint, "Print"},
    };
    for (const auto& [id, name] : commands) {
        boxes->texts.clear();
        ASSERT_NE(frame->CommandAction(id), nullptr) << id;
        frame->CommandAction(id)->trigger();
        EXPECT_EQ(boxes->texts, std::vector<std::string>{format(app_msg::kCommandNotAvailableFormat, name).str()});
    }
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ShellMainWindow, HelpReportsAMissingFileOrHandler)
{
    const std::string program = folder() + "/program";
    auto never = [](const std::string&) { return false; };
    EXPECT_EQ(OpenHelpFile(program, never), kHelpFolderMissing);
    EXPECT_EQ(HelpFailureText(kHelpFolderMissing), nullptr);
    std::filesystem::create_directories(program + "/Help");
    EXPECT_EQ(OpenHelpFile(program, never), kHelpFileMissing);
    EXPECT_STREQ(HelpFailureText(kHelpFileMissing), app_msg::kHelpFileNotFound);
    std::ofstream(program + "/Help/Bramblex.chm") << "help";
    EXPECT_EQ(OpenHelpFile(program, never), kHelpNoHandler);
    std::string opened;
    EXPECT_EQ(OpenHelpFile(program, [&](const std::string& path) { opened = path; return true; }), kHelpOpened);
    EXPECT_EQ(opened, program + "/Help/Bramblex.chm");
    EXPECT_EQ(HelpFailureText(kHelpOpened), nullptr);

    std::filesystem::remove(program + "/Help/Bramblex.chm");
    OpenFrame();
    frame->OnCommand(cmd::kHelp);
    EXPECT_EQ(boxes->texts, std::vector<std::string>{app_msg::kHelpFileNotFound});
}

TEST_F(ShellMainWindow, AboutShowsTheVersion)
{
    OpenFrame();
    std::string version;
    CDialog::SetModalHook([&](CDialog& dialog) {
        version = dialog.GetDlgItem(IDC_ABOUT_VERSION).GetWindowText().str();
        dialog.GetDlgItem(IDOK).Click();
    });
    frame->OnCommand(cmd::kAppAbout);
    EXPECT_EQ(version, "Bramblex Version 1.0.3.0");
}

}  // namespace
