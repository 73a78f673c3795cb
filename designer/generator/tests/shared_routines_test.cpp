// The shared routines block: which routines, in which order, and the choices made while
// writing them.
#include "designer/generator/box_geometry.h"
#include "designer/generator/shared_routines.h"
#include "program_checks.h"

#include <gtest/gtest.h>

#include <cctype>

using namespace gentest;

namespace {

// Generates the shared routines block into memory and checks the resulting text. commonSubs and
// inputRoutine each write through a new ProgramWriter into a new CMemFile and return the bytes as
// a string, so one test can produce several texts without mixing them. Flags on the document,
// together with GeneratorParts, decide which routines appear. The tests then compare routine names
// in order, count whole lines, or search for fragments with their CR LF, which also proves that
// the lines of a fragment follow each other directly.
std::string commonSubs(CDravikDoc& doc, DWORD bigFont = 0, const GeneratorParts& parts = {})
{
    CMemFile file;
    ProgramWriter out(file);
    CBuildOutputLines output;
    BuildContext ctx{doc, output, bigFont};
    GenerateCommonSubs(out, ctx, parts);
    EXPECT_TRUE(output.Lines().empty());  // the block reports nothing
    return std::string(file.bytes().begin(), file.bytes().end());
}

// Only a line that begins with "SUB " counts, so "END SUB" is passed over. Names keep the order of
// the text, which lets a comparison with a list check the order too.
std::vector<std::string> routineNames(const std::string& program)
{
    std::vector<std::string> names;
    for (const std::string& line : SplitLines(program))
        if (line.rfind("SUB ", 0) == 0) names.push_back(line.substr(4));
    return names;
}

// The line with every run of digits and every run of asterisks replaced by one '#'.
std::string withoutNumbersAndFrames(const std::string& line)
{
    // "PRINTTEXTBLOCK(14,0,0," becomes "PRINTTEXTBLOCK(#,#,#,", and both "***** Message ****" and
    // "*** Message ****" become "# Message #".
    std::string shape;
    for (size_t i = 0; i < line.size();) {
        const bool digit = std::isdigit(static_cast<unsigned char>(line[i]));
        if (!digit && line[i] != '*') {
            shape += line[i++];
            continue;
        }
        // The loop below passes over characters of the run's own kind only, so "12**" gives "##"
        // and not a single mark.
        shape += '#';
        while (i < line.size() && (digit ? std::isdigit(static_cast<unsigned char>(line[i])) != 0 : line[i] == '*')) ++i;
    }
    return shape;
}

// Writes one routine without a document or build context, so big font and vibration are plain
// arguments here, while commonSubs leaves the vibration choice to the generator.
std::string inputRoutine(InputRoutine routine, DWORD bigFont = 0, bool vibration = false)
{
    CMemFile file;
    ProgramWriter out(file);
    WriteInputRoutine(out, routine, bigFont, vibration);
    return std::string(file.bytes().begin(), file.bytes().end());
}

}  // namespace

TEST(CommonSubs, WritesPrintRoutinesAndMessageAlwaysAndInputsByFlag)
{
    CDravikDoc doc;
    std::string block = commonSubs(doc);
    EXPECT_EQ(routineNames(block), (std::vector<std::string>{"FN_PrintLine", "FN_PrintData", "FN_MESSAGE"}));
    EXPECT_EQ(CheckBlocks(block), "");

    doc.m_bInputSUsed = doc.m_bInputBUsed = doc.m_bInputKUsed = TRUE;
    // Set in the order 8, 0 while the list below expects SYSTEM0 before SYSTEM8: the block follows
    // the function number.
    doc.m_abSystemSubUsed[8] = doc.m_abSystemSubUsed[0] = TRUE;
    GeneratorParts parts;
    // This stand-alone writer leaves only the function number in the text, so the test sees which
    // functions are asked for and in which order. It closes its SUB because the whole block goes
    // through CheckBlocks.
    parts.systemRoutine = [](int function, ProgramWriter& out, BuildContext&) {
        out.LineF("SUB SYSTEM%d", function);
        out.Line("END SUB");
    };
    block = commonSubs(doc, 0, parts);
    EXPECT_EQ(routineNames(block),
              (std::vector<std::string>{"FN_PrintLine", "FN_PrintData", "FN_INPUT_B", "FN_INPUT_K", "FN_INPUT_S",
                                        "FN_MESSAGE", "SYSTEM0", "SYSTEM8"}));
    EXPECT_EQ(CheckBlocks(block), "");
    EXPECT_NE(block.find("END SUB\r\n\r\nSUB FN_INPUT_B\r\n"), std::string::npos);  // one empty line between
}

