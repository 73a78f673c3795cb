// Raw serial line set-up through termios.
#include "platform/os/raw_line.h"

#include <termios.h>

namespace platform {
namespace {

// Turns the descriptor's current settings into raw ones and applies them at once.
speed_t SpeedOf(long baud)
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

bool SetLineRaw(int fd, long baud)
{
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0) return false;
    ::cfmakeraw(&settings);
    settings.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
    // CLOCAL ignores the modem control lines and CREAD switches the receiver on.
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    ::cfsetispeed(&settings, SpeedOf(baud));
    ::cfsetospeed(&settings, SpeedOf(baud));
    // With both VMIN and VTIME at 0, a read returns at once with whatever has arrived, possibly 0
    // bytes.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

}  // namespace platform
