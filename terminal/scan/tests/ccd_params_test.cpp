// Every CCD (group, parameter): where it is stored, its factory value, accepted and refused values.
#include <cstring>
#include <set>
#include <utility>

#include "terminal/scan/ccd_params.h"
#include "scan_fixture.h"

namespace {

// One row describes a parameter held in a single byte: its (group, param) address, the record and
// byte offset where it is stored, the inclusive range it accepts and its factory value. The tests
// use the rows both as the list of pairs that must exist and as the input for write and read
// checks. In the record 'B' rows, parameters 1 to 7 sit at (group - 10) * 16 + param - 1 and those
// from 10 up at one byte more, because the code ID, parameter 8, takes two bytes: (11, 7) is at 22
// and (11, 10) at 26.
struct ByteParam {
    int group, param;
    char record;
    int offset, min, max, factory;
};

// The table as the reader's documentation gives it; "any byte" rows have min 0 and max 255.
const ByteParam kByteParams[] = {
    {5, 2, 'A', 65, 0, 1, 1}, {5, 3, 'A', 66, 0, 1, 1},
    {6, 1, 'A', 80, 0, 1, 1}, {6, 2, 'A', 81, 0, 1, 1}, {6, 7, 'A', 86, 0, 1, 0}, {6, 8, 'A', 87, 0, 2, 0},
    {6, 9, 'A', 88, 0, 1, 0}, {6, 10, 'A', 89, 0, 1, 0}, {6, 11, 'A', 90, 0, 2, 0},
    {7, 1, 'A', 96, 0, 8, 1}, {7, 2, 'A', 97, 1, 99, 6}, {7, 4, 'A', 99, 0, 9, 0}, {7, 6, 'A', 101, 0, 99, 4},
    {7, 7, 'A', 102, 0, 99, 99}, {7, 8, 'A', 103, 0, 1, 0},
    {10, 1, 'B', 0, 0, 1, 0}, {10, 2, 'B', 1, 0, 4, 1}, {10, 4, 'B', 3, 0, 64, 0}, {10, 5, 'B', 4, 0, 64, 0},
    {10, 6, 'B', 5, 0, 15, 0}, {10, 7, 'B', 6, 0, 15, 0},
    {11, 1, 'B', 16, 0, 1, 1}, {11, 2, 'B', 17, 0, 2, 0}, {11, 4, 'B', 19, 0, 64, 0}, {11, 5, 'B', 20, 0, 64, 1},
    {11, 6, 'B', 21, 0, 20, 0}, {11, 7, 'B', 22, 0, 15, 0}, {11, 10, 'B', 26, 0, 1, 0}, {11, 13, 'B', 29, 0, 1, 0},
    {12, 1, 'B', 32, 0, 1, 0}, {12, 2, 'B', 33, 0, 2, 1}, {12, 4, 'B', 35, 0, 64, 0}, {12, 5, 'B', 36, 0, 64, 0},
    {12, 6, 'B', 37, 0, 15, 0}, {12, 7, 'B', 38, 0, 15, 0},
    {13, 1, 'B', 48, 0, 1, 1}, {13, 2, 'B', 49, 0, 2, 1}, {13, 4, 'B', 51, 0, 64, 0}, {13, 5, 'B', 52, 0, 64, 1},
    {13, 6, 'B', 53, 0, 15, 0}, {13, 7, 'B', 54, 0, 15, 0}, {13, 10, 'B', 58, 0, 1, 0},
    {13, 12, 'A', 286, 0, 255, 35}, {13, 13, 'B', 61, 0, 255, 29},
    {14, 1, 'B', 64, 0, 1, 0}, {14, 2, 'B', 65, 0, 2, 0}, {14, 4, 'B', 67, 0, 64, 0}, {14, 5, 'B', 68, 0, 64, 0},
    {14, 6, 'B', 69, 0, 15, 0}, {14, 7, 'B', 70, 0, 15, 0}, {14, 10, 'B', 74, 0, 3, 0}, {14, 11, 'B', 75, 0, 1, 0},
    {15, 1, 'B', 80, 0, 1, 1}, {15, 2, 'B', 81, 0, 1, 1}, {15, 6, 'B', 85, 0, 15, 0}, {15, 7, 'B', 86, 0, 15, 0},
    {15, 10, 'B', 90, 0, 7, 0}, {15, 11, 'B', 91, 0, 2, 0}, {15, 12, 'B', 92, 0, 1, 0},
    {16, 1, 'B', 96, 0, 1, 1}, {16, 2, 'B', 97, 0, 1, 1}, {16, 6, 'B', 101, 0, 15, 0}, {16, 7, 'B', 102, 0, 15, 0},
    {16, 10, 'B', 106, 0, 7, 0}, {16, 12, 'B', 108, 0, 1, 0},
    {17, 1, 'B', 112, 0, 1, 0}, {17, 4, 'B', 115, 0, 64, 0}, {17, 5, 'B', 116, 0, 64, 0},
    {17, 6, 'B', 117, 0, 15, 0}, {17, 7, 'B', 118, 0, 15, 0},
    {18, 1, 'B', 128, 0, 1, 1}, {18, 2, 'B', 129, 0, 2, 0}, {18, 4, 'B', 131, 0, 64, 0},
    {18, 5, 'B', 132, 0, 64, 0}, {18, 6, 'B', 133, 0, 15, 0}, {18, 7, 'B', 134, 0, 15, 0},
    {19, 1, 'B', 144, 0, 1, 0}, {19, 2, 'B', 145, 0, 2, 0}, {19, 4, 'B', 147, 0, 64, 0},
    {19, 5, 'B', 148, 0, 64, 0}, {19, 6, 'B', 149, 0, 15, 0}, {19, 7, 'B', 150, 0, 15, 0},
    {20, 1, 'B', 160, 0, 1, 0}, {20, 2, 'B', 161, 0, 6, 0}, {20, 4, 'B', 163, 0, 64, 0},
    {20, 5, 'B', 164, 0, 64, 0}, {20, 6, 'B', 165, 0, 15, 0}, {20, 7, 'B', 166, 0, 15, 0},
    {21, 1, 'B', 176, 0, 1, 0}, {21, 2, 'B', 177, 0, 2, 1}, {21, 4, 'B', 179, 0, 64, 0},
    {21, 5, 'B', 180, 0, 64, 0}, {21, 6, 'B', 181, 0, 15, 0}, {21, 7, 'B', 182, 0, 15, 0},
    {22, 1, 'B', 192, 0, 1, 0}, {22, 2, 'B', 193, 0, 2, 0}, {22, 4, 'B', 195, 0, 64, 0},
    {22, 5, 'B', 196, 0, 64, 0}, {22, 6, 'B', 197, 0, 15, 0}, {22, 7, 'B', 198, 0, 15, 0}, {22, 10, 'B', 202, 0, 1, 0},
    {23, 1, 'B', 208, 0, 1, 1}, {23, 2, 'B', 209, 0, 1, 1}, {23, 6, 'B', 213, 0, 15, 0}, {23, 7, 'B', 214, 0, 15, 0},
    {23, 10, 'B', 218, 0, 7, 0}, {23, 11, 'B', 219, 0, 2, 1},
    {24, 1, 'B', 224, 0, 1, 1}, {24, 2, 'B', 225, 0, 1, 1}, {24, 6, 'B', 229, 0, 15, 0}, {24, 7, 'B', 230, 0, 15, 0},
    {24, 10, 'B', 234, 0, 7, 0}, {24, 11, 'B', 235, 0, 3, 0}, {24, 12, 'B', 236, 0, 1, 0}, {24, 13, 'B', 237, 0, 1, 0},
    {25, 1, 'B', 240, 0, 1, 0}, {25, 2, 'B', 241, 0, 2, 0}, {25, 4, 'B', 243, 0, 64, 0},
    {25, 5, 'B', 244, 0, 64, 0}, {25, 6, 'B', 245, 0, 15, 0}, {25, 7, 'B', 246, 0, 15, 0},
    {28, 1, 'B', 288, 0, 1, 0}, {28, 4, 'B', 291, 0, 64, 11}, {28, 5, 'B', 292, 0, 64, 11},
    {28, 6, 'B', 293, 0, 15, 0}, {28, 7, 'B', 294, 0, 15, 0},
    {29, 1, 'B', 304, 0, 1, 0}, {29, 6, 'B', 309, 0, 15, 0}, {29, 7, 'B', 310, 0, 15, 0}, {29, 11, 'B', 315, 0, 1, 0},
    {30, 1, 'B', 320, 0, 1, 0}, {30, 6, 'B', 325, 0, 15, 0}, {30, 7, 'B', 326, 0, 15, 0}, {30, 11, 'B', 331, 0, 1, 0},
    {31, 1, 'B', 336, 0, 1, 0}, {31, 4, 'B', 339, 0, 99, 99}, {31, 5, 'B', 340, 0, 99, 1},
    {31, 6, 'B', 341, 0, 15, 0}, {31, 7, 'B', 342, 0, 15, 0}, {31, 11, 'B', 347, 0, 1, 0},
    {32, 1, 'B', 352, 0, 1, 0}, {32, 4, 'B', 355, 0, 64, 12}, {32, 5, 'B', 356, 0, 64, 9},
    {32, 6, 'B', 357, 0, 15, 0}, {32, 7, 'B', 358, 0, 15, 0}, {32, 10, 'B', 362, 0, 1, 0},
};

// Parameter 8 of a group, the code ID of one or two characters. It has no record field because all
// of these lie in record 'B', at (group - 10) * 16 + 7: group 13 gives 48 + 7 = 55.
struct CodeIdParam {
    int group, offset;
    const char* factory;
};
const CodeIdParam kCodeIds[] = {
    {10, 7, "O"},    {11, 23, "*"},   {12, 39, "&"},   {13, 55, "#"},   {14, 71, "%"},   {15, 87, "FF"},
    {16, 103, "F"},  {17, 119, "i"},  {18, 135, "i"},  {19, 151, "i"},  {20, 167, "@"},  {21, 183, "@"},
    {22, 199, "S"},  {23, 215, "A"},  {24, 231, "E"},  {25, 247, "B"},  {28, 295, "t"},  {29, 311, "R4"},
    {30, 327, "RL"}, {31, 343, "RX"}, {32, 359, "p"},
};

// Offsets in record 'A', 12 bytes apart because each text fills exactly 12 bytes; index with param
// - 1.
const int kTextOffsets[] = {112, 124, 136, 148};  // (8, 1) .. (8, 4)

// Points into the current record itself, so a test sees what a command stored without going
// through the query call. There is no bounds check: the offset has to come from the tables above,
// and any letter other than 'A' selects record 'B'.
BYTE* RecordByte(char record, int offset)
{
    BYTE* base = record == 'A' ? reinterpret_cast<BYTE*>(&Bios_CurrentRecord().ccdA)
                               : reinterpret_cast<BYTE*>(&Bios_CurrentRecord().ccdB);
    return base + offset;
}

// Reads a byte parameter as 0 to 255. A refused query gives -1000, which no byte can equal, so it
// fails any comparison with an expected value.
int Query(int group, int param)
{
    char value[24] = {};
    if (Kernel_SCAN_QueryStatus(group, param, value) != 1) return -1000;
    // Without the cast, a stored 0xC8 would come back as -56 instead of 200 where char is signed.
    return static_cast<BYTE>(value[0]);
}

// Sends one byte with no terminator after it, so this suits byte parameters; code IDs and affix
// texts are sent as strings by their own tests. The value is narrowed first: -1 goes out as 0xFF
// and 256 would go out as 0.
int Send(int group, int param, int value)
{
    const char byte = static_cast<char>(value);
    return Kernel_SCAN_SendCommand(group, param, &byte);
}

class CcdParams : public ScanEngine {
protected:
    // The base fixture is set up before config mode is entered. Every test here then starts in
    // config mode, without which writes are refused.
    void SetUp() override
    {
        ScanEngine::SetUp();
        Scan_ConfigStart();
    }
};

// Compares the pairs as sets, so the order of entries does not matter, and both a missing pair and
// an extra one make the test fail. A new parameter therefore needs a row here as well as in the
// built table.
TEST_F(CcdParams, TheTableHoldsExactlyTheDocumentedPairs)
{
    std::set<std::pair<int, int>> documented;
    for (const ByteParam& p : kByteParams) documented.emplace(p.group, p.param);
    for (const CodeIdParam& c : kCodeIds) documented.emplace(c.group, 8);
    for (int param = 1; param <= 4; ++param) documented.emplace(8, param);
    std::set<std::pair<int, int>> built;
    for (const CCD_PARAM& entry : Ccd_ParamTable()) built.emplace(entry.group, entry.param);
    EXPECT_EQ(built, documented);
}

// Each row is read at its factory value before it is written, and is left at its minimum
// afterwards. Rows share one record through the whole loop, so a write that strays into a later
// row's byte can show up as a wrong factory value there.
TEST_F(CcdParams, EveryByteParameterReadsItsFactoryValueAndRefusesOutOfRange)
{
    for (const ByteParam& p : kByteParams) {
        SCOPED_TRACE(testing::Message() << "(" << p.group << ", " << p.param << ")");
        EXPECT_EQ(Query(p.group, p.param), p.factory);
        EXPECT_EQ(*RecordByte(p.record, p.offset), p.factory);

        EXPECT_EQ(Send(p.group, p.param, p.max), 1);
        EXPECT_EQ(*RecordByte(p.record, p.offset), p.max);
        EXPECT_EQ(Query(p.group, p.param), p.max);
        EXPECT_EQ(Send(p.group, p.param, p.min), 1);
        EXPECT_EQ(Query(p.group, p.param), p.min);

        // For these rows no byte is out of range: 256 would narrow to 0 and -1 to 255, both
        // acceptable, so the refusal checks are skipped.
        const bool anyByte = p.max == 255;
        if (!anyByte) {
            EXPECT_EQ(Send(p.group, p.param, p.max + 1), 0);
            EXPECT_EQ(Send(p.group, p.param, -1), 0) << "a value is a signed byte";
            // With a minimum of 0 this would repeat the -1 check. It applies to (7, 2), whose
            // range starts at 1, so 0 must be refused.
            if (p.min > 0) {
                EXPECT_EQ(Send(p.group, p.param, p.min - 1), 0);
            }
            EXPECT_EQ(Query(p.group, p.param), p.min) << "a refusal changes nothing";
        }
        // The value sent was accepted a moment ago, so being outside config mode is the one reason
        // left for a refusal. Config mode is entered again for the next row.
        Scan_ConfigEnd();
        EXPECT_EQ(Send(p.group, p.param, p.min), 0) << "outside config mode";
        Scan_ConfigStart();
    }
}

TEST_F(CcdParams, CodeIdsKeepTwoCharactersZeroFilled)
{
    for (const CodeIdParam& c : kCodeIds) {
        SCOPED_TRACE(c.group);
        char value[4] = {};
        ASSERT_EQ(Kernel_SCAN_QueryStatus(c.group, 8, value), 1);
        // A two-character ID such as "FF" fills both bytes and brings no terminator, hence the
        // length limit of 2.
        EXPECT_EQ(std::string(value, strnlen(value, 2)), c.factory);
        EXPECT_EQ(value[2], 0) << "two bytes written";

        ASSERT_EQ(Kernel_SCAN_SendCommand(c.group, 8, "ABC"), 1);
        EXPECT_EQ(std::memcmp(RecordByte('B', c.offset), "AB", 2), 0);
        // The shorter ID follows "AB" on purpose: the second byte must become 0, or the old 'B'
        // would remain and the ID would read "ZB".
        ASSERT_EQ(Kernel_SCAN_SendCommand(c.group, 8, "Z"), 1);
        EXPECT_EQ(*RecordByte('B', c.offset), 'Z');
        EXPECT_EQ(*RecordByte('B', c.offset + 1), 0);
        ASSERT_EQ(Kernel_SCAN_SendCommand(c.group, 8, ""), 1);
        EXPECT_EQ(*RecordByte('B', c.offset), 0);
    }
}

TEST_F(CcdParams, AffixTextsKeepTheirFirstTwelveCharacters)
{
    for (int param = 1; param <= 4; ++param) {
        SCOPED_TRACE(param);
        const int offset = kTextOffsets[param - 1];
        char value[24] = {};
        ASSERT_EQ(Kernel_SCAN_QueryStatus(8, param, value), 1);
        EXPECT_STREQ(value, "") << "empty at the factory";

        // Thirteen characters, one more than fits: the 'M' is dropped and the write still
        // succeeds.
        ASSERT_EQ(Kernel_SCAN_SendCommand(8, param, "ABCDEFGHIJKLM"), 1);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(RecordByte('A', offset)), 12), "ABCDEFGHIJKL");
        // The filler shows how far the query writes: a terminator after the twelfth character
        // would replace the '#' at index 12.
        std::memset(value, '#', sizeof value);
        ASSERT_EQ(Kernel_SCAN_QueryStatus(8, param, value), 1);
        EXPECT_EQ(std::string(value, 13), "ABCDEFGHIJKL#") << "twelve characters, no terminator";

