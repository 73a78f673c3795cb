// The serial device through termios.
#include "linklib/serial_line.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace wirlane {
namespace {

speed_t SpeedOf(int baud)
{
    switch (baud) {
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    default: return B115200;
    }
}

}  // namespace

std::unique_ptr<SerialLine> SerialLine::Open(const std::string& device, int baud)
{
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    termios settings{};
    if (!::isatty(fd) || ::tcgetattr(fd, &settings) != 0) {
        ::close(fd);
        return nullptr;
    }
    ::cfmakeraw(&settings);
    settings.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    ::cfsetispeed(&settings, SpeedOf(baud));
    ::cfsetospeed(&settings, SpeedOf(baud));
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &settings) != 0) {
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
