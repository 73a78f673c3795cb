// Two-byte character codes: collecting them from a text, ordering them, and the code index.
#include "fontgen/font_codes.h"

#include <algorithm>
#include <bitset>
#include <memory>

namespace fontgen {

// Gathers the two-byte codes of a text and turns them into a searchable index. The codes come out
// in text order, ChSorting puts them in numeric order, and IndexBytes writes them lead byte first,
// which keeps that order in the bytes. FindIndexEntry relies on the order; ScanIndexEntry does
// not.
std::vector<TwoByteCode> CollectTwoByteCodes(std::span<const std::uint8_t> text)
{
    std::vector<TwoByteCode> codes;
    auto seen = std::make_unique<std::bitset<65536>>();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] < 0x80) continue;
        if (i + 1 >= text.size()) break;
        const auto code = static_cast<TwoByteCode>(text[i] << 8 | text[i + 1]);
        ++i;
        // For the bytes 41 B0 A1 A1 40, 41 is skipped, B0A1 is kept and A140 is dropped as the
        // full-width space.
        if (code == kFullWidthSpace || seen->test(code)) continue;
        seen->set(code);
        codes.push_back(code);
    }
    return codes;
}

void ChSorting(std::vector<TwoByteCode>& codes)
{
    std::sort(codes.begin(), codes.end());
}

std::vector<std::uint8_t> IndexBytes(std::span<const TwoByteCode> codes)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(codes.size() * 2);
    for (const TwoByteCode code : codes) {
        bytes.push_back(static_cast<std::uint8_t>(code >> 8));
        bytes.push_back(static_cast<std::uint8_t>(code));
    }
    return bytes;
}

static TwoByteCode EntryAt(std::span<const std::uint8_t> index, size_t entry)
{
    return static_cast<TwoByteCode>(index[2 * entry] << 8 | index[2 * entry + 1]);
}

int FindIndexEntry(std::span<const std::uint8_t> index, TwoByteCode code)
{
    size_t low = 0;
    // The range is half open, and an odd last byte is not counted. With three entries and the last
    // one wanted, mid is 1, low becomes 2, and mid 2 hits.
    size_t high = index.size() / 2;
    while (low < high) {
        const size_t mid = low + (high - low) / 2;
        const TwoByteCode entry = EntryAt(index, mid);
        if (entry == code) return static_cast<int>(mid);
        if (entry < code) low = mid + 1;
        else high = mid;
    }
    return -1;
}

int ScanIndexEntry(std::span<const std::uint8_t> index, TwoByteCode code)
{
    for (size_t entry = 0; entry < index.size() / 2; ++entry) {
        if (EntryAt(index, entry) == code) return static_cast<int>(entry);
    }
    return -1;
}

}  // namespace fontgen
