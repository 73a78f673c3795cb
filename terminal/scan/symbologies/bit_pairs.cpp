// Reading and drawing codes whose bits are bar and space pairs.
#include "terminal/scan/symbologies/bit_pairs.h"

#include <cstdlib>

namespace ccd {

bool ReadBitPairs(const BYTE* w, int count, int pairModules, int moduleTenths, std::string& bits)
{
    if (moduleTenths <= 0) return false;
    for (int i = 0; i < count; ++i) {
        const int bar = w[2 * i];
        const int space = w[2 * i + 1];
        if (std::abs((bar + space) * 100 / moduleTenths - pairModules * 10) > 8) return false;
        if (bar * 10 < space * 13 && space * 10 < bar * 13) return false;  // neither clearly wider
        bits += bar > space ? '1' : '0';
    }
    return true;
}

void AppendBitPair(Modules& out, bool one, BYTE narrow, BYTE wide)
{
    out.push_back(one ? wide : narrow);
    out.push_back(one ? narrow : wide);
}

}  // namespace ccd
