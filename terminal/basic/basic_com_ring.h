// The serial receive ring behind READ_COM$( and the COM event trap, and the remote-port result word.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/types/types.h"

struct BasicComRing {
    static constexpr int kSize = 2052;
    std::array<BYTE, kSize> data{};
    int write = 0;
    int read = 0;
    int scan = 0;
    // Set when a record (or, without a delimiter, any byte) is waiting; the trap poll reads it.
    std::atomic<int> eventFlag{0};
};
extern BasicComRing gBasComRing;

// OPEN_COM(, CLOSE_COM(, CLEAR_COM(: the three positions back to 0.
void bas_com_ring_reset_positions();
// Run start: the event flag goes back to 0 (the delimiter is reset with the run's resources).
void bas_com_ring_run_start();
// Moves what the port named by SET_COM( has received into the ring; older bytes are overwritten
// when more than the ring holds arrives between two reads.
void bas_com_ring_fill();
// The COM-event check: true when a delimited record (or, without a delimiter, any data) waits.
bool bas_com_event_check();
// READ_COM$('s text: the waiting record without its delimiters, at most 2048 bytes; "" when none.
std::string bas_com_ring_take();

// Result of the last remote-port statement or function that reports one; -1 at load, kept
// between runs.
extern std::atomic<int32_t> gFileTransResult;
