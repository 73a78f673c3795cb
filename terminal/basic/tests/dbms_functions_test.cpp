// The record database from programs: set-up results, searches, reads and edits with and without
// the key index, numbers outside 1..10, closing twice, and DBMS_EMPTY( on every drive.
#include <gtest/gtest.h>

#include <string>

#include "basic_fixture.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

// Code (5) and name (10): 15 characters and CR LF per record.
constexpr const char* kItems = "00001Apple     \r\n00002Banana    \r\n00003Cherry    \r\n";

// The tests write a data file before the run, let a program work on it, and compare both the
// variables it read and the bytes it left on the drive.
class DbmsTest : public BasicTest {
protected:
    // The base class resets the kernel first, then the volumes are formatted, so no file of an
    // earlier test is still there.
    void SetUp() override
    {
        BasicTest::SetUp();
        FormatVolumes();
    }

    // Writes the bytes as they are, so the text must bring its own CR LF. A failed ASSERT ends
    // only this helper, not the test that called it.
    static void Put(const char* path, const std::string& bytes)
    {
        FAT_FILE* file = Kernel_fopen(path, "w");
        ASSERT_NE(file, nullptr) << path;
        Kernel_fwrite(bytes.data(), 1, static_cast<UINT>(bytes.size()), file);
        Kernel_fclose(file);
    }

    // Used after the run has ended, since a file the program still held open could not be opened
    // here. The marker text keeps a missing file apart from an empty one.
    static std::string Get(const char* path)
    {
        FAT_FILE* file = Kernel_fopen(path, "r");
        if (!file) return "<none>";
        std::string bytes(static_cast<size_t>(Kernel_filelength(file)), '\0');
        Kernel_fread(bytes.data(), 1, static_cast<UINT>(bytes.size()), file);
        Kernel_fclose(file);
        return bytes;
    }
};

// The same steps are run through both set-up calls. The init text ends in a line break because it
// is joined directly to the lines that follow, and it is used twice in one program.
struct SetUpForm {
    const char* name;
    const char* init;  // sets R% for database 1 on C:\Data\items.txt
};

class DbmsForms : public DbmsTest, public ::testing::WithParamInterface<SetUpForm> {};

