// Escape text of the reader pages' byte fields: shown, read back, and cut to the field.
#include "designer/dialogs/reader/escape_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the conversion between a byte field and its escape text in both directions.
// FormatEscapedBytes is compared against exact text, ParseEscapedText is run on a four-byte field
// with guard bytes behind it, and the last test sends single bytes through both. The helper here
// turns numbers and characters alike into the bytes these comparisons use.
std::vector<BYTE> bytes(std::initializer_list<int> values) { return {values.begin(), values.end()}; }

// Characters from space to ~ stand for themselves, except that a backslash is doubled. Otherwise a
// stored backslash and n would read back as the single byte 10.
TEST(EscapeText, BytesOutsidePrintableAsciiShowAsLowerCaseHex)
{
    const auto field = bytes({13, 10, 'A', ' ', '~', 127, 200, 0, 'Z'});
    EXPECT_EQ(FormatEscapedBytes(field, 9), "\\x0d\\x0aA ~\\x7f\\xc8\\x00Z");
    EXPECT_EQ(FormatEscapedBytes(bytes({'\\', 'n'}), 2), "\\\\n") << "a stored backslash and n stay two bytes";
    EXPECT_EQ(FormatEscapedBytes(field, 2), "\\x0d\\x0a");
    EXPECT_EQ(FormatEscapedBytes(field, 0), "");
    // The field is cut before its zero, which drops the Z too and leaves seven bytes. A count of
    // 12 is more than that, and formatting stops at the end of the bytes.
    EXPECT_EQ(FormatEscapedBytes(BytesBeforeZero(field), 12), "\\x0d\\x0aA ~\\x7f\\xc8");
}

// A hex escape takes two digits at most, so in \x051 the last 1 is plain text. An unfinished
// escape at the end adds nothing, an unknown one keeps both characters, and a zero byte ends the
// text: the ab after \x00 is dropped.
TEST(EscapeText, TextIsReadIntoTheFieldAndZeroFilled)
{
    struct Case {
        std::string text;
        std::vector<BYTE> field;  // four bytes
    };
    const Case cases[] = {
        {"\\r\\n", bytes({13, 10, 0, 0})},
        {"\\R\\N\\\\", bytes({13, 10, '\\', 0})},
        {"\\x0D", bytes({13, 0, 0, 0})},
        {"\\x0d", bytes({13, 0, 0, 0})},
        {"\\x5", bytes({5, 0, 0, 0})},
        {"\\x05", bytes({5, 0, 0, 0})},
        {"\\x051", bytes({5, '1', 0, 0})},
        {"\\xc8", bytes({200, 0, 0, 0})},
        {"\\xg1", bytes({1, 0, 0, 0})},  // a character that is no hex digit is skipped
        {"\\q", bytes({'\\', 'q', 0, 0})},
        {"ab\\", bytes({'a', 'b', 0, 0})},
        {"ab\\x", bytes({'a', 'b', 0, 0})},
        {"\\x00ab", bytes({0, 0, 0, 0})},
        {"a\\x00b", bytes({'a', 0, 0, 0})},
        {"abcdef", bytes({'a', 'b', 'c', 'd'})},
        {"", bytes({0, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> field(6, 0xEE);  // two bytes beyond the field must stay
        ParseEscapedText(c.text, std::span(field).first(4));
        EXPECT_EQ(std::vector<BYTE>(field.begin(), field.begin() + 4), c.field) << c.text;
        EXPECT_EQ(field[4], 0xEE) << c.text;
    }
}

TEST(EscapeText, EveryByteRoundTrips)
{
    // Starts at 1 because back begins as 0: a zero would match even if nothing had been written.
    for (int value = 1; value < 256; ++value) {
        const BYTE byte = static_cast<BYTE>(value);
        BYTE back = 0;
        ParseEscapedText(FormatEscapedBytes(std::span(&byte, 1), 1).view(), std::span(&back, 1));
        EXPECT_EQ(back, byte) << value;
    }
    EXPECT_EQ(HexPairToInt("Ff"), 255);
    EXPECT_EQ(HexPairToInt("zz"), 0);
    // A lone digit is the low one: 1, not 16.
    EXPECT_EQ(HexPairToInt("1"), 1);
}

}  // namespace
