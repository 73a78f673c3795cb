// The WIFI driver's byte transfers: the 5000-byte receive buffer, the direct send and receive of
// the test screens, and the remote port's send and receive through the WIFI task.
#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>

#include "terminal/kernel/comms/radio_internal.h"
#include "terminal/kernel/comms/wifi.h"
#include "terminal/kernel/comms/wifi_internal.h"
#include "terminal/kernel/device/radio_module.h"

namespace {

constexpr int kRefusalsGivingUp = 5;
constexpr int kShortWaitPolls = 5;
constexpr int kLongWaitPolls = 100;
constexpr unsigned kPollMs = 5;

// Bytes the module delivered and no caller has taken yet; both indexes return to 0 when a read
// empties it. The module is asked only for what fits, so nothing that arrived is dropped.
std::mutex bufferMutex;
std::array<BYTE, kWifiReceiveBufferSize> received{};
size_t writeIndex = 0;
size_t readIndex = 0;

size_t Buffered()
{
    std::lock_guard lock(bufferMutex);
    return writeIndex - readIndex;
}

size_t Room()
{
    std::lock_guard lock(bufferMutex);
    return received.size() - writeIndex;
}

void Append(std::span<const BYTE> bytes)
{
    std::lock_guard lock(bufferMutex);
    const size_t n = std::min(bytes.size(), received.size() - writeIndex);
    std::memcpy(received.data() + writeIndex, bytes.data(), n);
    writeIndex += n;
}

// Hands the caller at most `max` bytes; the buffer empties when everything was taken.
int Take(BYTE* buffer, int max)
{
    std::lock_guard lock(bufferMutex);
    const size_t n = std::min(static_cast<size_t>(max), writeIndex - readIndex);
    std::memcpy(buffer, received.data() + readIndex, n);
    readIndex += n;
    if (readIndex == writeIndex) readIndex = writeIndex = 0;
    return static_cast<int>(n);
}

// Reads what the module holds into the buffer (as much as fits): the module's answer.
int ReceiveFromModule(WifiModule& module)
{
    const size_t room = std::min(Room(), static_cast<size_t>(kWifiTransferSize));
    if (room == 0) return kWifiDone;
    std::array<BYTE, kWifiTransferSize> piece{};
    int count = 0;
    bool wake = false;
    const int result = module.Receive(std::span(piece.data(), room), &count, &wake);
    if (result == kWifiDone) Append(std::span(piece.data(), static_cast<size_t>(std::clamp(count, 0, static_cast<int>(room)))));
    return result;
}

// Asks the task and waits `polls` x 5 ms for its answer: true with the answer, false when it did
// not come (the request is then withdrawn, or waited for once the task has taken it).
bool AskTask(WifiTaskRequest& request, int polls)
{
    request.stage = WifiTaskRequest::kAsked;
    for (int poll = 0; poll < polls; ++poll) {
        if (request.stage == WifiTaskRequest::kAnswered) break;
        Kernel_SysDelay(kPollMs);
    }
    int asked = WifiTaskRequest::kAsked;
    if (request.stage.compare_exchange_strong(asked, WifiTaskRequest::kIdle)) return false;
    // Taken: the task answers, unless it was ended meanwhile.
    while (request.stage != WifiTaskRequest::kAnswered) {
        if (Task_GetState(kWordWifi) == kTaskNotCreated) {
            request.stage = WifiTaskRequest::kIdle;
            return false;
        }
        Kernel_SysDelay(kPollMs);
    }
    request.stage = WifiTaskRequest::kIdle;
    return true;
}

// The task's receive into the buffer: its answer, or 5 when it did not come in time.
int ReceiveViaTask(int polls)
{
    WifiTaskRequest& request = Wifi_Shared().receive;
    request.length = static_cast<int>(std::min(Room(), static_cast<size_t>(kWifiTransferSize)));
    if (request.length == 0) return kWifiDone;
    if (!AskTask(request, polls)) return kWifiRefused;
    if (request.result == kWifiDone)
        Append(std::span(request.buffer.data(), static_cast<size_t>(std::clamp(request.count, 0, request.length))));
    return request.result;
}

bool Taken(WifiTaskRequest& request)
{
    int asked = WifiTaskRequest::kAsked;
    return request.stage.compare_exchange_strong(asked, WifiTaskRequest::kTaken);
}

void Answer(WifiTaskRequest& request, int result, int count)
{
    request.result = result;
    request.count = count;
    request.stage = WifiTaskRequest::kAnswered;
}

// A transfer through the task found the connection gone: the device poll task reconnects.
int LostConnection()
{
    Wifi_Shared().reconnect = 1;
    return kWifiNoConnection;
}

void WakeModule(WifiModule& module)
{
    WifiShared& shared = Wifi_Shared();
    if (!shared.lowPower) return;
    module.PowerSave(0);
    shared.lowPower = false;
}

}  // namespace

