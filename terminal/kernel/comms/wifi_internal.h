// What the WIFI driver's files share: its flags, counters and the requests the WIFI task serves.
#pragma once

#include <array>
#include <atomic>

#include "platform/types/types.h"

inline constexpr int kWifiTransferSize = 1480;

// A transfer handed to the WIFI task: the caller fills the buffer and asks, the task alone talks
// to the module and answers.
struct WifiTaskRequest {
    enum : int { kIdle, kAsked, kTaken, kAnswered };
    std::atomic<int> stage{kIdle};
    std::array<BYTE, kWifiTransferSize> buffer{};
    int length = 0;
    int result = 0;
    int count = 0;
};

struct WifiShared {
    std::atomic<int> power{0};
    std::atomic<bool> joined{false};
    std::atomic<bool> connected{false};
    // The WIFI task's flags.
    std::atomic<bool> joinedByTask{false};
    std::atomic<bool> busy{false};
    std::atomic<bool> requested{false};
    std::atomic<bool> connecting{false};
    std::atomic<bool> failed{false};
    std::atomic<bool> lowPower{false};
    std::atomic<int> handle{0};
    std::atomic<int> localPort{1500};
    // Advanced by the tick: since the last send, and since the network was last checked.
    std::atomic<int> idleTicks{0};
    std::atomic<int> networkCheckTicks{0};
    // 0 none, 1 wanted, 2 counting down.
    std::atomic<int> reconnect{0};
    std::atomic<int> reconnectCountdown{0};
    WifiTaskRequest send;
    WifiTaskRequest receive;
};

WifiShared& Wifi_Shared();
// The task's part of a transfer: serves what callers asked for (while connected).
void Wifi_ServeRequests();
// Empties the 5000-byte receive buffer.
void Wifi_ClearReceiveBuffer();
// Waits while the module starts: busy waits, or the tick's step when the tick does not run.
void Wifi_AwaitStart();
