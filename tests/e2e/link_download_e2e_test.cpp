// The designer's Download and the link library against the headless terminal over a
// pseudo-terminal: a compiled fixture project arrives entry by entry on the terminal's drives,
// files go there and back, and a line nobody answers ends with the link's error text in time.
#include "designer/commands/download_command.h"
#include "designer/commands/link_error_text.h"
#include "designer/commands/link_messages.h"
#include "designer/generator/tests/fixture_projects.h"
#include "designer/project/document.h"
#include "designer/project/tests/scripted_prompts.h"
#include "designer/project/whole_file.h"
#include "platform/os/serial_ports.h"
#include "terminal/harness/headless_terminal.h"
#include "terminal/harness/pty_serial.h"
#include "terminal/kernel/comms/remote_port.h"
#include "wirlane.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// These tests drive the link from the PC side and judge it by recorded messages, return codes and
// file contents. In each of them a device path registered with AddSerialDevice becomes a port
// name, which goes either into the document's m_strLinkPort for OnDownloadProject or through
// SerialPortNumber into LinkOpen. LinkDownloadTest has a booted terminal at the other end of the
// line, while LinkSilentLine opens a bare pseudo-terminal and boots nothing. Both create a
// LinkUser before they register a port or save a project, so the folder variables already point at
// the test's own folder.
constexpr int kComInterface = 1;

// Binary mode keeps CR, LF and NUL bytes as they are. A file that cannot be opened reads as an
// empty string, so a missing file shows up as a failed comparison.
std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class RecordingHost : public BuildHost {
public:
    // The tests save the document with SaveWithNameCheck before they run the command, so this
    // answers 1 without writing anything.
    int SaveBeforeBuild() override { return 1; }
    void ShowMessage(const CString& text) override { messages.push_back(text.str()); }
    std::vector<std::string> messages;
};

class RecordingPrompts : public LinkPrompts {
public:
    void ShowMessage(const CString& text) override { messages.push_back(text.str()); }
    // Answering yes lets the command carry on past a question. The text is kept so that a test can
    // also require that nothing was asked.
    bool AskYesNo(const CString& text) override
    {
        questions.push_back(text.str());
        return true;
    }
    std::vector<std::string> messages;
    std::vector<std::string> questions;
};

// A user with documents and settings of their own, a project folder and the companion folder.
class LinkUser {
public:
    LinkUser()
    {
        setenv("QV_DOCUMENTS_DIR", documents().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        fs::create_directories(documents() / "Bramblex" / "Project");
        fs::create_directories(documents() / "Trellbin");
    }
    // The error_code overload matters in a destructor: a throwing remove_all would end the whole
    // test process.
    ~LinkUser()
    {
        unsetenv("QV_DOCUMENTS_DIR");
        unsetenv("XDG_CONFIG_HOME");
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    fs::path documents() const { return m_root / "docs"; }
    const fs::path& root() const { return m_root; }

private:
    // The process id keeps test programs running side by side apart. Within one process every
    // LinkUser gets the same path, so two must not be alive together: the first one destroyed
    // would remove the other's files.
    fs::path m_root = fs::temp_directory_path() / ("qv-link-e2e-" + std::to_string(::getpid()));
};

// Member order counts here. m_user comes first, so the environment is set before the terminal and
// the document are constructed and is cleared only after they are destroyed. m_build is made from
// m_doc, m_host and m_output and therefore stands after them.
class LinkDownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        m_pty = PtySerial::Open(error);
        ASSERT_TRUE(m_pty) << error;
        // The pseudo-terminal becomes the terminal's host UART before Boot. The designer's side
        // reaches the same line through DevicePath further down.
        Uart_Bind(kUartHost, m_pty);
        m_terminal.Boot("");
        ASSERT_TRUE(m_terminal.WaitForText("User Menu", 10s)) << m_terminal.ScreenDump();
        // The terminal user points the PC link at the COM line, as the link settings would.
        ASSERT_EQ(Kernel_RemotePort_SelectIF(kComInterface), -1);
        // The document and SerialPortNumber take a port name, not a device path, so the name
        // returned here is what the tests pass on.
        const auto port = platform::AddSerialDevice(m_pty->DevicePath());
        ASSERT_TRUE(port) << m_pty->DevicePath();
        m_port = *port;
        m_doc.SetPrompts(&m_docPrompts);
    }
    void TearDown() override { m_terminal.Shutdown(); }