void Wifi_ClearReceiveBuffer()
{
    std::lock_guard lock(bufferMutex);
    readIndex = writeIndex = 0;
}

void Wifi_ServeRequests()
{
    WifiShared& shared = Wifi_Shared();
    const auto module = Radio_Wifi();
    if (Taken(shared.send)) {
        shared.idleTicks = 0;
        WakeModule(*module);
        int sent = 0;
        const int result = module->Send(std::span<const BYTE>(shared.send.buffer.data(), static_cast<size_t>(shared.send.length)), &sent);
        Answer(shared.send, result, sent);
    }
    if (Taken(shared.receive)) {
        int count = 0;
        bool wake = false;
        const int result = module->Receive(std::span(shared.receive.buffer.data(), static_cast<size_t>(shared.receive.length)), &count, &wake);
        if (wake) WakeModule(*module);
        Answer(shared.receive, result, count);
    }
}

int Wifi_Send(const BYTE* data, int n, int* sent)
{
    WifiShared& shared = Wifi_Shared();
    if (!Wifi_IsPresent()) return kWifiNoModule;
    if (shared.power == 0) return kWifiOff;
    if (!shared.connected) return kWifiNoConnection;
    if (!data || !sent || n < 0) return kWifiRefused;
    *sent = 0;
    const auto module = Radio_Wifi();
    int refusals = 0;
    for (int at = 0; at < n;) {
        if (ReceiveFromModule(*module) == kWifiNoConnection) return kWifiNoConnection;
        const int piece = std::min(kWifiPieceMax, n - at);
        int count = 0;
        const int result = module->Send(std::span(data + at, static_cast<size_t>(piece)), &count);
        if (result == kWifiDone) {
            at += piece;
            *sent += count;
            refusals = 0;
        } else if (result == kWifiTcpRefused || result == kWifiNoConnection) {
            return kWifiNoConnection;
        } else if (++refusals >= kRefusalsGivingUp) {
            return kWifiRefused;
        }
    }
    return kWifiDone;
}

int Wifi_SendViaTask(const BYTE* data, int n, int* sent)
{
    WifiShared& shared = Wifi_Shared();
    if (!Wifi_IsPresent()) return kWifiNoModule;
    if (!shared.connected) return kWifiNoConnection;
    if (!data || !sent || n < 0) return kWifiRefused;
    *sent = 0;
    for (int at = 0; at < n;) {
        if (ReceiveViaTask(kShortWaitPolls) == kWifiNoConnection) return LostConnection();
        const int piece = std::min(kWifiPieceMax, n - at);
        WifiTaskRequest& request = shared.send;
        std::memcpy(request.buffer.data(), data + at, static_cast<size_t>(piece));
        request.length = piece;
        if (!AskTask(request, kLongWaitPolls)) return kWifiRefused;
        if (request.result == kWifiTcpRefused || request.result == kWifiNoConnection) return LostConnection();
        if (request.result != kWifiDone) return kWifiRefused;
        *sent += request.count;
        at += piece;
    }
    return kWifiDone;
}

namespace {

// The common part of both receives: 1 when the call may go on, else its answer.
int ReceiveCheck(const BYTE* buffer, int max, const int* count, bool direct)
{
    WifiShared& shared = Wifi_Shared();
    if (!Wifi_IsPresent()) return kWifiNoModule;
    if (direct && shared.power == 0) return kWifiOff;
    if (!shared.connected) return kWifiNoConnection;
    if (!buffer || !count || max < 0) return kWifiRefused;
    return kWifiDone;
}

}  // namespace

int Wifi_Receive(BYTE* buffer, int max, int* count)
{
    if (const int check = ReceiveCheck(buffer, max, count, true); check != kWifiDone) return check;
    *count = 0;
    if (max == 0) return kWifiDone;
    if (Buffered() < static_cast<size_t>(max) && ReceiveFromModule(*Radio_Wifi()) == kWifiNoConnection)
        return kWifiNoConnection;
    *count = Take(buffer, max);
    return kWifiDone;
}

int Wifi_ReceiveViaTask(BYTE* buffer, int max, int* count)
{
    if (const int check = ReceiveCheck(buffer, max, count, false); check != kWifiDone) return check;
    *count = 0;
    if (max == 0) return kWifiDone;
    if (Buffered() < static_cast<size_t>(max) && ReceiveViaTask(kLongWaitPolls) == kWifiNoConnection)
        return LostConnection();
    *count = Take(buffer, max);
    return kWifiDone;
}

int Wifi_FlushReceive()
{
    WifiShared& shared = Wifi_Shared();
    if (!Wifi_IsPresent()) return kWifiNoModule;
    if (shared.power == 0) return kWifiOff;
    if (!shared.connected) return kWifiNoConnection;
    Wifi_ClearReceiveBuffer();
    return kWifiDone;
}
