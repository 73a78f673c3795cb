// Width judgement shared by the decoders: wide and narrow bits, closest module pattern.
#include "terminal/scan/symbologies/element_widths.h"

#include <array>
#include <cstdlib>

namespace ccd {

int WideNarrowBits(const BYTE* w, int k, int wideCount)
{
    // sorted holds 16 widths, and there must be at least one wide and one narrow element to
    // compare.
    if (k > 16 || wideCount <= 0 || wideCount >= k) return -1;
    std::array<int, 16> sorted{};
    for (int i = 0; i < k; ++i) sorted[static_cast<size_t>(i)] = w[i];
    std::sort(sorted.begin(), sorted.begin() + k);
    const int narrowestWide = sorted[static_cast<size_t>(k - wideCount)];
    const int widestNarrow = sorted[static_cast<size_t>(k - wideCount - 1)];
    // Widths 2, 5, 2, 6, 2 with two wide compare 5 with 2, giving 25 tenths, and the bits become
    // 01010. A widest narrow of 0 makes Tenths return 0 and is refused too.
    if (Tenths(narrowestWide, widestNarrow) < 15) return -1;
    int bits = 0;
    for (int i = 0; i < k; ++i) bits = (bits << 1) | (w[i] >= narrowestWide ? 1 : 0);
    return bits;
}

int MatchPattern(const BYTE* w, int k, int modules, const BYTE* table, int count)
{
    const int total = Sum(w, k);
    if (total <= 0) return -1;
    int best = -1;
    long bestError = 0;
    long secondError = 0;
    for (int row = 0; row < count; ++row) {
        const BYTE* pattern = table + row * k;
        long error = 0;
        long worst = 0;
        for (int i = 0; i < k; ++i) {
            // Deviation in hundredths of a module.
            const long e = std::labs(static_cast<long>(w[i]) * modules * 100 / total - pattern[i] * 100L);
            error += e;
            worst = std::max(worst, e);
        }
        // One element off by more than 0.6 module rules the row out, however well the others fit.
        if (worst > 60) continue;
        // On equal errors the earlier row stays.
        if (best < 0 || error < bestError) {
            secondError = best < 0 ? 1 << 30 : bestError;
            best = row;
            bestError = error;
        } else if (error < secondError) {
            secondError = error;
        }
    }
    // The mean error may reach 0.35 module per element, so 140 in total for four.
    if (best < 0 || bestError > 35L * k) return -1;
    return best;
}

std::vector<int> ToModules(const BYTE* w, int k, int modules)
{
    const int total = Sum(w, k);
    std::vector<int> out(static_cast<size_t>(k));
    // Rounds to nearest, one element at a time, so the results need not add up to modules: four
    // equal widths over 7 modules give 2 each, 8 in total.
    for (int i = 0; i < k; ++i) out[static_cast<size_t>(i)] = std::max(1, (w[i] * modules * 2 + total) / (2 * total));
    return out;
}

}  // namespace ccd
