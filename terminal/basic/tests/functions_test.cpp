// The general built-in functions with their edge cases and errors, and STR$ number formatting.
#include <gtest/gtest.h>

#include "case_table.h"

namespace {

// Checks built-in functions through tables of one-line programs, which RunCases works through. A
// row gives the program, the variable to look at and its expected value as text; a row with
// nullptr expects the run to fail with the error number that follows. Results that may be empty
// are wrapped in brackets, so that "[]" shows an empty string was really assigned.
class FunctionsTest : public CaseTableTest {};

TEST_F(FunctionsTest, Slicing)
{
    // Without a count LEFT$ drops the last character and RIGHT$ gives only the last one. A count
    // of -1 means the whole string to LEFT$ but nothing to RIGHT$. INSTR counts from the start of
    // the text even when the search begins later: from 4 in ABCABC, C is found at 6. STRING$
    // repeats just the first character of its text, or takes a number as a character code, cutting
    // 1.5 to 1; an empty text adds nothing.
    const Case cases[] = {
        {"R$ = LEFT$(\"ABC\")", "R$", "AB"},
        {"R$ = RIGHT$(\"ABC\")", "R$", "C"},
        {"R$ = LEFT$(\"ABC\", -1)", "R$", "ABC"},
        {"R$ = \"[\" + RIGHT$(\"ABC\", -1) + \"]\"", "R$", "[]"},
        {"R$ = LEFT$(\"ABC\", 2)", "R$", "AB"},
        {"R$ = RIGHT$(\"ABC\", 2)", "R$", "BC"},
        {"R$ = \"[\" + LEFT$(\"A\") + \"]\"", "R$", "[]"},
        {"R$ = LEFT$(\"ABC\"; 2)", "R$", nullptr, 41},
        {"R$ = LEFT$(3)", "R$", nullptr, 64},
        {"R$ = MID$(\"ABCDE\", 2, 2)", "R$", "BC"},
        {"R$ = MID$(\"ABCDE\", 0)", "R$", "ABCDE"},
        {"R$ = MID$(\"ABCDE\", 5)", "R$", "E"},
        {"R$ = \"[\" + MID$(\"ABCDE\", 6) + \"]\"", "R$", "[]"},
        {"R$ = \"[\" + MID$(\"ABCDE\", 2, 0) + \"]\"", "R$", "[]"},
        {"R$ = MID$(\"ABCDE\", 2, -1)", "R$", "BCDE"},
        {"R$ = MID$(\"ABCDE\" 2)", "R$", nullptr, 39},
        {"R% = INSTR(\"ABCABC\", \"C\")", "R%", "3"},
        {"R% = INSTR(4, \"ABCABC\", \"C\")", "R%", "6"},
        {"R% = INSTR(\"ABCABC\", \"CA\")", "R%", "3"},
        {"R% = INSTR(\"ABC\", \"\")", "R%", "1"},
        {"R% = INSTR(5, \"ABC\", \"\")", "R%", "0"},
        {"R% = INSTR(\"ABC\", \"ABCD\")", "R%", "0"},
        {"R% = INSTR(1.5, \"ABC\", \"B\")", "R%", nullptr, 64},
        {"R% = INSTR(\"ABC\" \"B\")", "R%", nullptr, 39},
        {"R$ = STRING$(3, \"XY\")", "R$", "XXX"},
        {"R$ = STRING$(2, 65)", "R$", "AA"},
        {"R$ = \"[\" + STRING$(0, \"X\") + \"]\"", "R$", "[]"},
        {"R$ = STRING$(2049, \"X\")", "R$", nullptr, 61},
        {"R$ = STRING$(2, 1.5E0) + STRING$(1, \"\")", "R$", "\x01\x01"},
    };
    RunCases(std::begin(cases), std::end(cases));
}

TEST_F(FunctionsTest, ConversionsAndNumbers)
{
    // INT rounds down, so -2.5 gives -3, while VAL into an integer cuts towards zero, so -12.7
    // gives -12. CHR$ keeps the low byte: 321 - 256 = 65, an A. LEN takes only the operand next to
    // it, so adding "C" to its number is a type error. DIM with one argument counts the
    // dimensions; with two it gives the top index of that dimension, numbered from 1. MOD is the
    // root of the summed squares: 9 + 16 = 25 gives 5. In "\xE9x" the x also ends the C++ escape;
    // a hex digit there would be read into it.
    const Case cases[] = {
        {"R% = ASC \"\"", "R%", "-1"},
        {"R% = ASC \"\xE9x\"", "R%", "233"},
        {"R% = LEN \"\"", "R%", "0"},
        {"R% = LEN \"AB\" + \"C\"", "R%", nullptr, 64},
        {"R$ = CHR$ 321", "R$", "A"},
        {"R$ = CHR$ \"A\"", "R$", nullptr, 63},
        {"R% = INT -2.5", "R%", "-3"},
        {"R% = INT 2.5", "R%", "2"},
        {"R% = INT \"A\"", "R%", nullptr, 63},
        {"R% = SGN -0.0", "R%", "0"},
        {"R% = SGN -3", "R%", "-1"},
        {"R% = SGN 0.1", "R%", "1"},
        {"R% = ABS (-2147483647 - 1)", "R%", "-2147483648"},
        {"R! = ABS -2.5", "R!", "2.5"},
        {"R% = VAL \"&FF\"", "R%", "255"},
        {"R% = VAL \"%101\"", "R%", "5"},
        {"R% = VAL \"  -12\"", "R%", "-12"},
        {"R% = VAL \"12AB\"", "R%", "12"},
        {"R% = VAL \"XY\"", "R%", "0"},
        {"R% = VAL \"\"", "R%", "0"},
        // A fraction, an exponent or a number past 32 bits converts as any float does where
        // an integer is wanted: truncated, its low 32 bits kept, and the run goes on.
        {"R% = VAL \"1.5\"", "R%", "1"},
        {"R% = VAL \"-12.7\"", "R%", "-12"},
        {"R% = VAL \"1E3\"", "R%", "1000"},
        {"R% = VAL \"-2147483648\"", "R%", "-2147483648"},
        {"R% = VAL \"2147483648\"", "R%", "-2147483648"},
        {"R% = VAL \"4294967301\"", "R%", "5"},
        {"R! = VALR \"1.5\"", "R!", "1.5"},
        {"R% = VALR \"7\"", "R%", "7"},
        {"R% = VAL 7", "R%", nullptr, 64},
        {"DIM A%(3,4) : R% = DIM(A%())", "R%", "2"},
        {"DIM A%(3,4) : R% = DIM(A%(),2)", "R%", "4"},
        {"DIM A%(3,4) : R% = DIM(A%(),3)", "R%", nullptr, 30},
        {"DIM A%(3,4) : R% = DIM(A%(),0)", "R%", nullptr, 30},
        {"R% = DIM(Nothing())", "R%", nullptr, 14},
        {"DIM A%(1) : A%() = 3, 4 : R! = MOD A%()", "R!", "5"},
        {"DIM A!(1) : A!() = 3, 4 : R! = MOD(A!())", "R!", "5"},
        {"DIM S$(1) : R! = MOD S$()", "R!", nullptr, 74},
        {"R% = (END > 0) AND (END = END)", "R%", "-1"},
    };
    RunCases(std::begin(cases), std::end(cases));
}

TEST_F(FunctionsTest, StrFollowsTheFormatWordOnlyWhenAsked)
{
    // In @% the third byte from the right picks the form (1 exponent, 2 fixed) and the second the
    // digits. &20200 asks for the same form as &1020200 but lacks bit 24, so STR$ ignores it. The
    // 557 comes from the longest form: 1E300 has 301 digits before the point, then the point, then
    // &FF = 255 decimals.
    const Case cases[] = {
        {"R$ = STR$ 3.5", "R$", "3.5"},
        {"R$ = STR$ (1/3)", "R$", "0.3333333333"},
        {"R$ = STR$ 1E20", "R$", "1E+020"},
        {"R$ = STR$ 1.5E-7", "R$", "1.5E-007"},
        {"R$ = STR$ -42", "R$", "-42"},
        {"R$ = STR$~255", "R$", "FF"},
        {"R$ = STR$~-1", "R$", "FFFFFFFF"},
        {"R$ = STR$~255.9", "R$", "FF"},
        {"R$ = STR$ \"A\"", "R$", nullptr, 63},
        // Bit 24 selects @%: fixed with 2 digits, exponent with 3 digits.
        {"@% = &1020200 : R$ = STR$ 3.14159", "R$", "3.14"},
        {"@% = &1010300 : R$ = STR$ 1234.56", "R$", "1.235E+003"},
        {"@% = &20200 : R$ = STR$ 3.14159", "R$", "3.14159"},
        {"@% = &102FF00 : R% = LEN STR$ 1E300", "R%", "557"},
    };
    RunCases(std::begin(cases), std::end(cases));
}

TEST_F(FunctionsTest, FileHandlesNeedTheirHashSign)
{
    // No file is opened in these rows; the missing # must be reported before the handle's value
    // matters.
    const Case cases[] = {
        {"R$ = GET$ 1", "R$", nullptr, 44},
        {"R% = EXT 1", "R%", nullptr, 44},
        {"R% = PTR 1", "R%", nullptr, 44},
        {"R% = EOF 1", "R%", nullptr, 44},
        {"R% = BGET 1", "R%", nullptr, 44},
    };
    RunCases(std::begin(cases), std::end(cases));
}

}  // namespace
