// The Communication commands of the designer's window against the headless terminal bound to
// a pseudo-terminal: Setup takes the line's device path, Download project sends the compiled
// project, File Transmission sends a file there and fetches it back, and the downloaded
// program then runs from the terminal's Run Program.
#include "designer/app/bramblex_app.h"
#include "designer/app/command_ids.h"
#include "designer/app/connect_setup_dlg.h"
#include "designer/app/file_transmission_dlg.h"
#include "designer/commands/download_package.h"
#include "designer/commands/link_messages.h"
#include "designer/project/whole_file.h"
#include "platform/os/serial_ports.h"
#include "platform/ui/message_box_script.h"
#include "platform/ui/tests/qt_app.h"
#include "terminal/harness/pty_serial.h"
#include "terminal/kernel/comms/remote_port.h"
#include "tests/e2e/journey_projects.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kConnectSetup = 154, kFileTransmission = 155;
constexpr int kComInterface = 1;

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DesignerLinkJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        char pattern[] = "/tmp/qv-link-designer-XXXXXX";  // short: the runtime folder holds sockets
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        ::setenv("QV_DOCUMENTS_DIR", (root / "Documents").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
        fs::create_directories(root / "Documents" / "Bramblex" / "Project");
        fs::create_directories(root / "Documents" / "Trellbin");
        CDialog::SetModalHook([this](CDialog& dialog) {
            const auto handler = onDialog.find(dialog.Template().id);
            if (handler != onDialog.end()) handler->second(dialog);
            if (!dialog.HasEnded()) dialog.EndDialog(IDCANCEL);
        });

        std::string error;
        pty = PtySerial::Open(error);
        ASSERT_TRUE(pty) << error;
        Uart_Bind(kUartHost, pty);
        terminal.Boot("");
        ASSERT_TRUE(terminal.WaitForText("User Menu", 10s)) << terminal.ScreenDump();
        // The terminal's PC link listens on its COM line, as its link settings would set it.
        ASSERT_EQ(Kernel_RemotePort_SelectIF(kComInterface), -1);
    }
    void TearDown() override
    {
        terminal.Shutdown();
        CDialog::SetModalHook({});
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    fs::path root;
    std::map<int, std::function<void(CDialog&)>> onDialog;
    platform::ui::ScriptedMessageBoxes boxes;
    std::shared_ptr<PtySerial> pty;
    HeadlessTerminal terminal;
};

