// The 1D reader configuration block: its lines, the command texts' fields and placeholders,
// affix expressions, and numbers too wide for their field.
#include "designer/generator/ccd_reader_block.h"
#include "designer/generator/generator_messages.h"
#include "program_checks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using namespace gentest;

namespace {

// What one run of the generator gives: the block cut into lines, and whatever it reported to the
// build output.
struct BlockRun {
    std::vector<std::string> lines;
    std::vector<BuildLine> output;
};

// Writes into a memory file with a fresh build output, so the lines and reports of one call do not
// mix with those of another.
BlockRun writeBlock(CDravikDoc& doc)
{
    CMemFile file;
    ProgramWriter out(file);
    CBuildOutputLines output;
    BuildContext ctx{doc, output};
    GenerateCcdReaderConfig(out, ctx);
    return {SplitLines(std::string(file.bytes().begin(), file.bytes().end())), output.Lines()};
}

// The command texts of the block by their command character.
std::map<char, std::string> commands(CDravikDoc& doc)
{
    std::map<char, std::string> texts;
    const std::string head = "Temp1%=READER_SENDCMD_S(\"";
    for (const std::string& line : writeBlock(doc).lines)
        if (line.rfind(head, 0) == 0) {
            // Takes off the head and the two closing characters, the quote and the bracket. The
            // affix lines use another call and do not match the head.
            const std::string text = line.substr(head.size(), line.size() - head.size() - 2);
            texts[text[0]] = text;
        }
    return texts;
}

// Field k, counted from 0, is two characters wide and follows the command character and "#": field
// 3 starts at position 8.
std::string field(const std::string& text, int k) { return text.substr(2 + 2 * k, 2); }

// Clears both bytes first, so a one-character id is followed by a zero. The id must fit the field,
// as the copy goes by its length alone.
void setCodeId(CDravikDoc& doc, size_t record, const char* id)
{
    auto bytes = doc.m_Reader1D.Field(record + ccd::kCodeIdChars, ccd::kCodeIdWidth);
    bytes[0] = bytes[1] = 0;
    std::memcpy(bytes.data(), id, std::strlen(id));
}

TEST(CcdReaderBlock, ANewProjectGivesTheWholeBlockInOrder)
{
    CDravikDoc doc;
    const BlockRun run = writeBlock(doc);
    EXPECT_TRUE(run.output.empty());
    // The start line, commands 5 to 7, four affixes of two lines each, 21 lettered commands and
    // the end line: 1 + 3 + 8 + 21 + 1 = 34.
    ASSERT_EQ(run.lines.size(), 34u);
    EXPECT_EQ(run.lines.front(), "READER_CONFIG_START");
    EXPECT_EQ(run.lines[1], "Temp1%=READER_SENDCMD_S(\"5#000101\")");
    EXPECT_EQ(run.lines[2], "Temp1%=READER_SENDCMD_S(\"6#0000000000000000000000\")");
    EXPECT_EQ(run.lines[3], "Temp1%=READER_SENDCMD_S(\"7#0106500000049900\")");
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(run.lines[2 + 2 * p], "Temp1$=\"\"");
        EXPECT_EQ(run.lines[3 + 2 * p], "Temp1%=READER_SENDCMD(8," + std::to_string(p) + ",Temp1$)");
    }
    EXPECT_EQ(run.lines[12], "Temp1%=READER_SENDCMD_S(\"A#000100000000004F00\")");
    EXPECT_EQ(run.lines[15], "Temp1%=READER_SENDCMD_S(\"D#010100000100002300000000231D\")");
    EXPECT_EQ(run.lines.back(), "READER_CONFIG_END");

    std::string letters;
    // The text before the command character is 25 characters long, so index 25 is the command
    // itself. Q and R are not among them.
    for (size_t i = 12; i < 33; ++i) letters += run.lines[i][25];
    EXPECT_EQ(letters, "ABCDEFGHIJKLMNOPSTUVW");
}

TEST(CcdReaderBlock, EachCommandHasItsFieldCount)
{
    CDravikDoc doc;
    const std::map<char, int> counts = {
        {'A', 9}, {'B', 14}, {'C', 9},  {'D', 14}, {'E', 12}, {'F', 13}, {'G', 13}, {'H', 9},  {'I', 9},  {'J', 9},
        {'K', 9}, {'L', 9},  {'M', 11}, {'N', 12}, {'O', 14}, {'P', 9},  {'S', 9},  {'T', 12}, {'U', 12}, {'V', 12},
        {'W', 11}, {'5', 3}, {'6', 11}, {'7', 8}};
    const auto texts = commands(doc);
    // Must hold before the loop, because at() throws on a command that is not there.
    ASSERT_EQ(texts.size(), counts.size());
    for (const auto& [command, count] : counts)
        EXPECT_EQ(texts.at(command).size(), 2u + 2u * count) << command;
}

