// The incoming barcode queue of the remote port: a ring of 20 records.
#include "terminal/kernel/comms/remote_barcode_queue.h"

#include <array>
#include <cstddef>

#include "terminal/kernel/boot/kernel_reset.h"

namespace {

constexpr int kCapacity = 20;

struct Queue {
    std::array<REMOTE_BARCODE, kCapacity> records{};
    int read = 0;
    int count = 0;
};
Queue queue;


}  // namespace

void RemoteBarcode_Push(const REMOTE_BARCODE& record)
{
    const int slot = (queue.read + queue.count) % kCapacity;
    queue.records[static_cast<size_t>(slot)] = record;
    if (queue.count < kCapacity) ++queue.count;
    else queue.read = (queue.read + 1) % kCapacity;
}

bool RemoteBarcode_Pop(REMOTE_BARCODE& record)
{
    if (queue.count == 0) return false;
    record = queue.records[static_cast<size_t>(queue.read)];
    queue.read = (queue.read + 1) % kCapacity;
    --queue.count;
    return true;
}

int RemoteBarcode_Count() { return queue.count; }

void RemoteBarcode_Clear()
{
    queue.read = 0;
    queue.count = 0;
}

void RemoteBarcodeQueue_ResetGlobals()
{
    RemoteBarcode_Clear();
}
