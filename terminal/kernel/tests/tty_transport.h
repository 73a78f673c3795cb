// One end of a pseudo-terminal line as a test's transport: the device a PC program opens, or the
// master of a pair the test made to play the terminal.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "terminal/kernel/tests/link_test_host.h"

class TtyTransport : public HostTransport {
public:
    // The device, raw at the terminal's speed.
    explicit TtyTransport(const std::string& device) : fd_(::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC))
    {
        termios settings{};
        if (fd_ < 0 || ::tcgetattr(fd_, &settings) != 0) return;
        ::cfmakeraw(&settings);
        ::cfsetispeed(&settings, B115200);
        ::cfsetospeed(&settings, B115200);
        settings.c_cc[VMIN] = 0;
        settings.c_cc[VTIME] = 0;
        ::tcsetattr(fd_, TCSANOW, &settings);
    }
    // A new pair: this end is its master, `device` the other end's path for the program under test.
    static std::unique_ptr<TtyTransport> NewPair(std::string& device)
    {
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        char name[128] = {};
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, name, sizeof name) != 0) {
            if (master >= 0) ::close(master);
            return nullptr;
        }
        device = name;
        return std::unique_ptr<TtyTransport>(new TtyTransport(master));
    }
    ~TtyTransport() override
    {
        if (fd_ >= 0) ::close(fd_);
    }
    TtyTransport(const TtyTransport&) = delete;
    TtyTransport& operator=(const TtyTransport&) = delete;

    bool Open() const { return fd_ >= 0; }
    void HostSend(std::span<const BYTE> bytes) override
    {
        for (size_t at = 0; at < bytes.size();) {
            const ssize_t n = ::write(fd_, bytes.data() + at, bytes.size() - at);
            if (n <= 0) return;
            at += static_cast<size_t>(n);
        }
    }
    std::vector<BYTE> HostReceive(int ms) override
    {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return {};
        std::vector<BYTE> bytes(4096);
        const ssize_t n = ::read(fd_, bytes.data(), bytes.size());
        bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return bytes;
    }

private:
    explicit TtyTransport(int fd) : fd_(fd) {}
    int fd_;
};
