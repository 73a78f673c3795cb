// One open link: the host side of the terminal's PC link commands over a serial line, with the
// acknowledgements, resends and time-outs of each exchange.
#pragma once

#include "linklib/host_frame.h"
#include "linklib/serial_line.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace wirlane {

// How long the host waits for an answer, and how often it sends a frame before it gives up.
struct SessionTiming {
    int answerMs = 2000;
    int sends = 3;
};

class HostSession {
public:
    explicit HostSession(std::unique_ptr<SerialLine> line, SessionTiming timing = {})
        : m_line(std::move(line)), m_timing(timing)
    {
    }

    // The terminal information fields (model, kernel, serial, scanner, equipment ID, PCBA,
    // hardware, reserved) as texts; a result code.
    int DeviceInfo(std::array<std::string, 8>& fields);
    int MakeFolder(const std::string& terminalFolder);
    int PutFile(const std::string& pcPath, const std::string& terminalPath, bool overwrite);
    int ReceiveFile(const std::string& terminalPath, const std::string& pcPath);

private:
    // Sends a data frame until its acknowledgement comes: the result byte, or -1 after the
    // last send went unanswered.
    int Exchange(const HostFrame& frame);
    // The terminal's data frames of one exchange, each acknowledged, their bytes in order into
    // `bytes`: 0, the time-out code when the terminal fell silent, or the protocol error code
    // when its pieces leave 1..total.
    int Collect(std::uint8_t command, std::vector<std::uint8_t>& bytes);
    std::optional<HostFrame> NextFrame(int ms);
    bool Send(const HostFrame& frame);
    void Acknowledge(const HostFrame& frame);

    std::unique_ptr<SerialLine> m_line;
    SessionTiming m_timing;
    FrameReader m_reader;
};

// A terminal result byte as a result code (0 stays 0).
int TerminalResultCode(int result);

}  // namespace wirlane
