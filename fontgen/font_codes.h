// Two-byte character codes: collecting them from a text, ordering them, and the code index.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace fontgen {

// A two-byte code as lead byte << 8 | trail byte, so numeric order is the index order.
using TwoByteCode = std::uint16_t;

inline constexpr TwoByteCode kFullWidthSpace = 0xA140;

// The distinct two-byte characters of a text in order of first appearance: a byte of 0x80 or
// above starts one together with the byte after it; the full-width space is left out, and a
// lead byte that ends the text is ignored.
std::vector<TwoByteCode> CollectTwoByteCodes(std::span<const std::uint8_t> text);

// Sorts distinct codes by lead byte, then trail byte, both unsigned.
void ChSorting(std::vector<TwoByteCode>& codes);

// The index bytes of sorted codes: lead byte first, then trail byte.
std::vector<std::uint8_t> IndexBytes(std::span<const TwoByteCode> codes);

// Entry number of code in a sorted index, by bisection; -1 when absent.
int FindIndexEntry(std::span<const std::uint8_t> index, TwoByteCode code);

// Entry number of code in any index, entry by entry; -1 when absent. Reuse of old glyphs goes
// through this one, so an index edited out of order still finds its own glyphs.
int ScanIndexEntry(std::span<const std::uint8_t> index, TwoByteCode code);

}  // namespace fontgen
