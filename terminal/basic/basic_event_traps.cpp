// The event-trap state and its life: polling for events, firing, handing back after RETURN,
// deferred starts after UNLOCK, and switching traps off.
#include "terminal/basic/basic_event_traps.h"

#include <bit>

#include "terminal/basic/basic_com_ring.h"
#include "terminal/basic/basic_glue.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_statements.h"
#include "terminal/kernel/boot/clock.h"
#include "terminal/basic/basic_resets.h"
#include "terminal/scan/scan_engine.h"

EventTrapState gBasTraps;

namespace {


constexpr uint32_t Bit(int t) { return 1u << t; }

bool IsActive(int t) { return (gBasTraps.active & Bit(t)) != 0; }

// The tick word wraps; a deadline is reached when the signed distance to it is not negative.
bool Reached(int32_t now, int32_t deadline)
{
    return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(deadline)) >= 0;
}

bool TimerDue(int slot)
{
    TrapTimer& timer = gBasTraps.timers[static_cast<size_t>(slot)];
    const int32_t now = bas_ticks(2, 0);
    if (!Reached(now, timer.deadline)) return false;
    timer.deadline = bas_ticks(1, timer.period);
    return true;
}

bool EventHappened(int t)
{
    if (t < trap::kPendingCount) return gBasTraps.pending[static_cast<size_t>(t)].exchange(0) != 0;
    switch (t) {
    case trap::kMinute: {
        const int minute = ClockGetMinute();
        if (minute == gBasTraps.rememberedMinute) return false;
        gBasTraps.rememberedMinute = minute;
        return true;
    }
    case trap::kHour: {
        const int hour = ClockGetHour();
        if (hour == gBasTraps.rememberedHour) return false;
        gBasTraps.rememberedHour = hour;
        return true;
    }
    case trap::kCom:
        bas_com_ring_fill();
        return bas_com_event_check();
    case trap::kReader:
        return Kernel_Decode() != 0;
    default:
        return TimerDue(t - trap::kTimerFirst);
    }
}

}  // namespace

void bas_trap_return_from(int t)
{
    EventTrap& record = gBasTraps.traps[static_cast<size_t>(t)];
    if (record.repeat) {
        record.repeat = 0;
        record.entry = 1;
        gBasTraps.dispatched[static_cast<size_t>(t)] = true;
        gBas.token = record.handlerPosition;
        return;
    }
    record.returnPosition = nullptr;
    gBasTraps.active &= ~Bit(t);
    bas_trap_run_deferred();
}

void bas_traps_reset()
{
    EventTrapState& s = gBasTraps;
    s.enabled = 0;
    s.active = 0;
    s.deferred = 0;
    s.unlocked = 1;
    s.traps.fill(EventTrap{});
    for (auto& flag : s.pending) flag = 0;
    s.timers.fill(TrapTimer{});
    s.rememberedMinute = 0;
    s.rememberedHour = 0;
    s.dispatched.fill(false);
}

void bas_traps_run_start()
{
    bas_traps_reset();
    bas_set_event_poll(&bas_traps_poll);
    bas_set_on_event(&bas_statement_on_event);
    bas_set_trap_handback(&bas_trap_handback);
    bas_install_trap_keywords();
    bas_install_trap_statements();
}

void bas_traps_end() { bas_trap_off_all(); }

void bas_traps_poll()
{
    // With nothing armed a line end costs this one test.
    const uint32_t enabled = gBasTraps.enabled.load();
    if (enabled == 0) return;
    if ((enabled & Bit(trap::kEsc)) && bas_esc_pressed(true)) gBasTraps.pending[trap::kEsc] = 1;
    for (int t = 0; t < trap::kCount; ++t) {
        if ((enabled & Bit(t)) && EventHappened(t)) bas_trap_fire(t);
    }
}

void bas_trap_fire(int t)
{
    EventTrap& record = gBasTraps.traps[static_cast<size_t>(t)];
    if (IsActive(t)) {
        // Repeats during one run of the handler count once; under LOCK the event is dropped.
        if (record.firedUnlocked) record.repeat = 1;
        return;
    }
    record.returnPosition = gBas.token;
    if (gBasTraps.unlocked) {
        record.firedUnlocked = 1;
    } else {
        record.firedUnlocked = 0;
        gBasTraps.deferred |= Bit(t);
    }
    gBasTraps.active |= Bit(t);
    record.entry = 1;
    gBasTraps.dispatched[static_cast<size_t>(t)] = true;
    gBas.token = record.handlerPosition;
}

void bas_trap_handback(BYTE* returnPosition)
{
    // Only active traps can be handed back; a RETURN of a plain GOSUB finds none to look at.
    for (uint32_t active = gBasTraps.active; active != 0; active &= active - 1) {
        const int t = std::countr_zero(active);
        if (gBasTraps.traps[static_cast<size_t>(t)].returnPosition == returnPosition) {
            bas_trap_return_from(t);
            return;
        }
    }
}

void bas_trap_run_deferred()
{
    // Under LOCK a deferred trap would only bounce off its ON statement and stay active for
    // good; it waits for UNLOCK instead.
    if (!gBasTraps.unlocked || gBasTraps.deferred == 0) return;
    for (int t = 0; t < trap::kCount; ++t) {
        if (!(gBasTraps.deferred & Bit(t))) continue;
        if (!IsActive(t)) {
            // Switched off while it waited: starting it would jump into its ON statement's line.
            gBasTraps.deferred &= ~Bit(t);
            continue;
        }
        EventTrap& record = gBasTraps.traps[static_cast<size_t>(t)];
        record.returnPosition = gBas.token;
        gBasTraps.deferred &= ~Bit(t);
        gBasTraps.dispatched[static_cast<size_t>(t)] = true;
        gBas.token = record.handlerPosition;
        return;
    }
}

bool bas_trap_enabled(int t)
{
    return t >= 0 && t < trap::kCount && (gBasTraps.enabled.load() & Bit(t)) != 0;
}

void bas_trap_set_pending(int t)
{
    if (t < 0 || t >= trap::kPendingCount || !bas_trap_enabled(t)) return;
    gBasTraps.pending[static_cast<size_t>(t)] = 1;
}

void bas_trap_off(int t)
{
    if (t < 0 || t >= trap::kCount) return;
    gBasTraps.enabled &= ~Bit(t);
    gBasTraps.active &= ~Bit(t);
    gBasTraps.dispatched[static_cast<size_t>(t)] = false;
}

void bas_trap_off_all()
{
    gBasTraps.enabled = 0;
    gBasTraps.active = 0;
    gBasTraps.deferred = 0;
    gBasTraps.unlocked = 1;
    gBasTraps.dispatched.fill(false);
}

void bas_trap_lock() { gBasTraps.unlocked = 0; }

void bas_trap_unlock()
{
    gBasTraps.unlocked = 1;
    bas_trap_run_deferred();
}

void BasicEventTraps_ResetGlobals()
{
    bas_traps_reset();
}
