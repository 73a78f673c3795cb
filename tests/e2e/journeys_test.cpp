// The main road end to end: each journey's fixture project is compiled by bramblex-compile,
// run from the headless terminal's user menu by its script, and read back: the screen as
// text, the data files from the terminal and from the PC folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "terminal/kernel/display/font_slots.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/harness/waits.h"
#include "tests/e2e/journey_projects.h"

namespace e2e {
namespace {

class JourneyTest : public ::testing::Test {
protected:
    // Compiles the project, powers the terminal on with its program and plays its script.
    void Travel(const JourneyProject& project)
    {
        std::string error;
        ASSERT_TRUE(journey.Compile(project, error)) << error;
        journey.Boot();
        Play(project.name);
    }

    void Play(const std::string& script)
    {
        const ScriptResult result = journey.Play(script);
        ASSERT_TRUE(result.ok) << script << ": " << result.error << "\n" << journey.Report();
    }

    void PlayText(const std::string& lines)
    {
        const ScriptResult result = journey.PlayText(lines);
        ASSERT_TRUE(result.ok) << result.error << "\n" << journey.Report();
    }

    // The first row of any shown block holding the text, or "".
    std::string RowWith(const std::string& text) { return BlockRow(text).second; }

    // The block and the row holding the text, read from a stable picture: the display may be
    // redrawing (the cursor) while it is read. Block 0 when none does.
    std::pair<int, std::string> BlockRow(const std::string& text)
    {
        std::pair<int, std::string> found{0, ""};
        WaitUntil([&] {
            for (int id = 1; id < kTextBlocks; ++id) {
                for (const std::string& row : journey.Terminal().StableBlockText(id))
                    if (row.find(text) != std::string::npos) {
                        found = {id, row};
                        return true;
                    }
            }
            return false;
        });
        return found;
    }

