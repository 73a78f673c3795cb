// Waiting on a terminal that runs on threads of its own: until a condition holds, or until the
// screen has stopped changing. Deadlines are generous: a sanitizer build beside a full parallel
// run is many times slower than the usual case, and a wait that holds returns at once.
#pragma once

#include <chrono>
#include <thread>
#include <utility>

inline constexpr std::chrono::milliseconds kGenerousWait{30000};
// How long the screen must stay unchanged to count as drawn.
inline constexpr std::chrono::milliseconds kStableScreenGap{20};

// Polls pred() every `step` until it holds; false once `most` has passed without.
template <typename Pred>
bool WaitUntil(Pred pred, std::chrono::milliseconds most = kGenerousWait,
               std::chrono::milliseconds step = std::chrono::milliseconds(5))
{
    const auto end = std::chrono::steady_clock::now() + most;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(step);
    }
    return true;
}

// Reads the screen with read() until two reads `gap` apart agree and returns that picture: a read
// while a task hands rows to the LCD can see the lower rows new and the upper ones not yet. A
// screen that never rests for `gap` within `most` gives its last read.
template <typename Read>
auto ReadStable(Read read, std::chrono::milliseconds gap = kStableScreenGap, std::chrono::milliseconds most = kGenerousWait)
{
    const auto end = std::chrono::steady_clock::now() + most;
    auto last = read();
    for (;;) {
        std::this_thread::sleep_for(gap);
        auto next = read();
        if (next == last || std::chrono::steady_clock::now() > end) return next;
        last = std::move(next);
    }
}
