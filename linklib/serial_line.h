// A serial device opened raw (8 data bits, no parity, one stop bit) at a chosen speed.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace wirlane {

class SerialLine {
public:
    // The device at the baud rate; nullptr when it cannot be opened or set up.
    static std::unique_ptr<SerialLine> Open(const std::string& device, int baud);
    ~SerialLine();
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    // Writes all bytes; false when the line fails.
    bool Write(std::span<const std::uint8_t> bytes);
    // What arrives within ms (empty after the wait).
    std::vector<std::uint8_t> Read(int ms);
    // Drops what was received and not read.
    void Discard();

private:
    explicit SerialLine(int fd) : m_fd(fd) {}
    int m_fd;
};

}  // namespace wirlane