TEST(CommonSubs, BigFontChangesOnlyNumbersAndFrameTexts)
{
    CDravikDoc doc;
    doc.m_bInputSUsed = doc.m_bInputBUsed = doc.m_bInputKUsed = TRUE;
    const auto small = SplitLines(commonSubs(doc, 0));
    const auto big = SplitLines(commonSubs(doc, 1));
    // Must stop the test on a difference, because the loop uses one index for both vectors.
    ASSERT_EQ(small.size(), big.size());
    int differing = 0;
    for (size_t i = 0; i < small.size(); ++i) {
        if (small[i] == big[i]) continue;
        ++differing;
        // Equal shapes mean that the two fonts may differ in coordinates, sizes and frame lengths,
        // but not in a statement or a word.
        EXPECT_EQ(withoutNumbersAndFrames(small[i]), withoutNumbersAndFrames(big[i]))
            << small[i] << " / " << big[i];
    }
    // Without this the test would also pass if the font made no difference at all.
    EXPECT_GT(differing, 0);
}

TEST(CommonSubs, FrameTextsFillTheFrameBlock)
{
    struct Case { CString text; int cells; const char* start; };
    // Each text is given by its expected length and its opening characters only; the font value 0
    // goes with 100 cells and 1 with 80.
    const Case cases[] = {
        {MessageFrameText(0), 100, "***** Message ****"},
        {MessageFrameText(1), 80, "*** Message ****"},
        {InputFrameText(0), 100, "****** Input ****"},
        {InputFrameText(1), 80, "**** Input ****"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text.GetLength(), c.cells) << c.start;
        EXPECT_EQ(c.text.view().substr(0, std::string_view(c.start).size()), c.start);
        // The closing asterisk shows that the frame reaches the last cell and is not padded with
        // blanks.
        EXPECT_EQ(c.text.view().back(), '*');
    }
    CDravikDoc doc;
    // Ties the helper to the generator: the text measured above must stand unchanged in the
    // printed block.
    EXPECT_NE(commonSubs(doc, 0).find("PRINTTEXTBLOCK(14,0,0,\"" + MessageFrameText(0).str() + "\",0)\r\n"),
              std::string::npos);
}

TEST(InputRoutines, GoodReadVibrationOnlyWithTheCcdReaderAndAVibrationTime)
{
    struct Case { DWORD readerType; LONG vibratorTime; int lines; };
    // The first case meets both conditions. The second takes away only the time, and the last two
    // change only the reader type, so each condition is shown to matter by itself.
    const Case cases[] = {{1, 5, 1}, {1, 0, 0}, {2, 5, 0}, {0, 5, 0}};
    for (const Case& c : cases) {
        CDravikDoc doc;
        doc.m_nReaderType = c.readerType;
        doc.m_Reader1D.SetWord(ccd::kSetupVibrator, c.vibratorTime);
        doc.m_bInputSUsed = doc.m_bInputBUsed = doc.m_bInputKUsed = TRUE;
        const std::string block = commonSubs(doc);
        EXPECT_EQ(CountLine(Routine(block, "FN_INPUT_B"), "VIBRATOR(1)"), c.lines) << c.readerType;
        EXPECT_EQ(CountLine(Routine(block, "FN_INPUT_S"), "VIBRATOR(1)"), c.lines) << c.readerType;
        // Holds for the first case too, where the two other routines do vibrate.
        EXPECT_EQ(CountLine(Routine(block, "FN_INPUT_K"), "VIBRATOR(1)"), 0);
    }
}

