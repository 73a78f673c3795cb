// A link library for tests: records every call, takes what is sent, and answers from a script.
#pragma once

#include "designer/commands/link_library.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Stands in for the link library so that code driving a terminal can be tested without one. A test
// fills the public fields first, runs the code, then reads back calls, the log in order, and sent,
// the file contents. PutFile and SendFile share take(), so putResults decides the outcome of both.
// ReceiveFile goes the other way and writes a scripted text into a PC file.
class FakeLinkLibrary : public LinkLibrary {
public:
    std::vector<std::string> usbDevices;
    std::string model = "QV-4000";
    int infoResult = 0;
    // LinkLastError returns this whether or not openFails is set, so a test sets both to script a
    // particular failure.
    int openError = 2805;
    bool openFails = false;
    std::map<std::string, int> folderResults;   // by terminal folder; 0 when not named
    std::map<std::string, int> putResults;      // by terminal path; 0 when not named
    std::map<std::string, std::string> terminalFiles;  // what ReceiveFile hands over, by terminal path

    std::vector<std::string> calls;  // "open 1 3 6", "folder C:\\x", "put D:\\x", "receive ...", "close"
    std::map<std::string, std::string> sent;  // terminal path: the bytes the PC file held when sent

    int UsbDeviceCount() override { return static_cast<int>(usbDevices.size()); }
    int UsbDeviceNameLength() override
    {
        size_t longest = 0;
        for (const auto& name : usbDevices) longest = std::max(longest, name.size());
        return static_cast<int>(longest);
    }
    // at() throws std::out_of_range for an index outside usbDevices, a negative one included,
    // since the cast makes it huge.
    std::string UsbDeviceName(int index) override { return usbDevices.at(static_cast<size_t>(index)); }
    Handle LinkOpen(int kind, int number, int baudIndex) override
    {
        calls.push_back("open " + std::to_string(kind) + " " + std::to_string(number) + " " + std::to_string(baudIndex));
        // 0 is the failed handle; 7 is just a nonzero one. The other methods ignore the handle
        // they are given.
        return openFails ? 0 : 7;
    }
    int LinkLastError() override { return openError; }
    void AttachNotifyWindow(Handle) override { calls.push_back("attach"); }
    int GetDeviceInfo(Handle, std::string& name) override
    {
        calls.push_back("info");
        // The model is handed over even when infoResult reports a failure.
        name = model;
        return infoResult;
    }
    int MakeFolder(Handle, const std::string& folder) override
    {
        calls.push_back("folder " + folder);
        // count() comes first because operator[] alone would add an entry for each folder asked
        // about.
        return folderResults.count(folder) ? folderResults[folder] : 0;
    }
    int PutFile(Handle, const std::string& pcPath, const std::string& terminalPath) override
    {
        calls.push_back("put " + terminalPath);
        return take(pcPath, terminalPath);
    }
    int SendFile(Handle, const std::string& pcPath, const std::string& terminalPath, int count, int number) override
    {
        // The log turns the arguments round: count 5 and number 2 read "2/5".
        calls.push_back("send " + terminalPath + " " + std::to_string(number) + "/" + std::to_string(count));
        return take(pcPath, terminalPath);
    }
    int ReceiveFile(Handle, const std::string& terminalPath, const std::string& pcPath) override
    {
        calls.push_back("receive " + terminalPath + " " + pcPath);
        auto it = terminalFiles.find(terminalPath);
        // A terminal path missing from the script fails and leaves the PC file untouched.
        if (it == terminalFiles.end()) return 2622;
        std::ofstream(pcPath, std::ios::binary) << it->second;
        return 0;
    }
    void DetachNotifyWindow(Handle) override { calls.push_back("detach"); }
    void LinkClose(Handle) override { calls.push_back("close"); }

private:
    int take(const std::string& pcPath, const std::string& terminalPath)
    {
        const int result = putResults.count(terminalPath) ? putResults[terminalPath] : 0;
        // A scripted failure leaves sent without the file, though the attempt is already in calls.
        // The bytes are read now, because the PC file may be changed or deleted before the test
        // looks. A second send to the same path replaces the first.
        if (result == 0) {
            std::ifstream in(pcPath, std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            sent[terminalPath] = bytes.str();
        }
        return result;
    }
};
