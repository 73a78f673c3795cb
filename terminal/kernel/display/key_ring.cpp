// The key ring: 100 key events written by the key task and read by the application.
#include <array>
#include <atomic>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/display/keypad.h"

namespace {

// Passes key events between tasks without a lock. Key_Push advances the write index, Key_Pop and
// Key_Flush move the read index, and equal indexes mean empty. Each event is packed into one
// DWORD, so its code and character are stored and loaded together.
struct KeyRingState {
    std::array<std::atomic<DWORD>, kKeyRingSize> events{};
    std::atomic<int> read{0};
    std::atomic<int> write{0};
};

KeyRingState ring;

constexpr DWORD kEmptyEvent = KEY_EVENT{}.Value();

void ResetRing()
{
    for (auto& event : ring.events) event.store(kEmptyEvent);
    ring.read.store(0);
    ring.write.store(0);
}


}  // namespace

void Key_Push(WORD code, WORD character)
{
    const int write = ring.write.load(std::memory_order_relaxed);
    const int next = (write + 1) % kKeyRingSize;
    // A full ring drops the newest event: wrapping onto the reader would make 99 pending events
    // look like none.
    if (next == ring.read.load(std::memory_order_acquire)) return;
    // The slot is filled before the release store of the index, so a reader that sees the new
    // index also sees the event.
    ring.events[static_cast<size_t>(write)].store(KEY_EVENT{code, character}.Value(), std::memory_order_relaxed);
    ring.write.store(next, std::memory_order_release);
}

KEY_EVENT Key_Pop()
{
    const int read = ring.read.load(std::memory_order_relaxed);
    // The empty result (255, 0) equals a pushed kKeyNone event; Key_RingIsEmpty tells the two
    // apart.
    if (read == ring.write.load(std::memory_order_acquire)) return {};
    const DWORD value = ring.events[static_cast<size_t>(read)].load(std::memory_order_relaxed);
    ring.read.store((read + 1) % kKeyRingSize, std::memory_order_release);
    // Code 2 with 'A' (65) is stored as 0x00410002 and splits back into 2 and 65.
    return {static_cast<WORD>(value & 0xFFFF), static_cast<WORD>(value >> 16)};
}

KEY_EVENT Key_PeekEvent()
{
    const int read = ring.read.load(std::memory_order_relaxed);
    if (read == ring.write.load(std::memory_order_acquire)) return {};
    const DWORD value = ring.events[static_cast<size_t>(read)].load(std::memory_order_relaxed);
    return {static_cast<WORD>(value & 0xFFFF), static_cast<WORD>(value >> 16)};
}

void Key_Flush()
{
    ring.read.store(ring.write.load(std::memory_order_acquire), std::memory_order_release);
}

int Key_RingIsEmpty()
{
    return ring.read.load(std::memory_order_acquire) == ring.write.load(std::memory_order_acquire) ? 1 : 0;
}

void Key_InitRing()
{
    ResetRing();
    Key_InitAlpha();
    Key_ResetFnKeys();
}

void KeyRing_ResetGlobals()
{
    ResetRing();
}
