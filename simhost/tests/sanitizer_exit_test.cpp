// In a sanitizer build, qv4xsim started on a desktop session (a D-Bus session bus, as a user's
// desktop has) and closed as the designer closes it ends with status 0 and no leak report: the
// leak checker's suppressions for the system libraries are in the program, not only in the tests.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include "platform/os/window_client.h"

namespace {

constexpr const char* kTitle = "Corvane Simulation";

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

TEST(SanitizerExitTest, TheSimulatorHostEndsCleanlyOnADesktopSession)
{
    static int argc = 1;
    static char name[] = "qv4xsim_sanitizer_exit_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    ASSERT_FALSE(os::FindWindowByTitle(kTitle)) << "a simulator is already running";

    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Only the suppressions built into the program count.
    environment.remove("LSAN_OPTIONS");
    // Qt is built without frame pointers: the fast unwinder stops at its first frame, so a leak
    // allocated inside Qt would be reported without the code that owns it.
    const QString asan = environment.value("ASAN_OPTIONS");
    environment.insert("ASAN_OPTIONS", (asan.isEmpty() ? "" : asan + ":") + "fast_unwind_on_malloc=0");
    host.setProcessEnvironment(environment);
    const QString session = QStandardPaths::findExecutable("dbus-run-session");
    const QStringList arguments = {QString(FIXTURE_DIR) + "/HELLO.BAS"};
    if (session.isEmpty()) host.start(QV4XSIM_PROGRAM, arguments);
    else host.start(session, QStringList{"--", QV4XSIM_PROGRAM} + arguments);
    ASSERT_TRUE(host.waitForStarted(60000));
    ASSERT_TRUE(WaitForWindow(true));
    // Started as the designer does: answered once the terminal's tasks run. Then closed as the
    // designer closes it: the message handed over, the window looked up until it has gone.
    EXPECT_EQ(os::SendWindowMessage(kTitle, {0x8065, 0, 0}), 0);
    EXPECT_TRUE(os::PostWindowMessage(kTitle, {0x0010, 0, 0})) << "the window went before it was closed";
    EXPECT_TRUE(WaitForWindow(false));
    ASSERT_TRUE(host.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(host.readAllStandardError());
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0) << errors.toStdString();
    EXPECT_FALSE(errors.contains("LeakSanitizer")) << errors.toStdString();
}

}  // namespace
