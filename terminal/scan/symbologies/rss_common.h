// What the RSS decoders share: the element combinations of a value, module rounding, the output.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/types/types.h"

namespace ccd {

// The widths of `elements` elements that make `modules` modules for value, no element wider than
// maxWidth; with needNarrow at least one element is a single module.
std::array<int, 8> RssWidths(int value, int modules, int elements, int maxWidth, bool needNarrow);
// The value of those widths (the inverse of RssWidths for a valid combination).
int RssValue(const int* widths, int elements, int maxWidth, bool needNarrow);

// The k element widths rounded to a character of `modules` modules whose odd elements (the first,
// third, ...) add up to an odd or even count as oddSumParity (0 even, 1 odd); false when the
// widths are not measurable as such a character.
bool RssCharacterModules(const BYTE* w, int k, int modules, int oddSumParity, int* out);

// A value range of a character set: its odd elements take oddModules modules, none wider than
// oddWidest (the even ones: the rest, none wider than 9 - oddWidest), in oddTotal and evenTotal
// combinations.
struct RssGroup {
    int minValue;
    int oddModules;
    int oddWidest;
    int oddTotal;
    int evenTotal;
};

// The data characters of one kind: modules and elements per character (odd and even elements
// alternate, odd first), whether the odd value is the major one, which elements need a narrow one.
struct RssCharacterSet {
    int modules;
    int elements;
    bool oddMajor;
    bool oddNeedsNarrow;
    const RssGroup* groups;
    int groupCount;
};

inline constexpr int kRssMaxElements = 14;
std::array<int, kRssMaxElements> RssCharacterWidths(const RssCharacterSet& set, int value);
// The value of a character's module widths, -1 when they are no character of the set.
int RssCharacterValue(const RssCharacterSet& set, const int* modules);

// The GTIN check digit (weights 3 and 1 from the right) of the 13 digits before it.
char RssGtinCheck(std::string_view thirteen);

// Finishes an RSS decode of group: the AI element string as it is, or with UCC/EAN 128
// emulation on the "]C1" marker of UCC/EAN-128 in front.
int EmitRss(int group, const std::string& elementString);

// "01" and a GTIN of 14 digits, given as 13 or 14 digits (the check verified), with or without
// the "01" in front; nothing with the reason in error otherwise.
std::optional<std::string> RssGtin13(std::string_view text, std::string& error);

}  // namespace ccd
