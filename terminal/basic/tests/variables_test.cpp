// Variables and arrays of each type through assignment, DIM and the lvalue forms.
#include <gtest/gtest.h>

#include <string>

#include "basic_fixture.h"

namespace {

// Runs small BASIC programs and compares the variables they leave, or the error that stops them,
// with fixed values. A program goes to Run together with the names to read back; a test of working
// code first checks for error 0 and then looks up each name. Failing programs are run one at a
// time, because an error ends the run, and are judged by error number and, in the table of
// messages, by the exact text as well.
class VariablesTest : public BasicTest {};

TEST_F(VariablesTest, EachTypeAndOperatorStoresAndConverts)
{
    // Storing in an integer drops the fraction toward zero: 7 + 2.9 becomes 9, less 1 gives 8, and
    // -3.9 becomes -3. Integer addition past 2147483647 wraps to -2147483648, and / gives a real
    // even for 7 / 2. Same$ = Same$ and Twice$ += Twice$ read the string they are replacing, so
    // the source must survive until the copy is done. count%, Count% and Count! are three
    // variables.
    const RunResult r = Run(
        "Count% = 7\n"
        "Count% += 2.9\n"
        "Count% -= 1\n"
        "Big& = 2147483647\n"
        "Big& += 1\n"
        "Price! = 3\n"
        "Price! += 0.25\n"
        "Half! = 7 / 2\n"
        "Cut% = -3.9\n"
        "Name$ = \"ab\"\n"
        "Name$ += \"cd\"\n"
        "Same$ = Name$\n"
        "Same$ = Same$\n"
        "Twice$ = \"xy\"\n"
        "Twice$ += Twice$\n"
        "Quote$ = \"say \"\"hi\"\"\"\n"
        "Z% = 5 : A% = Z% * 2\n"
        "Step% = 2\n"
        "Date$ = \"d\"\n"
        "Time$ = \"t\"\n"
        "Cancel% = 1\n"
        "count% = 99\n"
        "Count! = 1.5\n",
        {"Count%", "Big&", "Price!", "Half!", "Cut%", "Name$", "Same$", "Twice$", "Quote$", "A%", "Step%", "Date$",
         "Time$", "Cancel%", "count%", "Count!"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    const std::pair<const char*, const char*> expected[] = {
        {"Count%", "8"},     {"Big&", "-2147483648"}, {"Price!", "3.25"}, {"Half!", "3.5"},  {"Cut%", "-3"},
        {"Name$", "abcd"},   {"Same$", "abcd"},       {"Twice$", "xyxy"}, {"Quote$", "say \"hi\""},
        {"A%", "10"},        {"Step%", "2"},          {"Date$", "d"},     {"Time$", "t"},    {"Cancel%", "1"},
        {"count%", "99"},    {"Count!", "1.5"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(r.values.at(name), value) << name;
}

TEST_F(VariablesTest, ArraysOfEachTypeAndShape)
{
    // Bounds are inclusive, so N%(10) has elements 0 to 10, and a real index is truncated: F!(1.9,
    // 0) is F!(1, 0). One value assigned to L%() fills it, while the list 1, 2 replaces just the
    // first two elements and leaves 9 in the rest. C% is then a copy with 10 added to each
    // element: 1 gives 11 and 9 gives 19.
    const RunResult r = Run(
        "DIM N%(10), F!(2, 3), S$(4)\n"
        "FOR i% = 0 TO 10 : N%(i%) = i% * i% : NEXT\n"
        "F!(2, 3) = 1.25\n"
        "F!(1.9, 0) = 7\n"
        "S$(4) = \"last\"\n"
        "S$(0) = S$(4) + \"!\"\n"
        "DIM Deep%(1,1,1,1,1,1,1,1,1,1)\n"
        "Deep%(1,1,1,1,1,1,1,1,1,1) = 42\n"
        "DIM L%(4)\n"
        "L%() = 9\n"
        "L%() = 1, 2\n"
        "DIM C%(4)\n"
        "C%() = L%()\n"
        "C%() += 10\n",
        {"N%(10)", "N%(3)", "F!(2,3)", "F!(1,0)", "S$(4)", "S$(0)", "S$(1)", "Deep%(1,1,1,1,1,1,1,1,1,1)", "L%(0)",
         "L%(1)", "L%(4)", "C%(4)", "C%(0)"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    const std::pair<const char*, const char*> expected[] = {
        {"N%(10)", "100"}, {"N%(3)", "9"},       {"F!(2,3)", "1.25"}, {"F!(1,0)", "7"},
        {"S$(4)", "last"}, {"S$(0)", "last!"},   {"S$(1)", ""},       {"Deep%(1,1,1,1,1,1,1,1,1,1)", "42"},
        {"L%(0)", "1"},    {"L%(1)", "2"},       {"L%(4)", "9"},      {"C%(4)", "19"},
        {"C%(0)", "11"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(r.values.at(name), value) << name;
}

TEST_F(VariablesTest, NamesSharingAChainAndSuffixesStayApart)
{
    // "ab%" and "bG%" hash to the same chain of 64; the suffix alone makes another variable.
    const RunResult r = Run("ab% = 1\nbG% = 2\nab! = 3\nab$ = \"4\"\n", {"ab%", "bG%", "ab!", "ab$"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("ab%"), "1");
    EXPECT_EQ(r.values.at("bG%"), "2");
    EXPECT_EQ(r.values.at("ab!"), "3");
    EXPECT_EQ(r.values.at("ab$"), "4");
}

TEST_F(VariablesTest, IndirectionIntoTheWorkspace)
{
    // DIM Block% 15 reserves bytes 0 to 15. The two integers take 0-3 and 4-7, and the eight-byte
    // real takes 8-15, ending exactly at the block's last byte; 1234 + 5 gives 1239.
    const RunResult r = Run(
        "DIM Block% 15\n"
        "Block%!0 = 1234\n"
        "!(Block% + 4) = 5\n"
        "|(Block% + 8) = 2.5\n"
        "Word% = Block%!0 + !(Block% + 4)\n"
        "Real! = |(Block% + 8)\n",
        {"Word%", "Real!"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("Word%"), "1239");
    EXPECT_EQ(r.values.at("Real!"), "2.5");
}

TEST_F(VariablesTest, IndirectionWritesOnlyIntoTheBlocksDimReserves)
{
    // The heap around a block holds the interpreter's own records (links, names, string and
    // array pointers) and the stack lies above it: writes there are refused, so a variable
    // used afterwards is still the interpreter's, never a crash.
    const char* const programs[] = {
        "DIM B% 7\n!(B% + 8) = 1\n",
        "DIM B% 7\n!(B% + 6) = 1\n",
        "A$ = \"text\"\nDIM P% -1\nFOR I% = P% - 64 TO P% - 4 STEP 4 : !I% = -1 : NEXT\nB$ = A$ + \"x\"\n",
        "DIM N%(3)\nDIM P% -1\n|(P% - 16) = 1E300\nN%(1) = 2\n",
        "A$ = \"text\"\nDIM P% -1\n$(P% - 40) = \"over the string's record\"\nB$ = A$\n",
        "DIM P% -1\n!(P% + 1024) = 1\n",
        "DIM B% 3\nFOR B%!8 = 1 TO 2 : NEXT\n",
    };
    // DIM B% 7 gives eight bytes, so a four-byte write at offset 8 starts outside and one at
    // offset 6 runs over the end. DIM P% -1 reserves nothing, which makes P% an address with no
    // byte of its own to write to.
    for (const char* program : programs) {
        const RunResult r = Run(program);
        EXPECT_EQ(r.error, 32) << program << ": " << r.errorText;
    }
    // Inside its own block a program writes what it likes, a loop variable included.
    const RunResult r = Run("DIM B% 11\nFOR B%!4 = 1 TO 3 : NEXT\n$B% = \"AB\"\nW% = B%!4\nS$ = $B%\n", {"W%", "S$"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    // The loop variable is stepped past its limit before the loop ends, so 1 TO 3 leaves 4; the
    // short string written at the start of the block does not reach offset 4.
    EXPECT_EQ(r.values.at("W%"), "4");
    EXPECT_EQ(r.values.at("S$"), "AB");
}

TEST_F(VariablesTest, ErrorsOfVariablesArraysAndAssignment)
{
    struct Case {
        const char* program;
        int error;
        const char* text;
    };
    // The table keeps only the pointer from c_str(), so this string has to outlive the loop below.
    // Appending it to itself asks for 2 * 1025 = 2050 characters.
    const std::string tooLong = "S$ = \"" + std::string(1025, 'x') + "\"\nS$ += S$\n";
    const Case cases[] = {
        {"A% = Missing%\n", 13, "Cannot find variable 'Missing%'"},
        {"A% = Nope%(1)\n", 14, "Cannot find array 'Nope%()'"},
        {"DIM Q%(2)\nDIM Q%(3)\n", 27, "Array 'Q%()' has already been created"},
        {"DIM Q%(-1)\n", 25, "Dimension of array 'Q%()' is negative"},
        {"DIM Q%(1,1,1,1,1,1,1,1,1,1,1)\n", 26, "Array 'Q%()' has too many dimensions"},
        {"DIM Q%(10)\nQ%(11) = 1\n", 28, "Array index value of 11 is out of range in reference to 'Q%()'"},
        {"DIM Q%(2,2)\nQ%(1) = 1\n", 29, "Number of array indexes in reference to 'Q%()' is wrong"},
        {"Plain = 1\n", 5, "Syntax error"},
        {"A% 1\n", 38, "'=' missing or syntax error in statement has misled interpreter"},
        {"A% = \"text\"\n", 63, "Type mismatch: \nnumber wanted"},
        {"S$ = 1\n", 64, "Type mismatch: \nstring wanted"},
        {"S$ = \"a\"\nS$ -= \"a\"\n", 80, "Arithmetic operations cannot be performed on these operands"},
        {tooLong.c_str(), 61, "Character string is too long"},
        {"!0 = 1\n", 32, "Address is out of range"},
        {"A% = 1 2\n", 5, "Syntax error"},
    };
    for (const Case& c : cases) {
        const RunResult r = Run(c.program);
        EXPECT_EQ(r.error, c.error) << c.program;
        EXPECT_EQ(r.errorText, c.text) << c.program;
    }
}

TEST_F(VariablesTest, TheResolvedReferenceGivesTheSameResultOnItsSecondRun)
{
    // The target comes into being before the right side is read, so it starts at 0 and "".
    const RunResult r = Run("FOR i% = 1 TO 2\nTotal% = Total% + 5\nS$ = S$ + \"x\"\nNEXT\n", {"Total%", "S$"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    // The first pass stores 0 + 5 and "" + "x"; the second runs the same lines again from 5 and
    // "x".
    EXPECT_EQ(r.values.at("Total%"), "10");
    EXPECT_EQ(r.values.at("S$"), "xx");
}

TEST_F(VariablesTest, PrintFormatFromAString)
{
    const RunResult r = Run("@% = \"+G10.4\"\nA% = @%\n", {"A%"});
    EXPECT_EQ(r.error, 0) << r.errorText;
    // 10 fills the low byte, 4 the next one, and bit 24 is set: 16777216 + 1024 + 10 = 16778250.
    EXPECT_EQ(std::stoi(r.values.at("A%")), (1 << 24) | (4 << 8) | 10);
}

}  // namespace
