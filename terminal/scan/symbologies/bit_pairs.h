// Codes whose bits are bar and space pairs (MSI-Plessey, UK-Plessey): reading and drawing them.
#pragma once

#include <string>

#include "terminal/scan/symbologies/symbologies.h"

namespace ccd {

// count bits from pairs of elements at w: 1 when the bar is the wider. Each pair must span
// pairModules at the module size (tenths); false otherwise.
bool ReadBitPairs(const BYTE* w, int count, int pairModules, int moduleTenths, std::string& bits);
// A bit as its pair: 1 wide bar, narrow space; 0 the other way round.
void AppendBitPair(Modules& out, bool one, BYTE narrow, BYTE wide);

}  // namespace ccd
