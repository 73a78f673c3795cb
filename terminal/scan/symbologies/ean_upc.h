// What EAN-13, UPC-A, EAN-8 and UPC-E share: digit patterns, guards, add-ons, check digit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "terminal/scan/ccd_widths.h"
#include "terminal/scan/symbologies/symbologies.h"

namespace ccd {

// A digit of four elements: its value and whether it is of the G (even) set; -1 when none.
struct EanDigit {
    int value = -1;
    bool even = false;
};
EanDigit ReadEanDigit(const BYTE* w, bool allowEven);
// Whether the elements match a guard of single modules at the module size given in tenths.
bool EanGuard(const BYTE* w, int k, int moduleTenths);
// The EAN check digit of the digits before it (weights 3 and 1 from the right).
char EanCheckDigit(std::string_view digits);
// An add-on after the end guard at widths[0] (the gap): its digits, when the supplement setting
// of group allows one of its length; "" when there is none (or none allowed).
std::string ReadAddOn(const BYTE* widths, int n, int moduleTenths, int group);
// A UCC/EAN-128 symbol (Code-128 opening with FNC1) at widths[0], as a supplement after an EAN
// or UPC symbol: its data, a GS between fields; nothing when there is none.
std::optional<std::string> ReadUccEan128(const BYTE* widths, int n);
// Finishes an EAN or UPC text: drops the check digit unless it is sent, appends the add-on.
int EmitEan(int group, std::string digits, const std::string& addOn);

void AppendEanDigit(Modules& out, int digit, bool even, bool barFirst);
// Splits "digits+addon"; renders the add-on (2 or 5 digits, or AIs in brackets for a
// UCC/EAN-128 supplement) with its gap.
bool SplitAddOn(std::string_view text, std::string& digits, std::string& addOn, std::string& error);
void AppendAddOn(Modules& out, const std::string& addOn);
// The digits given with or without their check digit, completed; nothing when wrong.
std::optional<std::string> EanDigits(std::string_view digits, size_t length, std::string& error);

}  // namespace ccd
