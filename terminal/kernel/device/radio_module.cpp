// The radio modules in use: the board's stand-ins, or the module a test plugged in.
#include "terminal/kernel/device/radio_module.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/device/board_stubs.h"
#include "terminal/kernel/device/radio_modules.h"
#include "terminal/kernel/device/serial_channels.h"

namespace {

// The simulated board's Bluetooth module: it takes every setting, links at once, yet its link
// never comes up, and it finds no device.
class BoardBtModule final : public BtModule {
public:
    // The name is only measured, never stored, so a refused call leaves nothing to undo and no
    // later call can read the name back.
    int SetName(const char* name) override { return BtModule_CheckName(name); }
    int SetPin(const char* pin) override { return BtModule_CheckPin(pin); }
    int SetSecurityMode(int mode) override { return BtModule_CheckSecurity(mode); }
    int SetMode(int mode) override { return BtModule_CheckMode(mode); }
    int Connect(const char*) override { return BtModule_Open(); }
    int CloseLink() override { return BtModule_Close(); }
    // This stays 1 even after Connect has returned 1 and set the open mark. BtModule_IsOpen can
    // therefore be true while both link queries report no link.
    int LinkDown() override { return 1; }
    int LinkState() override { return 1; }
    int Inquiry(std::span<char[16]>) override { return 0; }
    int DeviceName(const char*, char*) override { return 2; }
};

// The simulated board's WIFI module: its command mode waits for bytes on the radio channel, its
// check fails, joining and connecting succeed, and data moves over the radio channel when a
// stream is bound to it (nothing arrives otherwise).
class BoardWifiModule final : public WifiModule {
public:
    int EnterCommandMode(int mode) override { return WifiModule_EnterCommandMode(mode); }
    int Check() override { return WifiModule_Check(); }
    int Scan(int mode, const char*, int* cipher) override
    {
        // The cipher is cleared before the mode is checked, so a refused scan (mode 14, for
        // instance) also leaves 0 there rather than the caller's old value.
        if (cipher) *cipher = 0;
        return WifiModuleScan(mode, nullptr, nullptr);
    }
    int ScanAccessPoints(WIFI_AP_LIST& list) override
    {
        list = {};
        int count = 0;
        const int result = WifiModuleScan(0, &list, &count);
        // The three arrays hold 15 entries each. The clamp keeps the count inside them and stops a
        // negative number from turning into a huge DWORD.
        list.count = static_cast<DWORD>(std::clamp(count, 0, 15));
        return result;
    }
    int SetSecurity(int a, int b, int c) override { return WifiModule_SetSecurity(a, b, c); }
    int SetCipher(int) override { return BoardStubOk(); }
    int SetKey(const char*) override { return BoardStubOk(); }
    int Join(const char*, int, int security) override { return WifiModuleJoin(nullptr, 0, security); }
    int SetAddresses(WIFI_LOCAL_SETTING&) override { return BoardStubOk(); }
    int OpenConnection(const char* ip, int port, int localPort, int* handle) override
    {
        return WifiModule_OpenConnection(ip, port, localPort, handle);
    }
    int CloseConnection(int handle) override { return WifiModule_CloseConnection(handle); }
    int PowerSave(int) override { return BoardStubOk(); }
    int Send(std::span<const BYTE> piece, int* sent) override
    {
        int taken = 0;
        // Each call adds 1 for a byte taken and 0 for a byte lost. Ten bytes on an unbound channel
        // thus give a result of 1 with a sent count of 0, so the count must be looked at as well
        // as the result.
        for (BYTE byte : piece) taken += Uart_WriteByte(kUartRadio, byte);
        if (sent) *sent = taken;
        return 1;
    }
    int Receive(std::span<BYTE> buffer, int* count, bool* wake) override
    {
        int got = 0;
        for (; got < static_cast<int>(buffer.size()); ++got) {
            // The value stays a DWORD until it is tested: narrowed first, the "none waits" answer
            // would look like a real byte 0xFF. Three waiting bytes and a buffer of eight give a
            // count of 3 at once, without waiting for more.
            const DWORD byte = Uart_ReadByte(kUartRadio);
            if (byte == 0xFFFFFFFFu) break;
            buffer[static_cast<size_t>(got)] = static_cast<BYTE>(byte);
        }
        if (count) *count = got;
        if (wake) *wake = false;
        return 1;
    }
};

std::mutex plugMutex;
std::shared_ptr<BtModule> pluggedBt;
std::shared_ptr<WifiModule> pluggedWifi;

template <class Module, class Board>
std::shared_ptr<Module> InUse(const std::shared_ptr<Module>& plugged)
{
    // Each module type gets one board object, made on the first call and kept for the whole run.
    // Marks of its state live in radio_modules.cpp, so swapping modules does not clear them.
    static const std::shared_ptr<Module> board = std::make_shared<Board>();
    std::lock_guard lock(plugMutex);
    // The pointer is copied while the lock is held, so a plug or unplug in another task cannot
    // change it halfway through the copy.
    return plugged ? plugged : board;
}

}  // namespace

std::shared_ptr<BtModule> Radio_Bt() { return InUse<BtModule, BoardBtModule>(pluggedBt); }
std::shared_ptr<WifiModule> Radio_Wifi() { return InUse<WifiModule, BoardWifiModule>(pluggedWifi); }

void Radio_PlugBt(std::shared_ptr<BtModule> module)
{
    std::lock_guard lock(plugMutex);
    // If this drops the last reference to the previous module, its destructor runs under
    // plugMutex. That destructor must not call back into the Radio_ functions, because the mutex
    // is not recursive.
    pluggedBt = std::move(module);
}

void Radio_PlugWifi(std::shared_ptr<WifiModule> module)
{
    std::lock_guard lock(plugMutex);
    pluggedWifi = std::move(module);
}

void RadioModulePlug_ResetGlobals()
{
    std::lock_guard lock(plugMutex);
    pluggedBt.reset();
    pluggedWifi.reset();
}
