// Scripted Bluetooth and WIFI modules for tests: each operation is written down as it is called
// and answered from a queue the test fills (or by its usual answer once the queue is empty).
#pragma once

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "terminal/kernel/device/radio_module.h"

// Stands in for the radio modules: the overridden operations note their arguments and return
// numbers a test has queued, while the link flag and byte buffers imitate the module's state. A
// test shares the object with the terminal's tasks, so it fills answers and reads calls while
// those tasks run. Dialogue operations go through one common step that logs the call and picks the
// answer, and the caller then changes its state if that answer means success. The log and answers
// have one lock and the WIFI bytes another; the two are not held together.
class ModuleScript {
public:
    // Queues answers for an operation, taken one per call.
    void Answer(const std::string& op, std::initializer_list<int> answers)
    {
        std::lock_guard lock(mutex_);
        // Answers are added behind those still waiting, so several calls for one operation build
        // up a longer script.
        for (int a : answers) queued_[op].push_back(a);
    }
    // The calls made so far, in order ("SetName Dock-7"); taking them clears the list.
    std::vector<std::string> Calls()
    {
        std::lock_guard lock(mutex_);
        // Taken and cleared under one lock, so a call made meanwhile by a task lands in this list
        // or the next and is not lost.
        return std::exchange(calls_, {});
    }

protected:
    // Logs the call, then takes the oldest queued answer for the operation, or the usual one if
    // none waits. The log entry is the operation name, a space and the arguments, or the bare name
    // when there are none, as in "CloseLink". Tests compare these strings, so a changed format
    // breaks them.
    int Next(const std::string& op, const std::string& call, int usual = 1)
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(call.empty() ? op : op + " " + call);
        auto& queue = queued_[op];
        if (queue.empty()) return usual;
        const int answer = queue.front();
        queue.pop_front();
        return answer;
    }

    // Guards both the queued answers and the call list.
    std::mutex mutex_;

private:
    std::map<std::string, std::deque<int>> queued_;
    std::vector<std::string> calls_;
};

class ScriptedBt : public BtModule, public ModuleScript {
public:
    // Atomic because a test clears it to let the link fall while the terminal's tasks read it.
    std::atomic<bool> linkUp{false};
    // Connecting brings the link up when the module says it linked.
    std::atomic<bool> linkOnConnect{true};
    // This list and the names below have no lock, so they must be filled before the terminal
    // starts to use the module.
    std::vector<std::string> devices;           // addresses found by a search
    std::map<std::string, std::string> names;   // names of those that answer the name query

    int SetName(const char* name) override { return Next("SetName", name); }
    int SetPin(const char* pin) override { return Next("SetPin", pin); }
    int SetSecurityMode(int mode) override { return Next("SetSecurityMode", std::to_string(mode)); }
    int SetMode(int mode) override { return Next("SetMode", std::to_string(mode)); }
    int Connect(const char* peer) override
    {
        const int answer = Next("Connect", peer);
        // Just the answer 1 links. Queued answers such as 4, 4, 4 leave the link down for three
        // attempts.
        if (answer == 1 && linkOnConnect) linkUp = true;
        return answer;
    }
    int CloseLink() override
    {
        const int answer = Next("CloseLink", "");
        if (answer == 1) linkUp = false;
        return answer;
    }
    // Answers from the flag without logging, so repeated checks neither fill the call list nor use
    // up queued answers.
    int LinkDown() override { return linkUp ? 0 : 1; }
    int LinkState() override
    {
        const int state = Next("LinkState", "", 1);
        // A queued 4 raises the link without a Connect call.
        if (state == 4) linkUp = true;
        return state;
    }
    int Inquiry(std::span<char[16]> addresses) override
    {
        // Called for the log entry; the result is the number of addresses copied, whatever answer
        // is queued.
        Next("Inquiry", std::to_string(addresses.size()));
        size_t n = 0;
        // Stops at the smaller of the caller's room and the list. A 16-character address fills its
        // slot with no ending zero, and a shorter one leaves the rest of the slot untouched.
        for (; n < addresses.size() && n < devices.size(); ++n)
            std::memcpy(addresses[n], devices[n].data(), std::min<size_t>(devices[n].size(), 16));
        return static_cast<int>(n);
    }
    int DeviceName(const char* address, char* name) override
    {
        const auto it = names.find(address);
        // An address without a name answers 2 unless the test queued something else, and the name
        // buffer stays as it was.
        if (it == names.end()) return Next("DeviceName", address, 2);
        // Copies at most 20 bytes and adds no ending zero, so the caller must provide 20 bytes and
        // clear them first.
        std::memcpy(name, it->second.data(), std::min<size_t>(it->second.size(), 20));
        return Next("DeviceName", address);
    }
};

