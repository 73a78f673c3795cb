// The string-table editor's list edits, its item checks, its two files and the C arrays it writes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "devicewindow/device/string_table.h"
#include "devicewindow/device/string_table_files.h"

namespace mimbrel {
namespace {

std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(STRING_TABLE_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

StringTable Numbered(int first, int last)
{
    std::vector<StringItem> items;
    for (int v = first; v <= last; ++v) items.push_back({"IDS_" + std::to_string(v), std::to_string(v), "c"});
    StringTable table;
    table.Replace(std::move(items));
    return table;
}

std::vector<std::string> Values(const StringTable& table)
{
    std::vector<std::string> values;
    for (const StringItem& item : table.Items()) values.push_back(item.value);
    return values;
}

TEST(StringTableFiles, LoadsAndWritesTheFixtureFiles)
{
    const std::vector<StringItem> items = ParseStringTable(Fixture("strDefine.h"), Fixture("En.txt"));
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].id, "IDS_HELLO");
    // IDS_HELLO must not take the caption of IDS_HELLO_WORLD, which comes first in the file.
    EXPECT_EQ(items[0].caption, "Hello");
    EXPECT_EQ(items[1].caption, "Hello world");
    EXPECT_EQ(items[2].caption, "Line 1\\nLine 2");
    EXPECT_EQ(items[3].value, "10000");
    for (const StringItem& item : items) EXPECT_FALSE(item.changed) << item.id;

    // The define file comes back byte for byte; TOTAL_MSG leaves out the value above 9999.
    EXPECT_EQ(DefineFileText(items), Fixture("strDefine.h"));
    EXPECT_EQ(StringFileText(items), Fixture("En_saved.txt"));
    EXPECT_EQ(StringTableSource("En", items), Fixture("En.c"));
}

TEST(StringTableFiles, DefineFileEdges)
{
    EXPECT_TRUE(ParseStringTable("#define TOTAL_MSG\t\t0\r\n", "").empty());
    EXPECT_TRUE(ParseStringTable("#define TOTAL_MSG\t\t0", "IDS_A\tx\r\n").empty());

    // Written by hand: blanks or one tab between ID and value, LF line ends, other lines.
    const auto items = ParseStringTable("// messages\n#define IDS_A 7\n\n#define\tIDS_B\t8\n#undef X\n#define IDS_C\t\t9",
                                        "IDS_C\tsee\nIDS_A\tay\n");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].id, "IDS_A");
    EXPECT_EQ(items[0].value, "7");
    EXPECT_EQ(items[0].caption, "ay");
    EXPECT_EQ(items[1].id, "IDS_B");
    EXPECT_EQ(items[1].value, "8");
    // No caption in the string file: marked, so that a save writes one.
    EXPECT_TRUE(items[1].changed);
    EXPECT_EQ(items[2].caption, "see");
}

