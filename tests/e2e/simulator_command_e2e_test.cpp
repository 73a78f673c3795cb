// Build > Simulator as the user runs it: a golden project compiled, the real host started from
// beside the designer, its window found by title, booted by the start message, and closed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <QImage>

#include "designer/commands/compile_command.h"
#include "designer/commands/simulator_command.h"
#include "designer/commands/simulator_link_os.h"
#include "designer/project/document.h"
#include "designer/project/tests/scripted_prompts.h"
#include "platform/os/window_client.h"
#include "tests/e2e/patient_simulator_link.h"

namespace {

namespace fs = std::filesystem;

class RecordingHost : public BuildHost {
public:
    int SaveBeforeBuild() override { return 1; }
    void ShowMessage(const CString& text) override { messages.push_back(text.str()); }
    std::vector<std::string> messages;
};

// Looks the window up every 100 ms for at most a minute; true once it is there (or gone).
bool waitForWindow(bool present)
{
    for (int step = 0; step <= 600; ++step) {
        if (os::FindWindowByTitle(kSimulatorWindowTitle) == present) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}


// Waits up to a minute: a sanitizer build of the host booting beside a full test run is slow.
bool waitForFile(const fs::path& file)
{
    for (int step = 0; step <= 600 && !fs::exists(file); ++step)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return fs::exists(file);
}

// A user's documents folder with a blank in its path, holding the companion folder and the
// minimal golden project in the work folder's Project folder; no Simulator folder, so the host
// is the one built beside this program.
class SimulatorCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "simulator_command_e2e_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
        ASSERT_FALSE(os::FindWindowByTitle(kSimulatorWindowTitle)) << "a simulator is already running";

        setenv("QV_DOCUMENTS_DIR", documents().c_str(), 1);
        fs::create_directories(documents() / "Trellbin");
        fs::create_directories(documents() / "Bramblex" / "Project");
        const fs::path project = documents() / "Bramblex" / "Project" / "minimal.dvp";
        fs::copy_file(fs::path(FIXTURE_DIR) / "minimal.dvp", project);
        doc.SetPrompts(&prompts);
        ASSERT_EQ(doc.OnOpenDocument(CString(project.string())), 1);
    }

    void TearDown() override
    {
        if (os::FindWindowByTitle(kSimulatorWindowTitle)) {
            os::PostWindowMessage(kSimulatorWindowTitle, {os::kCloseMessage, 0, 0});
            waitForWindow(false);
        }
        unsetenv("QV4XSIM_SCREENSHOT");
        unsetenv("QV4XSIM_SCREENSHOT_DELAY_MS");
        unsetenv("QV_DOCUMENTS_DIR");
    }

    fs::path documents() const { return fs::path(temp.path()) / "my documents"; }

    TempFolder temp{"simulator"};
    ScriptedPrompts prompts;
    CDravikDoc doc;
    RecordingHost host;
    CBuildOutputLines output;
    BuildCommands build{doc, host, output};
    e2e::PatientSimulatorLink link;
};

TEST_F(SimulatorCommandTest, HostIsTheWorkFoldersWhenThereElseTheOneBesideTheDesigner)
{
    const std::string beside = (fs::path(QV_BINARY_DIR) / "bin" / kSimulatorHostName).string();
    const fs::path inWorkFolder = documents() / "Bramblex" / "Simulator" / kSimulatorHostName;
    EXPECT_EQ(SimulatorHostPath(), beside);
    fs::create_directories(inWorkFolder);  // a folder of that name is no program
    EXPECT_EQ(SimulatorHostPath(), beside);
    fs::remove(inWorkFolder);
    std::ofstream(inWorkFolder) << "host";
    EXPECT_EQ(SimulatorHostPath(), inWorkFolder.string());
}

TEST_F(SimulatorCommandTest, HostFoundBesideTheDesignerBootsTheProgramOnTheStartMessage)
{
    // The host pictures its window only once the runtime has been started, which only the start
    // message does here, then closes itself.
    const fs::path picture = fs::path(temp.path()) / "screen.png";
    setenv("QV4XSIM_SCREENSHOT", picture.c_str(), 1);
    setenv("QV4XSIM_SCREENSHOT_DELAY_MS", "1000", 1);

    OnBuildSimulator(build, link);
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_TRUE(fs::exists(documents() / "Trellbin" / "minimal.bas"));
    ASSERT_TRUE(waitForFile(picture)) << "the start message did not boot the terminal";
    EXPECT_TRUE(waitForWindow(false));

    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(picture.string())));
    EXPECT_EQ(image.size(), QSize(226, 534));
}

TEST_F(SimulatorCommandTest, RunningSimulatorIsClosedByTheNextRunAndByTheCloseMessage)
{
    OnBuildSimulator(build, link);
    ASSERT_TRUE(link.FindWindow(kSimulatorWindowTitle));

    // The second run closes the first host before it starts its own.
    OnBuildSimulator(build, link);
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    ASSERT_TRUE(link.FindWindow(kSimulatorWindowTitle));

    link.CloseWindow(kSimulatorWindowTitle);
    EXPECT_TRUE(waitForWindow(false));
}

}  // namespace
