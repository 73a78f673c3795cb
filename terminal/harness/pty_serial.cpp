// The pseudo-terminal line of the headless terminal.
#include "terminal/harness/pty_serial.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

speed_t SpeedOf(DWORD baud)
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

bool MakeRaw(int fd, DWORD baud)
{
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0) return false;
    ::cfmakeraw(&settings);
    settings.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    ::cfsetispeed(&settings, SpeedOf(baud));
    ::cfsetospeed(&settings, SpeedOf(baud));
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

}  // namespace

std::shared_ptr<PtySerial> PtySerial::Open(std::string& error)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        error = std::string("no pseudo-terminal: ") + std::strerror(errno);
        if (master >= 0) ::close(master);
        return nullptr;
    }
    char name[128] = {};
    if (::ptsname_r(master, name, sizeof name) != 0) {
        error = std::string("no pseudo-terminal name: ") + std::strerror(errno);
        ::close(master);
        return nullptr;
    }
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0 || !MakeRaw(slave, 115200)) {
        error = std::string("cannot set up ") + name + ": " + std::strerror(errno);
        if (slave >= 0) ::close(slave);
        ::close(master);
        return nullptr;
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    return std::shared_ptr<PtySerial>(new PtySerial(master, slave, name));
}

PtySerial::PtySerial(int master, int slave, std::string path) : master_(master), slave_(slave), path_(std::move(path)) {}

PtySerial::~PtySerial()
{
    ::close(slave_);
    ::close(master_);
}

int PtySerial::Read(std::span<BYTE> data)
{
    const ssize_t got = ::read(master_, data.data(), data.size());
    if (got >= 0) return static_cast<int>(got);
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
}

int PtySerial::Write(std::span<const BYTE> data)
{
    const ssize_t written = ::write(master_, data.data(), data.size());
    if (written >= 0) return static_cast<int>(written);
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
}

void PtySerial::Discard() { ::tcflush(master_, TCIFLUSH); }

void PtySerial::Configure(DWORD baud) { MakeRaw(slave_, baud); }
