// Build > Simulator, then Power's right-click entries: the designer's command compiles the
// sample and boots it with its start message, as it boots qv4xsim's window; the service key
// combinations then turn the terminal off and on again with their keys held. The host's window
// lives in this process, over libtervane.so as qv4xsim loads it, and answers the designer
// through its socket as qv4xsim does; only starting the host's process is left out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <QApplication>
#include <QComboBox>

#include "designer/commands/simulator_command.h"
#include "designer/commands/simulator_link_os.h"
#include "designer/generator/build_output.h"
#include "designer/project/document.h"
#include "designer/project/tests/scripted_prompts.h"
#include "designer/project/work_folder.h"
#include "devicewindow/window/lcd_map_ctrl.h"
#include "devicewindow/window/sim_corvane_dlg.h"
#include "devicewindow/window/sim_lcd.h"
#include "devicewindow/window/sim_lcd_map_dlg.h"
#include "simhost/host_messages.h"
#include "terminal/harness/script.h"
#include "tests/e2e/journey_compile.h"  // MakeTemporaryFolder
#include "tests/e2e/window_terminal.h"
#include "window_fixture.h"

#include <unistd.h>

namespace e2e {
namespace {

namespace fs = std::filesystem;
using mimbrel::testing::WaitFor;

class RecordingHost : public BuildHost {
public:
    int SaveBeforeBuild() override { return 1; }
    void ShowMessage(const CString& text) override { messages.push_back(text.str()); }
    std::vector<std::string> messages;
};

// The designer's desktop with the simulator host in this process: "starting" the host opens its
// window on the window thread and has it listen under its title; finding the window and sending
// it messages go through the socket as they do to qv4xsim.
class InProcessHostLink : public OsSimulatorLink {
public:
    bool StartProcess(const std::string&, const std::vector<std::string>& arguments) override
    {
        const std::string program = arguments.empty() ? std::string() : arguments.front();
        // The answer comes back through a future: the designer's thread then owns nothing the
        // window thread still reads, in a way a thread checker can follow.
        auto started = std::make_shared<std::promise<bool>>();
        std::future<bool> listening = started->get_future();
        QMetaObject::invokeMethod(qApp, [this, program, started] {
            terminal = std::make_unique<WindowTerminal>(program);
            host = std::make_unique<simhost::HostMessages>(terminal->Window());
            std::string error;
            const bool ok = host->Listen(kSimulatorWindowTitle, &error);
            if (!ok) ADD_FAILURE() << error;
            started->set_value(ok);
        }, Qt::QueuedConnection);
        return listening.get();
    }
    void Close()
    {
        if (host) host->Stop();
        if (terminal) terminal->Close();
        host.reset();
        terminal.reset();
    }

    std::unique_ptr<WindowTerminal> terminal;
    std::unique_ptr<simhost::HostMessages> host;
};

class SimulatorServiceKeysTest : public mimbrel::testing::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Window sockets of this test's own: a simulator running on this desktop is never met.
        runtimeFolder = MakeTemporaryFolder("qv-keys");
        ASSERT_FALSE(runtimeFolder.empty());
        fs::permissions(runtimeFolder, fs::perms::owner_all);
        for (const char* name : {"XDG_RUNTIME_DIR", "QV_DOCUMENTS_DIR"})
            if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
        setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
        setenv("QV_DOCUMENTS_DIR", (runtimeFolder / "documents").c_str(), 1);
        CreateWorkFolders();
        const std::string companions = "'" BRAMBLEX_MAKE_SAMPLE "' --companions";
        ASSERT_EQ(std::system(companions.c_str()), 0);
        const fs::path project = fs::path(ProjectFolder()) / "STOCK.dvp";
        fs::copy_file(fs::path(QV_SOURCE_DIR) / "samples" / "STOCK.dvp", project);
        doc.SetPrompts(&prompts);
        ASSERT_EQ(doc.OnOpenDocument(CString(project.string())), 1);
    }
    void TearDown() override
    {
        link.Close();
        unsetenv("XDG_RUNTIME_DIR");
        unsetenv("QV_DOCUMENTS_DIR");
        for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
        std::error_code ec;
        fs::remove_all(runtimeFolder, ec);
        WindowTest::TearDown();
    }

    ScriptResult Play(const std::string& script)
    {
        std::istringstream lines(script);
        return RunScript(*link.terminal, lines, std::chrono::steady_clock::now() + std::chrono::seconds(60));
    }
    std::string Report() const
    {
        std::string report = "screen:\n";
        for (const std::string& row : link.terminal->ScreenRows()) report += "|" + row + "|\n";
        for (const QString& message : messages) report += "message box: " + message.toStdString() + "\n";
        return report;
    }

    fs::path runtimeFolder;
    std::vector<std::pair<std::string, std::string>> saved;
    ScriptedPrompts prompts;
    CDravikDoc doc;
    RecordingHost host;
    CBuildOutputLines output;
    BuildCommands build{doc, host, output};
    InProcessHostLink link;
};

TEST_F(SimulatorServiceKeysTest, AfterTheSimulatorCommandPowersOnTheServiceEntriesRestartWithTheirKeys)
{
    // The designer blocks while it waits for the window and its answer; this thread is the
    // window's and keeps turning meanwhile. A sanitizer build compiles the sample slowly.
    auto designer = std::async(std::launch::async, [this] { OnBuildSimulator(build, link); });
    ASSERT_TRUE(WaitFor([&] { return designer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                        std::chrono::minutes(3)));
    designer.get();
    ASSERT_TRUE(host.messages.empty()) << host.messages.front();
    ASSERT_TRUE(link.terminal);
    ASSERT_TRUE(link.terminal->RuntimeLoaded());
    ScriptResult result = Play("until User Menu\n");
    ASSERT_TRUE(result.ok) << result.error << "\n" << Report();

    ASSERT_TRUE(link.terminal->PowerOnHolding("Power on holding FN + 1"));
    result = Play("until System Menu\nabsent User Menu\n");
    ASSERT_TRUE(result.ok) << result.error << "\n" << Report();

    // The Debug Window shows the system menu magnified at 1:4.
    CSimCorvaneDlg& window = link.terminal->Window();
    window.OnRButtonDown(window.Lcd()->geometry().center());
    CSimLcdMapDlg& debug = *window.LcdMapDlg();
    ASSERT_TRUE(debug.isVisible());
    debug.Resolution()->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(debug.Map()->size(), QSize(646, 646));
    mimbrel::testing::SaveShot(debug, "debug_window_1_4");
    debug.hide();

    ASSERT_TRUE(link.terminal->PowerOnHolding("Power on holding FN + 2"));
    result = Play("until Input password\nabsent System Menu\n");
    EXPECT_TRUE(result.ok) << result.error << "\n" << Report();
    EXPECT_TRUE(messages.empty()) << Report();
}

}  // namespace
}  // namespace e2e
