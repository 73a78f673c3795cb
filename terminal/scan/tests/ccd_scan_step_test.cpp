// The CCD capture framework: decoder list, dispatch limits, the scan step over captured lines,
// auto-sense reloads on the idle tick, and a scan line read by a program through tervane-run's
// script command.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "terminal/harness/headless_terminal.h"
#include "terminal/harness/script.h"
#include "terminal/harness/waits.h"
#include "terminal/scan/ccd_auto_sense.h"
#include "terminal/scan/ccd_capture.h"
#include "terminal/scan/ccd_scan_step.h"
#include "terminal/scan/symbologies/code128_patterns.h"
#include "ccd_decode_fixture.h"
#include "tervane.h"

namespace {

using CcdFramework = CcdDecoding;

// Parameter 1 of a group switches its reading on or off, and the list is rebuilt after each change
// before it is looked at. The test goes from one decoder to two, then to scan mode 7, where the
// read switches no longer matter.
TEST_F(CcdFramework, DecoderListFollowsTheReadSettings)
{
    // These are the groups whose parameter 1 is 1 at the factory, apart from group 11, which stays
    // on and supplies the Code-39 entry.
    for (int group : {15, 16, 23, 13, 24, 18}) Set(group, 1, 0);
    decoder_list_build();
    ASSERT_EQ(Ccd_DecoderList().size(), 1u) << "only the Code-39 entry";
    EXPECT_EQ(Ccd_DecoderList()[0], &Decode_Code39);
    Set(23, 1, 1);
    decoder_list_build();
    ASSERT_EQ(Ccd_DecoderList().size(), 2u);
    EXPECT_EQ(Ccd_DecoderList()[1], &Decode_Ean13) << "UPC-A reads through the EAN-13 slot";
    Set(7, 1, 7);
    decoder_list_build();
    ASSERT_EQ(Ccd_DecoderList().size(), 5u) << "scan mode 7: the fixed list whatever the read bytes";
    // Compares element by element, so the order of the decoders counts as well as their presence.
    EXPECT_TRUE(std::equal(Ccd_DecoderList().begin(), Ccd_DecoderList().end(), Ccd_FixedDecoderList().begin()));
}

TEST_F(CcdFramework, FewerThanEightWidthsAreNeverOffered)
{
    // Five bars and spaces between two quiet zones make 7 widths. The end marker follows them in
    // the buffer but is not part of the count passed to the dispatcher.
    std::vector<BYTE> widths = {kCcdWidthQuiet, 10, 10, 10, 10, 10, kCcdWidthQuiet, kCcdWidthEnd};
    decoder_list_build();
    EXPECT_EQ(CcdDecodeDispatch(widths.data(), 7), kCcdNotFound);
}

TEST_F(CcdFramework, SymbologiesWithoutADecoderReportNotDecoded)
{
    // Switched on so that the RSS slots are in the list and get offered the widths too.
    for (int group : {29, 30, 31}) Set(group, 1, 1);
    decoder_list_build();
    // Widths no decoder reads: every slot, the RSS ones too, must answer "not decoded".
    std::vector<BYTE> widths(60, 12);
    widths.front() = kCcdWidthQuiet;
    widths.back() = kCcdWidthEnd;
    widths[widths.size() - 2] = kCcdWidthQuiet;
    // The count is 59 for 60 entries, as the end marker is left out.
    EXPECT_EQ(CcdDecodeDispatch(widths.data(), static_cast<int>(widths.size()) - 1), kCcdNotFound);
    EXPECT_EQ(Ccd_Output().end, 0);
}

// Elements 0, 2 and 4 of a pattern are bars, the others spaces. For example, 2 1 2 2 2 2 sums to
// 11 and its bars to 6. The inner loop compares each pattern with the earlier ones, which covers
// every pair once.
TEST_F(CcdFramework, Code128PatternTableIsWellFormed)
{
    // Each value spans 11 modules with an even count of bar modules, and no two are alike.
    for (size_t v = 0; v < ccd::kCode128Patterns.size(); ++v) {
        const auto& p = ccd::kCode128Patterns[v];
        EXPECT_EQ(p[0] + p[1] + p[2] + p[3] + p[4] + p[5], 11) << v;
        EXPECT_EQ((p[0] + p[2] + p[4]) % 2, 0) << v;
        for (size_t w = 0; w < v; ++w) EXPECT_NE(p, ccd::kCode128Patterns[w]) << v << " " << w;
    }
}

// The scanner task's cycles: nothing without a line, a captured noisy line decoded and published.
TEST_F(CcdFramework, CapturedLinesAreDecodedAndPublishedWithTheirCodeType)
{
    Scan_Init();
    ASSERT_EQ(fnScan_IsOpen(), 1);
    // The scanner task runs on its own, so the test waits for it to be ready before it captures a
    // line.
    ASSERT_TRUE(WaitUntil(&Ccd_ReadyForLines)) << "the reader starts reading";
    EXPECT_EQ(Kernel_Decode(), 0);
    EXPECT_EQ(Ccd_ScanCounters().processedLines, 0) << "no line captured: no decoding";

    ScanLineLook look;
    look.edgeJitter = 0.1;
    look.sampleNoise = 25;
    for (unsigned seed : {3u, 4u}) {  // a second trigger pull reads again (scan mode 1)
        look.seed = seed;
        const auto line = SynthesiseScanLine(Render("Code-128", "HELLO-128"), look);
        ASSERT_TRUE(line);
        Ccd_BoardCaptureLine(*line);
        int length = 0;
        // The predicate keeps the length from the very call that reported the decode, so the check
        // below needs no second call to Kernel_Decode.
        ASSERT_TRUE(WaitUntil([&length] { return (length = Kernel_Decode()) != 0; })) << seed;
        ASSERT_EQ(length, 9) << seed;
        EXPECT_EQ(CodeBuf(), "HELLO-128");
        EXPECT_EQ(CodeName(), "Code-128");
        EXPECT_EQ(*SDK_CodeType, 103u);
        // This is the factory code ID of group 13, as listed in the parameter tests.
        EXPECT_EQ(CodeId(), "#");
    }
    // One decoded line for each of the two seeds.
    EXPECT_EQ(Ccd_ScanCounters().decodedLines, 2);
}

// RSS Expanded spread over lines: one line shows the left pairs whole, a later one the right.
TEST_F(CcdFramework, RssExpandedAssemblesItsPairsFromSuccessiveLines)
{
    Set(31, 1, 1);
    const Modules modules = Render("RSS expanded", "(01)98898765432106(10)ABC-123/x(21)12");
    // The brackets are not part of the data. A separator, \x1d, ends the variable-length (10)
    // field because another field follows, while (01) has a fixed length and needs none. The
    // literal is split after \x1d because the hex escape would otherwise swallow the digits of
    // "2112".
    const std::string expected = "0198898765432106" "10ABC-123/x\x1d" "2112";
    // Rounds the midpoint down to an even index, so 103 entries give 50 rather than 51.
    const size_t middle = modules.size() / 2 & ~size_t{1};
    // The left part runs to middle + 21 and the right part starts at middle - 22, so the two share
    // 43 entries around the cut and neither holds the whole symbol.
    const Modules left(modules.begin(), modules.begin() + static_cast<long>(middle) + 21);
    const Modules right(modules.begin() + static_cast<long>(middle) - 22, modules.end());
    const Modules rightBackward(right.rbegin(), right.rend());
    // An ASSERT in this lambda leaves the lambda alone, not the test, so a failed synthesis is
    // recorded and the test body goes on.
    auto capture = [](const Modules& part, unsigned seed) {
        ScanLineLook look;
        look.seed = seed;
        const auto line = SynthesiseScanLine(part, look);
        ASSERT_TRUE(line);
        Ccd_BoardCaptureLine(*line);
    };
    decoder_list_build();
    std::vector<BYTE> widths(kCcdMaxWidths + 1);
    // Captures a part, takes it as the current line and fills the shared widths buffer with pass
    // 1. It returns the count for the dispatcher; each call overwrites the widths of the one
    // before.
    auto takeFirst = [&](const Modules& part) {
        capture(part, 5);
        EXPECT_TRUE(Ccd_TakeLine());
        return Ccd_ExtractWidths(widths.data(), 0, kCcdLineSamples, 1);
    };

    int n = takeFirst(left);
    EXPECT_EQ(CcdDecodeDispatch(widths.data(), n), kCcdNoFurtherLine) << "half a symbol and no line after it";
    EXPECT_EQ(Ccd_OutputText(), "");
    for (const auto& [first, second] : {std::pair{&left, &right}, {&right, &left}, {&left, &rightBackward}}) {
        n = takeFirst(*first);
        // The second line is captured after the first was taken and before the dispatch, so it is
        // already waiting when the decoder asks for another line. The pairs cover left first,
        // right first and a second line read backwards.
        capture(*second, 6);
        EXPECT_EQ(CcdDecodeDispatch(widths.data(), n), kCcdDispatchDecoded);
        EXPECT_EQ(Ccd_OutputText(), expected);
    }

    // Through the scanner task: the second line comes while the decoder waits for it.
    Scan_Init();
    ASSERT_TRUE(WaitUntil(&Ccd_ReadyForLines));
    capture(left, 7);
    // The second part has to arrive as a later line, so it is held back until the task has picked
    // up the first.
    ASSERT_TRUE(WaitUntil([] { return !Ccd_LineWaiting(); })) << "the first line is taken";
    capture(right, 8);
    EXPECT_TRUE(WaitUntil([] { return Kernel_Decode() != 0; }));
    EXPECT_EQ(CodeBuf(), expected);
    EXPECT_EQ(CodeName(), "RSS expanded");
}

// The line is taken once and its widths are extracted again for each pass, so extraction must
// leave the taken line usable. Each pass gets a fresh buffer, so no widths from an earlier pass
// can help it decode.
TEST_F(CcdFramework, WidthPassesReadTheSameLine)
{
    const auto line = SynthesiseScanLine(Render("Code-39", "PASSES"));
    ASSERT_TRUE(line);
    Ccd_BoardCaptureLine(*line);
    ASSERT_TRUE(Ccd_TakeLine());
    EXPECT_FALSE(Ccd_LineWaiting());
    decoder_list_build();
    for (int pass : {1, 2, 4, 6, 7, 8}) {
        std::vector<BYTE> widths(kCcdMaxWidths + 1);
        const int n = Ccd_ExtractWidths(widths.data(), 0, kCcdLineSamples, pass);
        ASSERT_GT(n, 8) << pass;
        EXPECT_EQ(CcdDecodeDispatch(widths.data(), n), kCcdDispatchDecoded) << pass;
        EXPECT_EQ(Ccd_OutputText(), "PASSES") << pass;
    }
    std::vector<BYTE> widths(kCcdMaxWidths + 1);
    EXPECT_EQ(Ccd_ExtractWidths(widths.data(), 0, kCcdLineSamples, 3), 0) << "the board delivers no widths";
}

// Auto-sense on the idle tick as its clock: a decode outside sense holds for h seconds.
TEST_F(CcdFramework, AutoSenseReloadsTheHoldCountdown)
{
    // Scan mode 4 with a hold time of 6 seconds. The countdown loads as 600, which makes 100 idle
    // ticks to a second.
    Set(7, 1, 4);
    Set(7, 2, 6);
    std::vector<uint16_t> stripes(kCcdLineSamples);
    // Stripes 20 samples wide: samples 0 to 19 are 800, 20 to 39 are 200, and so on.
    for (int i = 0; i < kCcdLineSamples; ++i) stripes[static_cast<size_t>(i)] = (i / 20) % 2 ? 200 : 800;
    Ccd_BoardCaptureLine(stripes);
    ASSERT_TRUE(Ccd_TakeLine());
    EXPECT_EQ(Ccd_AutoSense(kCcdDispatchDecoded), 30);
    EXPECT_EQ(Ccd_HoldCountdown(), 600);
    for (int i = 0; i < 40; ++i) Ccd_IdleTimerTick();
    EXPECT_EQ(Ccd_HoldCountdown(), 560);

    // The same scene: the reference is taken, nothing reloads.
    Ccd_BoardCaptureLine(stripes);
    ASSERT_TRUE(Ccd_TakeLine());
    EXPECT_EQ(Ccd_AutoSense(kCcdNotFound), 0);
    for (int i = 0; i < 40; ++i) Ccd_IdleTimerTick();
    // 560 less 40 ticks. A reload would have put the countdown back to 600 before these ticks and
    // left 560.
    EXPECT_EQ(Ccd_HoldCountdown(), 520);

    // Stripes moved by half their width at the same brightness: the scene changed.
    std::vector<uint16_t> moved(kCcdLineSamples);
    // The shift by 10 makes samples 0 to 9 bright and 10 to 29 dark. Half of all samples change
    // while the levels stay 800 and 200, so the change lies in the position of the stripes.
    for (int i = 0; i < kCcdLineSamples; ++i) moved[static_cast<size_t>(i)] = ((i + 10) / 20) % 2 ? 200 : 800;
    Ccd_BoardCaptureLine(moved);
    ASSERT_TRUE(Ccd_TakeLine());
    Ccd_AutoSense(kCcdNotFound);
    EXPECT_EQ(Ccd_HoldCountdown(), 600);

    // Run out: mode 4 turns sense off, and the tick stops at 0.
    for (int i = 0; i < 700; ++i) Ccd_IdleTimerTick();
    EXPECT_EQ(Ccd_HoldCountdown(), 0);
    Ccd_BoardCaptureLine(moved);
    ASSERT_TRUE(Ccd_TakeLine());
    EXPECT_EQ(Ccd_AutoSense(kCcdNotFound), 0);
    EXPECT_FALSE(Ccd_SenseActive());
}

TEST(CcdScanLineCommand, AProgramReadsScanLinesWithTheirCodeNamesAndTypes)
{
    // The process id keeps test runs that go on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("ccd_scanline_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto program = dir / "read.bas";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the terminal boots from it. The program prints text, code name and code type for two
    // reads, then waits for a key so that the results stay on the screen.
    std::ofstream(program) << "ENABLE READER(1)\nPRINT \"SCAN\"\nN% = 0\nWHILE N% < 2\nK$ = INKEY$\n"
                              "IF DECODE <> 0 THEN\nPRINT GET_READER_DATA$(1,4)\nPRINT GET_READER_DATA$(1,1)\n"
                              "PRINT GET_READER_CODETYPE\nN% = N% + 1\nEND IF\nWEND\nPRINT \"DONE\"\n"
                              "WHILE INKEY$ = \"\"\nWEND\n";
    HeadlessTerminal terminal;
    terminal.Boot(program.string());
    // Each "until" holds the script back until the program has caught up. The reader is enabled
    // before SCAN is printed, and the second line is drawn after the first result has appeared.
    std::istringstream script(
        "until User Menu\nkey ENT\nuntil Select Prog.\nkey ENT\nuntil SCAN\n"
        "scanline Code-39 SCAN-39\nuntil SCAN-39\nscanline ean13 4006381333931\nuntil DONE\n");
    const ScriptResult result = RunScript(terminal, script, std::chrono::steady_clock::now() + kGenerousWait);
    EXPECT_TRUE(result.ok) << result.error << "\n" << terminal.ScreenDump();
    for (const char* row : {"SCAN-39", "Code-39", "101", "4006381333931", "EAN-13", "106", "DONE"})
        EXPECT_TRUE(terminal.ScreenHasRow(row)) << row << "\n" << terminal.ScreenDump();

    // Both bad commands must end with an error that names the cause: data that does not suit the
    // symbology, then a symbology name that is not known.
    std::istringstream bad("scanline RSS-14 0123\n");
    const ScriptResult refused = RunScript(terminal, bad, std::chrono::steady_clock::now() + std::chrono::seconds(5));
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("RSS-14 takes a GTIN"), std::string::npos) << refused.error;
    std::istringstream unknown("scanline QR 0123\n");
    EXPECT_NE(RunScript(terminal, unknown, std::chrono::steady_clock::now() + std::chrono::seconds(5)).error.find("no symbology"),
              std::string::npos);
    // The terminal is shut down before the directory holding its program is removed.
    terminal.Shutdown();
    std::filesystem::remove_all(dir);
}

