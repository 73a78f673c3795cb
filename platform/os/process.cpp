// fork twice and exec: the grandchild runs the program and is adopted by init, so nothing is
// left to reap; an exec failure comes back through a pipe that a successful exec closes.
#include "platform/os/process.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace os {
namespace {

// The highest descriptor number to mark close-on-exec when close_range cannot do it.
int descriptorLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 65536;
    return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 65536));
}

// Only async-signal-safe calls from here on: the caller may have other threads.
[[noreturn]] void runProgram(char* const* argv, int reportFd, int highestFd)
{
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Descriptors the caller left inheritable stay with the caller.
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
        for (int fd = 3; fd < highestFd; ++fd) fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    execve(argv[0], argv, environ);
    const int error = errno;
    (void)!write(reportFd, &error, sizeof error);
    _exit(127);
}

}  // namespace

std::error_code StartDetachedProcess(const std::string& program, std::span<const std::string> arguments)
{
    // Everything the children need is built before fork.
    std::vector<std::string> strings;
    strings.reserve(arguments.size() + 1);
    strings.push_back(program);
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : strings) argv.push_back(text.data());
    argv.push_back(nullptr);
    const int highestFd = descriptorLimit();

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return {errno, std::system_category()};

    const pid_t middle = fork();
    if (middle < 0) {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        return {error, std::system_category()};
    }
    if (middle == 0) {
        close(report[0]);
        const pid_t child = fork();
        if (child == 0) runProgram(argv.data(), report[1], highestFd);
        if (child < 0) {
            const int error = errno;
            (void)!write(report[1], &error, sizeof error);
        }
        _exit(0);
    }

    close(report[1]);
    while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (got == 0) return {};
    if (got != static_cast<ssize_t>(sizeof error)) error = EIO;
    return {error, std::system_category()};
}

}  // namespace os
