// The main window: start-up with a project on the command line, the reader pane, the save
// prompt on closing and before another project replaces a changed one, the recent-file
// list, commands of later issues, Help and About, and the menus' mnemonics.
#include "shell_fixture.h"

#include "designer/app/about_dialog.h"
#include "designer/app/app_messages.h"
#include "designer/app/bramblex_app.h"
#include "designer/app/command_ids.h"
#include "designer/project/messages.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

namespace {

using ShellMainWindow = ShellTest;

// Runs the frame, and in some tests the whole application object, against a fixture project in the
// test's folder, with message boxes and file dialogs answered from scripted lists. A test queues
// its answers, issues a command or closes the window, and then compares the texts shown, the
// document and the files on disk. Tests that save read the file into a second document, so they
// see what was written and not what is still in memory. This list is the project tree expected for
// the fixture, in display order; captions may repeat, as Items and Scan do.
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
    // The window has to be on screen before the pane width is read further down.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_EQ(TreeTexts(main.TreePane().Tree()), kFixtureTree);
    EXPECT_EQ(main.ReaderPaneText().toStdString(), app_msg::kReaderCcd1D);
    EXPECT_EQ(main.windowTitle().toStdString(), "FIXTURE.dvp - Bramblex");
    EXPECT_EQ(main.Splitter().sizes().front(), 175);
    EXPECT_EQ(app.Document().m_strProjectName, "FIXTURE");
    EXPECT_TRUE(std::filesystem::is_directory(app.WorkFolderPath() + "/Simulator"));
    EXPECT_TRUE(boxes->texts.empty());
    // Opening from the command line also puts the project at the head of the recent files.
    EXPECT_EQ(app.MainFrame()->RecentFiles().Files().front(), fixturePath());
}

TEST_F(ShellMainWindow, AProjectThatCannotBeOpenedEndsTheStartUp)
{
    // A file that is not there, and a folder where a project is expected.
    for (const std::string& named : {folder() + "/Project/NONE.dvp", folder() + "/Project"}) {
        // The boxes are shared by both rounds, so the first message must go before the second is
        // compared.
        boxes->texts.clear();
        CBramblexApp app;
        EXPECT_EQ(app.InitInstance({"bramblex", QString::fromStdString(named)}, false), 0);
        EXPECT_EQ(boxes->texts, std::vector<std::string>{format(msg::kOpenFailedFormat, named).str()});
    }

    CBramblexApp fresh;
    ASSERT_EQ(fresh.InitInstance({"bramblex"}, false), 1);
    EXPECT_EQ(fresh.MainFrame()->windowTitle().toStdString(), "Untitled - Bramblex");
    // The eight group rows with nothing below them: kFixtureTree without its entries that contain
    // a slash.
    EXPECT_EQ(TreeTexts(fresh.MainFrame()->TreePane().Tree()).size(), 8u);
}

