// The interpreter's glue: dialect key codes, the model name, small digit readers.
#include <gtest/gtest.h>

#include <cstring>

#include "basic_fixture.h"
#include "terminal/basic/basic_glue.h"

namespace {

// Calls the glue functions directly, without running a program, and compares their answers with
// fixed values.
class GlueTest : public BasicTest {};

TEST_F(GlueTest, KernelKeysMapToTheDialectsCodes)
{
    struct Case {
        int code;
        int character;
        int dialect;
    };
    // Character keys pass their character on, while codes 11 to 16 carry none and are translated
    // by code. Code 17 gives 0 although it comes with an x, so a character alone isn't enough.
    const Case cases[] = {
        {1, '1', '1'}, {10, '.', '.'}, {20, 21, 21}, {23, 8, 8}, {25, 0, 0},
        {11, 0, 27},   {12, 0, 13},    {13, 0, 5},   {14, 0, 6}, {15, 0, 7}, {16, 0, 11},
        {596, '`', '`'},  // a programmable key's character passes through
        {255, 0, 0},   {17, 'x', 0},
    };
    for (const Case& c : cases) EXPECT_EQ(bas_dialect_key(c.code, c.character), c.dialect) << c.code;
    EXPECT_EQ(bas_key_code(), 0) << "no key waiting";
    EXPECT_FALSE(bas_esc_pressed(false));
}

TEST_F(GlueTest, TheDefaultIdentityIsTheQv4030)
{
    // "QV-4030" and its closing zero fill these 8 bytes exactly; a longer name needs a larger
    // buffer.
    char model[8] = {};
    bas_model_name(model);
    EXPECT_STREQ(model, "QV-4030");
}

TEST_F(GlueTest, DigitReaders)
{
    EXPECT_EQ(bas_two_digits("1x"), 1);
    EXPECT_EQ(bas_two_digits("42"), 42);
    // The length argument limits the reading, and for signed numbers it includes the minus sign.
    EXPECT_EQ(bas_parse_decimal("1234x", 3), 123);
    EXPECT_EQ(bas_parse_signed_decimal("-1", 2), -1);
    EXPECT_EQ(bas_parse_signed_decimal("-9999", 5), -9999);
    EXPECT_EQ(bas_parse_signed_decimal("999", 3), 999);
    EXPECT_EQ(bas_ticks(3, 0), -1);
    EXPECT_EQ(bas_ticks(1, 5), bas_ticks(2, 0) + 5);
}

}  // namespace
