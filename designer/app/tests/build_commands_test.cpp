// Build > Compile and Build > Simulator from the main window: golden projects compiled into
// their package, the Build output window's lines, the designer's message boxes and save
// question, and the simulator closed with the designer.
#include "shell_fixture.h"

#include "designer/app/build_output_window.h"
#include "designer/app/command_ids.h"
#include "designer/commands/download_package.h"
#include "designer/generator/form_messages.h"
#include "designer/generator/generator_messages.h"
#include "designer/generator/input_messages.h"
#include "designer/project/messages.h"
#include "designer/project/whole_file.h"

#include <QListWidget>
#include <QScrollBar>
#include <QToolBar>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the line ends as they are on disk, so comparisons are byte for byte. A file
// that can't be opened gives an empty string, which then fails the comparison in the test.
std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The search goes on behind the inserted text, so a replacement that contains the searched text
// doesn't loop: "a-a" with "a" to "aa" gives "aa-aa". The searched text must not be empty, as that
// is found at every position.
std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Builds expected texts with CString's own formatting from the designer's message patterns. Text
// arguments must be C strings, since a std::string can't go through a printf-style argument list.
std::string format(const char* pattern, auto... arguments)
{
    CString text;
    text.Format(pattern, arguments...);
    return text.str();
}

class ShellBuildCommands : public ShellTest {
protected:
    // Everything lies below the fixture's own folder, and the tests create the subfolders they
    // need.
    fs::path documents() const { return fs::path(folder()) / "Documents"; }
    fs::path companion() const { return documents() / "Trellbin"; }

    // The main window over the golden fixture project <name>, opened from the work folder.
    void openFixture(const std::string& name)
    {
        // The old main window goes before the files are set up, and the new one opens once the
        // folders exist. copy_file throws if the target is already there, so a test can open a
        // given project only once per folder.
        frame.reset();
        fs::create_directories(companion());
        const fs::path projects = documents() / "Bramblex" / "Project";
        fs::create_directories(projects);
        fs::copy_file(fs::path(QV_SOURCE_DIR) / "tests" / "fixtures" / (name + ".dvp"), projects / (name + ".dvp"));
        OpenFrame();
        // An ASSERT in a helper leaves only the helper; the calling test carries on with its next
        // line.
        ASSERT_EQ(doc->OnOpenDocument(CString((projects / (name + ".dvp")).string())), 1);
    }
    // The program the fixture must compile to.
    std::string goldenProgram(const std::string& name) const
    {
        // Compiled programs contain absolute paths, which differ with the test folder, so the
        // golden file holds a marker in their place that is filled in here.
        return replaceAll(readText(fs::path(QV_SOURCE_DIR) / "tests" / "fixtures" / (name + ".bas")), "<DOCUMENTS>",
                          documents().string());
    }
    // The program entry of the compiled package, unscrambled.
    std::string packagedProgram(const std::string& name) const
    {
        std::vector<std::uint8_t> bytes;
        // EXPECT instead of ASSERT, because ASSERT can't be used in a function that returns a
        // value. After a failed read the lookup simply finds no entry and the result is empty.
        EXPECT_EQ(ReadWholeFile(CString((companion() / (name + ".prj")).string()), bytes), FileRead::Ok);
        DownloadPackage package;
        EXPECT_TRUE(ReadDownloadPackage(bytes, package));
        const PackageEntry* entry = FindProgramEntry(package, CString(name));
        if (!entry) return {};
        // The entry is read through a const pointer into the package, and unscrambling works in
        // place, so it is done on a copy.
        std::vector<std::uint8_t> program = entry->bytes;
        UnscrambleProgramText(program);
        return {program.begin(), program.end()};
    }

    // Goes through the QAction as a menu or toolbar click would, so a disabled command would do
    // nothing. Tests that need the result code call OnBuildCompile directly.
    void command(int id) { frame->CommandAction(id)->trigger(); }
    QListWidget& buildList()
    {
        return *static_cast<QListWidget*>(frame->BuildOutputWindow().GetDlgItem(IDC_BUILD_LIST).widget());
    }
    std::vector<std::string> buildLines()
    {
        std::vector<std::string> lines;
        for (int row = 0; row < buildList().count(); ++row) lines.push_back(buildList().item(row)->text().toStdString());
        return lines;
    }
    // A line without a colour of its own also reports black here, from its default brush, so
    // progress lines have to be tested by brush style instead.
    QColor lineColour(int row) { return buildList().item(row)->foreground().color(); }
    bool buildWindowVisible() { return frame->BuildOutputWindow().GetWindow()->isVisible(); }
};

