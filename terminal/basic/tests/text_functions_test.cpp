// TRIM_LEFT$(, TRIM_RIGHT$(, LCASE$(, UCASE$(, HEX$( and OCT$( with their edges and wrong types.
#include <gtest/gtest.h>

#include "case_table.h"

namespace {

// Checks the string and digit functions with one-line programs in a table: each row gives a
// program, the variable to read and its expected text, or nullptr and the error number the line
// must end with.
class TextFunctionsTest : public CaseTableTest {};

TEST_F(TextFunctionsTest, TrimCaseAndDigits)
{
    // Trimming takes spaces only, so a leading tab shields the space behind it. HEX$(-1) shows all
    // 32 bits as eight F's, and HEX$(10) + OCT$(9) joins "A" and "11". Error 64 means a string was
    // wanted, 63 a number.
    const Case cases[] = {
        {"R$ = \"[\" + TRIM_LEFT$(\"  a b \") + \"]\"", "R$", "[a b ]"},
        {"R$ = \"[\" + TRIM_RIGHT$(\"  a b \") + \"]\"", "R$", "[  a b]"},
        {"R$ = \"[\" + TRIM_LEFT$(\"   \") + TRIM_RIGHT$(\"   \") + TRIM_LEFT$(\"\") + \"]\"", "R$", "[]"},
        {"R$ = \"[\" + TRIM_LEFT$(CHR$(9) + \" x\") + \"]\"", "R$", "[\t x]"},
        {"R$ = LCASE$(\"AbZ@[1\" + CHR$(200))", "R$", "abz@[1\xC8"},
        {"R$ = UCASE$(\"aBz`{1\")", "R$", "ABZ`{1"},
        {"R$ = HEX$(255)", "R$", "FF"},
        {"R$ = HEX$(0)", "R$", "0"},
        {"R$ = HEX$(4096)", "R$", "1000"},
        {"R$ = HEX$(-1)", "R$", "FFFFFFFF"},
        {"R$ = OCT$(8)", "R$", "10"},
        {"R$ = OCT$(7)", "R$", "7"},
        {"R$ = OCT$(0)", "R$", "0"},
        {"R$ = HEX$(10) + OCT$(9)", "R$", "A11"},
        {"R$ = TRIM_LEFT$(5)", "R$", nullptr, 64},
        {"R$ = TRIM_RIGHT$(1.5)", "R$", nullptr, 64},
        {"R$ = LCASE$(65)", "R$", nullptr, 64},
        {"R$ = UCASE$(A%)", "R$", nullptr, 64},
        {"R$ = HEX$(\"1\")", "R$", nullptr, 63},
    };
    RunCases(std::begin(cases), std::end(cases));
}

}  // namespace
