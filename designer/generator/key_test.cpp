// The characters of each keypad key and the condition that tests for them.
#include "designer/generator/key_test.h"

#include <array>

namespace {

// What each digit key types besides its digit: the telephone letters, capital then small,
// and the signs of keys 0 and 1.
constexpr std::array<const char*, 10> kKeyCharacters = {
    " @,;", "+-*/", "AaBbCc", "DdEeFf", "GgHhIi", "JjKkLl", "MmNnOo", "PpQqRrSs", "TtUuVv", "WwXxYyZz",
};

}  // namespace

std::string KeyTestCondition(int digit)
{
    std::string condition = "Temp1$ = \"" + std::to_string(digit) + "\"";
    if (digit < 0 || digit > 9) return condition;
    for (const char* ch = kKeyCharacters[digit]; *ch; ++ch) condition += std::string(" OR Temp1$ = \"") + *ch + "\"";
    return condition;
}