// What the formats allow and this version's editors cannot all show: a project with them opens,
// and saving keeps them.
TEST_F(ShellMainWindow, ValuesBeyondTheEditorsOpenAndAreKept)
{
    const std::string path = folder() + "/Project/WIDE.dvp";
    {
        // Built in a scope of its own, so the writing document is gone before the application
        // opens the file.
        CDravikDoc wide;
        auto options = std::make_unique<CForm>(wide);
        options->m_nId = 1;
        options->m_nKind = OptionMenuForm;
        options->m_strName = "Shops";
        options->m_nOptionSelect = 1;  // With Data, Define: twelve options
        options->m_nOptionCount = 12;
        for (auto* list : {&options->m_OptionInputList, &options->m_OptionPromptList, &options->m_OptionReferList})
            list->assign(12, "x");
        wide.m_FormList.push_back(std::move(options));
        auto future = std::make_unique<CForm>(wide);
        future->m_nId = 2;
        // The form still needs a place in the tree; further down it is expected under Action Form.
        future->m_nKind = 7;  // a kind of a later version
        future->m_strName = "Future";
        future->m_nColumn = future->m_nRow = 2;
        wide.m_FormList.push_back(std::move(future));
        auto file = std::make_unique<CDataFile>();
        file->m_nId = 1;
        file->m_strCaption = "Log";
        file->m_nLocation = 3;  // any drive but C: and D: is E:
        wide.m_DataFileList.push_back(std::move(file));
        wide.m_nReaderType = 5;
        wide.m_nFontSize = 2;
        ASSERT_EQ(wide.SaveWithNameCheck(CString(path)), 1);
    }

    CBramblexApp app;
    ASSERT_EQ(app.InitInstance({"bramblex", QString::fromStdString(path)}), 1);
    // The text after << is evaluated only when the check fails, and then there is a first message
    // to show.
    EXPECT_TRUE(boxes->texts.empty()) << boxes->texts.front();
    const auto tree = TreeTexts(app.MainFrame()->TreePane().Tree());
    for (const char* item : {"Option Menu Form/Shops", "Action Form/Future", "Data File/Log"})
        EXPECT_NE(std::find(tree.begin(), tree.end(), item), tree.end()) << item;
    EXPECT_EQ(app.MainFrame()->ReaderPaneText().toStdString(), "");
    // grab() paints the widget into a pixmap, so the drawing code runs for the form of unknown
    // kind as well.
    app.MainFrame()->CanvasView().grab();  // every form drawn

    // Nothing was edited, so the document is marked as changed by hand; the values compared below
    // stay as they were loaded.
    app.Document().SetModifiedFlag();
    app.MainFrame()->OnCommand(cmd::kFileSave);
    CDravikDoc reread;
    ASSERT_EQ(reread.OnOpenDocument(CString(path)), 1);
    EXPECT_EQ(reread.m_FormList[0]->m_nOptionCount, 12u);
    EXPECT_EQ(reread.m_FormList[0]->m_OptionPromptList.size(), 12u);
    EXPECT_EQ(reread.m_FormList[1]->m_nKind, 7u);
    EXPECT_EQ(reread.m_DataFileList[0]->m_nLocation, 3u);
    EXPECT_EQ(reread.m_nReaderType, 5u);
    EXPECT_EQ(reread.m_nFontSize, 2u);
}

