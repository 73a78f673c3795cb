// The PC link over a real tty: tervane-run binds its COM line to a pseudo-terminal, a program
// selects COM and opens the Remote Link screen, and a host written here copies a file there and
// back, lists the folder and sets the clock, as a PC program would.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "terminal/harness/waits.h"
#include "terminal/kernel/tests/tty_transport.h"

// Runs tervane-run as a child process and works it from two sides: a key script moves through the
// menus inside the child, while this process talks to the link over the tty whose path the child
// writes into a file. The sides meet at DONE.TXT: the host sends it last, and the script presses
// ESC only once that name is on the screen. A transfer placed after it would race the closing of
// the link.
extern char** environ;

namespace {

namespace fs = std::filesystem;

struct ChildRun {
    pid_t pid = -1;
    // Polls twenty times a second, so 90 seconds are 1800 polls. Gives the exit code, -1 when a
    // signal ended the child, or -2 when time ran out and the child was killed and reaped here.
    int Wait(int seconds)
    {
        for (int i = 0; i < seconds * 20; ++i) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -2;
    }
};

// Bytes run 7, 20, 33 and so on, wrapping at 256 (index 20 gives 11). As 13 is odd, 256 bytes in a
// row hold each value once, so control bytes and zero cross the line too.
std::string Pattern(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 13 + 7) & 0xFF);
    return s;
}

TEST(LinkPtyJourney, FileThereAndBackListingAndClockOverATty)
{
    const fs::path dir = fs::temp_directory_path() / ("qv-link-pty-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "LINK.BAS") << "FILE_TRANS_INTERFACE = 1\nFILE_TRANS\nPRINT \"Link closed\"\nWAIT(400)\n";
    std::ofstream(dir / "link.script") << "until User Menu\nkey ENT\nuntil Select Prog.\nkey ENT\n"
                                          "until <Remote Link>\nuntil DONE.TXT\nkey ESC\nuntil Link closed\n";
    const std::string ptyFile = (dir / "pty.path").string();
    const std::string program = (dir / "LINK.BAS").string();
    const std::string script = (dir / "link.script").string();
    std::vector<std::string> args = {TERVANE_RUN, "--program", program, "--script", script, "--serial-pty", ptyFile,
                                     "--timeout-ms", "60000", "--screen", "text"};
    // The pointers lead into the strings of args, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Its screen and messages go to a log beside the program, read when the journey fails.
    const std::string log = (dir / "tervane-run.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Comes after the open, so that stderr follows stdout into the log.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    ChildRun run;
    const int spawned = ::posix_spawn(&run.pid, TERVANE_RUN, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Wait must not run with a pid of -1, which kill takes as every process it may signal.
    ASSERT_EQ(spawned, 0);

    std::string device;
    WaitUntil([&] {
        std::ifstream(ptyFile) >> device;
        return !device.empty();
    }, std::chrono::seconds(60), std::chrono::milliseconds(50));
    ASSERT_FALSE(device.empty()) << "tervane-run wrote no device path";
    TtyTransport tty(device);
    ASSERT_TRUE(tty.Open()) << device;
    LinkTestHost host(tty);

    // The link runs once the program has opened the Remote Link screen.
    const bool answered = WaitUntil([&host] { return host.Request(16, {}, 1, 1, 0, 500) == 0; }, std::chrono::seconds(60),
                                    std::chrono::milliseconds(0));
    ASSERT_TRUE(answered) << "the terminal never answered over " << device;
    ASSERT_TRUE(host.Collect(16));

    const std::string bytes = Pattern(5000);
    EXPECT_EQ(host.SendFile("C:\\Data\\PTY.DAT", bytes), 0);
    ASSERT_EQ(host.Request(2, LinkTestHost::PathData("C:\\Data")), 0);
    const auto listing = host.Collect(2);
    ASSERT_TRUE(listing);
    ASSERT_GE(listing->size(), 32u);
    // A directory entry holds the name padded to eight characters, then the extension, without a
    // dot. PTY.DAT can be expected first because DONE.TXT is not sent yet.
    EXPECT_EQ(std::string(listing->begin(), listing->begin() + 11), "PTY     DAT");
    const std::string clock = "20270102030405";
    EXPECT_EQ(host.Request(18, std::span(reinterpret_cast<const BYTE*>(clock.data()), clock.size())), 0);
    const auto back = host.FetchFile("C:\\Data\\PTY.DAT");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, bytes);
    EXPECT_EQ(host.SendFile("C:\\Data\\DONE.TXT", "x"), 0);

    // Longer than the child's own limit of 60 seconds plus 2 of grace, so a hung terminal normally
    // reports its time-out code 2 rather than -2.
    const int status = run.Wait(90);
    std::stringstream output;
    output << std::ifstream(log).rdbuf();
    EXPECT_EQ(status, 0) << "tervane-run did not end the journey:\n" << output.str();
    EXPECT_NE(output.str().find("Link closed"), std::string::npos) << output.str();
    // After a failure the folder stays, with the script and the log in it.
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