    // A failed ASSERT leaves only this helper, not the test that called it, so callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE. The fixture's name becomes the project's file name and
    // shows up again in the terminal paths, as in datafile.bas.
    void buildFixture(const std::string& name)
    {
        const auto& fixtures = gentest::FixtureProjects();
        const auto found = std::find_if(fixtures.begin(), fixtures.end(), [&](const auto& f) { return f.name == name; });
        ASSERT_NE(found, fixtures.end());
        found->build(m_doc, m_user.documents());
        ASSERT_EQ(m_doc.SaveWithNameCheck((m_user.documents() / "Bramblex" / "Project" / (name + ".dvp")).string()), 1);
    }

    LinkUser m_user;
    std::shared_ptr<PtySerial> m_pty;
    HeadlessTerminal m_terminal;
    std::string m_port;
    ScriptedPrompts m_docPrompts;
    CDravikDoc m_doc;
    RecordingHost m_host;
    CBuildOutputLines m_output;
    BuildCommands m_build{m_doc, m_host, m_output};
    RecordingPrompts m_prompts;
};

TEST_F(LinkDownloadTest, DownloadWritesEveryPackageEntryToTheTerminalDrives)
{
    ASSERT_NO_FATAL_FAILURE(buildFixture("datafile"));
    m_doc.m_strLinkPort = m_port;
    const auto library = MakeWirlaneLibrary();
    OnDownloadProject(m_build, *library, m_prompts);
    // The streamed front() is evaluated only when the expectation fails, and then the list has an
    // element.
    EXPECT_TRUE(m_prompts.messages.empty()) << m_prompts.messages.front();
    EXPECT_TRUE(m_prompts.questions.empty());

    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(ReadWholeFile(m_build.packagePath, bytes), FileRead::Ok);
    DownloadPackage package;
    ASSERT_TRUE(ReadDownloadPackage(bytes, package));
    ASSERT_GE(package.entries.size(), 6u) << "the fixture's program, font, three drives' files and its rule file";
    for (const PackageEntry& entry : package.entries) {
        std::vector<std::uint8_t> expected = entry.bytes;
        // The program is the first entry and is packed scrambled, while the terminal holds it as
        // plain text. Comparing addresses picks that entry out, which works only because the loop
        // binds entries by reference.
        if (&entry == &package.entries.front()) UnscrambleProgramText(expected);
        EXPECT_EQ(m_terminal.ReadFile(entry.terminalPath.str()), std::string(expected.begin(), expected.end()))
            << entry.terminalPath.str();
    }
    EXPECT_EQ(package.entries.front().terminalPath.str(), "D:\\Program\\datafile.bas");
    // The .inf file on the terminal equals the package's own header, its first headerLength bytes.
    EXPECT_EQ(m_terminal.ReadFile("D:\\datafile.inf"), std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(package.headerLength)));
    // The work files of the download are gone from the companion folder.
    EXPECT_FALSE(fs::exists(m_user.documents() / "Trellbin" / "datafile.inf"));
    EXPECT_FALSE(fs::exists(m_user.documents() / "Trellbin" / "datafile.tmp"));

    // A second download finds the folders there and replaces the files.
    OnDownloadProject(m_build, *library, m_prompts);
    // Messages pile up over both downloads, so an empty list clears the second one as well.
    EXPECT_TRUE(m_prompts.messages.empty()) << m_prompts.messages.front();
}

