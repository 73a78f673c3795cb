// Path, literal and name rules of the generated program.
#include "designer/generator/program_text.h"

#include <gtest/gtest.h>

// Pins down the text helpers behind generated programs: cutting a file name from a path, judging
// short file and folder names, and putting text into literals and identifiers. Each test calls
// plain functions on fixed strings, with no shared state. Non-ASCII input is written as byte
// escapes, so the checks do not depend on the encoding of the source.
TEST(ProgramText, FileNameIsTheTextAfterTheLastSeparatorOfEitherKind)
{
    EXPECT_EQ(PcFileName("/home/u/Data/items.txt"), "items.txt");
    EXPECT_EQ(PcFileName("C:\\Data\\items.txt"), "items.txt");
    EXPECT_EQ(PcFileName("/home/u/odd\\name.txt"), "name.txt");
    EXPECT_EQ(PcFileName("items.txt"), "items.txt");
    EXPECT_EQ(PcFileName("/home/u/"), "");
}

TEST(ProgramText, ShortFileNamesNeedOneDotAndAnExtension)
{
    // The two verdicts are separate because a folder may lack an extension: "items" is refused as
    // a file and accepted as a folder.
    struct Case { const char* name; bool file; bool folder; };
    // Lengths are bytes, at most 8 before the dot and 3 after. Seven digits and one double-byte
    // character make 9 and fail; "t" and one such character make 3 and pass.
    const Case cases[] = {
        {"items.txt", true, true},   {"ABCDEFGH.TXT", true, true}, {"a.b", true, true},
        {"ABCDEFGHI.TXT", false, false}, {"items.text", false, false}, {"items", false, true},
        {"items.", false, false},    {".txt", false, false},       {"a.b.c", false, false},
        {"", false, false},          {"ABCDEFGHI", false, false},
        // Characters the terminal's FAT module refuses, and blanks it can not keep.
        {"a+b.txt", false, false},   {"a,b.txt", false, false},    {"a[1].txt", false, false},
        {"a=b", false, false},       {"a;b.c", false, false},      {"a\tb.txt", false, false},
        {" ab.txt", false, false},   {"ab .txt", false, false},    {"ab.tx ", false, false},
        {"a b.txt", true, true},     {"a-b_c~1.t$t", true, true},  {"ITEMS!#.%&@", true, true},
        // A double-byte character counts two and is never split by the dot.
        {"\xA4\xA4\xA4\xE5.txt", true, true}, {"1234567\xA4\xA4.txt", false, false},
        {"a.t\xA4\xA4", true, true},       {"a.tx\xA4\xA4", false, false},
    };
    for (const Case& c : cases) {
        // Printing the name tells which row failed, since the rows share this line.
        EXPECT_EQ(IsShortFileName(c.name), c.file) << c.name;
        EXPECT_EQ(IsShortFolderName(c.name), c.folder) << c.name;
    }
}

TEST(ProgramText, LiteralsDoubleQuotesAndRefuseLineBreaksInPaths)
{
    EXPECT_EQ(LiteralText("say \"hi\""), "say \"\"hi\"\"");
    EXPECT_EQ(LiteralText("\xB4\xFA\xB8\xD5"), "\xB4\xFA\xB8\xD5");  // Big5 bytes stay as they are
    EXPECT_TRUE(FitsInLiteral("/home/u/items.txt"));
    // A quote is refused here, although LiteralText would double it.
    EXPECT_FALSE(FitsInLiteral("/home/u/a\"b.txt"));
    EXPECT_FALSE(FitsInLiteral("/home/u/a\rb.txt"));
    EXPECT_FALSE(FitsInLiteral("/home/u/a\nb.txt"));
}

TEST(ProgramText, IdentifiersAreLettersDigitsUnderscoreAndGrave)
{
    EXPECT_TRUE(IsIdentifierText("Count"));
    // A digit may come first, unlike in C++ names.
    EXPECT_TRUE(IsIdentifierText("2nd_value`"));
    EXPECT_FALSE(IsIdentifierText(""));
    EXPECT_FALSE(IsIdentifierText("my var"));
    EXPECT_FALSE(IsIdentifierText("a$"));
    EXPECT_FALSE(IsIdentifierText("a.b"));
    // The same bytes pass through a literal unchanged but can not form a name.
    EXPECT_FALSE(IsIdentifierText("\xB4\xFA"));
}