        ASSERT_EQ(Kernel_SCAN_SendCommand(8, param, "ab"), 1);
        // The explicit length keeps the zeros in the expected string. All ten bytes after "ab"
        // must be cleared, so nothing of the longer text survives.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(RecordByte('A', offset)), 12), std::string("ab\0\0\0\0\0\0\0\0\0\0", 12));
    }
    EXPECT_EQ(std::string(SDK_Prefix, 2), "ab") << "a saved write reloads the affixes";
    EXPECT_EQ(std::string(SDK_Postamble, 2), "ab");
}

TEST_F(CcdParams, PairsWithoutAParameterAreRefused)
{
    // Mixes gaps inside existing groups, such as (5, 1) and (10, 3), with groups that have no
    // parameters at all and with zero and negative numbers.
    const std::pair<int, int> refused[] = {
        {4, 1}, {5, 1}, {5, 4}, {6, 3}, {7, 3}, {8, 5}, {9, 1}, {10, 3}, {10, 9}, {10, 11},
        {15, 4}, {26, 1}, {27, 1}, {33, 1}, {35, 1}, {13, 14}, {0, 0}, {-1, 1},
    };
    for (const auto& [group, param] : refused) {
        SCOPED_TRACE(testing::Message() << "(" << group << ", " << param << ")");
        char value[4] = {};
        EXPECT_EQ(Kernel_SCAN_QueryStatus(group, param, value), 0);
        // The value 1 lies in the range of every byte row, so the refusal comes from the pair and
        // not from the value.
        EXPECT_EQ(Kernel_SCAN_SendCommand(group, param, "\1"), 0);
    }
    // (5, 2) is a real parameter, so here the null pointer alone causes the refusal.
    EXPECT_EQ(Kernel_SCAN_SendCommand(5, 2, nullptr), 0);
    EXPECT_EQ(Kernel_SCAN_QueryStatus(5, 2, nullptr), 0);
}

// Spot checks at the limits, written out by hand so that they do not depend on the table:
// parameter 2 stops at 4 in group 10 but at 6 in group 20, while 3 is already too much in group
// 11.
TEST_F(CcdParams, DocumentedEdgeWrites)
{
    EXPECT_EQ(Send(10, 2, 4), 1);
    EXPECT_EQ(Send(11, 2, 3), 0);
    EXPECT_EQ(Send(20, 2, 6), 1);
    EXPECT_EQ(Send(7, 2, 0), 0);
    // 0xC8 is negative as a signed char, so this write shows that an any-byte parameter takes the
    // upper half of the range too.
    EXPECT_EQ(Send(13, 12, 0xC8), 1);
    EXPECT_EQ(Query(13, 12), 0xC8);
}

}  // namespace
