// The serial device through termios.
#include "linklib/serial_line.h"

#include "platform/os/raw_line.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace wirlane {

std::unique_ptr<SerialLine> SerialLine::Open(const std::string& device, int baud)
{
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    if (!::isatty(fd) || !platform::SetLineRaw(fd, baud)) {
        ::close(fd);
        return nullptr;
    }
    ::tcflush(fd, TCIOFLUSH);
    return std::unique_ptr<SerialLine>(new SerialLine(fd));
}

SerialLine::~SerialLine() { ::close(m_fd); }

bool SerialLine::Write(std::span<const std::uint8_t> bytes)
{
    for (size_t at = 0; at < bytes.size();) {
        const ssize_t n = ::write(m_fd, bytes.data() + at, bytes.size() - at);
        if (n > 0) {
            at += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
        pollfd p{m_fd, POLLOUT, 0};
        if (::poll(&p, 1, 1000) <= 0) return false;  // a line that takes nothing for a second is gone
    }
    return true;
}

std::vector<std::uint8_t> SerialLine::Read(int ms)
{
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0 || !(p.revents & POLLIN)) {
        // A closed far end (a pseudo-terminal whose owner went) reports a hang-up at once: wait
        // the time out as a silent line would.
        if (p.revents & (POLLHUP | POLLERR)) ::usleep(static_cast<useconds_t>(ms) * 1000);
        return {};
    }
    std::vector<std::uint8_t> bytes(4096);
    const ssize_t n = ::read(m_fd, bytes.data(), bytes.size());
    bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return bytes;
}

void SerialLine::Discard() { ::tcflush(m_fd, TCIFLUSH); }

}  // namespace wirlane
