// qv4xsim as the designer starts it: the window appears under its title, the start message boots
// the terminal, and a close message ends the host. The picture of the window can be kept for the
// README (QV4XSIM_SCREENSHOT names the file; scripts/screenshot-simulator does this).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>

#include "platform/os/window_client.h"

namespace {

constexpr const char* kTitle = "Corvane Simulation";
constexpr std::uint32_t kStartMessage = 0x8065;

// Looks the window up at once and then every 100 ms; a sanitizer build starting beside a full
// test run can take far longer than the designer's ten seconds, so the tests allow a minute.
bool WaitForWindow(bool present)
{
    for (int step = 0; step <= 600; ++step) {
        if (os::FindWindowByTitle(kTitle) == present) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

class Qv4xsimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "qv4xsim_e2e_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
        ASSERT_FALSE(os::FindWindowByTitle(kTitle)) << "a simulator is already running";
    }

    void Start(const QProcessEnvironment& environment)
    {
        host.setProcessEnvironment(environment);
        host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        host.start(QV4XSIM_PROGRAM, {QString(FIXTURE_DIR) + "/HELLO.BAS"});
        ASSERT_TRUE(host.waitForStarted(60000));
    }

    void TearDown() override
    {
        if (host.state() != QProcess::NotRunning) {
            host.kill();
            host.waitForFinished(5000);
        }
    }

    QProcess host;
};

QProcessEnvironment Offscreen()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    return environment;
}

// One test, as both runs need the one title: closed by message, then pictured after its start.
TEST_F(Qv4xsimTest, FoundByTitleStartedClosedAndPictured)
{
    Start(Offscreen());
    ASSERT_TRUE(WaitForWindow(true));
    EXPECT_EQ(os::SendWindowMessage(kTitle, {kStartMessage, 0, 0}), 0);
    EXPECT_EQ(os::SendWindowMessage(kTitle, {0x0010, 0, 0}), 0);
    EXPECT_TRUE(WaitForWindow(false));
    ASSERT_TRUE(host.waitForFinished(60000));
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0);

    const char* wanted = std::getenv("QV4XSIM_SCREENSHOT");
    const std::string file = wanted && *wanted
        ? std::string(wanted)
        : (std::filesystem::temp_directory_path() / ("qv4xsim-" + std::to_string(::getpid()) + ".png")).string();
    std::filesystem::remove(file);
    QProcessEnvironment environment = Offscreen();
    environment.insert("QV4XSIM_SCREENSHOT", QString::fromStdString(file));
    environment.insert("QV4XSIM_SCREENSHOT_DELAY_MS", "1500");
    Start(environment);
    ASSERT_TRUE(WaitForWindow(true));
    EXPECT_EQ(os::SendWindowMessage(kTitle, {kStartMessage, 0, 0}), 0);
    ASSERT_TRUE(host.waitForFinished(60000));
    EXPECT_EQ(host.exitCode(), 0);

    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString(file)));
    EXPECT_EQ(picture.size(), QSize(226, 534));
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);        // outside the body's outline
    EXPECT_EQ(qAlpha(picture.pixel(113, 100)), 255);  // the LCD
    if (!(wanted && *wanted)) std::filesystem::remove(file);
}

}  // namespace