TEST(StringTable, DeleteRenumbersTheFollowingMessages)
{
    StringTable table = Numbered(1, 10);
    table.Remove(4);  // value 5
    EXPECT_EQ(Values(table), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    for (std::size_t i = 0; i < table.Size(); ++i) EXPECT_EQ(table.At(i).changed, i >= 4) << i;
    EXPECT_TRUE(table.HasChanges());
    table.MarkSaved();
    EXPECT_FALSE(table.HasChanges());

    // Deleting the last item marks nothing, yet there is a change to save.
    table.Remove(table.Size() - 1);
    EXPECT_TRUE(table.HasChanges());
}

TEST(StringTable, InsertRenumbersUpToTheFirstValueAbove9999)
{
    StringTable table = Numbered(1, 3);
    std::vector<StringItem> items = table.Items();
    items.push_back({"IDS_VERSION", "10000", "v"});
    items.push_back({"IDS_AFTER", "4", "a"});
    table.Replace(items);
    table.Insert(1, {"IDS_NEW", "2", "n"});
    EXPECT_EQ(Values(table), (std::vector<std::string>{"1", "2", "3", "4", "10000", "4"}));
    EXPECT_TRUE(table.At(1).changed);
    EXPECT_FALSE(table.At(0).changed);
    EXPECT_TRUE(table.At(3).changed);
    EXPECT_FALSE(table.At(4).changed);
    EXPECT_FALSE(table.At(5).changed);
    EXPECT_EQ(table.MessageCount(), 5);

    // At the end nothing follows, but the new item itself is marked.
    StringTable tail = Numbered(1, 2);
    tail.Insert(2, {"IDS_3", "3", "t"});
    EXPECT_TRUE(tail.HasChanges());
}

TEST(StringTable, ItemChecks)
{
    const StringTable table = Numbered(1, 3);
    const std::size_t none = static_cast<std::size_t>(-1);
    const std::string c23(23, 'x');
    struct Case {
        std::string id;
        std::string caption;
        std::size_t self;
        ItemProblem expected;
    } cases[] = {
        {"IDS_9", c23, none, ItemProblem::kNone},
        {"IDS_9", c23 + "x", none, ItemProblem::kCaptionTooLong},
        {"IDS_9", "\\n" + std::string(22, 'x'), none, ItemProblem::kNone},
        // The line feed takes one of the record's 23 bytes; a 24th would be cut off.
        {"IDS_9", "\\n" + c23, none, ItemProblem::kCaptionTooLong},
        {"IDS_2", "a", none, ItemProblem::kDuplicateId},
        {"IDS_2", "a", 1, ItemProblem::kNone},
        {"IDS_2", "a", 0, ItemProblem::kDuplicateId},
    };
    for (const Case& c : cases) EXPECT_EQ(table.Check(c.id, c.caption, c.self), c.expected) << c.id << " " << c.caption;
}

TEST(StringTableSources, RecordsAndFontArrays)
{
    const std::vector<StringItem> ab{{"IDS_AB", "0", "AB"}};
    EXPECT_EQ(StringTableSource("En", ab),
              "const unsigned char gausImage_En_message[1][24] = {\r\n"
              "0x41, 0x42, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, \r\n"
              "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};\r\n\r\n");
    // A caption longer than its record is cut to 23 bytes; the 24th stays 0.
    const std::vector<StringItem> longer{{"IDS_L", "0", std::string(30, 'z')}};
    const std::string text = StringTableSource("CT", longer);
    EXPECT_EQ(text.find("0x7a", text.find("0x7a, 0x00};") + 1), std::string::npos);
    EXPECT_NE(text.find("0x7a, 0x00};"), std::string::npos);
    EXPECT_EQ(StringTableSource("En", {}), "const unsigned char gausImage_En_message[0][24] = {};\r\n\r\n");

    std::vector<std::uint8_t> font(17);
    for (std::size_t i = 0; i < font.size(); ++i) font[i] = static_cast<std::uint8_t>(0xF0 + i);
    EXPECT_EQ(FontSource("FEn", font),
              "const unsigned char gausImage_FEn[17] = {\r\n"
              "0xf0, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa, 0xfb, 0xfc, 0xfd, 0xfe, 0xff, \r\n"
              "0x00};");
}

TEST(StringTableFiles, NamesKindsAndCharacterSets)
{
    EXPECT_EQ(FileTitle("En.txt"), "En");
    EXPECT_EQ(FileTitle("my.msgs.txt"), "my.msgs");
    EXPECT_EQ(NameUpToFirstDot("my.msgs.txt"), "my");
    EXPECT_EQ(WithExtension("CT.txt", ".c"), "CT.c");
    struct Case {
        const char* name;
        int kind;
        int charSet;
    } cases[] = {{"CT.txt", 2, 136}, {"CC.txt", 2, 134}, {"JP.txt", 2, 128}, {"En.txt", 0, 0}, {"CT.h", 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(FontKindOfStringFile(c.name), c.kind) << c.name;
        EXPECT_EQ(CharSetOfStringFile(c.name), c.charSet) << c.name;
    }
}

}  // namespace
}  // namespace mimbrel
