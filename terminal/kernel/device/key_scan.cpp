// The key scan ring: 100 masks, one writer (device poll task) and one reader (system key task).
#include "terminal/kernel/device/key_scan.h"

#include <array>
#include <atomic>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/device/device_io.h"

namespace {

constexpr int kRingSize = 100;
constexpr DWORD kNoKey = 0xFFFFFFFFu;

struct KeyScanState {
    std::array<std::atomic<DWORD>, kRingSize> ring{};
    std::atomic<int> write{0};
    std::atomic<int> read{0};
    DWORD lastMask = kNoKey;  // only the poll task touches it
    DWORD rawMask = kNoKey;
};

KeyScanState keyScan;

void ResetKeyScan()
{
    for (auto& entry : keyScan.ring) entry.store(0);
    keyScan.write.store(0);
    keyScan.read.store(0);
    keyScan.lastMask = kNoKey;
    keyScan.rawMask = kNoKey;
}


}  // namespace

void KeyScanPoll()
{
    keyScan.rawMask = Dev_RawKeyScan();
    if (keyScan.rawMask == kNoKey) {
        keyScan.lastMask = kNoKey;
        return;
    }
    if (keyScan.rawMask == keyScan.lastMask) return;  // the same key still down
    const int write = keyScan.write.load(std::memory_order_relaxed);
    const int next = (write + 1) % kRingSize;
    // A full ring refuses the new mask instead of wrapping onto the reader and losing them all.
    if (next == keyScan.read.load(std::memory_order_acquire)) return;
    keyScan.ring[write].store(keyScan.rawMask, std::memory_order_relaxed);
    keyScan.write.store(next, std::memory_order_release);
    keyScan.lastMask = keyScan.rawMask;
}

int KeyScanRingGet()
{
    const int read = keyScan.read.load(std::memory_order_relaxed);
    if (read == keyScan.write.load(std::memory_order_acquire)) return -1;
    const DWORD mask = keyScan.ring[read].load(std::memory_order_relaxed);
    keyScan.read.store((read + 1) % kRingSize, std::memory_order_release);
    return static_cast<int>(mask);
}

void KeyScan_ResetGlobals()
{
    ResetKeyScan();
}
