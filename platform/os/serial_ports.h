// The machine's serial ports under the names the tools use ("COM1", "COM2", ...): each serial
// device gets a COM number the first time it is seen and keeps it, in a small settings file
// that the designer and the link library share (the stand-in for the system's port map).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct SerialPortName {
    std::string name;    // "COM3"
    std::string device;  // "/dev/ttyUSB0"
};

// The number of a serial port name: "COM" (any case) followed by nothing but digits, a number
// from 1 on. Every other text is no serial port name.
std::optional<int> SerialPortNumber(std::string_view portName);

// The serial ports present, in COM number order: the serial devices of the machine (USB serial
// adapters, modems, on-board ports with a UART) and every device added with
// AddSerialDevice that still exists. New devices get their numbers here.
std::vector<SerialPortName> ListSerialPorts();

// Gives a device path (a character device, e.g. a pseudo-terminal) a COM name of its own, or
// returns the one it has; nothing when the path is no character device or the map cannot be saved.
std::optional<std::string> AddSerialDevice(const std::string& devicePath);

// The device of a COM number, whether or not it is present now; empty when none has it.
std::string SerialDeviceOf(int number);

}  // namespace platform
