// The serial port map: COM numbers for the machine's serial devices, kept in a settings file.
#include "platform/os/serial_ports.h"

#include "platform/os/settings.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

namespace platform {
namespace {

// Gives serial devices COM numbers that stay the same from run to run. Each public call that needs
// the map reads it anew from the settings file, where the key is a device path and the value a
// name such as COM3. Listing also numbers devices found for the first time and saves them, while
// adding takes a device path that the scan does not look for. A device that is unplugged keeps its
// entry, and so its number.
constexpr const char* kSection = "SERIALCOMM";

SettingsFile PortMap() { return SettingsFile(SettingsPath("SerialComm")); }

bool IsCharacterDevice(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

// An on-board port only counts when a UART answers behind it; /dev/ttyS* exist on every machine.
bool HasUart(const std::string& device)
{
    // O_NONBLOCK keeps the opening from waiting for a carrier, and O_NOCTTY keeps the port from
    // becoming the program's controlling terminal.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    serial_struct info{};
    const bool uart = ::ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
    ::close(fd);
    return uart;
}

// The serial devices the machine has now.
std::vector<std::string> PresentDevices()
{
    std::vector<std::string> devices;
    // With an error code given, a /dev that cannot be opened yields an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev", ec)) {
        const std::string name = entry.path().filename().string();
        const auto startsWith = [&name](std::string_view prefix) { return name.rfind(prefix, 0) == 0; };
        if (startsWith("ttyUSB") || startsWith("ttyACM") || startsWith("rfcomm")) devices.push_back(entry.path().string());
        else if (startsWith("ttyS") && HasUart(entry.path().string())) devices.push_back(entry.path().string());
    }
    // Directory order is arbitrary; sorting makes new devices get their numbers in the order of
    // their paths.
    std::sort(devices.begin(), devices.end());
    return devices;
}

// The map read from the file: device to number.
std::map<std::string, int> ReadMap(const SettingsFile& file, const std::vector<std::string>& candidates)
{
    // A device whose value is not a valid COM name is left out, so it counts as not yet numbered.
    std::map<std::string, int> map;
    for (const std::string& device : candidates)
        if (auto number = SerialPortNumber(file.Get(kSection, device))) map[device] = *number;
    return map;
}

// Takes the lowest number not in use, so 1 and 3 taken gives 2. The map includes unplugged
// devices, whose numbers are therefore not given away.
int FreeNumber(const std::map<std::string, int>& map)
{
    for (int number = 1;; ++number)
        if (std::none_of(map.begin(), map.end(), [number](const auto& each) { return each.second == number; })) return number;
}

// Every device the file names.
std::vector<std::string> MappedDevices(const std::string& path)
{
    std::vector<std::string> devices;
    // The settings class has no key listing; the file is small, so read its lines.
    std::FILE* in = std::fopen(path.c_str(), "r");
    if (!in) return devices;
    char line[1024];
    bool inSection = false;
    while (std::fgets(line, sizeof line, in)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (!text.empty() && text.front() == '[') {
            // The whole line must equal the section header; any other header ends the section.
            inSection = text == std::string("[") + kSection + "]";
            continue;
        }
        const size_t eq = text.find('=');
        if (inSection && eq != std::string::npos) devices.push_back(text.substr(0, eq));
    }
    std::fclose(in);
    return devices;
}

}  // namespace

std::optional<int> SerialPortNumber(std::string_view portName)
{
    // Three letters and one to six digits: the upper limit keeps the number at 999999 or less, so
    // the sum below cannot overflow an int.
    if (portName.size() < 4 || portName.size() > 9) return std::nullopt;
    for (size_t i = 0; i < 3; ++i)
        if (std::toupper(static_cast<unsigned char>(portName[i])) != "COM"[i]) return std::nullopt;
    int number = 0;
    for (char c : portName.substr(3)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        // For "com12" the number goes from 0 to 1 to 12.
        number = number * 10 + (c - '0');
    }
    if (number < 1) return std::nullopt;
    return number;
}

std::vector<SerialPortName> ListSerialPorts()
{
    SettingsFile file = PortMap();
    std::vector<std::string> candidates = MappedDevices(file.Path());
    std::map<std::string, int> map = ReadMap(file, candidates);
    bool changed = false;
    for (const std::string& device : PresentDevices()) {
        // A known device keeps the number it has.
        if (map.count(device)) continue;
        map[device] = FreeNumber(map);
        file.Set(kSection, device, "COM" + std::to_string(map[device]));
        changed = true;
    }
    if (changed) file.Save();
    std::vector<SerialPortName> ports;
    // Mapped devices that are not there now are left out of the list but stay in the file.
    for (const auto& [device, number] : map)
        if (IsCharacterDevice(device)) ports.push_back({"COM" + std::to_string(number), device});
    std::sort(ports.begin(), ports.end(), [](const SerialPortName& a, const SerialPortName& b) {
        // Compared as numbers, since as text COM10 would come before COM2. The names were built
        // from valid numbers just above, so parsing them yields a value.
        return *SerialPortNumber(a.name) < *SerialPortNumber(b.name);
    });
    return ports;
}

std::optional<std::string> AddSerialDevice(const std::string& devicePath)
{
    if (!IsCharacterDevice(devicePath)) return std::nullopt;
    SettingsFile file = PortMap();
    std::map<std::string, int> map = ReadMap(file, MappedDevices(file.Path()));
    // Adding a device twice returns the same name and writes nothing.
    if (auto it = map.find(devicePath); it != map.end()) return "COM" + std::to_string(it->second);
    const std::string name = "COM" + std::to_string(FreeNumber(map));
    file.Set(kSection, devicePath, name);
    // A number that was not saved would be unknown to the next call, so no name is returned.
    if (!file.Save()) return std::nullopt;
    return name;
}

// Looks only at the map, so the device may be absent at the moment. If two devices share a number,
// the first by path wins; an unknown number gives an empty string.
std::string SerialDeviceOf(int number)
{
    SettingsFile file = PortMap();
    for (const auto& [device, each] : ReadMap(file, MappedDevices(file.Path())))
        if (each == number) return device;
    return {};
}

}  // namespace platform
