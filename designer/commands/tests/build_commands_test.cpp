// Build > Compile and Build > Simulator: the package written for real projects and read
// back, the ways a compile fails, and the simulator's start-up against a scripted desktop.
#include "designer/commands/compile_command.h"
#include "designer/commands/simulator_command.h"
#include "designer/generator/generate_program.h"
#include "designer/generator/generator_messages.h"
#include "designer/generator/project_font.h"
#include "designer/generator/tests/fixture_projects.h"
#include "designer/project/document.h"
#include "designer/project/messages.h"
#include "designer/project/tests/scripted_prompts.h"
#include "designer/project/whole_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Reads in binary mode, so \r\n pairs reach the comparisons unchanged. A file that can't be opened
// gives an empty string rather than a failure, so a test that compares two files must make sure by
// other means that they hold something.
std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Goes through readText, so a missing file gives an empty vector. Each char is converted modulo
// 256: a byte 0xFF that char holds as -1 comes out as 255.
std::vector<std::uint8_t> readBytes(const fs::path& path)
{
    const std::string text = readText(path);
    return {text.begin(), text.end()};
}

std::string textOf(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Answers 1 to the save question, which lets the build go on, and keeps the messages in the order
// shown. Tests compare the whole list, so one message too many fails as surely as a missing one.
class RecordingHost : public BuildHost {
public:
    int SaveBeforeBuild() override { return 1; }
    void ShowMessage(const CString& text) override { messages.push_back(text.str()); }
    std::vector<std::string> messages;
};

// A user's documents folder (with a blank in its path) holding the designer's work folder
// and the companion folder, and a project saved under the work folder's Project folder.
class BuildCommandTest : public ::testing::Test {
public:
    BuildCommandTest()
    {
        // The members are already built when this body runs, so documents() can use m_temp. setenv
        // copies the value, so it does not matter that the string behind c_str() is gone after
        // this statement.
        setenv("QV_DOCUMENTS_DIR", documents().c_str(), 1);
        fs::create_directories(documents() / "Bramblex" / "Project");
        fs::create_directories(companion());
        m_doc.SetPrompts(&m_prompts);
    }
    // The variable belongs to the whole process. Left set, it would point later tests of this
    // program at this test's folder.
    ~BuildCommandTest() override { unsetenv("QV_DOCUMENTS_DIR"); }

    fs::path documents() const { return fs::path(m_temp.path()) / "my documents"; }
    fs::path companion() const { return documents() / "Trellbin"; }
    fs::path packagePath(const std::string& project) const { return companion() / (project + ".prj"); }
    // Writes a data file as the user would have it on the PC and returns its full path. A second
    // call with the same name replaces the content, which the rules.dmf test below relies on.
    std::string pcFile(const std::string& name, const std::string& content) const
    {
        fs::create_directories(documents() / "Data");
        const fs::path path = documents() / "Data" / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement. The
        // file is complete before its path is handed out.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    // The golden fixture's project, saved as <name>.dvp.
    void buildFixture(const std::string& name)
    {
        const auto& fixtures = gentest::FixtureProjects();
        const auto found = std::find_if(fixtures.begin(), fixtures.end(), [&](const auto& f) { return f.name == name; });
        // A failed ASSERT returns from this helper and not from the test that called it. The macro
        // also needs a function returning void, which is why the build and save helpers return
        // nothing.
        ASSERT_NE(found, fixtures.end());
        // The fixture gets the documents folder because its data files lie below it. The generated
        // program therefore holds paths that differ from run to run, and the golden comparison has
        // to allow for that.
        found->build(m_doc, documents());
        save(name);
    }
    void save(const std::string& name) { saveAs(m_doc, name); }
    void saveAs(CDravikDoc& doc, const std::string& name)
    {
        // The saved name becomes the project name in every later path: "SIM" gives SIM.prj and
        // SIM.bas in the companion folder and D:\Program\SIM.bas on the terminal.
        ASSERT_EQ(doc.SaveWithNameCheck((documents() / "Bramblex" / "Project" / (name + ".dvp")).string()), 1);
    }
    // A project of one start form and no more.
    void buildSmallProject(const std::string& name) { buildSmallProject(m_doc, name); }
    void buildSmallProject(CDravikDoc& doc, const std::string& name)
    {
        auto form = std::make_unique<CForm>(doc);
        form->m_nId = 1;
        form->m_strName = "Start";
        doc.m_FormList.push_back(std::move(form));
        // Must equal the id of a form in the list. Tests that want a build error break just this
        // link, for example by setting 0 while the form keeps id 1.
        doc.m_nStartForm = 1;
        // The constructor gave prompts to m_doc alone. A document made inside a test gets them
        // here, before it is saved.
        doc.SetPrompts(&m_prompts);
        saveAs(doc, name);
    }
    // The location picks the terminal drive: the tests below see 0 become C:, 1 become D: and 2
    // become E:. One field of length 4 is enough for the generator to accept the file.
    CDataFile& addDataFile(DWORD id, const std::string& path, DWORD location)
    {
        auto file = std::make_unique<CDataFile>();
        file->m_nId = id;
        file->m_strCaption.Format("File%u", id);
        file->m_strPath = path;
        file->m_nLocation = location;
        file->m_nFieldCount = 1;
        file->m_anFieldLength[0] = 4;
        m_doc.m_DataFileList.push_back(std::move(file));
        // The pointer has been moved into the list, so file is null by now and the reference has
        // to come from the list's last element.
        return *m_doc.m_DataFileList.back();
    }
    void addDataMagic(DWORD id, const std::string& path)
    {
        auto magic = std::make_unique<CDataMagic>();
        magic->m_nId = id;
        magic->m_strPath = path;
        m_doc.m_DataMagicList.push_back(std::move(magic));
    }

    // Here 0 means success and 1 failure, the reverse of SaveWithNameCheck and GenerateProgram,
    // where the tests expect 1 for success.
    int compile() { return OnBuildCompile(m_build); }
    // Returns a value, so it can only use EXPECT: after a failed read the test goes on with
    // whatever the package holds.
    DownloadPackage readPackage(const std::string& project)
    {
        DownloadPackage package;
        EXPECT_TRUE(ReadDownloadPackage(readBytes(packagePath(project)), package));
        return package;
    }
    // The program the generator writes for the document, as a compile would.
    std::string generatedProgram()
    {
        // The file goes beside the documents folder, not into it, and the output lines are a
        // separate object. The companion folder and m_output are left as they were for the compile
        // that follows.
        const fs::path path = fs::path(m_temp.path()) / "generated.bas";
        CBuildOutputLines output;
        EXPECT_EQ(GenerateProgram(m_doc, path.string(), m_host, output, DefaultGeneratorParts()), 1);
        return readText(path);
    }

    // The order of these members matters. m_build is made from m_doc, m_host and m_output, so it
    // comes after them and is destroyed before them; m_temp comes first and outlives everything
    // that works in its folder.
    TempFolder m_temp{"build"};
    ScriptedPrompts m_prompts;
    CDravikDoc m_doc;
    RecordingHost m_host;
    CBuildOutputLines m_output;
    BuildCommands m_build{m_doc, m_host, m_output};
};

std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text ends too: "aba" with "a" to "aa" gives "aabaa". The searched text must not be empty,
    // since an empty one is found again at every position and the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Keeps the package's order, so comparing the result checks the sequence of the entries as well as
// their paths.
std::vector<std::string> pathsOf(const DownloadPackage& package)
{
    std::vector<std::string> paths;
    for (const PackageEntry& entry : package.entries) paths.push_back(entry.terminalPath.str());
    return paths;
}

}  // namespace

TEST_F(BuildCommandTest, DataFileFixturePackageReadsBackEntryByEntry)
{
    buildFixture("datafile");
    ASSERT_EQ(compile(), 0);
    EXPECT_TRUE(m_host.messages.empty());
    EXPECT_EQ(m_build.packagePath, packagePath("datafile").string());
    // The compile writes the program to a temporary file in the companion folder first; after a
    // success only the package may remain.
    EXPECT_FALSE(fs::exists(companion() / kTempProgramName));

    const std::vector<std::uint8_t> file = readBytes(packagePath("datafile"));
    // rfind with position 0 tests for a prefix: it looks at the start only and gives 0 on a match.
    // The sizes after the comma are left out because they depend on the generated text.
    EXPECT_EQ(textOf(file).rfind("[Ver.]000002\r\n[Reader]000000\r\n[FW Sup.]A00-2.02\r\n[Info]D:\\Program\\datafile.bas,", 0),
              0u);
    DownloadPackage package;
    ASSERT_TRUE(ReadDownloadPackage(file, package));
    EXPECT_EQ(pathsOf(package),
              (std::vector<std::string>{"D:\\Program\\datafile.bas", "D:\\datafile\\Font16.lft", "C:\\datafile\\items.txt",
                                        "E:\\datafile\\stock.dat", "C:\\datafile\\log.txt", "D:\\datafile\\prices.txt",
                                        "D:\\datafile\\rules.dmf"}));

    // The program, unscrambled, is the golden program of the fixture.
    std::vector<std::uint8_t> program = package.entries[0].bytes;
    EXPECT_EQ(textOf(program).find("MKDIR"), std::string::npos);  // stored scrambled
    // Works in place on the copy taken above, so the entry in package keeps its stored, scrambled
    // bytes.
    UnscrambleProgramText(program);
    const std::string golden = readText(fs::path(QV_SOURCE_DIR) / "tests" / "fixtures" / "datafile.bas");
    EXPECT_EQ(textOf(program), replaceAll(golden, "<DOCUMENTS>", documents().string()));

    EXPECT_EQ(package.entries[1].bytes, readBytes(documents() / "Bramblex" / kProjectFontFileName));
    // Guards the comparison before it, which would also hold if the entry and the font file were
    // both empty.
    EXPECT_GT(package.entries[1].bytes.size(), 100u);
    const std::vector<std::string> files = {"items.txt", "stock.dat", "log.txt", "prices.txt", "rules.dmf"};
    // The first two entries are the program and the font, hence i + 2: items.txt is entry 2 and
    // rules.dmf entry 6. All of them must match the PC files byte for byte, so none is scrambled.
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(package.entries[i + 2].bytes, readBytes(documents() / "Data" / files[i])) << files[i];
}

TEST_F(BuildCommandTest, OnlyTheProgramEntryIsUnscrambledWhateverTheOtherNamesHold)
{
    buildSmallProject("DEMO");
    // The extension is that of a program, but this is data. Code that chose the entries to
    // unscramble by their extension would garble it.
    const std::string basData = pcFile("x.bas", "PRINT \"data\"\r\n");
    addDataFile(1, basData, 1);
    addDataMagic(1, pcFile("rules.dmf", "DMF1"));
    addDataMagic(2, pcFile("rules.dmf", "DMF2"));  // the same file: one entry
    const std::string expected = generatedProgram();

    ASSERT_EQ(compile(), 0);
    const DownloadPackage package = readPackage("DEMO");
    EXPECT_EQ(pathsOf(package), (std::vector<std::string>{"D:\\Program\\DEMO.bas", "D:\\DEMO\\Font16.lft",
                                                          "D:\\DEMO\\x.bas", "D:\\DEMO\\rules.dmf"}));
    EXPECT_EQ(package.entries[2].bytes, readBytes(basData));
    // The second pcFile call replaced the content of rules.dmf before the compile. The one entry
    // holds "DMF2", so the files are read when the package is made and not when they are added to
    // the project.
    EXPECT_EQ(textOf(package.entries[3].bytes), "DMF2");

    const CString programPath = (companion() / "DEMO.bas").string();
    ASSERT_TRUE(WriteProgramFromPackage(packagePath("DEMO").string(), programPath));
    EXPECT_EQ(readText(programPath.str()), expected);
    // The user's own x.bas must survive: the program is written to the companion folder under the
    // project's name and touches nothing in Data.
    EXPECT_EQ(readText(basData), "PRINT \"data\"\r\n");
}

TEST_F(BuildCommandTest, DataFileNamedLikeAProgramIsPackedAsItIs)
{
    // The generator refuses "a.bas.dvp" (no 8.3 name), so the package is assembled directly.
    buildSmallProject("DEMO");
    const std::string basData = pcFile("x.bas", "x");
    // Both traps in one name: ".bas" in the middle and the project's extension at the end. The
    // bytes 1 and 2 would show a conversion that treats the file as text.
    const std::string dvpData = pcFile("a.bas.dvp", "\x01\x02 data");
    addDataFile(1, basData, 0);
    addDataFile(2, dvpData, 2);
    const std::string program = "PRINT \"D:\\DEMO\\a.bas.dvp\"\r\n";
    DownloadPackage package;
    ASSERT_TRUE(AssemblePackage(m_doc, "DEMO", {program.begin(), program.end()}, package));
    const fs::path packageFile = companion() / "DEMO.prj";
    ASSERT_TRUE(WriteWholeFile(packageFile.string(), WriteDownloadPackage(package)));

    const DownloadPackage read = readPackage("DEMO");
    // The program names only a.bas.dvp, yet x.bas is packed too: the entries come from the
    // project's data file list. Unlike a compiled package, this one has no Font16.lft entry.
    EXPECT_EQ(pathsOf(read), (std::vector<std::string>{"D:\\Program\\DEMO.bas", "C:\\DEMO\\x.bas",
                                                       "E:\\DEMO\\a.bas.dvp"}));
    EXPECT_EQ(read.entries[1].bytes, readBytes(basData));
    EXPECT_EQ(read.entries[2].bytes, readBytes(dvpData));
    const CString programPath = (companion() / "DEMO.bas").string();
    ASSERT_TRUE(WriteProgramFromPackage(packageFile.string(), programPath));
    EXPECT_EQ(readText(programPath.str()), program);
}

TEST_F(BuildCommandTest, SamePathDataFilesCountOnceForTheLastOne)
{
    buildSmallProject("SAME");
    const std::string items = pcFile("items.txt", "A0001\r\n");
    addDataFile(1, items, 0);
    addDataFile(2, items, 2);
    ASSERT_EQ(compile(), 0);
    const DownloadPackage package = readPackage("SAME");
    // Both records name one PC file, the first for C: and the second for E:. A single entry
    // remains and it carries the later record's drive.
    EXPECT_EQ(pathsOf(package),
              (std::vector<std::string>{"D:\\Program\\SAME.bas", "D:\\SAME\\Font16.lft", "E:\\SAME\\items.txt"}));
}

TEST_F(BuildCommandTest, MissingDataFileFailsTheBuildWithoutAPackage)
{
    buildSmallProject("MISSING");
    addDataFile(1, (documents() / "Data" / "gone.txt").string(), 0);
    EXPECT_EQ(compile(), 1);
    EXPECT_FALSE(fs::exists(packagePath("MISSING")));
    // The generator reported it; Compile adds no message of its own.
    EXPECT_TRUE(m_host.messages.empty());
    CString invalid;
    invalid.Format(genmsg::kDataFileInvalidFormat, (documents() / "Data" / "gone.txt").c_str());
    EXPECT_NE(std::find(m_output.Texts().begin(), m_output.Texts().end(), invalid), m_output.Texts().end());
}

TEST_F(BuildCommandTest, AFileThatCannotBeReadFailsTheCompileAndKeepsTheOldPackage)
{
    struct Case {
        const char* what;
        // Takes the fixture itself, so a case can change the document and the Data folder through
        // the public members.
        std::function<void(BuildCommandTest&)> spoil;
        // A folder is no file: the generator's error, in the Build window; it stops the
        // compile before the package, as its other errors do.
        bool stopsBeforePackage;
    };
    const std::vector<Case> cases = {
        {"a data file that is a folder",
         [](BuildCommandTest& t) {
             fs::create_directories(t.documents() / "Data" / "dir.txt");
             t.addDataFile(1, (t.documents() / "Data" / "dir.txt").string(), 0);
         },
         true},
        {"a file an Output action sends that is missing",
         [](BuildCommandTest& t) {
             CFormAction& output = t.m_doc.m_FormList.front()->m_Actions[0];
             output.m_nKind = ActionOutput;
             output.m_nOutputSource = 1;
             output.m_strOutputFile = (t.documents() / "Data" / "send.txt").string();
         },
         false},
    };
    buildSmallProject("FAIL");
    ASSERT_EQ(compile(), 0);
    // The good compile just before leaves a package to protect. Each failing compile must leave
    // these bytes exactly as they are, so a failure may neither delete the old package nor half
    // overwrite it.
    const std::vector<std::uint8_t> earlier = readBytes(packagePath("FAIL"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil(*this);
        m_host.messages.clear();
        EXPECT_EQ(compile(), 1);
        EXPECT_EQ(m_host.messages,
                  c.stopsBeforePackage ? std::vector<std::string>{} : std::vector<std::string>{msg::kCompileFail});
        // Each is an error of the generator too: the Output action looks for its file.
        EXPECT_EQ(m_doc.m_nErrorCount, 1u);
        EXPECT_EQ(readBytes(packagePath("FAIL")), earlier);
        if (!c.stopsBeforePackage) {
            EXPECT_FALSE(fs::exists(companion() / kTempProgramName));
        }
        // Undoes the spoiling, so the next case fails for its own reason. With the folder entry
        // still listed, the Output action case would stop before the package and show no message.
        m_doc.m_DataFileList.clear();
        m_doc.m_FormList.front()->m_Actions[0] = CFormAction{};
    }
}

TEST_F(BuildCommandTest, ProjectWithoutFormsWritesNoPackageAndShowsOnlyTheGeneratorsWarning)
{
    // The document was never saved, so it gets a title by hand. The empty companion folder at the
    // end shows that neither a package nor a temporary program was left.
    m_doc.SetTitle("Untitled");
    EXPECT_EQ(compile(), 1);
    EXPECT_EQ(m_host.messages, (std::vector<std::string>{genmsg::kNoObjectDefined}));
    EXPECT_TRUE(fs::is_empty(companion()));
}

// ---- Build > Simulator against a scripted desktop ----

namespace {

// A desktop on a clock that only the command's waits advance.
class FakeLink : public SimulatorLink {
public:
    // Whether the window is there at a time (ms since the command started).
    std::function<bool(int now)> windowAt = [](int) { return false; };
    bool startSucceeds = true;

    bool FindWindow(std::string_view title) override
    {
        EXPECT_EQ(title, kSimulatorWindowTitle);
        ++lookups;
        return windowAt(now);
    }
    // Only notes the time. Whether the window really goes is up to windowAt, which lets a test
    // play a simulator that ignores the request.
    void CloseWindow(std::string_view) override { closeAt.push_back(now); }
    bool StartProcess(const std::string& program, const std::vector<std::string>& arguments) override
    {
        starts.push_back({program, arguments});
        // Set even when the start is to fail. Until the first start it stays -1, which the
        // windowAt functions use to tell the old window from the new one.
        startAt = now;
        return startSucceeds;
    }
    void SendMessage(std::string_view title, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override
    {
        EXPECT_EQ(title, kSimulatorWindowTitle);
        sent.push_back({message, wParam, static_cast<std::uintptr_t>(lParam), static_cast<std::uintptr_t>(now)});
    }
    void Sleep(int milliseconds) override { now += milliseconds; }

    int now = 0;
    int lookups = 0;
    int startAt = -1;
    std::vector<int> closeAt;
    std::vector<std::pair<std::string, std::vector<std::string>>> starts;
    // Each record is message, wParam, lParam and the fake time of sending.
    std::vector<std::array<std::uintptr_t, 4>> sent;
};

}  // namespace

TEST_F(BuildCommandTest, SimulatorStartsTheHostOnTheProgramAndSendsTheStartMessageOnce)
{
    buildSmallProject("SIM");
    const std::string expected = generatedProgram();
    FakeLink link;
    // The host shows its window three seconds after it starts.
    link.windowAt = [&](int now) { return link.startAt >= 0 && now - link.startAt >= 3000; };
    OnBuildSimulator(m_build, link);

    EXPECT_TRUE(m_host.messages.empty());
    EXPECT_TRUE(link.closeAt.empty());
    EXPECT_EQ(link.startAt, 0);  // no simulator running: no wait before the compile
    const std::string program = (companion() / "SIM.bas").string();
    ASSERT_EQ(link.starts.size(), 1u);
    // No test creates this file, so the path is the last resort described for SimulatorHostPath.
    // The fake link accepts it without looking at the disk.
    EXPECT_EQ(link.starts[0].first, (documents() / "Bramblex" / "Simulator" / kSimulatorHostName).string());
    // One argument, blanks and all.
    EXPECT_EQ(link.starts[0].second, (std::vector<std::string>{program}));
    EXPECT_EQ(readText(program), expected);
    ASSERT_EQ(link.sent.size(), 1u);
    // 0x8000 + 101 is 0x8065. The host starts at 0 and the look-ups are 1000 ms apart, so the one
    // at 3000 is the first to find the window, and the message goes out at once.
    EXPECT_EQ(link.sent[0], (std::array<std::uintptr_t, 4>{0x8065, 0, 0, 3000}));
}

TEST_F(BuildCommandTest, SimulatorClosesTheRunningOneFirst)
{
    buildSmallProject("SIM");
    FakeLink link;
    // The old window goes after 500 ms; the new one shows at once.
    link.windowAt = [&](int now) { return link.startAt >= 0 || now < 500; };
    OnBuildSimulator(m_build, link);
    EXPECT_EQ(link.closeAt, (std::vector<int>{0}));
    EXPECT_EQ(link.startAt, 1000);  // after one wait step
    EXPECT_EQ(link.sent.size(), 1u);
    EXPECT_TRUE(m_host.messages.empty());
}

TEST_F(BuildCommandTest, SimulatorFailuresShowTheirMessageAndStop)
{
    struct Case {
        const char* what;
        std::function<void(CDravikDoc&, FakeLink&)> setup;
        std::vector<std::string> messages;
        bool started;
        int endsAt;  // ms on the fake clock when the command ends
    };
    // The waits end after 10 steps of 1000 ms, hence 10000. A host that cannot start still counts
    // as started, because the fake notes the attempt before it answers false. Build errors give no
    // message box here, as the Build output window holds them.
    const std::vector<Case> cases = {
        {"the old window never closes", [](CDravikDoc&, FakeLink& link) { link.windowAt = [](int) { return true; }; },
         {msg::kSimulatorCloseFailed}, false, 10000},
        {"the host cannot start", [](CDravikDoc&, FakeLink& link) { link.startSucceeds = false; },
         {msg::kSimulatorStartFailed}, true, 0},
        {"the window never shows", [](CDravikDoc&, FakeLink&) {}, {msg::kSimulatorNoWindow}, true, 10000},
        {"the build has an error", [](CDravikDoc& doc, FakeLink&) { doc.m_nStartForm = 0; }, {}, false, 0},
        {"a form of a kind not generated yet", [](CDravikDoc& doc, FakeLink&) {
             doc.m_FormList.front()->m_nKind = OptionMenuForm;
         }, {}, false, 0},
        {"the generator stops", [](CDravikDoc& doc, FakeLink&) { doc.m_FormList.clear(); },
         {genmsg::kNoObjectDefined}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDravikDoc doc;
        // All cases save under one name in one folder, so the later ones find the package an
        // earlier case compiled. A failed build must not start the host on that old package.
        buildSmallProject(doc, "FAILS");
        RecordingHost host;
        CBuildOutputLines output;
        BuildCommands build{doc, host, output};
        FakeLink link;
        c.setup(doc, link);
        OnBuildSimulator(build, link);
        EXPECT_EQ(host.messages, c.messages);
        EXPECT_EQ(!link.starts.empty(), c.started);
        EXPECT_TRUE(link.sent.empty());
        EXPECT_EQ(link.now, c.endsAt);
    }
}

TEST_F(BuildCommandTest, ProgramFromADamagedPackageIsRefused)
{
    const fs::path package = companion() / "BAD.prj";
    // The entry claims 100 bytes but only the 5 of "short" follow, so the package is not whole. No
    // program file may appear, not even a partial one.
    std::ofstream(package, std::ios::binary) << "[Ver.]000002\r\n[Info]D:\\Program\\BAD.bas,100\r\nshort";
    EXPECT_FALSE(WriteProgramFromPackage(CString(package.string()), CString((companion() / "BAD.bas").string())));
    EXPECT_FALSE(fs::exists(companion() / "BAD.bas"));
    // A package without its own program entry.
    std::ofstream(package, std::ios::binary) << "[Ver.]000002\r\n[Info]D:\\Program\\OTHER.bas,2\r\nhi";
    // This package is whole: 2 bytes are claimed and "hi" follows. It is refused because BAD.prj
    // calls for D:\Program\BAD.bas, and another program's entry is not taken in its place.
    EXPECT_FALSE(WriteProgramFromPackage(CString(package.string()), CString((companion() / "BAD.bas").string())));
}