TEST(InputRoutines, EscapeSetsCancelInEveryRoutine)
{
    for (InputRoutine routine : {InputRoutine::KeypadAndReader, InputRoutine::Keypad, InputRoutine::Reader}) {
        const std::string text = inputRoutine(routine);
        // 27 is the ASCII code of Escape. Searching for the joined lines proves that the value is
        // emptied, scanning ends and cancel is set in that same branch.
        EXPECT_NE(text.find("ELSE IF Temp1% = 27 THEN\r\nQel_Input$ = \"\"\r\nScanning% = 0\r\nCancel% = 1\r\n"),
                  std::string::npos);
        EXPECT_EQ(CheckBlocks(text), "");
    }
}

TEST(InputRoutines, ReaderRoutineTakesOnlyEnterAndEscape)
{
    const std::string text = inputRoutine(InputRoutine::Reader);
    // The closing " THEN" makes the whole number match; without it a search for 5 would also find
    // 50.
    for (const char* key : {"5", "6", "7", "8", "11"})
        EXPECT_EQ(text.find(std::string("Temp1% = ") + key + " THEN"), std::string::npos) << key;
    EXPECT_EQ(text.find("Temp1% > 31"), std::string::npos);
    EXPECT_EQ(text.find("LOCATE"), std::string::npos);
    // The order counts here: the reader is put to sleep, then switched off, and only then is the
    // text block reset.
    EXPECT_NE(text.find("SLEEP_READER(1)\r\nOFF READER(1)\r\nRESETTEXTBLOCK(2)\r\n"), std::string::npos);
}

TEST(InputRoutines, OnlyTheKeypadRoutineMasksAPassword)
{
    const std::string keypad = inputRoutine(InputRoutine::Keypad);
    // every text of the value that reaches the screen is the masked one
    EXPECT_EQ(CountLine(keypad, "Qel_Shown$ = STRING$(LEN(Qel_Input$), \"*\")"), 2);
    // Taking a part of Qel_Input$ for the screen would show typed characters, so such parts must
    // come from Qel_Shown$.
    EXPECT_EQ(keypad.find("MID$(Qel_Input$"), std::string::npos);
    EXPECT_EQ(keypad.find("LEFT$(Qel_Input$, Temp2%)"), std::string::npos);
    EXPECT_NE(keypad.find("Qel_Print$ = Qel_Shown$\r\n"), std::string::npos);
    for (InputRoutine routine : {InputRoutine::KeypadAndReader, InputRoutine::Reader})
        EXPECT_EQ(inputRoutine(routine).find("Qel_Password%"), std::string::npos);
}

TEST(InputRoutines, BoundedTypingStillRedraws)
{
    const std::string text = inputRoutine(InputRoutine::KeypadAndReader);
    // Typing replaces the character at the position: "ABCD" with position 1 and a typed X gives
    // "A" + "X" + "CD". At the bound the insertion is skipped, but DataIn% = 5 stands after END IF
    // and is therefore still set.
    EXPECT_NE(text.find("IF Qel_Bound% <> 1 OR Input_Pos% < Qel_MaxLen% THEN\r\n"
                        "InputLeft$ = LEFT$(Qel_Input$, Input_Pos%)\r\n"
                        "InputRight$ = RIGHT$(Qel_Input$, LEN(Qel_Input$) - Input_Pos% - 1)\r\n"
                        "Qel_Input$ = InputLeft$ + Temp1$ + InputRight$\r\n"
                        "Input_Pos% = Input_Pos% + 1\r\nQel_InputLen% = LEN(Qel_Input$)\r\nEND IF\r\nDataIn% = 5\r\n"),
              std::string::npos);
}
