// The Bluetooth and WIFI modules as their drivers reach them: the simulated board's stand-ins
// answer unless a test plugs a scripted module in their place.
#pragma once

#include <memory>
#include <span>

#include "platform/types/types.h"
#include "terminal/kernel/storage/bios_setting.h"

// The Bluetooth module's operations. Results: 1 done, anything else refused, unless said.
class BtModule {
public:
    virtual ~BtModule() = default;
    virtual int SetName(const char* name) = 0;
    virtual int SetPin(const char* pin) = 0;
    virtual int SetSecurityMode(int mode) = 0;  // 0, 1 or 2
    virtual int SetMode(int mode) = 0;          // 3: take the settings
    // Connects to the peer (12 hexadecimal digits): 1 linked, 11 pending, anything else failed.
    virtual int Connect(const char* peer) = 0;
    virtual int CloseLink() = 0;
    // The board query: 1 while the link is down, 0 while it is up.
    virtual int LinkDown() = 0;
    // The state a connection wait polls: 2, 3 connecting, 4 connected, 1 and 5 given up.
    virtual int LinkState() = 0;
    // Up to `addresses.size()` device addresses found (16-byte texts); the count.
    virtual int Inquiry(std::span<char[16]> addresses) = 0;
    // A device's name into a 20-byte field.
    virtual int DeviceName(const char* address, char* name) = 0;
};

// The access points a WIFI scan found: SSID texts, security bytes (0 open, 1..3 secured) and
// signal strengths, then their number.
struct WIFI_AP_LIST {
    char ssid[15][36];
    BYTE security[15];
    signed char rssi[15];
    DWORD count;
};
static_assert(sizeof(WIFI_AP_LIST) == 576);

// The WIFI module's operations; their results are the driver's WIFI result codes.
class WifiModule {
public:
    virtual ~WifiModule() = default;
    // Every access point in reach into the list: 1 done. A module without the scan finds none.
    virtual int ScanAccessPoints(WIFI_AP_LIST& list)
    {
        list = {};
        return 1;
    }
    virtual int EnterCommandMode(int mode) = 0;
    virtual int Check() = 0;  // 1 or 3 when the module answers
    // Looks for the network: 1 found (its cipher type 0..3 out), 6 not found, 20 already joined.
    virtual int Scan(int mode, const char* ssid, int* cipher) = 0;
    virtual int SetSecurity(int a, int b, int c) = 0;
    virtual int SetCipher(int code) = 0;
    virtual int SetKey(const char* key) = 0;
    // 1 joined, 9 joined with the connection kept, 8 try again.
    virtual int Join(const char* ssid, int zero, int scale) = 0;
    // DHCP or the fixed addresses of the record; the module may fill the addresses in.
    virtual int SetAddresses(WIFI_LOCAL_SETTING& local) = 0;
    // 1 open, 14 the local port is taken.
    virtual int OpenConnection(const char* ip, int port, int localPort, int* handle) = 0;
    virtual int CloseConnection(int handle) = 0;
    virtual int PowerSave(int operation) = 0;  // 2 sleep, 0 wake
    // One piece: 1 accepted with the count the module took, 17 or 23 the connection failed.
    virtual int Send(std::span<const BYTE> piece, int* sent) = 0;
    // What arrived: 1 with the count, 23 the connection failed; `wake` when the module asks for it.
    virtual int Receive(std::span<BYTE> buffer, int* count, bool* wake) = 0;
};

// The module in use: the plugged one, else the board's stand-in. Held by the caller for the length
// of one operation, so that a module taken out meanwhile stays whole until it returns.
std::shared_ptr<BtModule> Radio_Bt();
std::shared_ptr<WifiModule> Radio_Wifi();
// Plugs a module in (nullptr takes it out). The kernel reset takes every plugged module out.
void Radio_PlugBt(std::shared_ptr<BtModule> module);
void Radio_PlugWifi(std::shared_ptr<WifiModule> module);
