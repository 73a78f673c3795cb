// Helpers the decoders share to judge element widths.
#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "platform/types/types.h"

namespace ccd {

inline int Narrowest(const BYTE* w, int k) { return *std::min_element(w, w + k); }
inline int Widest(const BYTE* w, int k) { return *std::max_element(w, w + k); }
inline int Sum(const BYTE* w, int k)
{
    int s = 0;
    for (int i = 0; i < k; ++i) s += w[i];
    return s;
}
// The ratio of a width to a reference width in tenths.
inline int Tenths(int width, int reference) { return reference > 0 ? width * 10 / reference : 0; }

// Splits k elements into wide (1) and narrow (0) bits, first element in the highest bit, when
// exactly wideCount are wide and the narrowest wide is at least 3/2 of the widest narrow.
// -1 otherwise.
int WideNarrowBits(const BYTE* w, int k, int wideCount);

// The pattern of table (count rows of k module widths summing to modules) closest to the k
// widths scaled to modules, or -1 when even the closest is off by more than a third of a
// module on average or half a module on one element... or when the element widths are not
// measurable. Rows are read from the given stride.
int MatchPattern(const BYTE* w, int k, int modules, const BYTE* table, int count);

// Module widths of k elements scaled to modules (rounded, at least 1), for tables keyed by them.
std::vector<int> ToModules(const BYTE* w, int k, int modules);

}  // namespace ccd
