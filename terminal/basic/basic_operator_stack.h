// The evaluator's operator table and its operator stack, which lies in the run's operator area.
#pragma once

#include <array>
#include <cstdint>

#include "terminal/basic/basic_keywords.h"

// Operator word: priority in bits 8..15, operator number in bits 0..7; 0 for a byte that is no
// binary operator.
inline constexpr uint32_t kBasComparisonLevel = 0x400;
inline constexpr std::array<uint32_t, 256> kBasOperators = [] {
    std::array<uint32_t, 256> t{};
    t['^'] = 0x708;
    t['*'] = 0x603;
    t['/'] = 0x605;
    t[tok::kMod] = 0x607;
    t['.'] = 0x604;
    t['+'] = 0x501;
    t['-'] = 0x502;
    t['='] = 0x40C;
    t[tok::kNotEqual] = 0x40D;
    t['>'] = 0x40E;
    t['<'] = 0x40F;
    t[tok::kGreaterEqual] = 0x410;
    t[tok::kLessEqual] = 0x411;
    t[tok::kShiftLeft] = 0x409;
    t[tok::kShiftRightLogical] = 0x40A;
    t[tok::kShiftRight] = 0x40B;
    t[tok::kAnd] = 0x312;
    t[tok::kOr] = 0x213;
    t[tok::kXor] = 0x214;
    return t;
}();

struct BasOperatorStack {
    uint32_t* base = nullptr;
    uint32_t* top = nullptr;  // current entry
    uint32_t* limit = nullptr;
};
extern BasOperatorStack gBasOps;
