// A pseudo-terminal that a serial channel of the headless terminal is bound to, so that a PC
// program can talk to the terminal over a real tty device.
#pragma once

#include <memory>
#include <string>

#include "terminal/kernel/device/serial_channels.h"

class PtySerial : public UartStream {
public:
    // A new pseudo-terminal in raw mode; nullptr with the reason in error.
    static std::shared_ptr<PtySerial> Open(std::string& error);
    ~PtySerial() override;
    PtySerial(const PtySerial&) = delete;
    PtySerial& operator=(const PtySerial&) = delete;

    // The device a PC program opens ("/dev/pts/N").
    const std::string& DevicePath() const { return path_; }

    int Read(std::span<BYTE> data) override;
    int Write(std::span<const BYTE> data) override;
    void Discard() override;
    // Sets the line's speed (8 data bits, no parity, one stop bit, raw).
    void Configure(DWORD baud) override;

private:
    PtySerial(int master, int slave, std::string path);
    int master_;
    int slave_;  // kept open, so the line's settings hold and reads do not fail before the PC opens it
    std::string path_;
};
