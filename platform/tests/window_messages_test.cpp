// Window message frames, and lookup and messages over the per-user local socket.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/os/window_client.h"
#include "platform/os/window_frames.h"
#include "platform/os/window_server.h"
#include "platform/os/window_socket.h"

namespace os {
namespace {

TEST(WindowFrames, RoundTrip)
{
    const WindowMessage sent{0x8065, 0xFFFFFFFFFFFFFFFFull, -2};
    const WindowMessage back = ReadWindowMessageFrame(WriteWindowMessageFrame(sent));
    EXPECT_EQ(back.message, sent.message);
    EXPECT_EQ(back.wParam, sent.wParam);
    EXPECT_EQ(back.lParam, sent.lParam);
    EXPECT_EQ(ReadWindowResultFrame(WriteWindowResultFrame(-7)), -7);
}

TEST(WindowFrames, HandMadeBytes)
{
    const WindowMessageFrame bytes{0x65, 0x80, 0, 0,  0x02, 0, 0, 0, 0, 0, 0, 0,
                                   0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const WindowMessage message = ReadWindowMessageFrame(bytes);
    EXPECT_EQ(message.message, 0x8065u);
    EXPECT_EQ(message.wParam, 2u);
    EXPECT_EQ(message.lParam, -2);
    EXPECT_EQ(WriteWindowMessageFrame(message), bytes);

    const WindowResultFrame result{0x01, 0x02, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(ReadWindowResultFrame(result), 0x0201);
    EXPECT_EQ(WriteWindowResultFrame(0x0201), result);
}

// Each test listens under a title of its own, so it never meets a simulator that is running.
std::string TestTitle(const char* name)
{
    return std::string("Test Window ") + name + " " + std::to_string(::getpid());
}

TEST(WindowSocket, PathIsNamedAfterTitleAndUserInPrivateFolder)
{
    std::string error;
    const std::string path = WindowSocketPath("Corvane Simulation", &error);
    ASSERT_FALSE(path.empty()) << error;
    EXPECT_NE(path.find("qv4x-Corvane_Simulation-"), std::string::npos);
    EXPECT_EQ(path.substr(path.size() - 5), ".sock");
    EXPECT_EQ(path.find("/../"), std::string::npos);
    EXPECT_TRUE(WindowSocketPath("../../etc/x").find("qv4x-.._.._etc_x-") != std::string::npos);
}

TEST(WindowServer, LookupAndMessageRoundTrip)
{
    const std::string title = TestTitle("roundtrip");
    EXPECT_FALSE(FindWindowByTitle(title));

    std::vector<WindowMessage> received;
    WindowServer server;
    std::string error;
    ASSERT_TRUE(server.Listen(title, [&](const WindowMessage& m) {
        received.push_back(m);
        return m.message == 0x8065 ? 0 : static_cast<std::int64_t>(m.message) + 1;
    }, &error)) << error;

    EXPECT_TRUE(FindWindowByTitle(title));
    EXPECT_EQ(SendWindowMessage(title, {0x8065, 0, 0}), 0);
    EXPECT_EQ(SendWindowMessage(title, {41, 1, 2}), 42);
    EXPECT_TRUE(PostWindowMessage(title, {kCloseMessage, 0, 0}));
    // A message after the post is answered, so the post has been served by then.
    EXPECT_EQ(SendWindowMessage(title, {1, 0, 0}), 2);
    ASSERT_EQ(received.size(), 4u);  // the lookup was no message
    EXPECT_EQ(received[0].message, 0x8065u);
    EXPECT_EQ(received[1].wParam, 1u);
    EXPECT_EQ(received[1].lParam, 2);
    EXPECT_EQ(received[2].message, kCloseMessage);

    // A second window of the same title is refused while the first listens.
    WindowServer second;
    EXPECT_FALSE(second.Listen(title, nullptr, &error));
    EXPECT_NE(error.find("already open"), std::string::npos);

    server.Stop();
    EXPECT_FALSE(FindWindowByTitle(title));
    EXPECT_EQ(SendWindowMessage(title, {0x8065, 0, 0}), std::nullopt);
    EXPECT_FALSE(PostWindowMessage(title, {0x8065, 0, 0}));
}

TEST(WindowServer, ReplacesSocketLeftBehindAndDropsPartialFrames)
{
    const std::string title = TestTitle("leftover");
    const std::string path = WindowSocketPath(title);
    // A socket file that nobody listens on any more, as a crashed host leaves it.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);  // bound, never listening: the file stays behind

    std::atomic<int> calls{0};
    WindowServer server;
    std::string error;
    ASSERT_TRUE(server.Listen(title, [&](const WindowMessage&) { return ++calls; }, &error)) << error;

    UniqueFd partial = ConnectWindowSocket(path);
    ASSERT_TRUE(partial.Valid());
    const std::uint8_t half[3] = {0x65, 0x80, 0};
    ASSERT_TRUE(WriteAll(partial.Get(), half));
    partial.Reset();  // gone before the frame was whole: nothing is handled
    EXPECT_EQ(SendWindowMessage(title, {7, 0, 0}), 1);
    EXPECT_EQ(calls.load(), 1);
}

}  // namespace
}  // namespace os
