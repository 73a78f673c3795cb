// The device window's key ring: 100 masks, refused when full.
#include "devicewindow/device/key_ring.h"

namespace mimbrel {

// The ring passes key masks from a writer to a reader without a lock. BufferIn stores the entry
// before it releases write_, and GetScanKey acquires write_ before it loads the entry, so a
// published index has its mask in place. Equal indices mean empty, which is why one slot stays
// unused.
bool KeyRing::BufferIn(ScanKeyMask mask)
{
    const int write = write_.load(std::memory_order_relaxed);
    const int next = (write + 1) % kSize;
    if (next == read_.load(std::memory_order_acquire)) return false;
    entries_[write].store(mask, std::memory_order_relaxed);
    write_.store(next, std::memory_order_release);
    return true;
}

ScanKeyMask KeyRing::GetScanKey()
{
    const int read = read_.load(std::memory_order_relaxed);
    if (read == write_.load(std::memory_order_acquire)) {
        lastRead_.store(kNoKey, std::memory_order_relaxed);
        return kNoKey;
    }
    const ScanKeyMask mask = entries_[read].load(std::memory_order_relaxed);
    // The repeated mask stays queued: two ENT presses read as ENT, kNoKey, ENT.
    if (mask == lastRead_.load(std::memory_order_relaxed)) {
        lastRead_.store(kNoKey, std::memory_order_relaxed);
        return kNoKey;
    }
    read_.store((read + 1) % kSize, std::memory_order_release);
    lastRead_.store(mask, std::memory_order_relaxed);
    return mask;
}

bool KeyRing::IsEmpty() const
{
    return read_.load(std::memory_order_acquire) == write_.load(std::memory_order_acquire);
}

void KeyRing::Reset()
{
    read_.store(0);
    write_.store(0);
    lastRead_.store(kNoKey);
}

}  // namespace mimbrel
