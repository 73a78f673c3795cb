// The device window's PC serial port over termios.
#include "devicewindow/device/serial_port.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string>

#include "devicewindow/device/device_state.h"
#include "devicewindow/device/device_texts.h"

namespace mimbrel {
namespace {

// One process-wide descriptor serves the open, write, read and close calls, and portMutex guards
// it. OpenComPort closes the previous port, configures the new one and stores its descriptor last,
// so the other calls see either no port or a configured one. Since transfers hold the same lock, a
// close waits for a running one.
std::mutex portMutex;
int portFd = -1;

void ClosePortLocked()
{
    if (portFd >= 0) ::close(portFd);
    portFd = -1;
}

}  // namespace

int OpenComPort(int n)
{
    if (n < 1 || n > 4) {
        TheDevice().MessageBox(texts::kWindowTitle, texts::kPortNumberError);
        return 0;
    }
    const std::string path = "/dev/ttyS" + std::to_string(n - 1);
    std::unique_lock lock(portMutex);
    // The old port goes first, so a failed open leaves no port open.
    ClosePortLocked();
    // Not shared: an exclusive open, as the window's port is its own.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 || ::ioctl(fd, TIOCEXCL) != 0) {
        if (fd >= 0) ::close(fd);
        // The lock is released before the message box, so other port calls need not wait for it.
        lock.unlock();
        TheDevice().MessageBox(texts::kWindowTitle, texts::kOpenPortFailed);
        return 0;
    }
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0) {
        ::close(fd);
        return 0;
    }
    ::cfmakeraw(&settings);
    ::cfsetispeed(&settings, B115200);
    ::cfsetospeed(&settings, B115200);
    // CSIZE must be cleared before CS8 is set, as it masks the size bits. Clearing CRTSCTS turns
    // hardware flow control off.
    settings.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD | HUPCL;
    settings.c_cc[VMIN] = 0;   // reads return at once with what has arrived
    settings.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &settings) != 0) {
        ::close(fd);
        return 0;
    }
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd, TIOCMBIS, &lines);
    portFd = fd;
    return 1;
}

unsigned long WriteComPort(const unsigned char* data, unsigned long n)
{
    std::lock_guard lock(portMutex);
    if (portFd < 0 || data == nullptr) return 0;
    // The write may be short, so the caller must compare the result with n.
    const ssize_t written = ::write(portFd, data, n);
    return written > 0 ? static_cast<unsigned long>(written) : 0;
}

unsigned long ReadComPort(unsigned char* data, unsigned long n)
{
    std::lock_guard lock(portMutex);
    if (portFd < 0 || data == nullptr) return 0;
    const ssize_t got = ::read(portFd, data, n);
    // Nothing waiting and a failed read both come back as 0.
    return got > 0 ? static_cast<unsigned long>(got) : 0;
}

void CloseComPort()
{
    std::lock_guard lock(portMutex);
    ClosePortLocked();
}

}  // namespace mimbrel