TEST_F(ShellMainWindow, ReaderPaneNamesTheReaderType)
{
    OpenFrame();
    // 3 is the first value behind the named types and 0xFFFFFFFF the largest a DWORD holds, so
    // both ends of the unnamed range are tried.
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
    // IDYES has to come last: it saves a sixth form into the fixture file, while the other two
    // rounds expect to find five there.
    for (const Case c : {Case{IDNO, true, false}, Case{IDCANCEL, false, false}, Case{IDYES, true, true}}) {
        doc = std::make_unique<CDravikDoc>();
        OpenFrame();
        ASSERT_EQ(doc->OnOpenDocument(CString(fixturePath())), 1);
        EXPECT_TRUE(frame->close()) << "no changes: no question";
        EXPECT_TRUE(boxes->texts.empty());

        // The window is opened again over the same document, which still holds the project after
        // the first close.
        OpenFrame();
        answerNameDialogs({"Added"});
        frame->OnCommand(cmd::kNewMenuForm);
        // Leaves the save question as the single text to compare.
        boxes->texts.clear();
        boxes->answers = {c.answer};
        EXPECT_EQ(frame->close(), c.closes) << c.answer;
        EXPECT_EQ(boxes->texts, std::vector<std::string>{format(msg::kSaveChangesFormat, fixturePath()).str()});

        // Counts the forms in the file itself, since the document in memory has the added form
        // whatever the answer was.
        CDravikDoc reread;
        ASSERT_EQ(reread.OnOpenDocument(CString(fixturePath())), 1);
        EXPECT_EQ(reread.m_FormList.size(), c.saved ? 6u : 5u) << c.answer;
        // The frame works on the document by reference, so it has to go before the next round
        // replaces doc.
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
    // The dialog proposes a name made from the title, while the file is written under the name the
    // user picked.
    EXPECT_EQ(boxes->fileDialogs[0].fileName, "Untitled.dvp");
    EXPECT_TRUE(std::filesystem::exists(target));

    // Cancelling the file dialog keeps the window open and the work in it.
    OpenFrame();
    doc->OnNewDocument();
    answerNameDialogs({"Second"});
    frame->OnCommand(cmd::kNewActionForm);
    // No file name is queued this time, so the file dialog counts as cancelled although the answer
    // to the save question was Yes.
    boxes->answers = {IDYES};
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(doc->m_FormList.size(), 1u);
}

TEST_F(ShellMainWindow, NewAndOpenAskBeforeAChangedProjectIsReplaced)
{
    OpenFrame();
    ASSERT_EQ(doc->OnOpenDocument(CString(fixturePath())), 1);
    // Makes the project a changed one; four of its five forms remain.
    doc->DeleteForm(1);
    boxes->answers = {IDCANCEL};
    frame->OnCommand(cmd::kFileNew);
    EXPECT_EQ(doc->m_FormList.size(), 4u) << "cancelled: the project stays";
    boxes->answers = {IDCANCEL};
    frame->OnCommand(cmd::kFileOpen);
    // The save question comes first, so a Cancel there must not lead on to the file dialog.
    EXPECT_TRUE(boxes->fileDialogs.empty()) << "cancelled before the open dialog";
    boxes->answers = {IDNO};
    frame->OnCommand(cmd::kFileNew);
    EXPECT_TRUE(doc->m_FormList.empty());
    EXPECT_EQ(TreeTexts(frame->TreePane().Tree()).size(), 8u);
    EXPECT_EQ(frame->windowTitle().toStdString(), "Untitled - Bramblex");
    // The new document has its own reader type, so the pane must not keep the name from the
    // fixture.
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
    // The newest comes first: the fixture was opened before the other project and so stands
    // second.
    EXPECT_EQ(frame->RecentFiles().Files(), (std::vector<std::string>{other, fixturePath()}));
    frame.reset();

    OpenFrame();  // a new window reads the list back
    EXPECT_EQ(frame->RecentFiles().Files(), (std::vector<std::string>{other, fixturePath()}));
    // The index counts from zero, so 1 is the fixture. Opening it moves it to the front and pushes
    // the other project to 1, which is why the next call uses 1 again.
    frame->OpenRecentFile(1);
    EXPECT_EQ(doc->GetPathName(), fixturePath());
    EXPECT_EQ(frame->RecentFiles().Files().front(), fixturePath());

    std::filesystem::remove(other);
    frame->OpenRecentFile(1);
    // The failed open removes the entry, and the document is left alone.
    EXPECT_EQ(frame->RecentFiles().Files(), std::vector<std::string>{fixturePath()});
    EXPECT_EQ(doc->GetPathName(), fixturePath()) << "the open project stays";
    EXPECT_EQ(boxes->texts.back(), format(msg::kOpenFailedFormat, other).str());
}

TEST_F(ShellMainWindow, ARecentFileOpenedByARelativePathOpensFromAnyFolderLater)
{
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(folder());
    {
        CBramblexApp app;
        ASSERT_EQ(app.InitInstance({"bramblex", "Project/FIXTURE.dvp"}, false), 1);
        // The entry is the full path although a relative one was given; that is what lets the
        // second application find the file from another folder.
        EXPECT_EQ(app.MainFrame()->RecentFiles().Files(), std::vector<std::string>{fixturePath()});
    }
    // The designer started again elsewhere, where the path as typed names nothing.
    std::filesystem::current_path(folder() + "/Project");
    CBramblexApp later;
    ASSERT_EQ(later.InitInstance({"bramblex"}, false), 1);
    later.MainFrame()->OpenRecentFile(0);
    // The current folder is shared by the whole process, so it is set back for the tests that
    // follow.
    std::filesystem::current_path(started);
    EXPECT_TRUE(boxes->texts.empty());
    EXPECT_EQ(later.Document().m_FormList.size(), 5u);
}

TEST_F(ShellMainWindow, CommandsOfLaterIssuesSayTheyAreNotAvailable)
{
    OpenFrame();
    const std::pair<int, const char*> commands[] = {
        {cmd::kConvertTable, "Convert Table"},
        {cmd::kVariableTable, "Variable Table"},
    };
    for (const auto& [id, name] : commands) {
        boxes->texts.clear();
        // Stops here if the menu has no such action, because the next line uses the pointer.
        ASSERT_NE(frame->CommandAction(id), nullptr) << id;
        frame->CommandAction(id)->trigger();
        EXPECT_EQ(boxes->texts, std::vector<std::string>{format(app_msg::kCommandNotAvailableFormat, name).str()});
    }
    EXPECT_FALSE(doc->IsModified());
}

// The pictures and in-page links the guide refers to, each with whether it resolves.
std::vector<std::pair<std::string, bool>> guideReferences(const std::filesystem::path& guide)
{
    std::ifstream in(guide);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::pair<std::string, bool>> references;
    // The leading space makes these match whole attribute names, so something like data-src is
    // passed over.
    for (const std::string attribute : {" src=\"", " href=\""}) {
        for (size_t at = html.find(attribute); at != std::string::npos; at = html.find(attribute, at + 1)) {
            const size_t start = at + attribute.size();
            const std::string target = html.substr(start, html.find('"', start) - start);
            // A target such as #scan is looked for as id="scan" in the same page; anything else
            // must be a file, taken relative to the guide's folder. A web address would therefore
            // count as not resolving.
            const bool resolves = target.starts_with('#')
                                      ? html.find("id=\"" + target.substr(1) + "\"") != std::string::npos
                                      : std::filesystem::is_regular_file(guide.parent_path() / target);
            references.emplace_back(target, resolves);
        }
    }
    return references;
}

TEST_F(ShellMainWindow, HelpOpensTheGuideBesideTheProgramOrSaysWhyNot)
{
    std::vector<std::string> opened;
    bool handled = true;
    auto openFrame = [&](const std::string& programFolder) {
        // The old window goes before the new one is built on the same document and settings file.
        frame.reset();
        MainFrameOptions options{folder() + "/config/Bramblex.ini", programFolder};
        // Stands in for the desktop: it notes the path and reports whatever handled says at that
        // moment, so a test can change the outcome without a new window.
        options.openWithDesktop = [&](const std::string& path) {
            opened.push_back(path);
            return handled;
        };
        frame = std::make_unique<CMainFrame>(*doc, options);
    };

    // The build puts the guide, with every picture it shows, beside the program.
    const std::string installed = std::string(QV_BINARY_DIR) + "/bin";
    openFrame(installed);
    frame->CommandAction(cmd::kHelp)->trigger();
    EXPECT_TRUE(boxes->texts.empty());
    const std::string guide = installed + "/Help/" + app_msg::kHelpFileName;
    EXPECT_EQ(opened, std::vector<std::string>{guide});
    const auto references = guideReferences(guide);
    // Without a minimum the loop below would also pass for a guide in which no reference was
    // found.
    EXPECT_GE(references.size(), 8u);
    for (const auto& [target, resolves] : references) EXPECT_TRUE(resolves) << target;

    // Neither the guide nor its folder: said so, and the desktop is not asked.
    const std::string program = folder() + "/program";
    opened.clear();
    openFrame(program);
    frame->CommandAction(cmd::kHelp)->trigger();
    EXPECT_EQ(boxes->texts, std::vector<std::string>{app_msg::kHelpFileNotFound});
    EXPECT_TRUE(opened.empty());

    // A guide no handler takes.
    std::filesystem::create_directories(program + "/Help");
    // Written while the window is already open: Help looks for the guide when it is chosen, not
    // when the window is made.
    std::ofstream(program + "/Help/" + app_msg::kHelpFileName) << "<html></html>";
    handled = false;
    boxes->texts.clear();
    frame->CommandAction(cmd::kHelp)->trigger();
    EXPECT_EQ(boxes->texts, std::vector<std::string>{app_msg::kHelpNoAssociation});
    // The desktop was asked this time and declined, which is a different message from a guide that
    // is missing.
    EXPECT_EQ(opened.size(), 1u);
    frame.reset();  // before the opener's captures go
}

TEST_F(ShellMainWindow, AboutShowsTheVersion)
{
    OpenFrame();
    std::string version;
    // The dialog is modal, so the text is read from inside the hook, and OK is clicked there to
    // let the command return.
    CDialog::SetModalHook([&](CDialog& dialog) {
        version = dialog.GetDlgItem(IDC_ABOUT_VERSION).GetWindowText().str();
        dialog.GetDlgItem(IDOK).Click();
    });
    frame->OnCommand(cmd::kAppAbout);
    EXPECT_EQ(version, "Bramblex Version 1.0.3.0");
}

// The text a menu shows: a single & marks the mnemonic and is not drawn, && shows one &.
QString shownMenuText(QString text)
{
    // Double ampersands are parked as character 1 first, or the removal would take them too.
    // "&Save R&&D" becomes "Save R", character 1, "D" and ends as "Save R&D".
    text.replace("&&", QString(QChar(1)));
    text.remove('&');
    return text.replace(QChar(1), '&');
}

// The letter after each single & of a menu text, in lower case.
std::vector<QChar> mnemonicsOf(const QString& text)
{
    std::vector<QChar> marks;
    // The bound leaves out an & at the very end, which has no letter after it. "&File" gives f and
    // "R&&D" gives nothing.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') marks.push_back(text[i + 1].toLower());
        // Skips the character just looked at, so the second half of && is not taken for the start
        // of a mnemonic.
        ++i;
    }
    return marks;
}