// Records count from 1, and 0 means nothing was found. Three records are read and searched, then
// record 2 becomes Blueberry, 00004 is appended and record 1 is deleted. The later records move up
// by one, so the count is 3 again, record 1 now holds 00002 and 00004 is found at 3. Both set-up
// forms must give the same answers.
TEST_P(DbmsForms, SearchReadUpdateAppendDeleteAndCloseTwice)
{
    Put("C:\\Data\\items.txt", kItems);
    RunResult r = Run(std::string(GetParam().init) +
                          "N% = DBMS_GET_COUNT(1)\n"
                          "F% = DBMS_FIND_RECORD(1, 1, \"00002\")\n"
                          "G% = DBMS_FIND_RECORD(1, 1, \"00009\")\n"
                          "B% = DBMS_FIND_RECORD_B(1, 1, \"00001\")\n"
                          "S% = DBMS_SEARCH_FIELD(1, 2, 2, \"Cherry    \", 1)\n"
                          "D$ = DBMS_GET_DATA$(1, 2, 2)\n"
                          "Z$ = DBMS_GET_DATA$(1, 0, 1)\n"
                          "X$ = DBMS_GET_DATA$(1, 9, 1)\n"
                          "DBMS_UPDATE_DATA(1, 2, 2, \"Blueberry \")\n"
                          "DBMS_UPDATE_DATA(1, 0, 2, \"Nothing   \")\n"
                          "U% = DBMS_FIND_RECORD(1, 2, \"Blueberry \")\n"
                          "DBMS_APPEND_DATA(1, \"00004Date      \")\n"
                          "DBMS_DEL_DATA(1, 1)\n"
                          "C% = DBMS_GET_COUNT(1)\n"
                          "A$ = DBMS_GET_DATA$(1, 1, 1)\n"
                          "L% = DBMS_FIND_RECORD(1, 1, \"00004\")\n"
                          "DBMS_CLOSE_SEARCH(1)\n"
                          "DBMS_CLOSE_SEARCH(1)\n"
                          "K% = DBMS_GET_COUNT(1)\n" +
                          GetParam().init + "R2% = R%\n",
                      {"R%", "N%", "F%", "G%", "B%", "S%", "D$", "Z$", "X$", "U%", "C%", "A$", "L%", "K%", "R2%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values["N%"], "3");
    EXPECT_EQ(r.values["F%"], "2");
    EXPECT_EQ(r.values["G%"], "0");
    EXPECT_EQ(r.values["B%"], "1");
    EXPECT_EQ(r.values["S%"], "3");
    EXPECT_EQ(r.values["D$"], "Banana    ");
    // Record 0 and record 9 lie outside the three there are; reading either gives empty text and
    // raises no error. The update of record 0 must likewise change nothing, which the final file
    // contents confirm.
    EXPECT_EQ(r.values["Z$"], "");
    EXPECT_EQ(r.values["X$"], "");
    EXPECT_EQ(r.values["U%"], "2");
    EXPECT_EQ(r.values["C%"], "3");
    EXPECT_EQ(r.values["A$"], "00002");
    EXPECT_EQ(r.values["L%"], "3");
    EXPECT_EQ(r.values["K%"], "-1") << "a closed database";
    EXPECT_EQ(r.values["R2%"], "1") << "closing twice frees the number for the next set-up";
    // The deleted record is gone from the file, not blanked: three records of 15 characters with
    // CR LF remain, in their old order and with the appended one last.
    EXPECT_EQ(Get("C:\\Data\\items.txt"), "00002Blueberry \r\n00003Cherry    \r\n00004Date      \r\n");
    EXPECT_EQ(Kernel_access("C:\\Data\\items.idx"), 0) << "the run's end closes the database and its index";
}

// Both forms describe the same layout, fields of 5 and 10 characters making records of 15; the
// second adds a key list. The names become part of the test names, so a failure tells which form
// broke.
INSTANTIATE_TEST_SUITE_P(
    Init, DbmsForms,
    ::testing::Values(SetUpForm{"Plain", "R% = DBMS_INIT_SEARCH(\"C:\\Data\\items.txt\", 1, \"5,10\", 0, 15, 2)\n"},
                      SetUpForm{"KeyIndex",
                                "R% = DBMS_INIT_SEARCHADV(\"C:\\Data\\items.txt\", 1, \"5,10\", \"1,2\", 2, 0, 15, 2)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each refusal has its own result code. Database 1 is opened first, so asking for number 1 again
// gives 7, while 0 and 11 lie outside 1..10 and give 6. A record length of 14 does not match
// fields of 5 and 10, and a key on field 3 has no field to refer to when there are only two.
TEST_F(DbmsTest, SetUpResultsAndTheFilesTheyLeaveClosed)
{
    Put("C:\\Data\\items.txt", kItems);
    Put("C:\\Data\\other.txt", kItems);
    struct Case {
        const char* call;
        const char* result;
    } cases[] = {
        {"DBMS_INIT_SEARCH(\"X:\\other.txt\", 2, \"5,10\", 0, 15, 2)", "5"},
        {"DBMS_INIT_SEARCH(\"C:\\Data\\other.txt\", 11, \"5,10\", 0, 15, 2)", "6"},
        {"DBMS_INIT_SEARCH(\"C:\\Data\\other.txt\", 0, \"5,10\", 0, 15, 2)", "6"},
        {"DBMS_INIT_SEARCH(\"C:\\Data\\other.txt\", 1, \"5,10\", 0, 15, 2)", "7"},
        {"DBMS_INIT_SEARCH(\"C:\\Data\\other.txt\", 2, \"5,10\", 2, 15, 2)", "8"},
        {"DBMS_INIT_SEARCH(\"C:\\Data\\other.txt\", 2, \"5,10\", 0, 15, 21)", "9"},
        {"DBMS_INIT_SEARCH(\"C:\\Data\\other.txt\", 2, \"5,10\", 0, 14, 2)", "0"},
        {"DBMS_INIT_SEARCH(\"C:\\Data\\other.txt\", 2, \",;  \", 1, 15, 2)", "0"},
        {"DBMS_INIT_SEARCHADV(\"C:\\Data\\other.txt\", 11, \"5,10\", \"1\", 1, 0, 15, 2)", "6"},
        {"DBMS_INIT_SEARCHADV(\"C:\\Data\\other.txt\", 1, \"5,10\", \"1\", 1, 0, 15, 2)", "7"},
        {"DBMS_INIT_SEARCHADV(\"C:\\Data\\other.txt\", 2, \"5,10\", \"1\", 1, 3, 15, 2)", "8"},
        {"DBMS_INIT_SEARCHADV(\"C:\\Data\\other.txt\", 2, \"5,10\", \"1\", 1, 0, 15, 21)", "9"},
        {"DBMS_INIT_SEARCHADV(\"C:\\Data\\other.txt\", 2, \"5,10\", \"3\", 1, 0, 15, 2)", "-1"},
    };
    for (const Case& c : cases) {
        // Forty refused set-ups in a row: more than the 30 file objects, so each must close its
        // file (an open file cannot be opened again), and database 2 is still free at the end.
        RunResult r = Run(std::string("R1% = DBMS_INIT_SEARCH(\"C:\\Data\\items.txt\", 1, \"5,10\", 0, 15, 2)\n"
                                      "FOR I% = 1 TO 40 : R% = ") +
                              c.call +
                              " : NEXT\n"
                              "R2% = DBMS_INIT_SEARCH(\"C:\\Data\\other.txt\", 2, \"5,10\", 0, 15, 2)\n",
                          {"R1%", "R%", "R2%"});
        ASSERT_EQ(r.error, 0) << c.call << r.errorText;
        EXPECT_EQ(r.values["R1%"], "1");
        // R% keeps the result of the last of the forty calls, so the refusal must still give the
        // same code after all the earlier ones.
        EXPECT_EQ(r.values["R%"], c.result) << c.call;
        // The same file and number are now set up with valid arguments; success shows that the
        // refusals kept neither of them, except where the call aimed at number 1, which stays with
        // the first file.
        EXPECT_EQ(r.values["R2%"], "1") << c.call;
    }
}

// Database 1 is open throughout, so a call with a wrong number that reached a real database would
// show in its count or its file. Statements with such numbers do nothing; of the functions, the
// count gives -1, the searches 0 and the read empty text, and the program runs on without an
// error.
TEST_F(DbmsTest, NumbersOutsideOneToTenAndFreeNumbersReachNoKernelCall)
{
    Put("C:\\Data\\items.txt", kItems);
    RunResult r = Run("R% = DBMS_INIT_SEARCH(\"C:\\Data\\items.txt\", 1, \"5,10\", 0, 15, 2)\n"
                      "DBMS_APPEND_DATA(0, \"00009Fig       \")\n"
                      "DBMS_APPEND_DATA(11, \"00009Fig       \")\n"
                      "DBMS_UPDATE_DATA(-1, 1, 1, \"99999\")\n"
                      "DBMS_DEL_DATA(12, 1)\n"
                      "DBMS_EMPTY(0)\n"
                      "DBMS_EMPTY(3)\n"
                      "DBMS_CLOSE_SEARCH(11)\n"
                      "C0% = DBMS_GET_COUNT(0)\n"
                      "C3% = DBMS_GET_COUNT(3)\n"
                      "D$ = DBMS_GET_DATA$(11, 1, 1)\n"
                      "F% = DBMS_FIND_RECORD(12, 1, \"00001\")\n"
                      "B% = DBMS_FIND_RECORD_B(-5, 1, \"00001\")\n"
                      "S% = DBMS_SEARCH_FIELD(3, 1, 1, \"00001\", 1)\n"
                      "N% = DBMS_GET_COUNT(1)\n",
                      {"R%", "C0%", "C3%", "D$", "F%", "B%", "S%", "N%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values["C0%"], "-1");
    EXPECT_EQ(r.values["C3%"], "-1");
    EXPECT_EQ(r.values["D$"], "");
    EXPECT_EQ(r.values["F%"], "0");
    EXPECT_EQ(r.values["B%"], "0");
    EXPECT_EQ(r.values["S%"], "0");
    EXPECT_EQ(r.values["N%"], "3");
    // Byte for byte the file written at the start, so none of the appends, updates, deletes or
    // empties got through.
    EXPECT_EQ(Get("C:\\Data\\items.txt"), kItems);
}

// Three drives with two set-up forms each make six runs, each emptying a database and then using
// it again without a new set-up.
TEST_F(DbmsTest, EmptyCutsTheFileOnEveryDriveAndTheDatabaseWorksOn)
{
    for (const char* path : {"C:\\Data\\items.txt", "D:\\Lookup\\items.txt", "E:\\items.txt"}) {
        // The text serves as both switch and argument: empty selects the plain set-up, otherwise
        // it is inserted after the field list, giving "5,10", "1", 1, 0, 15, 2 for the keyed one.
        for (const char* keys : {"", "\"1\", 1, "}) {
            // Written anew each time, because the round before left only one record in the file.
            Put(path, kItems);
            const std::string init = std::string(*keys ? "DBMS_INIT_SEARCHADV(\"" : "DBMS_INIT_SEARCH(\"") + path +
                                     "\", 4, \"5,10\", " + keys + "0, 15, 2)";
            // GET_FILE_ERROR is read directly after DBMS_EMPTY, before further database calls can
            // have any influence on it.
            RunResult r = Run("R% = " + init +
                                  "\n"
                                  "DBMS_EMPTY(4)\n"
                                  "E% = GET_FILE_ERROR\n"
                                  "N% = DBMS_GET_COUNT(4)\n"
                                  "DBMS_APPEND_DATA(4, \"00007Kiwi      \")\n"
                                  "F% = DBMS_FIND_RECORD(4, 1, \"00007\")\n"
                                  "M% = DBMS_GET_COUNT(4)\n",
                              {"R%", "E%", "N%", "F%", "M%"});
            ASSERT_EQ(r.error, 0) << path << r.errorText;
            EXPECT_EQ(r.values["R%"], "1") << init;
            EXPECT_EQ(r.values["E%"], "0") << init;
            EXPECT_EQ(r.values["N%"], "0") << init;
            // The first append after emptying becomes record 1, and the search must find it there,
            // in the keyed form as well.
            EXPECT_EQ(r.values["F%"], "1") << init;
            EXPECT_EQ(r.values["M%"], "1") << init;
            // Only the new record is left, so the old ones were cut off and not just hidden from
            // the count.
            EXPECT_EQ(Get(path), "00007Kiwi      \r\n") << init;
        }
    }
}

}  // namespace
