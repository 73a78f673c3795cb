// Event traps: the ESC key, FN + digit, the clock's minute and hour, five periodic timers, serial
// data and a decoded barcode, each running a named SUB where the program was interrupted.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/types/types.h"

// Trap numbers, also the bit numbers of the three masks.
namespace trap {
inline constexpr int kEsc = 0;
inline constexpr int kFnFirst = 1;  // FN + 0 .. FN + 9 are traps 1..10
inline constexpr int kMinute = 11;
inline constexpr int kHour = 12;
inline constexpr int kTimerFirst = 13;  // timers 1..5 are traps 13..17
inline constexpr int kCom = 18;
inline constexpr int kReader = 19;
inline constexpr int kCount = 20;
inline constexpr int kPendingCount = 11;  // traps 0..10 are set from outside the poll
inline constexpr int kTimers = 5;
}  // namespace trap

struct EventTrap {
    BYTE* handlerPosition = nullptr;  // the ON token of the statement that armed the trap
    BYTE* returnPosition = nullptr;   // where the program goes on after the handler; null when none
    int32_t repeat = 0;               // the event happened again while the handler ran
    int32_t firedUnlocked = 0;        // 1 when it fired with events unlocked, 0 under LOCK
    int32_t entry = 0;                // 1 from firing until the ON statement has entered the handler
};

struct TrapTimer {
    int32_t deadline = 0;  // in 20 ms ticks of the kernel's tick word
    int32_t period = 0;
};

struct EventTrapState {
    // Read by the FN task, so an atomic like the pending flags it sets.
    std::atomic<uint32_t> enabled{0};
    uint32_t active = 0;
    uint32_t deferred = 0;
    int32_t unlocked = 1;
    std::array<EventTrap, trap::kCount> traps{};
    std::array<std::atomic<int32_t>, trap::kPendingCount> pending{};
    std::array<TrapTimer, trap::kTimers> timers{};
    int rememberedMinute = 0;
    int rememberedHour = 0;
    // Set when the poll, a repeat or a deferred start moved the token pointer to the trap's ON
    // statement; that statement clears it. Only such an arrival may send a locked program back.
    std::array<bool, trap::kCount> dispatched{};
};

extern EventTrapState gBasTraps;

// Run start: resets the state and installs the keywords, the OFF forms, the poll, the event
// paths of ON and the hand-back of RETURN.
void bas_traps_run_start();
void bas_traps_reset();
// END and the end of the program: every trap off, events unlocked.
void bas_traps_end();

// The statement loop's poll (behind bas_poll_events): at line ends and every second WEND or block IF.
void bas_traps_poll();
// Whether any trap is enabled: without one a poll has nothing to look at.
inline bool bas_traps_armed() { return gBasTraps.enabled.load(std::memory_order_relaxed) != 0; }
void bas_trap_fire(int trapNumber);
// After RETURN or END SUB has popped its frame and moved the token pointer to `returnPosition`.
void bas_trap_handback(BYTE* returnPosition);
void bas_trap_run_deferred();
// The hand-back of one trap whose handler has ended (or that names none), with the token
// pointer already at its return position.
void bas_trap_return_from(int trapNumber);

bool bas_trap_enabled(int trapNumber);
// Marks an ESC or FN + digit event for the next poll; callable from any task. Trap 0 is ESC,
// traps 1..10 are FN + 0 .. FN + 9. Events of traps that are not enabled are ignored.
void bas_trap_set_pending(int trapNumber);

// Switching, as the OFF forms, LOCK and UNLOCK do it.
void bas_trap_off(int trapNumber);
void bas_trap_off_all();
void bas_trap_lock();
void bas_trap_unlock();

// The event form of ON, entered with the token pointer on the ON token.
void bas_statement_on_event();
// The factor keywords ESC, KEY(, TIMER(, COM(, READER(, HOUR and MINUTE.
void bas_install_trap_keywords();
// OFF ALL .. UNLOCK, extended codes 0x10..0x19.
void bas_install_trap_statements();
