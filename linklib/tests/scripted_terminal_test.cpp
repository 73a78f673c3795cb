// The link library against a terminal played here on the far end of a pseudo-terminal: answers a
// sound terminal never gives, and what the library makes of them.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/os/serial_ports.h"
#include "terminal/kernel/tests/tty_transport.h"
#include "wirlane.h"

namespace {

namespace fs = std::filesystem;

constexpr BYTE kCmdFromTerminal = 8;
constexpr BYTE kCmdToTerminal = 9;
constexpr int kScriptWaitMs = 10000;

std::string ReadText(const fs::path& path)
{
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// An open link on a serial port whose far end the test plays as the terminal.
class ScriptedTerminal : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(root);
        // The port map of the COM names lives in the user's settings: these get their own.
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        std::string device;
        line = TtyTransport::NewPair(device);
        ASSERT_TRUE(line) << "no pseudo-terminal";
        const std::optional<std::string> port = platform::AddSerialDevice(device);
        ASSERT_TRUE(port) << device;
        link = LinkOpen(WIRLANE_PORT_SERIAL, *platform::SerialPortNumber(*port), 0, 6, 0, 0, 0, 1, 0);
        ASSERT_NE(link, 0) << LinkLastError();
        terminal = std::make_unique<LinkTestHost>(*line);
    }
    void TearDown() override
    {
        EndScript();
        if (link != 0) LinkClose(link);
        unsetenv("XDG_CONFIG_HOME");
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // The terminal's side runs beside the library's call.
    void Play(std::function<void(LinkTestHost&)> steps)
    {
        script = std::thread([this, steps = std::move(steps)] { steps(*terminal); });
    }
    void EndScript()
    {
        if (script.joinable()) script.join();
    }

    fs::path root = fs::temp_directory_path() / ("wirlane-scripted-" + std::to_string(::getpid()));
    std::unique_ptr<TtyTransport> line;
    std::unique_ptr<LinkTestHost> terminal;
    intptr_t link = 0;
    std::thread script;
};

// Pieces run 1..total, and every piece of an exchange carries the first one's total. A data
// frame outside that ends the receive with the protocol error, and the PC file stays as it was.
TEST_F(ScriptedTerminal, PiecesOutsideOneToTotalFailTheReceive)
{
    struct Piece {
        DWORD total;
        DWORD piece;
    };
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
    };
    const Case cases[] = {
        {"total 0", {{0, 1}}},
        {"piece beyond the total", {{1, 2}}},
        {"piece 0", {{2, 0}}},
        {"total changed", {{2, 1}, {1, 2}}},
    };
    const fs::path pcFile = root / "CUT.DAT";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(pcFile, std::ios::binary) << "kept";
        Play([&c](LinkTestHost& t) {
            const std::optional<LINK_FRAME> request = t.NextData(kCmdFromTerminal, kScriptWaitMs);
            if (!request) return;
            const BYTE ok[1] = {0};
            t.Send(kLinkKindAck, kCmdFromTerminal, 1, 1, request->retry, ok);
            const std::vector<BYTE> bytes(1024, 'N');
            for (const Piece& p : c.pieces) {
                if (&p != &c.pieces.front() && t.AckResult(kCmdFromTerminal, kScriptWaitMs) != 0) return;
                t.Send(kLinkKindData, kCmdFromTerminal, p.total, p.piece, 0, bytes);
            }
        });
        const int result = ReceiveFile(link, "C:\\Data\\CUT.DAT", pcFile.c_str(), 1);
        EndScript();
        EXPECT_EQ(result, WIRLANE_PROTOCOL_ERROR);
        EXPECT_EQ(ReadText(pcFile), "kept");
        EXPECT_FALSE(fs::exists(pcFile.string() + ".part"));
    }
}

// An acknowledgement without its result byte confirms nothing: the frame is sent again, and when
// no real answer comes the send fails with the time-out code.
TEST_F(ScriptedTerminal, AcknowledgementWithoutItsResultIsNoAnswer)
{
    const fs::path pcFile = root / "ABC.DAT";
    std::ofstream(pcFile, std::ios::binary) << "abc";
    std::vector<LINK_FRAME> seen;
    Play([&seen](LinkTestHost& t) {
        for (int i = 0; i < 3; ++i) {
            const std::optional<LINK_FRAME> frame = t.Next(kScriptWaitMs);
            if (!frame) return;
            seen.push_back(*frame);
            t.Send(kLinkKindAck, frame->command, frame->total, frame->piece, frame->retry, {});
        }
    });
    const int result = PutFile(link, pcFile.c_str(), "C:\\Data\\ABC.DAT", 1, 1);
    EndScript();
    EXPECT_EQ(result, WIRLANE_TIMEOUT);
    ASSERT_EQ(seen.size(), 3u);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].command, kCmdToTerminal) << i;
        EXPECT_EQ(seen[i].piece, 1u) << "the file's header frame, sent again";
        EXPECT_EQ(size_t{seen[i].retry}, i);
    }
}

}  // namespace
