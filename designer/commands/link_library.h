// What the link commands use of the link library, as an interface: the designer's calls go to
// Wirlane, tests put a scripted terminal in its place.
#pragma once

#include "platform/archive/cstring.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class LinkLibrary {
public:
    using Handle = std::intptr_t;
    virtual ~LinkLibrary() = default;

    virtual int UsbDeviceCount() = 0;
    virtual int UsbDeviceNameLength() = 0;
    // The device's name; empty when the library gives none.
    virtual std::string UsbDeviceName(int index) = 0;
    // kind, number and baud index as the callers choose them; 0 on failure.
    virtual Handle LinkOpen(int kind, int number, int baudIndex) = 0;
    virtual int LinkLastError() = 0;
    virtual void AttachNotifyWindow(Handle link) = 0;
    // The terminal's model name, from the first of the identity texts.
    virtual int GetDeviceInfo(Handle link, std::string& model) = 0;
    virtual int MakeFolder(Handle link, const std::string& terminalFolder) = 0;
    virtual int PutFile(Handle link, const std::string& pcPath, const std::string& terminalPath) = 0;
    virtual int SendFile(Handle link, const std::string& pcPath, const std::string& terminalPath, int fileCount,
                         int fileNumber) = 0;
    virtual int ReceiveFile(Handle link, const std::string& terminalPath, const std::string& pcPath) = 0;
    virtual void DetachNotifyWindow(Handle link) = 0;
    virtual void LinkClose(Handle link) = 0;
};

// The link library itself (Wirlane).
std::unique_ptr<LinkLibrary> MakeWirlaneLibrary();

// Where the link commands find the port named in a project's ConnectSettings.
struct LinkPortChoice {
    int kind = 0;        // 1 serial port, 2 USB link device, 4 other
    int number = 0;      // COM number, 1-based USB device position, or 1
    bool found = true;   // false: a USB device name that no present device has
};

// Download project: a serial port name ("COM" and digits) is kind 1; else a name with "QV"
// (any case) is a USB link device; anything else is kind 4, number 1.
LinkPortChoice ChooseDownloadPort(const CString& portName, LinkLibrary& library);
// File Transmission: a serial port name is kind 1; anything else a USB link device.
LinkPortChoice ChooseTransmissionPort(const CString& portName, LinkLibrary& library);