// The RSS codes read by a program, each scan line drawn by the script command.
TEST(CcdScanLineCommand, AProgramReadsRssScanLines)
{
    const auto dir = std::filesystem::temp_directory_path() / ("ccd_rss_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto program = dir / "rss.bas";
    // The RSS groups 29 to 31 are off at the factory, so the program switches them on itself,
    // inside config mode. It clears the screen at each read, so text from an earlier code cannot
    // satisfy a later "until".
    std::ofstream(program) << "READER_CONFIG_START\nFOR G% = 29 TO 31\nT% = READER_SENDCMD(G%, 1, CHR$(1))\nNEXT\n"
                              "READER_CONFIG_END\nENABLE READER(1)\nPRINT \"SCAN\"\nWHILE 1\nK$ = INKEY$\n"
                              "IF DECODE <> 0 THEN\nCLS\nPRINT GET_READER_DATA$(1,4)\nPRINT GET_READER_DATA$(1,1)\n"
                              "END IF\nWEND\n";
    HeadlessTerminal terminal;
    terminal.Boot(program.string());
    // The RSS-14 and limited codes are given as 13 digits and read back as 01, those digits and a
    // check digit: the weighted sum for 2001234567890 is 91, so 9 is added to reach 100. The
    // expanded code reads back without brackets and needs no separator, since (11) has a fixed
    // length and (10) comes last.
    std::istringstream script(
        "until User Menu\nkey ENT\nuntil Select Prog.\nkey ENT\nuntil SCAN\n"
        "scanline RSS-14 2001234567890\nuntil 0120012345678909\n"
        "scanline rss-limited 1501234567890\nuntil 0115012345678907\n"
        "scanline RSS-Expanded (11)991231(10)AB-12\nuntil 1199123110AB-12\nuntil RSS expanded\n");
    const ScriptResult result = RunScript(terminal, script, std::chrono::steady_clock::now() + kGenerousWait);
    EXPECT_TRUE(result.ok) << result.error << "\n" << terminal.ScreenDump();
    // The same kind of data without brackets must be refused, as the fields could not be told
    // apart.
    std::istringstream bad("scanline RSS-Expanded 10ABC\n");
    const ScriptResult refused = RunScript(terminal, bad, std::chrono::steady_clock::now() + std::chrono::seconds(5));
    EXPECT_NE(refused.error.find("AIs in brackets"), std::string::npos) << refused.error;
    terminal.Shutdown();
    std::filesystem::remove_all(dir);
}

}  // namespace
