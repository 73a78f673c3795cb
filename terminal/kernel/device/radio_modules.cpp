// The radio module stand-ins: argument checks, module marks, and waits that never get an answer.
#include "terminal/kernel/device/radio_modules.h"

#include <atomic>
#include <cstring>
#include <string>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/device/serial_channels.h"
#include "terminal/kernel/device/tick_counter.h"

namespace {

// Answers the drivers with range checks, fixed codes and three atomic marks, one each for
// Bluetooth open, WIFI joined and WIFI connected. Open, join and close calls change the marks, and
// the query functions read them back. Only the entry into command mode listens to the radio
// channel: it waits for a ready byte, then collects text until the expected ending arrives. The
// joined mark has no closing call and is cleared by the reset alone.
constexpr int kDone = 1;
constexpr int kRefused = 2;

std::atomic<bool> btOpen{false};
std::atomic<bool> wifiJoined{false};
std::atomic<bool> wifiConnected{false};

void ResetRadio()
{
    btOpen.store(false);
    wifiJoined.store(false);
    wifiConnected.store(false);
}


int LengthIn(const char* text, size_t low, size_t high)
{
    // A null text counts as length 0, which the callers' lower bounds of 1, 4 and 6 all refuse.
    // Both bounds are inclusive: a PIN of 4 characters passes and one of 3 gives 2.
    const size_t length = text ? std::strlen(text) : 0;
    return length >= low && length <= high ? kDone : kRefused;
}

// Reads the radio channel at most `reads` times until `wanted` has arrived; false when it did
// not or when more than `maxBytes` arrived first (0: no limit).
bool CollectUntil(std::string_view wanted, int reads, size_t maxBytes, bool* tooLong)
{
    std::string received;
    for (int i = 0; i < reads; ++i) {
        const DWORD byte = Uart_ReadByte(kUartRadio);
        // An empty read still uses up one of the allowed reads, which is what ends the wait on a
        // silent channel.
        if (byte == 0xFFFFFFFFu) continue;
        received.push_back(static_cast<char>(byte));
        // The limit is tested before the match. With a limit of 60, an ending completed by byte 60
        // is found, while one completed by byte 61 counts as too long.
        if (maxBytes != 0 && received.size() > maxBytes) {
            if (tooLong) *tooLong = true;
            return false;
        }
        if (received.ends_with(wanted)) return true;
    }
    return false;
}

}  // namespace

int BtModule_CheckMode(int value) { return value >= 0 && value <= 3 ? kDone : kRefused; }
int BtModule_CheckSecurity(int value) { return value >= 0 && value <= 2 ? kDone : kRefused; }
int BtModule_CheckName(const char* text) { return LengthIn(text, 1, 16); }
int BtModule_CheckPin(const char* text) { return LengthIn(text, 4, 16); }
int BtModule_CheckClass(const char* text) { return LengthIn(text, 6, 6); }

int BtModule_GetAddress(char* record)
{
    if (record) std::memcpy(record, "0A0B0C0D0E0F", 13);
    return kDone;
}

int BtModule_Connect(const char*, void*) { return 4; }

int BtModule_Open()
{
    btOpen.store(true);
    return kDone;
}

int BtModule_Close()
{
    btOpen.store(false);
    return kDone;
}

bool BtModule_IsOpen() { return btOpen.load(); }

int WifiModule_WaitReady()
{
    constexpr DWORD kReady = 85;
    BusyWaitDelay(27600);
    // This allows 625,000 polls with a short busy delay after each. Bytes other than the ready
    // value are dropped, so noise ahead of it does no harm, but anything read here is lost to the
    // later text search.
    for (int i = 0; i < 25 * 25000; ++i) {
        if (Uart_ReadByte(kUartRadio) == kReady) return kDone;
        BusyWaitDelay(1);
    }
    return 5;
}

int WifiModule_EnterCommandMode(int mode)
{
    if (WifiModule_WaitReady() != kDone) return 4;
    bool tooLong = false;
    // The flag separates the two failures: 2 when over 60 bytes came without the prompt, 5 when
    // the reads ran out first. A missing ready byte has already returned 4.
    if (!CollectUntil("(y/n)", 10000, 60, &tooLong)) return tooLong ? kRefused : 5;
    // Mode 1 is finished at the prompt; every other value goes on to wait for the closing text,
    // without a byte limit.
    if (mode == 1) return kDone;
    return CollectUntil("Done\r\n", 100000, 0, nullptr) ? kDone : 5;
}

int WifiModule_Check() { return kRefused; }

int WifiModuleScan(int mode, void*, int*)
{
    return mode >= 0 && mode <= 13 ? kDone : kRefused;
}

int WifiModule_SetSecurity(int a, int b, int c)
{
    return a >= 0 && a <= 2 && b >= 0 && b <= 1 && c >= 0 && c <= 13 ? kDone : kRefused;
}

int WifiModuleJoin(void*, int, int)
{
    wifiJoined.store(true);
    return kDone;
}

int WifiModule_OpenConnection(const char*, int, int, int*)
{
    wifiConnected.store(true);
    return kDone;
}

int WifiModule_CloseConnection(int)
{
    // Only the connection mark falls; the network stays joined, so a new connection needs no new
    // join.
    wifiConnected.store(false);
    return kDone;
}

bool WifiModule_IsJoined() { return wifiJoined.load(); }
bool WifiModule_HasConnection() { return wifiConnected.load(); }

void RadioModules_ResetGlobals()
{
    ResetRadio();
}
