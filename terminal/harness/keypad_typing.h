// Typing text on the headless terminal's keypad: digits in numeric mode, letters and symbols by
// multi-tap in the alpha mode they need.
#pragma once

#include <string>
#include <string_view>

#include "terminal/harness/headless_terminal.h"

inline constexpr std::string_view kTypeNoKey = "no key types '";
inline constexpr std::string_view kTypeAlphaDisabled = "the alpha key is disabled, so no key types '";
inline constexpr std::string_view kTypeNotCommitted = "the letter before '";

// Presses the keys that type text, then returns the keypad to the alpha mode it found (which also
// commits the last letter) or waits for the last letter to be committed. False with the reason
// when a character cannot be typed or the terminal did not take a key.
bool TypeText(HeadlessTerminal& terminal, std::string_view text, std::string& error);
