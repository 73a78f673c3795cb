// The incoming barcode queue of the remote port: a ring of 20 records.
// The link task fills it and the program's task empties it, so the ring has its own lock.
#include "terminal/kernel/comms/remote_barcode_queue.h"

#include <array>
#include <cstddef>
#include <mutex>

#include "terminal/kernel/boot/kernel_reset.h"

namespace {

constexpr int kCapacity = 20;

struct Queue {
    std::array<REMOTE_BARCODE, kCapacity> records{};
    int read = 0;
    int count = 0;
};
Queue queue;
std::mutex queueMutex;

}  // namespace

void RemoteBarcode_Push(const REMOTE_BARCODE& record)
{
    std::lock_guard lock(queueMutex);
    const int slot = (queue.read + queue.count) % kCapacity;
    queue.records[static_cast<size_t>(slot)] = record;
    if (queue.count < kCapacity) ++queue.count;
    else queue.read = (queue.read + 1) % kCapacity;
}

bool RemoteBarcode_Pop(REMOTE_BARCODE& record)
{
    std::lock_guard lock(queueMutex);
    if (queue.count == 0) return false;
    record = queue.records[static_cast<size_t>(queue.read)];
    queue.read = (queue.read + 1) % kCapacity;
    --queue.count;
    return true;
}

int RemoteBarcode_Count()
{
    std::lock_guard lock(queueMutex);
    return queue.count;
}

void RemoteBarcode_Clear()
{
    std::lock_guard lock(queueMutex);
    queue.read = 0;
    queue.count = 0;
}

void RemoteBarcodeQueue_ResetGlobals()
{
    RemoteBarcode_Clear();
}