// Every word of every record set to 7: the fields that no page edits still send "00".
TEST(CcdReaderBlock, PlaceholdersAreSentWhateverTheRecordHolds)
{
    CDravikDoc doc;
    for (size_t at = ccd::kCode11; at < Reader1DSettings::kSize; at += 4) doc.m_Reader1D.SetWord(at, 7);
    for (size_t at = 0; at < ccd::kSetupPrefixChars; at += 4) doc.m_Reader1D.SetWord(at, 7);
    const auto texts = commands(doc);
    const std::map<char, std::vector<int>> zeros = {
        {'5', {0}},       {'6', {2, 3, 4, 5}}, {'7', {4}},        {'A', {2}},          {'F', {2, 3, 4, 9}},
        {'G', {2, 3, 4, 9, 11}}, {'H', {1, 2}}, {'N', {2, 3, 4, 9}}, {'O', {2, 3, 4, 9}}, {'S', {1, 2}},
        {'T', {1, 2, 3, 4, 9, 10}}, {'V', {1, 2, 9, 10}}, {'W', {1, 2, 9}}, {'B', {2, 9, 11, 12}}};
    for (const auto& [command, fields] : zeros)
        for (int k : fields) EXPECT_EQ(field(texts.at(command), k), "00") << command << " field " << k;
    EXPECT_EQ(texts.at('7').substr(2, 6), "010650") << "the fixed scan fields";
    // A 7 from the records does come through here and in the next check, which shows that the
    // zeros above are not just an empty project.
    EXPECT_EQ(field(texts.at('O'), 13), "07");
    EXPECT_EQ(field(texts.at('F'), 5), "07");
}

TEST(CcdReaderBlock, CodeIdsAndCode128CharactersAreHexBytes)
{
    CDravikDoc doc;
    // Switched off so that the first field of T is "00" and the code id is the only thing in the
    // text that is not zero.
    doc.m_Reader1D.SetWord(ccd::kRSS14 + ccd::kRead, 0);
    setCodeId(doc, ccd::kRSS14, "R4");
    setCodeId(doc, ccd::kCode11, "\xC8");
    doc.m_Reader1D.m_Bytes[ccd::kCode128 + 44] = 0x00;
    doc.m_Reader1D.m_Bytes[ccd::kCode128 + 45] = 0xFF;
    const auto texts = commands(doc);
    // "R" and "4" are sent as their hex codes 52 and 34, in fields 7 and 8.
    EXPECT_EQ(texts.at('T'), "T#000000000000005234000000");
    // An id of one byte is filled up with 00. The byte C8 also shows that values above 127 are not
    // sent with a sign.
    EXPECT_EQ(texts.at('A').substr(16), "C800");
    EXPECT_EQ(texts.at('D').substr(26), "00FF");
}

// Each byte becomes a CHR$ call, joined by "+", and no bytes give an empty string. The last case
// fills all 12 bytes, so the end must also be found without a zero byte.
TEST(CcdReaderBlock, AffixesAreCharacterExpressionsUpToTheFirstZeroByte)
{
    struct Case {
        std::vector<BYTE> bytes;
        std::string expression;
    } cases[] = {
        {{}, "\"\""},
        {{13, 10}, "CHR$(13)+CHR$(10)"},
        {{200}, "CHR$(200)"},
        {{65, 0, 66}, "CHR$(65)"},
        {std::vector<BYTE>(12, '1'), [] {
             std::string all = "CHR$(49)";
             for (int i = 1; i < 12; ++i) all += "+CHR$(49)";
             return all;
         }()},
    };
    for (const Case& c : cases) {
        CDravikDoc doc;
        std::copy(c.bytes.begin(), c.bytes.end(), doc.m_Reader1D.Field(ccd::kSetupSuffixChars, 12).begin());
        EXPECT_EQ(writeBlock(doc).lines[6], "Temp1$=" + c.expression);
    }
}

// Only a damaged or hand-made project holds such numbers; the text keeps its shape.
TEST(CcdReaderBlock, NumbersAboveNinetyNineAreSentAsNinetyNineAndReported)
{
    CDravikDoc doc;
    doc.m_Reader1D.SetWord(ccd::kCode39 + ccd::kMaxLength, 120);
    // The word is read without a sign: -1 is reported as 4294967295.
    doc.m_Reader1D.SetWord(ccd::kSetup + ccd::kSetupMaxCodeLength, -1);
    // 99 is the largest number that fits two digits, so it must pass without a report.
    doc.m_Reader1D.SetWord(ccd::kCode39 + ccd::kMinLength, 99);
    const BlockRun run = writeBlock(doc);
    const auto texts = commands(doc);
    // 2 + 2 * 14 = 30: the 120 has not made the text a character longer.
    EXPECT_EQ(texts.at('B').size(), 30u);
    EXPECT_EQ(field(texts.at('B'), 3), "99");
    EXPECT_EQ(field(texts.at('7'), 6), "99");

    std::vector<CString> errors;
    for (const BuildLine& line : run.output) {
        EXPECT_EQ(line.kind, BuildLineKind::Error);
        errors.push_back(line.text);
    }
    CString setup, code39;
    setup.Format(genmsg::kCcdValueTooLargeFormat, "Setup", "Max. Code Length", 4294967295u);
    code39.Format(genmsg::kCcdValueTooLargeFormat, "Code 39", "Max. Length", 120u);
    // Reports come in the order in which the commands are written: the setup values in command 7,
    // then Code 39 in command B.
    EXPECT_EQ(errors, (std::vector<CString>{setup, code39}));
}

}  // namespace
