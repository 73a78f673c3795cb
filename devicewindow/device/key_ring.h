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
    // The next mask, kNoKey when the ring is empty. Every press reads as down once and is then
    // up: when the next press is of the key just read, kNoKey (the key up) comes first, so a
    // reader that drops a key still held counts both presses.
    ScanKeyMask GetScanKey();
    bool IsEmpty() const;
    void Reset();

private:
    std::array<std::atomic<ScanKeyMask>, kSize> entries_{};
    std::atomic<int> read_{0};
    std::atomic<int> write_{0};
    std::atomic<ScanKeyMask> lastRead_{kNoKey};  // only the reader and Reset change it
};

}  // namespace mimbrel