// Entries of a menu and of its sub-menus whose mnemonic another entry of the same menu has,
// or that carry more than one; entries records every entry walked, as "menu > entry".
std::vector<std::string> mnemonicFaults(const QList<QAction*>& actions, const std::string& where,
                                        std::vector<std::string>& entries)
{
    std::vector<std::string> faults;
    // Filled anew for each menu, because a sub-menu may use a letter that its parent menu uses as
    // well.
    std::map<QChar, QString> taken;
    for (QAction* action : actions) {
        if (action->isSeparator()) continue;
        const std::string path = where + " > " + shownMenuText(action->text()).toStdString();
        entries.push_back(path);
        const std::vector<QChar> marks = mnemonicsOf(action->text());
        if (marks.size() > 1) faults.push_back(path + ": more than one mnemonic");
        if (marks.size() == 1) {
            // emplace leaves an existing entry alone and returns it, so the fault can name the
            // entry that had the letter first.
            if (auto [first, added] = taken.emplace(marks[0], action->text()); !added)
                faults.push_back(path + ": " + QString(marks[0]).toStdString() + " is also " + first->second.toStdString());
        }
        if (action->menu()) {
            // The sub-menu adds to the same entries list but returns its own faults, which are
            // joined to those of this menu.
            auto inner = mnemonicFaults(action->menu()->actions(), path, entries);
            faults.insert(faults.end(), inner.begin(), inner.end());
        }
    }
    return faults;
}

