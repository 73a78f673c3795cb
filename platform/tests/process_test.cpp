// Starting a detached program: arguments reach it untouched, it gets what the caller had but
// its open files, nothing is left to reap, and a program that cannot start says why.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/process.h"

namespace os {
namespace {

namespace fs = std::filesystem;

constexpr const char* kShell = "/bin/sh";

// A folder of its own per test, with a blank and shell characters in its name.
class ProcessTest : public ::testing::Test {
protected:
    ProcessTest()
        : folder(fs::path(QV_BINARY_DIR) / "test-tmp" /
                 (std::string("process $(x); '") + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~ProcessTest() override { fs::remove_all(folder); }

    // The script's output, written to a side file and moved into place so it appears whole;
    // empty when the program has not written it within a minute (a loaded machine is slow).
    static std::string waitForOutput(const fs::path& file)
    {
        for (int step = 0; step < 6000 && !fs::exists(file); ++step)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Runs script under sh with $1 = the output file and the rest as $2...
    std::error_code runScript(const std::string& script, std::vector<std::string> rest = {}, const char* program = kShell)
    {
        std::vector<std::string> arguments = {"-c", "out=$1; shift; { " + script + "; } > \"$out.part\"; mv \"$out.part\" \"$out\"",
                                              "sh", output().string()};
        arguments.insert(arguments.end(), rest.begin(), rest.end());
        return StartDetachedProcess(program, arguments);
    }
    fs::path output() const { return folder / "out"; }

    fs::path folder;
};

TEST_F(ProcessTest, EveryArgumentArrivesAsOneUntouched)
{
    const std::string injected = (folder / "INJECTED").string();
    const std::vector<std::string> rest = {"a b", "$(touch '" + injected + "')", "; echo x", "*", "", "'q' \"d\"", "\\n"};
    ASSERT_FALSE(runScript("for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done", rest));
    std::string expected;
    for (const std::string& argument : rest) expected += "[" + argument + "]\n";
    EXPECT_EQ(waitForOutput(output()), expected);
    EXPECT_FALSE(fs::exists(injected));
}

TEST_F(ProcessTest, ProgramPathWithBlanksAndShellCharactersIsOnePath)
{
    const fs::path program = folder / "a dir; $(x)" / "s h";
    fs::create_directories(program.parent_path());
    fs::create_symlink(kShell, program);
    ASSERT_FALSE(runScript("echo ran", {}, program.c_str()));
    EXPECT_EQ(waitForOutput(output()), "ran\n");
}

TEST_F(ProcessTest, ChildKeepsEnvironmentAndFolderButNotTheCallersFiles)
{
    setenv("QV_PROCESS_TEST", "value with blank", 1);
    const int open = ::open((folder / "held").c_str(), O_CREAT | O_WRONLY, 0600);  // inheritable
    ASSERT_GE(open, 3);
    const std::string fd = std::to_string(open);
    ASSERT_FALSE(runScript("echo \"$QV_PROCESS_TEST\"; pwd; if [ -e /proc/self/fd/" + fd +
                           " ]; then echo open; else echo closed; fi"));
    const std::string text = waitForOutput(output());
    ::close(open);
    unsetenv("QV_PROCESS_TEST");
    EXPECT_EQ(text, "value with blank\n" + fs::current_path().string() + "\nclosed\n");
}

TEST_F(ProcessTest, CallerDoesNotWaitAndHasNothingToReap)
{
    const fs::path go = folder / "go";
    // The program waits for a file the caller makes only once the start has returned.
    ASSERT_FALSE(runScript("n=0; while [ ! -e \"$1\" ] && [ $n -lt 6000 ]; do sleep 0.01; n=$((n+1)); done; "
                           "[ -e \"$1\" ] && echo saw it",
                           {go.string()}));
    std::ofstream(go) << "";
    EXPECT_EQ(waitForOutput(output()), "saw it\n");
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(ProcessTest, ProgramThatCannotStartSaysWhy)
{
    const fs::path plain = folder / "not executable";
    std::ofstream(plain) << "#!/bin/sh\necho hi\n";
    fs::permissions(plain, fs::perms::owner_read | fs::perms::owner_write);
    const struct {
        std::string program;
        std::errc error;
    } cases[] = {
        {(folder / "missing").string(), std::errc::no_such_file_or_directory},
        {plain.string(), std::errc::permission_denied},
        {folder.string(), std::errc::permission_denied},
        {"sh", std::errc::no_such_file_or_directory},  // a bare name is not looked up on the search path
        {"", std::errc::no_such_file_or_directory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const std::error_code error = StartDetachedProcess(c.program, {});
        EXPECT_TRUE(error == c.error) << error.message();
    }
}

}  // namespace
}  // namespace os