class ScriptedWifi : public WifiModule, public ModuleScript {
public:
    std::mutex bytesMutex;
    std::vector<BYTE> sent;      // what the module took
    std::deque<BYTE> incoming;   // what it holds for the terminal
    std::atomic<int> cipher{0};  // reported by a scan

    int EnterCommandMode(int mode) override { return Next("EnterCommandMode", std::to_string(mode)); }
    int Check() override { return Next("Check", ""); }
    int Scan(int mode, const char* ssid, int* type) override
    {
        *type = cipher;
        return Next("Scan", std::to_string(mode) + " " + ssid);
    }
    int SetSecurity(int a, int b, int c) override
    {
        return Next("SetSecurity", std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c));
    }
    int SetCipher(int code) override { return Next("SetCipher", std::to_string(code)); }
    int SetKey(const char* key) override { return Next("SetKey", key); }
    int Join(const char* ssid, int zero, int scale) override
    {
        return Next("Join", std::string(ssid) + " " + std::to_string(zero) + " " + std::to_string(scale));
    }
    int SetAddresses(WIFI_LOCAL_SETTING& local) override { return Next("SetAddresses", local.dhcp ? "dhcp" : "fixed"); }
    int OpenConnection(const char* ip, int port, int localPort, int* handle) override
    {
        *handle = 7;
        return Next("OpenConnection", std::string(ip) + ":" + std::to_string(port) + " from " + std::to_string(localPort));
    }
    int CloseConnection(int handle) override { return Next("CloseConnection", std::to_string(handle)); }
    int PowerSave(int operation) override { return Next("PowerSave", std::to_string(operation)); }
    int Send(std::span<const BYTE> piece, int* count) override
    {
        // The log holds the size of the piece, not its bytes; these are found through Sent.
        const int answer = Next("Send", std::to_string(piece.size()));
        *count = 0;
        // With another answer than 1 the piece is dropped and the count stays 0, so the sender
        // sees that nothing was taken.
        if (answer == 1) {
            std::lock_guard lock(bytesMutex);
            sent.insert(sent.end(), piece.begin(), piece.end());
            *count = static_cast<int>(piece.size());
        }
        return answer;
    }
    int Receive(std::span<BYTE> buffer, int* count, bool* wake) override
    {
        *wake = false;
        *count = 0;
        std::lock_guard lock(bytesMutex);
        int answer = 1;
        if (!receiveAnswers.empty()) {
            answer = receiveAnswers.front();
            receiveAnswers.pop_front();
        }
        // A failing answer leaves the held bytes in place for a later call. With nothing held, the
        // answer is still 1 with a count of 0.
        if (answer != 1) return answer;
        size_t n = 0;
        for (; n < buffer.size() && !incoming.empty(); ++n) {
            buffer[n] = incoming.front();
            incoming.pop_front();
        }
        *count = static_cast<int>(n);
        return 1;
    }

    void Hold(std::string_view bytes)
    {
        std::lock_guard lock(bytesMutex);
        incoming.insert(incoming.end(), bytes.begin(), bytes.end());
    }
    std::string Sent()
    {
        std::lock_guard lock(bytesMutex);
        // A copy: unlike the call list, the sent bytes stay and keep growing.
        return std::string(sent.begin(), sent.end());
    }
    // Receive is polled often: its answers are kept apart from the dialogue.
    std::deque<int> receiveAnswers;  // guarded by bytesMutex
};
