// The designer's side of window lookup and messages: find a window by title, send it a message.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/os/window_frames.h"

namespace os {

// True when a window with this title listens for this user (a connection attempt).
bool FindWindowByTitle(std::string_view title);

// Sends the message and waits for the window's result; nullopt when no such window exists, the
// connection breaks or no answer comes within timeout.
std::optional<std::int64_t> SendWindowMessage(std::string_view title, const WindowMessage& message,
                                              std::chrono::milliseconds timeout = std::chrono::seconds(30));

// Hands the message over without waiting for its result; false when no such window exists.
bool PostWindowMessage(std::string_view title, const WindowMessage& message);

}  // namespace os
