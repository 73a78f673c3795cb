// What the 2 of 5 codes share: the digit patterns, reading a digit from five elements, the
// pattern match of start and stop elements, and the check digit handling.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "terminal/scan/ccd_widths.h"
#include "terminal/scan/symbologies/symbologies.h"

namespace ccd {

// Wide (1) and narrow (0) of the five elements of each digit.
inline constexpr std::array<int, 10> kTwoOfFive = {0b00110, 0b10001, 0b01001, 0b11000, 0b00101,
                                                    0b10100, 0b01100, 0b00011, 0b10010, 0b01010};

// The digit of five elements taken every stride widths from w, or -1.
int TwoOfFiveDigit(const BYTE* w, int stride);
// A module's width in tenths of a width unit, from elements that span the given modules.
int ModuleTenths(const BYTE* w, int k, int modules);
// Whether widths match a pattern in modules, each element within half a module (a little more
// for wide ones) at the given module width.
bool MatchesModules(const BYTE* w, const std::initializer_list<int>& modules, int moduleTenths);
// Check digit handling of a 2 of 5 code: mode 0 takes the digits as they are; otherwise the last
// digit must be the mod 10 check of weights 3 and 1, and is dropped in mode 1. Nothing when the
// check fails.
std::optional<std::string> ApplyMod10Check(std::string digits, int checkMode);
// The AIM modifier for those check modes: 1 "3", 2 "1", otherwise the record's.
char CheckModifier(int group, int checkMode);
// The digits of a text, with their mod 10 check appended when asked; nothing for non-digits.
std::optional<std::string> DigitsWithCheck(std::string_view text, bool withCheck, std::string& error);
// Appends a digit's five elements (wide 3, narrow 1).
void AppendTwoOfFive(Modules& out, int digit);

}  // namespace ccd
