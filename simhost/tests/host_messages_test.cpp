// The host's answers through the socket: lookup by title, start presses Power once, close closes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <future>
#include <string>
#include <thread>

#include <QEvent>
#include <QObject>

#include "devicewindow/device/task_emulation.h"
#include "devicewindow/window/sim_corvane_dlg.h"
#include "platform/os/window_client.h"
#include "simhost/host_messages.h"
#include "window_fixture.h"

namespace simhost {
namespace {

using mimbrel::testing::FakeRuntime;
using mimbrel::testing::WaitFor;

class HostMessagesTest : public mimbrel::testing::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        UseRuntimeLibrary(FakeRuntime::PathOf("fake_tervane"));
    }
    // A title of this test's own, so that it never meets a simulator that is running.
    const std::string title = "Corvane Simulation test " + std::to_string(::getpid());
};

// Drops the calls queued to the window, counting them.
class QueuedCallsSwallowed : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MetaCall) return false;
        ++count;
        return true;
    }
    int count = 0;
};

// The designer's calls block, as SendMessage does; the window's thread keeps turning meanwhile.
template <typename F>
auto FromDesigner(F call)
{
    auto result = std::async(std::launch::async, call);
    const bool answered = WaitFor([&]() -> bool {
        return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    EXPECT_TRUE(answered);
    return result.get();
}

TEST_F(HostMessagesTest, StartMessagePressesPowerOnceAndCloseClosesTheWindow)
{
    FakeRuntime runtime;
    CSimCorvaneDlg window(0, "/home/u/Stock Take.bas");
    window.show();
    HostMessages host(window);
    EXPECT_FALSE(os::FindWindowByTitle(title));
    std::string error;
    ASSERT_TRUE(host.Listen(title, &error)) << error;
    EXPECT_TRUE(os::FindWindowByTitle(title));

    EXPECT_EQ(FromDesigner([&] { return os::SendWindowMessage(title, {kStartMessage, 0, 0}); }), 0);
    EXPECT_EQ(runtime.StartCalls(), 1);
    EXPECT_EQ(runtime.StartPath(), "/home/u/Stock Take.bas");
    // Once started, a second start message changes nothing.
    EXPECT_EQ(FromDesigner([&] { return os::SendWindowMessage(title, {kStartMessage, 0, 0}); }), 0);
    EXPECT_EQ(runtime.StartCalls(), 1);
    EXPECT_EQ(FromDesigner([&] { return os::SendWindowMessage(title, {0x1234, 5, 6}); }), 0);

    EXPECT_TRUE(FromDesigner([&] { return os::PostWindowMessage(title, {os::kCloseMessage, 0, 0}); }));
    EXPECT_TRUE(WaitFor([&] { return !window.isVisible(); }));
    EXPECT_EQ(mimbrel::TheTasks().LiveThreads(), 0);
    host.Stop();
    EXPECT_FALSE(os::FindWindowByTitle(title));
}

TEST_F(HostMessagesTest, StopLetsGoOfAMessageThatWaitsForTheWindow)
{
    FakeRuntime runtime;
    CSimCorvaneDlg window(0, "prog.bas");
    HostMessages host(window);
    ASSERT_TRUE(host.Listen(title));
    // The window's thread never runs the call the message waits for: the call is taken out of
    // its queue unrun, which also shows that the message has reached the window.
    QueuedCallsSwallowed swallowed;
    window.installEventFilter(&swallowed);
    auto pending = std::async(std::launch::async, [&] { return os::SendWindowMessage(title, {kStartMessage, 0, 0}); });
    ASSERT_TRUE(WaitFor([&] { return swallowed.count > 0; }));
    host.Stop();
    EXPECT_EQ(pending.get(), 0);
    EXPECT_EQ(runtime.StartCalls(), 0);
}

}  // namespace
}  // namespace simhost
