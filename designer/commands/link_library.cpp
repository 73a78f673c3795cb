// The link library behind the interface the commands use, and the choice of port from a name.
#include "designer/commands/link_library.h"

#include "platform/os/serial_ports.h"
#include "wirlane.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// Calls on the LinkLibrary interface are forwarded to the global Wirlane functions of the same
// names, with the arguments the callers do not choose filled in and C strings converted to
// std::string. The port choice sits apart from this and works with any LinkLibrary: it tries the
// name as a serial port first and may then look through the USB devices. The kind and number it
// returns are meant for LinkOpen.
constexpr int kSendFlag = 1;  // the link replaces a file of the same path
constexpr int kInfoBuffer = 20;

class Wirlane : public LinkLibrary {
public:
    // The leading :: is needed here and below: without it the name would find the member itself,
    // not the library's function.
    int UsbDeviceCount() override { return ::UsbDeviceCount(); }
    int UsbDeviceNameLength() override { return ::UsbDeviceNameLength(); }
    std::string UsbDeviceName(int index) override
    {
        // A negative length counts as 0, and one byte is added for the terminator: length 12 gives
        // a buffer of 13.
        int longest = std::max(0, ::UsbDeviceNameLength());
        std::vector<char> name(static_cast<size_t>(longest) + 1, '\0');
        ::UsbDeviceName(index, name.data(), &longest);
        // Ends the text inside the buffer whatever the library wrote; the call gets a pointer to
        // longest, so that value is not relied on here.
        name.back() = '\0';
        return name.data();
    }
    Handle LinkOpen(int kind, int number, int baudIndex) override
    {
        return ::LinkOpen(kind, number, 0, baudIndex, 0, 0, 0, 1, 0);
    }
    int LinkLastError() override { return ::LinkLastError(); }
    void AttachNotifyWindow(Handle link) override { ::AttachNotifyWindow(link, nullptr); }
    int GetDeviceInfo(Handle link, std::string& model) override
    {
        char buffers[8][kInfoBuffer] = {};
        const int result = ::GetDeviceInfo(link, buffers[0], buffers[1], buffers[2], buffers[3], buffers[4], buffers[5],
                                           buffers[6], buffers[7]);
        // Caps the model at 19 characters. It is assigned even when the result is nonzero, so
        // callers check the result first.
        buffers[0][kInfoBuffer - 1] = '\0';
        model = buffers[0];
        return result;
    }
    int MakeFolder(Handle link, const std::string& terminalFolder) override
    {
        return ::MakeFolder(link, terminalFolder.c_str());
    }
    int PutFile(Handle link, const std::string& pcPath, const std::string& terminalPath) override
    {
        return ::PutFile(link, pcPath.c_str(), terminalPath.c_str(), kSendFlag, 1);
    }
    int SendFile(Handle link, const std::string& pcPath, const std::string& terminalPath, int fileCount,
                 int fileNumber) override
    {
        return ::SendFile(link, pcPath.c_str(), terminalPath.c_str(), kSendFlag, fileCount, fileNumber, 1);
    }
    int ReceiveFile(Handle link, const std::string& terminalPath, const std::string& pcPath) override
    {
        return ::ReceiveFile(link, terminalPath.c_str(), pcPath.c_str(), 1);
    }
    void DetachNotifyWindow(Handle link) override { ::DetachNotifyWindow(link); }
    void LinkClose(Handle link) override { ::LinkClose(link); }
};

// The 1-based position of the USB link device with exactly this name.
LinkPortChoice usbDevice(const CString& portName, LinkLibrary& library)
{
    // Indexes start at 0 but port numbers at 1, so a match at index 0 gives number 1. Without a
    // match, found is false and the download stops before LinkOpen.
    const int count = library.UsbDeviceCount();
    for (int index = 0; index < count; ++index)
        if (library.UsbDeviceName(index) == portName.str()) return {2, index + 1, true};
    return {2, 0, false};
}

bool containsQv(const CString& portName)
{
    std::string upper = portName.str();
    // The cast keeps bytes above 127 from reaching toupper as negative values, for which it is
    // undefined.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper.find("QV") != std::string::npos;
}

}  // namespace

std::unique_ptr<LinkLibrary> MakeWirlaneLibrary() { return std::make_unique<Wirlane>(); }

LinkPortChoice ChooseDownloadPort(const CString& portName, LinkLibrary& library)
{
    if (auto number = platform::SerialPortNumber(portName.str())) return {1, *number, true};
    if (containsQv(portName)) return usbDevice(portName, library);
    // found stays true here, so a name that leads nowhere shows up only when LinkOpen fails.
    return {4, 1, true};
}

LinkPortChoice ChooseTransmissionPort(const CString& portName, LinkLibrary& library)
{
    if (auto number = platform::SerialPortNumber(portName.str())) return {1, *number, true};
    // No "QV" is required here: a name for which ChooseDownloadPort would return kind 4 is looked
    // up among the USB devices and may come back as not found.
    return usbDevice(portName, library);
}