TEST_F(ShellMainWindow, EveryMenuGivesEachEntryAMnemonicOfItsOwn)
{
    // A recent project whose name holds an &: the entry shows the name as it is.
    const std::string ampersand = folder() + "/Project/R&D.dvp";
    WriteFixtureProject(ampersand);
    OpenFrame();
    // The fixture is opened last and takes place 1, so the project with the & becomes entry 2.
    boxes->fileNames = {ampersand, fixturePath()};
    frame->OnCommand(cmd::kFileOpen);
    frame->OnCommand(cmd::kFileOpen);

    std::vector<std::string> entries;
    EXPECT_THAT(mnemonicFaults(frame->menuBar()->actions(), "menu bar", entries), testing::IsEmpty());
    // Had the & of the file name not been doubled in the action's text, it would be taken for a
    // mnemonic mark and the shown name would read RD.dvp.
    EXPECT_THAT(entries, testing::IsSupersetOf(std::vector<std::string>{"menu bar > File > New Object > Menu",
                                                "menu bar > File > New Object > Data Manager",
                                                "menu bar > File > 2 " + ampersand,
                                                "menu bar > Tools > Template > Insert", "menu bar > Help > About Bramblex..."}));

    // The popup menu of the project tree (the canvas shows the same one).
    std::vector<std::string> popupEntries;
    std::vector<std::string> popupFaults;
    // Queued before the right click, because the popup holds up the caller until it closes; the
    // timer fires while it is open.
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        popupFaults = mnemonicFaults(popup->actions(), "popup", popupEntries);
        // Closing the popup lets rightClick return; the collected faults and entries are compared
        // after that.
        popup->close();
    });
    rightClick(child(CBracketFrame::ActionFormGroup, 0));
    EXPECT_THAT(popupFaults, testing::IsEmpty());
    EXPECT_THAT(popupEntries, testing::ElementsAre("popup > New", "popup > Edit", "popup > Delete"));
}

}  // namespace