    Journey journey;
};

TEST_F(JourneyTest, MenuLeadsToAFormThatCollectsThreeScansIntoADataFileBackedUpToThePc)
{
    ASSERT_NO_FATAL_FAILURE(Travel(CollectProject()));

    const std::optional<std::string> onTerminal = journey.TerminalFile("C:\\collect\\scans.txt");
    ASSERT_TRUE(onTerminal.has_value());
    EXPECT_EQ(*onTerminal, "4006381333931\r\n9780201379624\r\n5012345678900\r\n");
    const std::optional<std::string> onPc = journey.BackedUpFile(kScansFile);
    ASSERT_TRUE(onPc.has_value()) << "nothing backed up to the PC";
    EXPECT_EQ(*onPc, *onTerminal);
}

TEST_F(JourneyTest, LookupShowsTheFoundAndTheNotFoundBranch)
{
    ASSERT_NO_FATAL_FAILURE(Travel(LookupProject()));
    // The looked-up data file is the PC's, copied over and left as it was.
    EXPECT_EQ(journey.TerminalFile("C:\\lookup\\items.txt"), ReadPcFile(journey.Documents() / "Data" / kItemsFile));
}

TEST_F(JourneyTest, DateAndTimeInputsHoldTheTerminalsClock)
{
    auto today = [] {
        const std::time_t now = std::time(nullptr);
        char text[16];
        std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
        return std::string(text);
    };
    const std::string before = today();
    ASSERT_NO_FATAL_FAILURE(Travel(DateTimeProject()));
    const std::string after = today();

    const std::string date = RowWith("Date:");
    EXPECT_TRUE(date.find("Date:" + before) != std::string::npos || date.find("Date:" + after) != std::string::npos)
        << date << "\n" << journey.Report();
    // "Time:HH:MM:SS"
    const std::string time = RowWith("Time:");
    const size_t at = time.find("Time:");
    ASSERT_NE(at, std::string::npos) << journey.Report();
    const std::string clock = time.substr(at + 5, 8);
    EXPECT_TRUE(clock.size() == 8 && clock[2] == ':' && clock[5] == ':' &&
                std::all_of(clock.begin(), clock.end(), [](char c) { return c == ':' || std::isdigit(static_cast<unsigned char>(c)); }))
        << time << "\n" << journey.Report();
    PlayText("key ENT\nuntil User Menu\n");
}

TEST_F(JourneyTest, PasswordMenuOpensOnlyForTheRightPasswordAndShowsAsterisks)
{
    ASSERT_NO_FATAL_FAILURE(Travel(PasswordProject()));
}

TEST_F(JourneyTest, TextsAreShownInTheProjectsFont)
{
    ASSERT_NO_FATAL_FAILURE(Travel(FontProject()));

    // The font file reached the terminal as the build made it.
    const std::optional<std::string> font = ReadPcFile(journey.Documents() / "Bramblex" / "Font16.lft");
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(journey.TerminalFile("D:\\fontuse\\Font16.lft"), font);
    // The form's block draws with the font the program loaded from that file, and the text
    // reads back in that font's glyphs, not in the terminal's own font.
    const int block = BlockRow("Hello font").first;
    ASSERT_NE(block, 0) << journey.Report();
    EXPECT_NE(TextBlock_Get(block).fontSlot, kSystemFontSlot);
    for (const std::string& row : journey.Terminal().ScreenText())
        EXPECT_EQ(row.find("Hello font"), std::string::npos) << "the terminal's own font draws the same glyphs";
    PlayText("key ENT\nuntil User Menu\n");
}

TEST_F(JourneyTest, TwoFormsOfOneKindKeepToTheirOwnLabels)
{
    ASSERT_NO_FATAL_FAILURE(Travel(TwoFormsProject()));
}

TEST_F(JourneyTest, ARoduDuvorProfileEditsTheScannedBarcode)
{
    ASSERT_NO_FATAL_FAILURE(Travel(RoduProject()));
    // The rule file reached the terminal as it is on the PC.
    const std::string program = journey.ProgramText();
    const size_t copy = program.find("rules.dmf\",\"");
    ASSERT_NE(copy, std::string::npos) << "no copy of the rule file in the program";
    const size_t start = copy + std::string("rules.dmf\",\"").size();
    const std::string terminalPath = program.substr(start, program.find('"', start) - start);
    EXPECT_EQ(journey.TerminalFile(terminalPath), ReadPcFile(journey.Documents() / "Data" / kRulesFile));
}

TEST_F(JourneyTest, LookupActionTakesTheFoundRecordOrAsksAgain)
{
    ASSERT_NO_FATAL_FAILURE(Travel(LookupActionProject()));
}

TEST_F(JourneyTest, RecordAppendsToTheLogAndOverwritesTheStockRecordOfTheCode)
{
    ASSERT_NO_FATAL_FAILURE(Travel(RecordProject()));

    const std::string log = "B00027   \r\nC00034   \r\n     2   \r\n     6   \r\n";
    EXPECT_EQ(journey.TerminalFile("C:\\records\\log.txt"), log);
    EXPECT_EQ(journey.BackedUpFile(kLogFile), log);
    // B0002 changed in place, A0001 untouched; C0003 and each record without a code appended.
    const std::string stock = "A00015   \r\nB00027   \r\nC00034   \r\n     2   \r\n     6   \r\n";
    EXPECT_EQ(journey.TerminalFile("C:\\records\\stock.txt"), stock);
    EXPECT_EQ(journey.BackedUpFile(kStockFile), stock);
}

TEST_F(JourneyTest, OperandWritesItsResultIntoTheFoundRecordAndIntoAVariable)
{
    ASSERT_NO_FATAL_FAILURE(Travel(OperandProject()));
    EXPECT_EQ(journey.TerminalFile("C:\\restock\\stock.txt"), "A0001   5\r\nB0002  15\r\n");
}

// Every result is real whatever the operands are; what an integer result cannot hold and a
// divisor of 0 are told, and the form goes on with the results as they were.
TEST_F(JourneyTest, OperandComputesInRealNumbersAndTellsWhatItCannotStore)
{
    ASSERT_NO_FATAL_FAILURE(Travel(ArithmeticProject()));
    EXPECT_TRUE(journey.Terminal().Messages().empty()) << journey.Report();
}

// Texts an older designer took whole are cut to their rows, never over the next one.
TEST_F(JourneyTest, LongPromptsOfOptionMenusAndDataManagersKeepToTheirRows)
{
    ASSERT_NO_FATAL_FAILURE(Travel(LongRowsProject()));
}

// A two-column cell of Big5 text is cut before a character, not inside one.
TEST_F(JourneyTest, TwoByteOptionCellsKeepTheirNeighboursDigit)
{
    ASSERT_NO_FATAL_FAILURE(Travel(TwoByteCellsProject()));
}

// A Big5 name read from the reference file is cut by the program before a character, not
// inside one.
TEST_F(JourneyTest, TwoByteOptionCellsFromAFileKeepTheirNeighboursDigit)
{
    ASSERT_NO_FATAL_FAILURE(Travel(TwoByteFileCellsProject()));
}

// A key beyond the reference file's last record lists nothing and picks nothing.
TEST_F(JourneyTest, OptionKeysBeyondTheReferenceFilesRecordsAreNotAnswered)
{
    ASSERT_NO_FATAL_FAILURE(Travel(FewRecordsProject()));
}

TEST_F(JourneyTest, ValueCompareTakesBothBranches)
{
    ASSERT_NO_FATAL_FAILURE(Travel(CompareProject()));
}

TEST_F(JourneyTest, DataVerifyTakesBothBranches)
{
    ASSERT_NO_FATAL_FAILURE(Travel(VerifyProject()));
}

TEST_F(JourneyTest, ChangedReaderSettingReadsBackThroughTheReaderQuery)
{
    std::string error;
    ASSERT_TRUE(journey.Compile(ReaderProject(), error)) << error;
    // The probe: right after the program's reader block, the program asks the reader for
    // Code 39's maximum length (group 11, parameter 4) and shows it until a key.
    std::string program = journey.ProgramText();
    const std::string end = "READER_CONFIG_END\r\n";
    const size_t at = program.find(end);
    ASSERT_NE(at, std::string::npos) << "the program configures no reader";
    program.insert(at + end.size(),
                   "Temp1$ = READER_QUERY$(11,4)\r\nPRINT \"MAX=\" + STR$(ASC(Temp1$))\r\n"
                   "WHILE INKEY$ = \"\"\r\nWEND\r\nCLS\r\n");
    journey.SetProgramText(program);
    journey.Boot();
    // The script waits for the row "MAX=20": kCode39MaxLength as the probe shows it.
    static_assert(kCode39MaxLength == 20);
    ASSERT_NO_FATAL_FAILURE(Play("reader1d"));
}

// A 2D project on a terminal with the imager: the settings read back through the reader query,
// and a barcode scanned in the window reaches the program through the imager's decode packets.
TEST_F(JourneyTest, TwoDReaderSettingsReadBackAndAScanArrivesThroughTheImager)
{
    std::string error;
    ASSERT_TRUE(journey.Compile(Reader2DProject(), error)) << error;
    std::string program = journey.ProgramText();
    const std::string end = "READER_CONFIG_END\r\n";
    const size_t at = program.find(end);
    ASSERT_NE(at, std::string::npos) << "the program configures no reader";
    program.insert(at + end.size(),
                   "PRINT \"TIMEOUT=\" + STR$(ASC(READER_QUERY$(7,17)))\r\n"
                   "PRINT \"TRIGGER=\" + STR$(ASC(READER_QUERY$(7,20)))\r\n"
                   "PRINT \"SUPPLEMENT=\" + READER_QUERY$(35,7)\r\n"
                   "PRINT \"SECOND=\" + READER_QUERY$(35,8)\r\n"
                   "PRINT \"TYPE=\" + STR$(GET_READER_TYPE)\r\n"
                   "WHILE INKEY$ = \"\"\r\nWEND\r\nCLS\r\n");
    journey.SetProgramText(program);
    journey.Boot('2');
    static_assert(kReader2DScanTimeout == 50 && kReader2DTriggerMode == 9 && kReader2DSupplemental == 999);
    ASSERT_NO_FATAL_FAILURE(Play("reader2d"));
}

enum PortInterface { Com = 1, Usb = 2 };

// Linking ports get their interface before the program opens any: the probe stands where a
// terminal user would have set the ports up in the settings.
void SelectInterfaces(Journey& journey, std::initializer_list<std::pair<int, PortInterface>> ports)
{
    // The background PC link holds the remote port's interface (USB from the factory) while a
    // program runs; a program that wants that interface for a linking port switches it off.
    std::string probe = "FILE_TRANS_REALTIME(0)\r\n";
    for (auto [port, interface] : ports)
        probe += "Temp1% = LINKPORT_SELECTIF(" + std::to_string(port) + ", " + std::to_string(interface) + ")\r\n";
    journey.SetProgramText(probe + journey.ProgramText());
}

// The names of the files in a terminal folder, as the kernel lists them ("NAME.EXT size ").
std::string FileList(const char* folder)
{
    std::string buffer(16384, '\0');
    if (Kernel_getFileList(folder, buffer.data()) < 0) return "<no folder>";
    return buffer.c_str();
}

TEST_F(JourneyTest, PortsWithoutAnInterfaceAreToldEmptyAndTheFormGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(Travel(PortlessProject()));
    // The file import's temporary file is closed and removed although the port never opened.
    EXPECT_EQ(FileList("D:\\portless").find(".TMP"), std::string::npos) << FileList("D:\\portless");
}

TEST_F(JourneyTest, OutputSendsACodeAFileAndTheConvertedFileWithoutLeavingTemporaryFiles)
{
    std::string error;
    ASSERT_TRUE(journey.Compile(SendAllProject(), error)) << error;
    SelectInterfaces(journey, {{1, Com}});
    journey.Boot();
    ASSERT_NO_FATAL_FAILURE(Play("sendall"));
    EXPECT_EQ(journey.TerminalFile("D:\\sendall\\send.txt"), kSendText) << "the project's file changed";
    EXPECT_EQ(FileList("C:\\DATA").find(".TMP"), std::string::npos) << FileList("C:\\DATA");
}

TEST_F(JourneyTest, ConvertPassesReplaceEveryKeyWordInTableOrderAcrossPieces)
{
    std::string error;
    ASSERT_TRUE(journey.Compile(SendAllProject(), error)) << error;
    SelectInterfaces(journey, {{1, Com}});
    // The probe keeps what the last pass made instead of removing it after the send.
    std::string program = journey.ProgramText();
    const std::string removal = "Temp% = REMOVEFILE Temp3$\r\n";
    const size_t at = program.find(removal);
    ASSERT_NE(at, std::string::npos);
    program.replace(at, removal.size(), "Temp% = 0\r\n");
    journey.SetProgramText(program);
    journey.Boot();
    ASSERT_NO_FATAL_FAILURE(Play("sendall"));
    // Code 42, quantity 7: "<CODE>" found across the first piece's end, "ABB" became "42B"
    // in pass 3 and its "2B" the quantity in pass 4; each earlier pass's file is gone.
    EXPECT_EQ(journey.TerminalFile("C:\\DATA\\4.tmp"), std::string(250, 'x') + "42\r\nQty 7;47 end\r\n");
    for (const char* earlier : {"C:\\DATA\\1.tmp", "C:\\DATA\\2.tmp", "C:\\DATA\\3.tmp"})
        EXPECT_FALSE(journey.TerminalFile(earlier).has_value()) << earlier;
}

TEST_F(JourneyTest, AConvertPassWhoseFileIsGoneSendsAndRemovesNothingElse)
{
    std::string error;
    ASSERT_TRUE(journey.Compile(SendAllProject(), error)) << error;
    SelectInterfaces(journey, {{1, Com}});
    // The probe, before the first form: the project's file is gone from D:, and an earlier
    // action's scratch text names a file of the user's.
    std::string program = journey.ProgramText();
    const std::string loop = "WHILE nFunction% > 0\r\n";
    const size_t at = program.find(loop);
    ASSERT_NE(at, std::string::npos);
    program.insert(at, "Temp% = REMOVEFILE \"D:\\sendall\\send.txt\"\r\n"
                       "F_ID1% = OPENOUT \"D:\\sendall\\keep.txt\"\r\nBPUT # F_ID1%,\"mine\"\r\nCLOSE # F_ID1%\r\n"
                       "Temp3$ = \"D:\\sendall\\keep.txt\"\r\n");
    journey.SetProgramText(program);
    journey.Boot();
    ASSERT_NO_FATAL_FAILURE(Play("sendall"));
    EXPECT_EQ(journey.TerminalFile("D:\\sendall\\keep.txt"), "mine");
    EXPECT_EQ(FileList("C:\\DATA").find(".TMP"), std::string::npos) << FileList("C:\\DATA");
}

TEST_F(JourneyTest, ImportsThatReceiveNothingStoreNothing)
{
    std::string error;
    ASSERT_TRUE(journey.Compile(TakeInProject(), error)) << error;
    SelectInterfaces(journey, {{1, Com}});
    journey.Boot();
    ASSERT_NO_FATAL_FAILURE(Play("takein"));
    EXPECT_FALSE(journey.TerminalFile(std::string("D:\\takein\\") + kInFile).has_value());
    EXPECT_EQ(FileList("D:\\takein").find(".TMP"), std::string::npos) << FileList("D:\\takein");
}

TEST_F(JourneyTest, RfTagCallingFindsTagsInDataFilesOrAsksAgain)
{
    ASSERT_NO_FATAL_FAILURE(Travel(TagCallProject()));
}

class GoldenLinkProgramTest : public JourneyTest {
protected:
    // The golden fixture's program, its ports given the interfaces, played by the script of
    // the fixture's name.
    void Run(const std::string& name, std::initializer_list<std::pair<int, PortInterface>> ports)
    {
        const auto& fixtures = gentest::FixtureProjects();
        const auto fixture = std::find_if(fixtures.begin(), fixtures.end(), [&](const auto& f) { return f.name == name; });
        ASSERT_NE(fixture, fixtures.end()) << name;
        std::string error;
        ASSERT_TRUE(journey.CompileGolden(*fixture, error)) << error;
        SelectInterfaces(journey, ports);
        journey.Boot();
        Play(name);
    }
};

// The golden programs of the linking-port and RF actions run from their start to their end,
// through each port result a terminal with nothing connected gives.
TEST_F(GoldenLinkProgramTest, OutputSendsWhereAPortOpensAndSaysWhereNone)
{
    ASSERT_NO_FATAL_FAILURE(Run("output", {{1, Com}, {2, Usb}}));
    EXPECT_EQ(FileList("C:\\DATA").find(".TMP"), std::string::npos) << FileList("C:\\DATA");
}

TEST_F(GoldenLinkProgramTest, ImportSaysNoDataWhereAPortOpensAndEmptyWhereNone)
{
    ASSERT_NO_FATAL_FAILURE(Run("import", {{1, Com}, {3, Usb}}));
    EXPECT_EQ(FileList("D:\\import").find(".TMP"), std::string::npos) << FileList("D:\\import");
}

TEST_F(GoldenLinkProgramTest, RfTagCallingTakesEachBranch)
{
    ASSERT_NO_FATAL_FAILURE(Run("rftag", {}));
    // The form "Done" first calls its listed tags, a second each: a deadline of its own.
    PlayText("until Done\nkey ENT\nuntil User Menu\n");
}

// Golden programs of the form routines and inputs driven through their forms.
using GoldenProgramTest = GoldenLinkProgramTest;

// A Display that fills the screen and a message that fills its box each take one key.
TEST_F(GoldenProgramTest, AFullPageTakesOneKey) { ASSERT_NO_FATAL_FAILURE(Run("pages", {})); }

// The scanned code loses its first character by the rule of profile 2.
TEST_F(GoldenProgramTest, RoduDuvorRuleFileIsAcceptedAndRun) { ASSERT_NO_FATAL_FAILURE(Run("inmagic", {})); }

// The Link menu opens after a wrong and then the right password; ESC goes back to Main.
TEST_F(GoldenProgramTest, PasswordMenuIsReachedFromTheMainMenu) { ASSERT_NO_FATAL_FAILURE(Run("menu", {})); }

}  // namespace
}  // namespace e2e
