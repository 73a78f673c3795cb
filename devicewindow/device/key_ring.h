// The device window's ring of pressed keys, written by the window and read by the device poll task.
#pragma once

#include <array>
#include <atomic>

#include "devicewindow/device/key_table.h"

namespace mimbrel {

// One writer (the window's thread) and one reader (the runtime's poll task); each index has a
// single writer, so no lock is needed. A full ring (99 pending) refuses the new key rather than
// wrapping onto the reader and losing every pending key.
class KeyRing {
public:
    static constexpr int kSize = 100;

    // False when the ring is full and the key was refused.
    bool BufferIn(ScanKeyMask mask);
    // The next mask, kNoKey when the ring is empty.
    ScanKeyMask GetScanKey();
    bool IsEmpty() const;
    void Reset();

private:
    std::array<std::atomic<ScanKeyMask>, kSize> entries_{};
    std::atomic<int> read_{0};
    std::atomic<int> write_{0};
};

}  // namespace mimbrel