TEST_F(DesignerLinkJourney, DownloadAndFileTransmissionFromTheCommandsThenTheProgramRuns)
{
    const e2e::JourneyProject project = e2e::LookupProject();
    const fs::path projectPath = root / "Documents" / "Bramblex" / "Project" / (project.name + ".dvp");
    {
        CDravikDoc doc;
        project.build(doc, root / "Documents");
        ASSERT_EQ(doc.SaveWithNameCheck(projectPath.string()), 1);
    }
    CBramblexApp app;
    ASSERT_EQ(app.InitInstance({"bramblex", QString::fromStdString(projectPath.string())}), 1);
    CMainFrame& frame = *app.MainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    CDravikDoc& doc = app.Document();

    // Communication > Setup: the line's device typed into the port list, 115200 baud.
    onDialog[kConnectSetup] = [this](CDialog& d) {
        d.GetDlgItem(IDC_CONNECT_PORT).UserType(pty->DevicePath());
        d.GetDlgItem(IDC_CONNECT_BAUD).UserSelect(5);
        d.GetDlgItem(IDOK).Click();
    };
    frame.OnCommand(cmd::kCommSetup);
    ASSERT_TRUE(boxes.texts.empty()) << boxes.texts.front();
    const std::optional<int> com = platform::SerialPortNumber(doc.m_strLinkPort.str());
    ASSERT_TRUE(com) << doc.m_strLinkPort.str();
    EXPECT_EQ(platform::SerialDeviceOf(*com), pty->DevicePath());
    EXPECT_EQ(doc.m_nLinkBaud, 6u);
    EXPECT_TRUE(doc.IsModified());
    // Opened again, the dialog shows the stored port among the serial ports, its baud list enabled.
    onDialog[kConnectSetup] = [&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItem(IDC_CONNECT_PORT).GetWindowText().str(), doc.m_strLinkPort.str());
        EXPECT_TRUE(d.GetDlgItem(IDC_CONNECT_BAUD).IsWindowEnabled());
        d.GetDlgItem(IDCANCEL).Click();
    };
    frame.OnCommand(cmd::kCommSetup);
    frame.OnCommand(cmd::kFileSave);
    ASSERT_FALSE(doc.IsModified());

    // Communication > Download project.
    boxes.texts.clear();
    frame.OnCommand(cmd::kDownloadProject);
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
    std::vector<std::uint8_t> package;
    ASSERT_EQ(ReadWholeFile(frame.PackagePath(), package), FileRead::Ok);
    DownloadPackage read;
    ASSERT_TRUE(ReadDownloadPackage(package, read));
    std::vector<std::uint8_t> program = read.entries.front().bytes;
    UnscrambleProgramText(program);
    EXPECT_EQ(terminal.ReadFile("D:\\Program\\" + project.name + ".bas"), std::string(program.begin(), program.end()));

    // Communication > File Transmission: a PC file to C:\Data, then back into a folder of the PC.
    const fs::path note = root / "NOTE.TXT";
    std::ofstream(note, std::ios::binary) << "line 1\r\nline 2\r\n";
    const fs::path back = root / "back";
    fs::create_directories(back);
    onDialog[kFileTransmission] = [&](CDialog& d) {
        d.GetDlgItem(IDC_TRANS_DOWNLOAD).Click();
        d.GetDlgItem(IDC_TRANS_LOCATION).UserSelect(1);  // C:\Data
        d.GetDlgItem(IDC_TRANS_FILE).UserType(note.string());
        d.GetDlgItem(IDC_TRANS_ADD).Click();
        ASSERT_EQ(d.GetDlgItem(IDC_TRANS_DOWNLOAD_LIST).GetItemText(0, 1).str(), "C:\\Data\\NOTE.TXT");
        d.GetDlgItem(IDC_TRANS_START).Click();
        EXPECT_EQ(terminal.ReadFile("C:\\Data\\NOTE.TXT"), "line 1\r\nline 2\r\n");

        // The sent row goes; the same file comes back from the terminal.
        d.GetDlgItem(IDC_TRANS_DOWNLOAD_LIST).UserSelect(0);
        d.GetDlgItem(IDC_TRANS_DOWNLOAD_DELETE).Click();
        EXPECT_EQ(d.GetDlgItem(IDC_TRANS_DOWNLOAD_LIST).GetCount(), 0);
        d.GetDlgItem(IDC_TRANS_UPLOAD).Click();
        d.GetDlgItem(IDC_TRANS_FILE).UserType("NOTE.TXT");
        boxes.fileNames = {back.string()};
        d.GetDlgItem(IDC_TRANS_FOLDER_BROWSE).Click();
        d.GetDlgItem(IDC_TRANS_ADD).Click();
        ASSERT_EQ(d.GetDlgItem(IDC_TRANS_UPLOAD_LIST).GetCount(), 1);
        d.GetDlgItem(IDC_TRANS_START).Click();
        EXPECT_EQ(readFile(back / "NOTE.TXT"), "line 1\r\nline 2\r\n");

        // A file the terminal does not have: the link's text, and the lists stay.
        d.GetDlgItem(IDC_TRANS_FILE).UserType("GONE.TXT");
        d.GetDlgItem(IDC_TRANS_ADD).Click();
        d.GetDlgItem(IDC_TRANS_START).Click();
        EXPECT_EQ(d.GetDlgItem(IDC_TRANS_UPLOAD_LIST).GetCount(), 2);
        d.EndDialog(IDCANCEL);
    };
    boxes.texts.clear();
    frame.OnCommand(cmd::kFileTransmission);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"The file is not exist."});

    // The downloaded program runs from Run Program: the terminal was booted with no program.
    std::ifstream script(std::string(QV_SOURCE_DIR) + "/tests/e2e/journeys/" + project.name + ".txt");
    ASSERT_TRUE(script) << project.name;
    const ScriptResult result = RunScript(terminal, script, std::chrono::steady_clock::now() + 60s);
    EXPECT_TRUE(result.ok) << result.error << "\n" << terminal.ScreenDump();
}

}  // namespace