TEST_F(LinkDownloadTest, FilesGoToTheTerminalAndComeBackByteIdentical)
{
    std::string bytes(5000, '\0');
    // The first 256 bytes take every value once, since 7 is odd, so control characters cross the
    // line too. Adding i / 300 breaks the 256-byte repeat: byte 44 is 308 mod 256 = 52, but byte
    // 300 is 2101 mod 256 = 53. Blocks that change places can then be noticed.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 300);
    const fs::path sent = m_user.root() / "SEND.DAT";
    std::ofstream(sent, std::ios::binary) << bytes;

    const intptr_t link = LinkOpen(1, *platform::SerialPortNumber(m_port), 0, 6, 0, 0, 0, 1, 0);
    ASSERT_NE(link, 0) << LinkLastError();
    EXPECT_EQ(SendFile(link, sent.c_str(), "C:\\Data\\SEND.DAT", 1, 1, 1, 1), 0);
    EXPECT_EQ(m_terminal.ReadFile("C:\\Data\\SEND.DAT"), bytes);
    const fs::path back = m_user.root() / "BACK.DAT";
    EXPECT_EQ(ReceiveFile(link, "C:\\Data\\SEND.DAT", back.c_str(), 1), 0);
    EXPECT_EQ(readText(back), bytes);
    // The terminal's refusals come back as their codes; the PC file is not made.
    const fs::path none = m_user.root() / "NONE.DAT";
    EXPECT_EQ(LinkErrorText(ReceiveFile(link, "C:\\Data\\NONE.DAT", none.c_str(), 1)), "The file is not exist.");
    EXPECT_FALSE(fs::exists(none));
    EXPECT_EQ(LinkErrorText(SendFile(link, sent.c_str(), "Q:\\SEND.DAT", 1, 1, 1, 1)), "Invalid path.");
    EXPECT_EQ(LinkClose(link), 0);
    // A closed handle is not accepted again: the second close gets an error code instead of 0.
    EXPECT_EQ(LinkClose(link), WIRLANE_INVALID_HANDLE);
}

// A line with nobody behind it: a pseudo-terminal whose other end stays silent.
TEST(LinkSilentLine, ALinkThatNeverAnswersEndsWithItsErrorTextInTime)
{
    LinkUser user;
    // O_NOCTTY keeps the line from becoming the controlling terminal of the test process. The
    // master stays open until the end of the test, because closing it would hang up the line, and
    // a hang-up is not the same as silence.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    // ptsname returns a buffer that a later call may overwrite, so the path is copied into a
    // string at once.
    const std::string device = ::ptsname(master);
    const auto port = platform::AddSerialDevice(device);
    ASSERT_TRUE(port);

    const fs::path file = user.root() / "A.TXT";
    std::ofstream(file) << "a";
    // The clock starts before LinkOpen, so opening and sending together must fit into the ten
    // seconds.
    const auto start = std::chrono::steady_clock::now();
    const intptr_t link = LinkOpen(1, *platform::SerialPortNumber(*port), 0, 6, 0, 0, 0, 1, 0);
    // Opening succeeds even though nobody answers; the silence is first noticed in SendFile.
    ASSERT_NE(link, 0);
    const int result = SendFile(link, file.c_str(), "C:\\A.TXT", 1, 1, 1, 1);
    const auto took = std::chrono::steady_clock::now() - start;
    // The link is closed before the Download command below opens the same port.
    LinkClose(link);
    EXPECT_EQ(LinkErrorText(result), "Transmission timeout!");
    EXPECT_LT(took, 10s);

    // The Download command asks for the terminal's identity first and says the device did not answer.
    ScriptedPrompts docPrompts;
    CDravikDoc doc;
    doc.SetPrompts(&docPrompts);
    const auto& fixtures = gentest::FixtureProjects();
    const auto minimal = std::find_if(fixtures.begin(), fixtures.end(), [](const auto& f) { return f.name == "minimal"; });
    ASSERT_NE(minimal, fixtures.end());
    minimal->build(doc, user.documents());
    ASSERT_EQ(doc.SaveWithNameCheck((user.documents() / "Bramblex" / "Project" / "minimal.dvp").string()), 1);
    doc.m_strLinkPort = *port;
    RecordingHost host;
    CBuildOutputLines output;
    BuildCommands build{doc, host, output};
    RecordingPrompts prompts;
    const auto library = MakeWirlaneLibrary();
    OnDownloadProject(build, *library, prompts);
    // Comparing the whole vector also checks that the failure is reported once, with no second
    // message after it.
    EXPECT_EQ(prompts.messages, std::vector<std::string>{link_msg::kConnectDeviceFail});

    // A COM name that no device has cannot be opened.
    doc.m_strLinkPort = "COM99";
    // ShowMessage only appends, so the earlier failure has to be cleared before the next
    // comparison.
    prompts.messages.clear();
    OnDownloadProject(build, *library, prompts);
    EXPECT_EQ(prompts.messages, std::vector<std::string>{link_msg::kPortOpenFail});
    ::close(master);
}

}  // namespace