TEST_F(ShellBuildCommands, CompileWritesThePackageAndListsTheGeneratorsLines)
{
    openFixture("trans");
    EXPECT_FALSE(buildWindowVisible()) << "hidden until a build shows it";
    EXPECT_TRUE(frame->PackagePath().IsEmpty());
    for (int id : {cmd::kBuildCompile, cmd::kBuildSimulator})
        EXPECT_TRUE(frame->findChild<QToolBar*>()->actions().contains(frame->CommandAction(id))) << id;

    command(cmd::kBuildCompile);

    EXPECT_TRUE(boxes->texts.empty());
    // The path was empty before the build; a successful compile sets it.
    EXPECT_EQ(frame->PackagePath().str(), (companion() / "trans.prj").string());
    EXPECT_EQ(packagedProgram("trans"), goldenProgram("trans"));
    // The temporary file must not stay beside the package.
    EXPECT_FALSE(fs::exists(companion() / "Archtmp.tmp"));

    // The last line says where the package went.
    const std::vector<std::string> expected = {genmsg::kBuildJob,
                                               "",
                                               format(genmsg::kEscToExitFormat, "Send7"),
                                               "",
                                               format(genmsg::kSummaryFormat, 0, 1),
                                               format(msg::kPackageWrittenFormat, frame->PackagePath().GetString())};
    EXPECT_EQ(buildLines(), expected);
    EXPECT_TRUE(buildWindowVisible());
    // Row 2 is the Send7 line, the single warning that the summary counts with its 0 errors and 1
    // warning.
    EXPECT_EQ(lineColour(2), CBuildOutputWnd::LineColour(BuildLineKind::Warning));
    EXPECT_EQ(buildList().item(0)->foreground().style(), Qt::NoBrush) << "progress lines in the list's own colour";
    // The list stands at its top after the build, so the first lines are in view.
    EXPECT_EQ(buildList().verticalScrollBar()->value(), 0);

    // OK hides the window, keeping it; the next build shows it again with fresh lines.
    frame->BuildOutputWindow().GetDlgItem(IDOK).Click();
    EXPECT_FALSE(buildWindowVisible());
    EXPECT_EQ(buildLines(), expected);
    command(cmd::kBuildCompile);
    EXPECT_TRUE(buildWindowVisible());
    // Still six lines and not twelve: the second build empties the list before it writes.
    EXPECT_EQ(buildLines(), expected);
}

TEST_F(ShellBuildCommands, ABuildWithErrorsListsThemAndTheSimulatorStartsNothing)
{
    // "refused": errors in its form routines, the package is written all the same;
    // "nostart": an error in the program head, which stops the compile before the package.
    struct Case {
        const char* project;
        std::size_t lineCount;
        int errors, warnings;
        bool packageWritten;
    };
    for (const Case& c : {Case{"refused", 18, 13, 0, true}, Case{"nostart", 6, 1, 1, false}}) {
        SCOPED_TRACE(c.project);
        fs::create_directories(documents() / "Data");
        // The temporary stream closes at the end of the statement, so the data file is complete
        // before the project is opened and built. Binary mode writes the \r\n exactly as given.
        std::ofstream(documents() / "Data" / "items.txt", std::ios::binary) << "A0001Apple     \r\n";
        openFixture(c.project);
        // Closing the main window looks for a running simulator, and openFixture closes the one
        // from the previous pass, so its calls are dropped to leave those of the build alone.
        simulator->calls.clear();
        command(cmd::kBuildSimulator);

        EXPECT_TRUE(boxes->texts.empty()) << "the Build output window says it all";
        // One lookup and nothing more: a build with errors never gets as far as starting the host,
        // even where the package was written.
        EXPECT_EQ(simulator->calls, std::vector<std::string>{"find"});
        const std::vector<std::string> lines = buildLines();
        ASSERT_EQ(lines.size(), c.lineCount);
        const std::string packagePath = (companion() / (std::string(c.project) + ".prj")).string();
        if (c.packageWritten) {
            EXPECT_EQ(lines.back(), format(msg::kPackageWrittenFormat, packagePath.c_str()));
        }
        EXPECT_EQ(lines[lines.size() - (c.packageWritten ? 2 : 1)], format(genmsg::kSummaryFormat, c.errors, c.warnings));
        EXPECT_EQ(fs::exists(packagePath), c.packageWritten);
        // The plain program text is what the simulator is started on, so it must not appear when
        // the simulator isn't started.
        EXPECT_FALSE(fs::exists(companion() / (std::string(c.project) + ".bas")));
        for (std::size_t row = 0; row < lines.size(); ++row) {
            const bool error = lines[row].starts_with("Error --");
            // Both spellings count as warnings, because a line starting with either one must get
            // the warning colour.
            const bool warning = lines[row].starts_with("Warning --") || lines[row].starts_with("Waring --");
            const QBrush brush = buildList().item(static_cast<int>(row))->foreground();
            if (error) EXPECT_EQ(brush.color(), CBuildOutputWnd::LineColour(BuildLineKind::Error)) << lines[row];
            else if (warning) EXPECT_EQ(brush.color(), CBuildOutputWnd::LineColour(BuildLineKind::Warning)) << lines[row];
            else EXPECT_EQ(brush.style(), Qt::NoBrush) << lines[row];
        }
    }
}

