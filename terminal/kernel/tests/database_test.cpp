// The record database on formatted drives: set-up, searches with and without the key index,
// editing, and the index file's life.
#include <cstdio>
#include <string>
#include <vector>

#include "terminal/kernel/database/dbms.h"
#include "volumes_fixture.h"

namespace {

// Field widths of the generated table: a code that repeats every 1000 records, a serial, a name.
constexpr BYTE kWidths[] = {6, 4, 10};
constexpr int kFields = 3;
// The sum of the three widths, 6 + 4 + 10. The line end is not counted, so a record takes 22 bytes
// in the file.
constexpr int kLength = 20;

// Record 1234 becomes K00234, 1234 and name1234 padded with two spaces. The serial repeats after
// 10000 records, so tests that look up a unique serial must stay below that.
std::string MakeRecord(int i)
{
    char text[kLength + 8];
    std::snprintf(text, sizeof text, "K%05d%04d%-10.10s", i % 1000, i % 10000, ("name" + std::to_string(i)).c_str());
    return text;
}

std::string MakeTable(int records)
{
    std::string data;
    for (int i = 0; i < records; ++i) data += MakeRecord(i) + "\r\n";
    return data;
}

// All tests work on the one context db. A successful set-up hands the data file over to it, and
// Kernel_Close_Search closes that file along with the index; TearDown does this for a context
// still open, before the volumes go away.
class Database : public MountedVolumes {
protected:
    void TearDown() override
    {
        if (db.dataFile) Kernel_Close_Search(&db);
        MountedVolumes::TearDown();
    }

    // Opens the file and sets the context up, with the key fields when given.
    int Open(const char* path, std::vector<BYTE> keys = {}, const BYTE* widths = kWidths, int fields = kFields,
             int length = kLength)
    {
        FAT_FILE* file = Kernel_fopen(path, "r+");
        EXPECT_NE(file, nullptr) << path;
        // Without key fields the plain set-up is used and searches run sequentially; with them the
        // advanced one also builds an index file. A length of 0 asks the set-up to find the record
        // length itself.
        const int result = keys.empty()
                               ? Kernel_Ini_Search(file, &db, widths, 0, length, fields, 0)
                               : Kernel_Ini_SearchAdv(file, &db, widths, keys.data(), static_cast<int>(keys.size()), 0,
                                                      length, fields, 0);
        // A failed set-up leaves the data file with its caller, so it is closed here; after
        // success it belongs to db.
        if (result != 1 && file) Kernel_fclose(file);
        return result;
    }

    // Returns a text that no record can equal when the read fails, so a wrong record number shows
    // up as an ordinary mismatch.
    std::string Record(int n)
    {
        char buffer[kLength + 1];
        return Kernel_ReadRecord(&db, n, buffer) == 1 ? std::string(buffer) : "<none>";
    }

