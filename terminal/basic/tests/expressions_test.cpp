// Expressions and binary operators: priorities, integer and float arithmetic, strings, whole
// arrays and the matrix product, each case run as a one-line program.
#include <gtest/gtest.h>

#include <string>

#include "case_table.h"

namespace {

// Runs tables of one-line BASIC programs, each row naming the program, the variable to read and
// its expected text. Rows that must fail give nullptr for the text and add the error number.
// RunCases takes a whole table, so a new case needs only a new row. The tables go from single
// numbers and strings to whole arrays and the matrix product, and many rows come in pairs on
// either side of a limit.
class ExpressionsTest : public CaseTableTest {};

// Equal priorities group from the left: 2^3^2 is 8^2 = 64, not 2^9 = 512, and 7 MOD 4*2 is 3*2 =
// 6. The unary minus binds before the power, so -2^2 is 4. Comparisons give -1 for true, which
// lets AND work on them bit by bit.
TEST_F(ExpressionsTest, PrioritiesAndNumbers)
{
    // Integer addition wraps, but multiplication raises 58: 46340*46340 still fits, 46341*46341
    // does not, and -65536*32768 is refused although -2147483648 is itself an integer value. MOD
    // cuts its operands to integers first, so 0.5 divides by zero, and the result takes the sign
    // of the left operand. A shift count of 33 acts as 1, and >>> fills with zeros, which leaves
    // 15 from -8>>>28.
    const Case cases[] = {
        {"R% = 2^3^2", "R%", "64"},
        {"R% = -2^2", "R%", "4"},
        {"R% = 10-4-3", "R%", "3"},
        {"R% = 7 MOD 4*2", "R%", "6"},
        {"R% = 1 + 2 * 3 = 7 AND 5 > 4", "R%", "-1"},
        {"R% = 2147483647+1", "R%", "-2147483648"},
        {"R% = 46340*46340", "R%", "2147395600"},
        {"R% = 65536*65536", "R%", nullptr, 58},
        {"R% = 46341*46341", "R%", nullptr, 58},
        {"R% = -65536*32768", "R%", nullptr, 58},
        {"R! = 7/2", "R!", "3.5"},
        {"R! = 6/3", "R!", "2"},
        {"R% = 7 MOD 0", "R%", nullptr, 55},
        {"R% = 7 MOD 0.5", "R%", nullptr, 55},
        {"R! = 7/0.0", "R!", nullptr, 55},
        {"R% = -7 MOD 2", "R%", "-1"},
        {"R% = 7 MOD -2", "R%", "1"},
        {"R% = -2147483648 MOD -1", "R%", "0"},
        {"R! = 2^31", "R!", "2147483648"},
        {"R% = 2^-1", "R%", "0"},
        {"R! = 2.0^-1", "R!", "0.5"},
        {"R% = 1<<33", "R%", "2"},
        {"R% = -8>>1", "R%", "-4"},
        {"R% = -8>>>28", "R%", "15"},
        {"R% = 12 AND 10 OR 1 XOR 3", "R%", "10"},
        {"R% = 1=1.0", "R%", "-1"},
        {"R% = 1<>1.000001", "R%", "-1"},
        {"R% = 3.9 AND 7", "R%", "3"},
        {"R% = \"ABC\" < \"ABD\"", "R%", "-1"},
        {"R% = \"AB\" < \"ABC\"", "R%", "-1"},
        {"R% = \"B\" > \"ABC\"", "R%", "-1"},
        {"R% = \"abc\" = \"ABC\"", "R%", "0"},
        {"R% = \"A\" + 1", "R%", nullptr, 63},
        {"R% = 1 + \"A\"", "R%", nullptr, 64},
        {"R% = \"A\" * \"B\"", "R%", nullptr, 63},
        {"DIM A%(1) : B% = 2 : R% = A%() . B%", "R%", nullptr, 70},
    };
    RunCases(std::begin(cases), std::end(cases));
}

TEST_F(ExpressionsTest, StringLengthLimitOfConcatenation)
{
    // The limit is inclusive: 2000 + 48 = 2048 characters are accepted, one more raises 61.
    const Case cases[] = {
        {"A$ = STRING$(2000, \"x\") : B$ = A$ + STRING$(48, \"y\") : N% = LEN B$", "N%", "2048"},
        {"A$ = STRING$(2000, \"x\") : B$ = A$ + STRING$(49, \"y\")", "B$", nullptr, 61},
    };
    RunCases(std::begin(cases), std::end(cases));
}

// DIM A%(2) holds three elements, 0 to 2, and operators work element by element on arrays of equal
// size; otherwise 76 is raised. Element arithmetic keeps the checks for overflow and division by
// zero.
TEST_F(ExpressionsTest, WholeArrayOperators)
{
    // A computed array is accepted in fewer places than a named one. An integer or string result
    // combined with a single value raises 80, as in (A%() + 1) + 1, while the float form gives 1.5
    // * 2 + 1 = 4. Combined with a named array it works: A%() + (A%() * 2) ends in 3 + 6 = 9.
    const Case cases[] = {
        {"DIM A%(2), B%(2) : A%() = 1, 2, 3 : B%() = A%() + 1 : R% = B%(2)", "R%", "4"},
        {"DIM A%(2), B%(2) : A%() = 1, 2, 3 : B%() = 10 - A%() : R% = B%(0)", "R%", "9"},
        {"DIM A%(2), F!(2) : A%() = 1, 2, 3 : F!() = A%() / 2 : R! = F!(0)", "R!", "0.5"},
        {"DIM A%(2), B%(2) : A%() = 1, 2, 3 : B%() = (A%() + 1) + 1", "R%", nullptr, 80},
        {"DIM F!(2), G!(2) : F!() = 1.5, 2, 3 : G!() = (F!() * 2) + 1 : R! = G!(0)", "R!", "4"},
        {"DIM F!(2), G!(2) : F!() = 1.5, 2, 3 : G!() = (F!() * 2) MOD 2", "R!", nullptr, 80},
        {"DIM A%(2), B%(2) : A%() = 1, 2, 3 : B%() = A%() * A%() : R% = B%(2)", "R%", "9"},
        {"DIM A%(2), B%(2) : A%() = 1, 2, 3 : B%() = A%() + (A%() * 2) : R% = B%(2)", "R%", "9"},
        {"DIM A%(2), B%(3) : B%() = A%() + B%()", "R%", nullptr, 76},
        {"DIM A%(2), B%(2) : A%() = 1, 0, 3 : B%() = 6 / A%()", "R%", nullptr, 55},
        {"DIM A%(2), B%(2) : A%() = 7, 8, 9 : B%() = A%() MOD 4 : R% = B%(0)", "R%", "3"},
        {"DIM A%(2), B%(2) : A%() = 65536, 1, 1 : B%() = A%() * A%()", "R%", nullptr, 58},
        {"DIM A%(2) : R% = A%() = 1", "R%", nullptr, 80},
        {"DIM A%(2) : R% = A%() ^ 2", "R%", nullptr, 80},
        {"DIM S$(1), T$(1) : S$() = \"a\", \"b\" : T$() = S$() + \"!\" : R$ = T$(1)", "R$", "b!"},
        {"DIM S$(1), T$(1) : S$() = \"a\", \"b\" : T$() = \">\" + S$() : R$ = T$(0)", "R$", ">a"},
        {"DIM S$(1), T$(1) : S$() = \"a\", \"b\" : T$() = S$() + S$() : R$ = T$(1)", "R$", "bb"},
        {"DIM S$(1), T$(1) : S$() = \"a\", \"b\" : T$() = S$() + \"\" : R$ = T$(1)", "R$", "b"},
        {"DIM S$(1), T$(1) : S$() = \"a\", \"b\" : T$() = (S$() + \"x\") + S$() : R$ = T$(0)", "R$", "axa"},
        {"DIM S$(1), T$(1) : T$() = (S$() + \"x\") + \"y\"", "R$", nullptr, 80},
        {"DIM S$(1) : R% = S$() - \"x\"", "R%", nullptr, 63}, {"DIM S$(1) : R% = S$() - 1", "R%", nullptr, 80},
        {"DIM A%(1) : R% = \"x\" + A%()", "R%", nullptr, 63},
    };
    RunCases(std::begin(cases), std::end(cases));
}

// The left operand's columns must match the right one's rows, and three dimensions are refused,
// both with 77. Mixed types raise 71 when the left array is float and 72 when it is integer. A
// computed array as operand raises 70.
TEST_F(ExpressionsTest, MatrixProduct)
{
    // Arrays fill row by row, so M%(1,2) holds 1, 2, 3 and 4, 5, 6. Two vectors give a single
    // element, 4 + 10 + 18 = 32; M%() . V%() has 4 + 5 + 6 = 15 in row 1, and V%() . M%() has 1*3
    // + 2*6 = 15 in column 2.
    const Case cases[] = {
        {"DIM V%(2), W%(2), P%(0) : V%() = 1, 2, 3 : W%() = 4, 5, 6 : P%() = V%() . W%() : R% = P%(0)", "R%", "32"},
        {"DIM M%(1,2), V%(2), P%(1) : M%() = 1, 2, 3, 4, 5, 6 : V%() = 1, 1, 1 : P%() = M%() . V%() : R% = P%(1)", "R%", "15"},
        {"DIM V%(1), M%(1,2), P%(2) : V%() = 1, 2 : M%() = 1, 2, 3, 4, 5, 6 : P%() = V%() . M%() : R% = P%(2)", "R%", "15"},
        {"DIM A!(1,1), B!(1,1), C!(1,1) : A!() = 1, 2, 3, 4 : B!() = 0.5, 0, 0, 2 : C!() = A!() . B!() : R! = C!(1,1)",
         "R!", "8"},
        {"DIM A%(1,1), B%(2,1) : A%() = A%() . B%()", "R%", nullptr, 77},
        {"DIM A%(1,1,1) : A%() = A%() . A%()", "R%", nullptr, 77},
        {"DIM A!(1), B%(1) : B%() = A!() . B%()", "R%", nullptr, 71},
        {"DIM A%(1), B!(1) : B!() = A%() . B!()", "R%", nullptr, 72},
        {"DIM A%(1) : A%() = A%() . (A%() + 1)", "R%", nullptr, 70},
    };
    RunCases(std::begin(cases), std::end(cases));
}

}  // namespace