TEST_F(ShellBuildCommands, SimulatorClosesTheOldOneAndStartsTheHostOnTheCompiledProgram)
{
    openFixture("minimal");
    const fs::path host = documents() / "Bramblex" / "Simulator" / "qv4xsim";
    fs::create_directories(host.parent_path());
    // The simulator object only records its calls, so the host's content doesn't matter; the file
    // stands at the path that the start call must name.
    std::ofstream(host) << "host";
    simulator->windowOpen = true;

    command(cmd::kBuildSimulator);

    EXPECT_TRUE(boxes->texts.empty());
    const fs::path program = companion() / "minimal.bas";
    // The order matters: the open window is found and closed, looked for again before the host
    // starts, then the new window is found and gets its message. The start call names the host
    // first and the program second.
    const std::vector<std::string> calls = {"find", "close", "find", "start " + host.string() + " " + program.string(),
                                            "find", "send " + std::to_string(0x8065)};
    EXPECT_EQ(simulator->calls, calls);
    // The program beside the package is plain text and compares directly, without the unscrambling
    // that packagedProgram needs.
    EXPECT_EQ(readText(program), goldenProgram("minimal"));
}

TEST_F(ShellBuildCommands, FailuresShowTheirMessageWithTheApplicationTitle)
{
    openFixture("minimal");
    // A directory in the package's place makes the write fail whatever rights the test runs with.
    // It is empty, so the plain remove further down can take it away again.
    fs::create_directories(companion() / "minimal.prj");  // the package cannot be created
    EXPECT_EQ(frame->OnBuildCompile(), 1);
    ASSERT_EQ(boxes->texts, std::vector<std::string>{msg::kCompileFail});
    EXPECT_EQ(boxes->requests.back().caption, "Bramblex");
    EXPECT_EQ(boxes->requests.back().type & MB_TYPEMASK, MB_OK);

    boxes->texts.clear();
    fs::remove(companion() / "minimal.prj");
    simulator->startShowsWindow = false;
    command(cmd::kBuildSimulator);
    EXPECT_EQ(boxes->texts, std::vector<std::string>{msg::kSimulatorNoWindow});
    // The wait for a window that never appears is bounded: ten sleeps, then the message. The calls
    // are not cleared after the failed compile, so the count covers both builds.
    EXPECT_EQ(std::count(simulator->calls.begin(), simulator->calls.end(), "sleep"), 10);
}

TEST_F(ShellBuildCommands, AChangedProjectIsOfferedForSavingFirst)
{
    openFixture("minimal");
    doc->SetModifiedFlag();
    boxes->answers = {IDYES};
    // A result of 0 means the build went through, 1 that it failed or was stopped. The single
    // answer IDYES serves the one save question.
    EXPECT_EQ(frame->OnBuildCompile(), 0);
    EXPECT_EQ(boxes->texts, std::vector<std::string>{format(msg::kSaveChangesFormat, doc->GetPathName().GetString())});
    EXPECT_FALSE(doc->IsModified());

    // A project never saved asks for a name; cancelled, the build stops without a message.
    doc->OnNewDocument();
    // The new project gets one form, named as its start form by number, before the build is tried.
    auto form = std::make_unique<CForm>(*doc);
    form->m_nId = 1;
    doc->m_FormList.push_back(std::move(form));
    doc->m_nStartForm = 1;
    boxes->texts.clear();
    const CString packageBefore = frame->PackagePath();
    EXPECT_EQ(frame->OnBuildCompile(), 1);
    // No answer is prepared for the file dialog, so it counts as cancelled. The package path must
    // then stay that of the earlier project.
    EXPECT_EQ(boxes->fileDialogs.size(), 1u);
    EXPECT_TRUE(boxes->texts.empty());
    EXPECT_EQ(frame->PackagePath(), packageBefore);
}

TEST_F(ShellBuildCommands, ClosingTheDesignerClosesARunningSimulator)
{
    for (const bool running : {false, true}) {
        OpenFrame();
        // Cleared after the window opens, so that only the calls made by closing it are compared.
        // A simulator that isn't running is looked for but gets no close.
        simulator->calls.clear();
        simulator->windowOpen = running;
        frame.reset();
        const std::vector<std::string> expected =
            running ? std::vector<std::string>{"find", "close"} : std::vector<std::string>{"find"};
        EXPECT_EQ(simulator->calls, expected) << running;
    }
}

}  // namespace

TEST_F(ShellBuildCommands, AFolderWhereTheRoduDuvorFileShouldBeIsAnErrorOfTheBuild)
{
    const fs::path rules = documents() / "Data" / "rules.dmf";
    // Creates a directory under the very name of the data file, so the path exists but can't be
    // read as a file.
    fs::create_directories(rules);
    openFixture("inmagic");
    command(cmd::kBuildCompile);
    EXPECT_TRUE(boxes->texts.empty());
    const std::vector<std::string> expected = {genmsg::kBuildJob,
                                               "",
                                               format(genmsg::kDataMagicInvalidFormat, rules.c_str()),
                                               format(genmsg::kDataMagicProfileFormat, "Scan", 1),
                                               format(genmsg::kDataMagicProfileFormat, "Scan", 2),
                                               format(genmsg::kDataMagicProfileFormat, "Scan", 3),
                                               "",
                                               format(genmsg::kSummaryFormat, 4, 0)};
    EXPECT_EQ(buildLines(), expected);
    EXPECT_FALSE(fs::exists(companion() / "inmagic.prj"));
}