    __DBMS db;
};

TEST_F(Database, SetUpDetectsTheRecordLengthAndRefusesInconsistentFiles)
{
    const BYTE two[] = {2, 2};
    Put("C:\\Data\\abc.txt", "AB12\r\nAB12\r\nAB12\r\n");
    // Length 0 makes the set-up measure the first line: four characters, so 18 bytes at 6 per
    // record give three records.
    ASSERT_EQ(Open("C:\\Data\\abc.txt", {}, two, 2, 0), 1);
    EXPECT_EQ(db.recordLength, 4u);
    EXPECT_EQ(db.recordCount, 3u);
    EXPECT_EQ(Kernel_GetRecordNum(&db), 3);
    Kernel_Close_Search(&db);

    const BYTE short_[] = {2, 1};
    const std::vector<BYTE> tooMany(kDbmsMaxFields + 1, 1);
    Put("C:\\Data\\odd.txt", "AB12\r\nAB1\r\n");
    struct Case {
        const char* path;
        const BYTE* widths;
        int fields;
        int length;
        int mode;
    } cases[] = {
        {"C:\\Data\\odd.txt", two, 2, 4, 0},      // size not a multiple of L + 2
        {"C:\\Data\\odd.txt", two, 2, 0, 0},      // lines of different lengths
        {"C:\\Data\\abc.txt", short_, 2, 4, 0},   // field widths add up to L - 1
        {"C:\\Data\\abc.txt", two, 2, 4, 1},      // variable-length mode
        {"C:\\Data\\abc.txt", tooMany.data(), kDbmsMaxFields + 1, 4, 0},
        {"C:\\Data\\abc.txt", two, 0, 4, 0},
    };
    // Taken once the first context is closed. The same count after the loop shows that none of the
    // refused set-ups kept a heap block.
    const int heapBlocks = Heap_GetBlockCount();
    for (const Case& c : cases) {
        FAT_FILE* file = Kernel_fopen(c.path, "r");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(Kernel_Ini_Search(file, &db, c.widths, c.mode, c.length, c.fields, 0), 0) << c.path << " " << c.fields;
        EXPECT_EQ(db.workBuffer, nullptr);
        // A context whose set-up failed must still answer a search with -1 instead of using the
        // missing work buffer.
        EXPECT_EQ(Kernel_SearchField(&db, "AB", 0, 0, 1), -1);
        Kernel_fclose(file);
    }
    EXPECT_EQ(Heap_GetBlockCount(), heapBlocks);
}

TEST_F(Database, KeyListsAreChecked)
{
    const BYTE two[] = {2, 2};
    Put("C:\\Data\\abc.txt", "AB12\r\nCD34\r\n");
    // Nine key fields are too many, and field 2 does not exist in a table with fields 0 and 1.
    // Neither refusal may leave an index file behind, which the access check confirms.
    EXPECT_EQ(Open("C:\\Data\\abc.txt", std::vector<BYTE>(9, 0), two, 2, 4), -1);
    EXPECT_EQ(Open("C:\\Data\\abc.txt", {2}, two, 2, 4), -1);
    EXPECT_EQ(Kernel_access("C:\\Data\\abc.idx"), 0);
    ASSERT_EQ(Open("C:\\Data\\abc.txt", {1, 0}, two, 2, 4), 1);
    // One byte per key field and record, in key-list order.
    std::string index(4, '\0');
    // The index is read through the context's own open file, so it is rewound first. Two records
    // with two keys take 4 bytes, and the byte for key k of record n is at 2n + k: 12, AB, 34, CD.
    ASSERT_EQ(Kernel_fseek(db.indexFile, 0, 0), 0);
    ASSERT_EQ(Kernel_fread(index.data(), 1, 4, db.indexFile), 4);
    EXPECT_EQ(index, std::string({static_cast<char>(Dbms_KeyHash("12", 2)),
                                                     static_cast<char>(Dbms_KeyHash("AB", 2)),
                                                     static_cast<char>(Dbms_KeyHash("34", 2)),
                                                     static_cast<char>(Dbms_KeyHash("CD", 2))}));
}

TEST_F(Database, KeyHashRotatesLowBytesAndFoldsHighOnes)
{
    EXPECT_EQ(Dbms_KeyHash("A", 1), 0x41);
    // Each byte is rotated left by its position before it is added: B is 0x42 and becomes 0x84 at
    // position 1, so the sum is 0xC5.
    EXPECT_EQ(Dbms_KeyHash("AB", 2), static_cast<BYTE>(0x41 + 0x84));
    // A byte from 0x80 up counts as negative, and its sign adds 0xFF even at position 0, where
    // nothing is shifted out: 0x80 + 0xFF is 0x17F, which leaves 0x7F in a byte.
    EXPECT_EQ(Dbms_KeyHash("\x80", 1), static_cast<BYTE>(0x80 + 0xFF));
    // 0x81 at position 1: (0x81 << 1) & 0xFF = 0x02, plus (-127 >> 7) & 0xFF = 0xFF.
    EXPECT_EQ(Dbms_KeyHash("\x01\x81", 2), static_cast<BYTE>(0x01 + 0x02 + 0xFF));
}

TEST_F(Database, SearchesByStartAndDirectionAndCompareDifferentlyWithAndWithoutIndex)
{
    const BYTE two[] = {2, 2};
    Put("C:\\Data\\abc.txt", "AB12\r\nCD34\r\nAB56\r\n");
    ASSERT_EQ(Open("C:\\Data\\abc.txt", {}, two, 2, 4), 1);
    EXPECT_EQ(Kernel_SearchField(&db, "AB", 0, 0, 1), 0);
    // The arguments after the key are field, start record and direction, 1 for forward and 2 for
    // backward. From record 1, AB is found at 2 going forward and at 0 going back.
    EXPECT_EQ(Kernel_SearchField(&db, "AB", 0, 1, 1), 2);
    EXPECT_EQ(db.currentRecord, 2u);
    EXPECT_EQ(Kernel_SearchField(&db, "AB", 0, 1, 2), 0);
    EXPECT_EQ(Kernel_SearchField(&db, "ABX", 0, 0, 1), 0);  // the key is compared over the field's width
    EXPECT_EQ(Kernel_SearchField(&db, "A", 0, 0, 1), -1);
    // A failed search leaves the current record and the position as they were.
    EXPECT_EQ(Kernel_SeekRecord(&db, 1), 6);
    EXPECT_EQ(Kernel_SearchField(&db, "ZZ", 0, 0, 1), -1);
    EXPECT_EQ(db.currentRecord, 1u);
    char field[3];
    // Looks for 56 in field 1 from record 0 on and copies field 0 of the record it finds.
    EXPECT_EQ(Kernel_SearchField_GF(&db, "56", 1, 0, 0, field, 1), 2);
    EXPECT_STREQ(field, "AB");
    EXPECT_EQ(Kernel_SearchField_GF(&db, "56", 1, 0, 0, nullptr, 1), 2);
    // The field to be copied does not exist, so the call fails even though the key is in the
    // table.
    EXPECT_EQ(Kernel_SearchField_GF(&db, "56", 1, 0, 2, field, 1), -1);
    char record[5];
    EXPECT_EQ(Kernel_SearchField_GR(&db, "CD", 0, 0, record, 1), 1);
    EXPECT_STREQ(record, "CD34");
    // With no output buffer the result is the record length, 4, and not the number of the record
    // found, which is 1. Callers can ask for the size this way but must not take it for a
    // position.
    EXPECT_EQ(Kernel_SearchField_GR(&db, "CD", 0, 0, nullptr, 1), 4);
    // Bad arguments.
    EXPECT_EQ(Kernel_SearchField(&db, "", 0, 0, 1), -1);
    EXPECT_EQ(Kernel_SearchField(&db, nullptr, 0, 0, 1), -1);
    EXPECT_EQ(Kernel_SearchField(&db, "AB", 2, 0, 1), -1);
    EXPECT_EQ(Kernel_SearchField(&db, "AB", 0, 3, 1), -1);
    EXPECT_EQ(Kernel_SearchField(&db, "AB", 0, -1, 1), -1);
    Kernel_Close_Search(&db);

    // The same file again, now with field 0 indexed. The whole-field comparison makes ABX fail
    // here, although the sequential search above found it.
    ASSERT_EQ(Open("C:\\Data\\abc.txt", {0}, two, 2, 4), 1);
    EXPECT_EQ(Kernel_SearchField(&db, "AB", 0, 0, 1), 0);
    EXPECT_EQ(Kernel_SearchField(&db, "AB", 0, 1, 1), 2);
    EXPECT_EQ(Kernel_SearchField(&db, "AB", 0, 1, 2), 0);
    EXPECT_EQ(Kernel_SearchField(&db, "A", 0, 0, 1), -1);    // through the index the whole field must equal
    EXPECT_EQ(Kernel_SearchField(&db, "ABX", 0, 0, 1), -1);
    EXPECT_EQ(Kernel_SearchField(&db, "34", 1, 0, 1), 1);    // not a key field: sequential
}

// Both search paths on a few thousand records, on C: (2 KB pieces) and D: (64 KB pieces).
class DatabaseTable : public Database, public ::testing::WithParamInterface<const char*> {};

// Both set-ups must agree with a plain scan of the generated records. The keys all have the full
// width of their field, because shorter or longer ones are compared differently with and without
// an index.
TEST_P(DatabaseTable, IndexedAndSequentialSearchesGiveTheSameAnswers)
{
    constexpr int kRecords = 3000;
    const std::string path = GetParam();
    Put(path.c_str(), MakeTable(kRecords));
    struct Query {
        std::string key;
        int field;
        int start;
        int direction;
    };
    std::vector<Query> queries;
    for (int code : {0, 1, 417, 999}) {
        char key[7];
        std::snprintf(key, sizeof key, "K%05d", code);
        // Each code occurs three times, 1000 records apart. Code 417 from start 1500 gives 2417
        // forward and 1417 backward, start 2417 tests that the start record itself counts, and
        // going forward from the last record finds nothing.
        for (int start : {0, 1, 1500, 2417, kRecords - 1}) {
            queries.push_back({key, 0, start, 1});
            queries.push_back({key, 0, start, 2});
        }
    }
    // Codes run only up to K00999, so this key makes the search go through the whole table and
    // fail.
    queries.push_back({"K01000", 0, 0, 1});     // absent
    queries.push_back({"2999", 1, 0, 1});
    queries.push_back({"0007", 1, kRecords - 1, 2});
    queries.push_back({"name2999  ", 2, 0, 1});

    // The answer from the records themselves.
    auto expected = [&](const Query& q) {
        // Steps from the start record in the given direction until a field equals the key or the
        // table ends. The offsets 0, 6 and 10 follow from the widths and must change with them.
        const int step = q.direction == 1 ? 1 : -1;
        for (int n = q.start; n >= 0 && n < kRecords; n += step) {
            const std::string field = MakeRecord(n).substr(q.field == 0 ? 0 : q.field == 1 ? 6 : 10, kWidths[q.field]);
            if (field == q.key) return n;
        }
        return -1;
    };
    auto answers = [&] {
        std::vector<int> found;
        for (const Query& q : queries) found.push_back(Kernel_SearchField(&db, q.key.c_str(), q.field, q.start, q.direction));
        return found;
    };
    std::vector<int> want;
    for (const Query& q : queries) want.push_back(expected(q));

    ASSERT_EQ(Open(path.c_str()), 1);
    EXPECT_EQ(db.recordCount, static_cast<DWORD>(kRecords));
    EXPECT_EQ(answers(), want);
    // Closing first frees db and the data file, so that the same path can be set up again with all
    // three fields indexed.
    Kernel_Close_Search(&db);

    ASSERT_EQ(Open(path.c_str(), {0, 1, 2}), 1);
    EXPECT_EQ(answers(), want);
}

INSTANTIATE_TEST_SUITE_P(Drives, DatabaseTable, ::testing::Values("C:\\Data\\items.txt", "D:\\Lookup\\items.txt"));

TEST_F(Database, EditsKeepTheFileAndTheIndexInStep)
{
    constexpr int kRecords = 2500;
    // The model repeats each successful edit in memory. At the end it gives the expected record
    // count, index length and file contents, so every edit that returns success needs its
    // counterpart here.
    std::vector<std::string> model;
    for (int i = 0; i < kRecords; ++i) model.push_back(MakeRecord(i));
    Put("D:\\Lookup\\items.txt", MakeTable(kRecords));
    ASSERT_EQ(Open("D:\\Lookup\\items.txt", {0}), 1);

    const std::string changed = "X00001000172changed  ";
    // The text has 21 characters and is cut to 20, since a record write accepts only the exact
    // record length, as the refused short text below shows.
    const std::string replacement = changed.substr(0, kLength);
    EXPECT_EQ(Kernel_WriteRecord(&db, 17, replacement.c_str()), kLength);
    model[17] = replacement;
    EXPECT_EQ(Kernel_WriteField(&db, 1234, 0, "Y00000"), 6);
    model[1234].replace(0, 6, "Y00000");
    EXPECT_EQ(Kernel_WriteField(&db, 1234, 0, "Y0000"), -1);
    EXPECT_EQ(Kernel_WriteRecord(&db, 17, "short"), -1);
    // Record number 2500 is one past the last. A write there is refused and does not extend the
    // table; only an append does.
    EXPECT_EQ(Kernel_WriteRecord(&db, kRecords, replacement.c_str()), -1);

    const std::string appended = "Z00000appended......";
    EXPECT_EQ(Kernel_AppendRecord(&db, appended.c_str()), kLength);
    model.push_back(appended);
    EXPECT_EQ(db.currentRecord, static_cast<DWORD>(kRecords));
    EXPECT_EQ(Kernel_DeleteRecord(&db, 5), 1);
    model.erase(model.begin() + 5);
    // After the append and one deletion 2500 records remain, so this number is again one past the
    // end and nothing is deleted.
    EXPECT_EQ(Kernel_DeleteRecord(&db, static_cast<int>(model.size())), 0);
    EXPECT_EQ(Kernel_DeleteLastRecord(&db), 1);
    model.pop_back();
    EXPECT_EQ(Kernel_GetRecordNum(&db), static_cast<int>(model.size()));

    // With a single key field the index holds one byte per record, so its length must have
    // followed the append and both deletions to 2499.
    EXPECT_EQ(Kernel_filelength(db.indexFile), static_cast<long>(model.size()));

    // Through the index, the edited keys are found where they now are.
    EXPECT_EQ(Kernel_SearchField(&db, "X00001", 0, 0, 1), 16);
    // Deleting record 5 moved every later record down by one, so record 1234 is now 1233. K00017
    // was overwritten at 17, and its next occurrence, 1017, is found at 1016.
    EXPECT_EQ(Kernel_SearchField(&db, "Y00000", 0, 0, 1), 1233);
    EXPECT_EQ(Kernel_SearchField(&db, "Z00000", 0, 0, 1), -1);  // appended, then deleted as the last
    EXPECT_EQ(Kernel_SearchField(&db, "K00017", 0, 0, 1), 1016);
    EXPECT_EQ(Kernel_SearchField(&db, "K00006", 0, 0, 1), 5);  // record 6 moved down
    EXPECT_EQ(Record(5), MakeRecord(6));

    Kernel_Close_Search(&db);
    std::string file;
    for (const std::string& r : model) file += r + "\r\n";
    EXPECT_TRUE(Get("D:\\Lookup\\items.txt") == file);
}

TEST_F(Database, AppendDeleteAndReadOnSmallFiles)
{
    const BYTE two[] = {2, 2};
    Put("C:\\Data\\abc.txt", "AB12\r\nCD34\r\nEF56\r\n");
    ASSERT_EQ(Open("C:\\Data\\abc.txt", {}, two, 2, 4), 1);
    // Three characters do not fit the record length of 4. The refusal must come before anything is
    // written: the file keeps its 18 bytes and the count stays at 3.
    EXPECT_EQ(Kernel_AppendRecord(&db, "GH7"), -1);
    EXPECT_EQ(Kernel_filelength(db.dataFile), 18);
    EXPECT_EQ(db.recordCount, 3u);
    EXPECT_EQ(Kernel_DeleteRecord(&db, 0), 1);
    EXPECT_EQ(db.recordCount, 2u);
    EXPECT_EQ(Record(0), "CD34");
    char field[3];
    EXPECT_EQ(Kernel_ReadField(&db, 1, 1, field), 1);
    EXPECT_STREQ(field, "56");
    // Without a buffer the width of the field is returned, just as Kernel_ReadRecord below returns
    // the record length.
    EXPECT_EQ(Kernel_ReadField(&db, 1, 1, nullptr), 2);
    EXPECT_EQ(Kernel_ReadField(&db, 2, 0, field), -1);
    EXPECT_EQ(Kernel_ReadField(&db, 0, 2, field), -1);
    EXPECT_EQ(Kernel_ReadRecord(&db, 0, nullptr), 4);
    EXPECT_EQ(Kernel_SeekRecord(&db, 2), -1);
    EXPECT_EQ(Kernel_SeekRecord(&db, 1), 6);

    EXPECT_EQ(Kernel_DeleteRecord(&db, 1), 1);
    // This empties the table. Further deletions then return 0 and a search returns -1, yet the
    // context stays usable, and the append that follows writes a new first record.
    EXPECT_EQ(Kernel_DeleteLastRecord(&db), 1);
    EXPECT_EQ(Kernel_DeleteLastRecord(&db), 0);
    EXPECT_EQ(Kernel_DeleteRecord(&db, 0), 0);
    EXPECT_EQ(Kernel_SearchField(&db, "AB", 0, 0, 1), -1);
    EXPECT_EQ(Kernel_AppendRecord(&db, "GH78"), 4);
    Kernel_Close_Search(&db);
    EXPECT_EQ(Get("C:\\Data\\abc.txt"), "GH78\r\n");
}

TEST_F(Database, MultiFieldSearchAndItsConditionTexts)
{
    const BYTE three[] = {2, 2, 2};
    Put("C:\\Data\\abc.txt", "AB99x1\r\nAB12x2\r\nCD12x3\r\nAB12x4\r\n");
    ASSERT_EQ(Open("C:\\Data\\abc.txt", {}, three, 3, 6), 1);
    char out[3];
    // A condition is a key, a comma and a field number; semicolons join conditions that must all
    // hold. Record 0 has AB but 99 in field 1, so record 1 is the first match, and its field 2 is
    // copied out.
    EXPECT_EQ(Kernel_SearchMultiField_GF(&db, "AB,0;12,1", 0, 2, out, 1), 1);
    EXPECT_STREQ(out, "x2");
    EXPECT_EQ(Kernel_SearchMultiField_GF(&db, "AB,0;12,1", 2, 2, out, 1), 3);
    EXPECT_EQ(Kernel_SearchMultiField_GF(&db, "AB,0;12,1", 3, 2, out, 2), 3);
    // Going back from record 2, which holds CD, the search passes on to record 1. The search
    // before it starts on a match and returns that record itself.
    EXPECT_EQ(Kernel_SearchMultiField_GF(&db, "AB,0;12,1", 2, 2, out, 2), 1);
    EXPECT_EQ(Kernel_SearchMultiField_GF(&db, "AB,0", 0, 2, out, 1), 0);
    // The match is record 0, but without a buffer the result is the width of field 2.
    EXPECT_EQ(Kernel_SearchMultiField_GF(&db, "AB,0", 0, 2, nullptr, 1), 2);
    EXPECT_EQ(Kernel_SearchMultiField_GF(&db, "CD,0;99,1", 0, 2, out, 1), -1);

    const std::string tooLong = "AB,0;" + std::string(160, 'x') + ",1";
    // Most of these are malformed: a missing key, comma or field number, an empty last condition,
    // a field out of range, trailing characters or an overlong key. AB,2 and the text with three
    // conditions are well formed, but no record satisfies them. AB,0 matched above, so the failure
    // of AB,0x comes from its ending.
    for (const char* text : {",0", "AB,", "AB", "AB,0;", "AB,12345678", "AB,3", "AB,2", "AB,0;12,1;x1,2", "AB,0x",
                             tooLong.c_str()}) {
        EXPECT_EQ(Kernel_SearchMultiField_GF(&db, text, 0, 2, out, 1), -1) << text;
    }
}

TEST_F(Database, CloseRemovesTheIndexAndRepeatedSetUpsHoldOnlyOne)
{
    Put("C:\\Data\\items.txt", MakeTable(50));
    // More set-ups than the pool has file objects: each must let the previous index go.
    FAT_FILE* file = Kernel_fopen("C:\\Data\\items.txt", "r+");
    ASSERT_NE(file, nullptr);
    // Counted after the file is opened, so the comparisons below show only what the set-ups
    // allocate: one block after forty rounds, and none once the context is closed.
    const int heapBlocks = Heap_GetBlockCount();
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(Kernel_Ini_SearchAdv(file, &db, kWidths, std::vector<BYTE>{0}.data(), 1, 0, kLength, kFields, 0), 1) << i;
    }
    EXPECT_EQ(Heap_GetBlockCount(), heapBlocks + 1);
    EXPECT_EQ(Kernel_SearchField(&db, "K00007", 0, 0, 1), 7);
    EXPECT_EQ(Fat_IsFileOpen("C:\\Data\\items.idx"), 1);
    EXPECT_EQ(Kernel_Close_Search(&db), 1);
    EXPECT_EQ(Kernel_access("C:\\Data\\items.idx"), 0);
    EXPECT_EQ(Heap_GetBlockCount(), heapBlocks);
    // A second close finds nothing to release and returns 0. The first also closed the data file,
    // so the volume has no open file left and the file must be opened again below.
    EXPECT_EQ(Kernel_Close_Search(&db), 0);
    EXPECT_EQ(Fat_VolumeHasOpenFile(0, 0), 0);

    // The plain set-up on a ready context gives back its work buffer and index too.
    file = Kernel_fopen("C:\\Data\\items.txt", "r+");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(Kernel_Ini_SearchAdv(file, &db, kWidths, std::vector<BYTE>{0}.data(), 1, 0, kLength, kFields, 0), 1);
    // The first plain set-up replaces an indexed context, the others replace plain ones. Only the
    // current work buffer may remain, the index file must be closed, and the last search has to
    // work without it.
    for (int i = 0; i < 5; ++i) ASSERT_EQ(Kernel_Ini_Search(file, &db, kWidths, 0, kLength, kFields, 0), 1) << i;
    EXPECT_EQ(Heap_GetBlockCount(), heapBlocks + 1);
    EXPECT_EQ(Fat_IsFileOpen("C:\\Data\\items.idx"), 0);
    EXPECT_EQ(Kernel_SearchField(&db, "K00007", 0, 0, 1), 7);
}

}  // namespace
