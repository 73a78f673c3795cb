// The pseudo-terminal line of the headless terminal.
#include "terminal/harness/pty_serial.h"

#include "platform/os/raw_line.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

// Opens a pseudo-terminal pair and carries a serial channel's bytes over it. Open sets up both
// ends and passes them to the object, which closes them when it is destroyed. Bytes go through the
// master, which is set non-blocking so that a read returns at once, while line settings are
// applied to the slave, the end a PC program opens by its path.
std::shared_ptr<PtySerial> PtySerial::Open(std::string& error)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        // The message is built before close, which could overwrite errno.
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
    if (slave < 0 || !platform::SetLineRaw(slave, 115200)) {
        error = std::string("cannot set up ") + name + ": " + std::strerror(errno);
        if (slave >= 0) ::close(slave);
        ::close(master);
        return nullptr;
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    // The constructor is private, so std::make_shared could not call it.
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
    // Nothing to read yet, or an interrupted call, counts as 0 bytes rather than a failure; -1 is
    // kept for other errors.
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
}

int PtySerial::Write(std::span<const BYTE> data)
{
    const ssize_t written = ::write(master_, data.data(), data.size());
    if (written >= 0) return static_cast<int>(written);
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
}

void PtySerial::Discard() { ::tcflush(master_, TCIFLUSH); }

void PtySerial::Configure(DWORD baud) { platform::SetLineRaw(slave_, static_cast<long>(baud)); }
