// The README's main road on a fresh account: an empty home folder, the sample copied and its
// data files written as scripts/run does, the designer started on the path as typed, Build >
// Compile and Build > Simulator with the real host, and no folder made by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>

#include "designer/app/bramblex_app.h"
#include "designer/app/build_output_window.h"
#include "designer/app/command_ids.h"
#include "designer/commands/simulator_command.h"
#include "designer/project/messages.h"
#include "devicewindow/window/window_places.h"
#include "platform/os/window_client.h"
#include "platform/ui/message_box_script.h"
#include "platform/ui/tests/qt_app.h"
#include "tests/e2e/patient_simulator_link.h"

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The device window's size, its skin's.
const QSize kDeviceWindowSize(226, 534);

// Up to a minute: a sanitizer build of the host starting beside a full test run is slow.
bool waitFor(const std::function<bool()>& done)
{
    for (int step = 0; step <= 600; ++step) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Everything the designer finds of the user lives under one temporary folder: HOME, the
// folder the designer is started in, and the runtime folder of the window sockets.
class FreshAccount : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        char rootTemplate[] = "/tmp/qv-fresh-XXXXXX";  // short: socket paths are limited
        ASSERT_NE(::mkdtemp(rootTemplate), nullptr);
        root_ = rootTemplate;
        fs::create_directories(home());
        fs::create_directories(root_ / "runtime");
        fs::permissions(root_ / "runtime", fs::perms::owner_all);
        saveAndSet("HOME", home().string());
        saveAndSet("XDG_RUNTIME_DIR", (root_ / "runtime").string());
        for (const char* name : {"QV_DOCUMENTS_DIR", "XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME"}) saveAndSet(name, {});
        previousFolder_ = fs::current_path();
        fs::current_path(root_);
    }

    void TearDown() override
    {
        if (os::FindWindowByTitle(kSimulatorWindowTitle)) os::PostWindowMessage(kSimulatorWindowTitle, {os::kCloseMessage, 0, 0});
        waitFor([] { return !os::FindWindowByTitle(kSimulatorWindowTitle); });
        fs::current_path(previousFolder_);
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        std::error_code error;
        fs::remove_all(root_, error);
    }

    fs::path home() const { return root_ / "home"; }
    fs::path documents() const { return home() / "Documents"; }

    fs::path root_;

private:
    void saveAndSet(const std::string& name, const std::optional<std::string>& value)
    {
        const char* before = std::getenv(name.c_str());
        saved_.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }

    fs::path previousFolder_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(FreshAccount, TheSampleOpensCompilesAndRunsInTheSimulator)
{
    // scripts/run: a fresh copy of the sample under the start folder, its data files into
    // the work folder, the designer started on the relative path.
    fs::create_directories("run");
    fs::copy_file(fs::path(QV_SOURCE_DIR) / "samples" / "STOCK.dvp", "run/STOCK.dvp");
    ASSERT_EQ(std::system("'" BRAMBLEX_MAKE_SAMPLE "' --companions"), 0);

    platform::ui::ScriptedMessageBoxes boxes;
    CBramblexApp app;
    ASSERT_EQ(app.InitInstance({"bramblex", "run/STOCK.dvp"}), 1);
    CMainFrame& frame = *app.MainFrame();
    EXPECT_EQ(app.Document().m_FormList.size(), 6u);
    for (const char* folder : {"Bramblex/Project", "Bramblex/Template", "Bramblex/Simulator", "Trellbin"})
        EXPECT_TRUE(fs::is_directory(documents() / folder)) << folder;
    // The entry opens from any folder the designer starts in next.
    EXPECT_EQ(frame.RecentFiles().Files(), std::vector<std::string>{(root_ / "run" / "STOCK.dvp").string()});

    frame.OnCommand(cmd::kBuildCompile);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{});
    const fs::path package = documents() / "Trellbin" / "STOCK.prj";
    EXPECT_TRUE(fs::is_regular_file(package));
    EXPECT_EQ(app.Document().m_nErrorCount, 0u);
    auto* list = frame.BuildOutputWindow().GetWindow()->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->count(), 0);
    CString packageLine;
    packageLine.Format(msg::kPackageWrittenFormat, package.c_str());
    EXPECT_EQ(list->item(list->count() - 1)->text().toStdString(), packageLine.str());

    // The host beside this program pictures its window once the start message booted the
    // terminal, then closes.
    const fs::path picture = root_ / "screen.png";
    setenv("QV4XSIM_SCREENSHOT", picture.c_str(), 1);
    setenv("QV4XSIM_SCREENSHOT_DELAY_MS", "1000", 1);
    frame.SetSimulatorLink(std::make_unique<e2e::PatientSimulatorLink>());
    frame.OnCommand(cmd::kBuildSimulator);
    unsetenv("QV4XSIM_SCREENSHOT");
    unsetenv("QV4XSIM_SCREENSHOT_DELAY_MS");
    EXPECT_EQ(boxes.texts, std::vector<std::string>{});
    EXPECT_TRUE(fs::is_regular_file(documents() / "Trellbin" / "STOCK.bas"));
    EXPECT_TRUE(waitFor([&] { return fs::exists(picture); })) << "the simulator did not start the program";

    // The Build window and the simulator, on the same screen, do not cover each other.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect simulator(mimbrel::DeviceWindowPlace(available, kDeviceWindowSize), kDeviceWindowSize);
    EXPECT_FALSE(frame.BuildOutputWindow().GetWindow()->frameGeometry().intersects(simulator));
}

}  // namespace
