// Data Manager and Option Menu form routines: their checks, the choices the settings make and
// the mends (per-form loop labels, per-file key lengths, the listing and answered options).
#include "designer/generator/form_messages.h"
#include "fixture_projects.h"
#include "form_writer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace gentest;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The functions are bits: 1 is Browse, 2 is Edit and 4 is Delete, so 7 sets all three. The Search
// options are switched on because a function set without an option is an error.
CForm& manager(FormWriter& writer, DWORD functions)
{
    CForm& form = AddForm(writer.doc, 1, DMForm);
    form.m_strName = "DM";
    form.m_nDMFunctions = functions;
    form.m_bBrowseSearch = form.m_bEditSearch = form.m_bDeleteSearch = TRUE;
    return form;
}

}  // namespace

TEST(DataManagerForm, DesignChecksReportTheirErrorsAndKeepTheBlocksClosed)
{
    // Each case starts from a form that passes the checks and spoils one setting, so exactly one
    // report is expected.
    struct Case {
        const char* name;
        std::function<void(CForm&)> change;
        std::string report;
    };
    const std::vector<Case> cases = {
        {"no function", [](CForm& f) { f.m_nDMFunctions = 0; }, Line(genmsg::kDmNoFunctionFormat, "DM")},
        {"no file", [](CForm& f) { f.m_DMFileList = {7}; }, Line(genmsg::kDmNoFileFormat, "DM")},
        {"no browse option", [](CForm& f) { f.m_bBrowseSearch = FALSE; }, Line(genmsg::kDmNoBrowseOptionFormat, "DM")},
        {"no edit option", [](CForm& f) { f.m_bEditSearch = FALSE; }, Line(genmsg::kDmNoEditOptionFormat, "DM")},
        {"no delete option", [](CForm& f) { f.m_bDeleteSearch = FALSE; }, Line(genmsg::kDmNoDeleteOptionFormat, "DM")},
        {"esc target missing", [](CForm& f) { f.m_nEscForm = 8; }, Line(genmsg::kEscFormMissingFormat, "DM", 8u)},
    };
    for (const Case& c : cases) {
        // Reports pile up in a writer over its routines, so each case needs a writer of its own.
        FormWriter writer;
        AddDataFile(writer.doc, 1, "/pc/items.txt");
        CForm& form = manager(writer, 7);
        form.m_DMFileList = {1};
        // The change comes after the valid settings so that it overrides them.
        c.change(form);
        const std::string routine = writer.Routine(form);
        EXPECT_EQ(writer.Reports(), std::vector<std::string>{c.report}) << c.name;
        EXPECT_EQ(CheckBlocks(routine), "") << c.name;
        // Without a function there is no menu to run, so the loop is left out as well.
        if (std::string(c.name) == "no function") EXPECT_FALSE(contains(routine, "WHILE")) << routine;
    }
}

TEST(DataManagerForm, BrowseAloneStartsAtTheFileMenuAndLeavesForTheEscTarget)
{
    FormWriter writer;
    // Disk 1 makes the path start with D:, and the project name becomes its folder. The key field
    // counts from 0 here and from 1 in the program, so 2 becomes KeyField% = 3.
    AddDataFile(writer.doc, 9, "/pc/ITEMS.TXT", 1, {10, 5, 20}).m_nKeyField = 2;
    writer.doc.m_strProjectName = "P";
    CForm& form = manager(writer, 1);
    form.m_DMFileList = {4, 9};  // 4 names no file
    // No form 3 is in the document. The target is written into the routine all the same, and this
    // test does not compare the reports.
    form.m_nEscForm = 3;
    const std::string routine = writer.Routine(form);
    // With a single function there is nothing to choose, so the form starts at step 2, the file
    // menu, with TempFunc% already set to Browse.
    EXPECT_TRUE(contains(routine, "TempFunc% = 1\r\nPreStep% = 0\r\nStep% = 2\r\n"));
    EXPECT_TRUE(contains(routine, "Temp1$ = \"@Data Manager\"+CHR$(13)\r\nTemp1$ = Temp1$ + \"1.Brower\"+CHR$(13)\r\n"));
    // File 4 is dropped before the menu is numbered, so file 9 becomes entry 1, and the test of
    // Temp1% must use that same number.
    EXPECT_TRUE(contains(routine, "Temp1$ = Temp1$ + \"1.ITEMS.TXT\"+CHR$(13)\r\n"));
    // The record length is the sum of the fields, 10 + 5 + 20 = 35, and 3 is their number.
    EXPECT_TRUE(contains(routine, "IF Temp1% = 1 THEN\r\nTemp1$ = \"D:\\P\\ITEMS.TXT\"\r\nTemp2$ = \"10,5,20\"\r\n"
                                  "Temp2% = 35\r\nTemp3% = 3\r\nField_Length1% = Qel_DataField9_Length1%\r\n"));
    // The files of a form share the Field_Length variables, so those past the last field are set
    // to 0; otherwise they could keep the lengths of a file chosen earlier.
    EXPECT_TRUE(contains(routine, "Field_Length3% = Qel_DataField9_Length3%\r\nField_Length4% = 0\r\n"));
    EXPECT_TRUE(contains(routine, "Temp5% = 3\r\nKeyField% = 3\r\nKeyLength% = Field_Length3%\r\n"));
    // An answer that names no file leaves the form: nFunction% takes the ESC target, and the
    // search is closed before the jump to the end of the loop.
    EXPECT_TRUE(contains(routine, "ELSE\r\nStep% = 0\r\nnFunction% = 3\r\nDBMS_CLOSE_SEARCH(1)\r\nGOTO DMLOOP1\r\n"));
    EXPECT_FALSE(contains(routine, "ELSE IF Step% = 20 THEN"));
    EXPECT_EQ(CheckBlocks(routine), "");
}

TEST(DataManagerForm, TitleIsCutAndEachFileFillsTheSearchToItsOwnKeyLength)
{
    FormWriter writer;
    // The key lengths differ on purpose: 5 for the first field of a.txt, 6 for the second field of
    // b.txt.
    AddDataFile(writer.doc, 1, "/pc/a.txt", 0, {5, 10});
    AddDataFile(writer.doc, 2, "/pc/b.txt", 0, {4, 6}).m_nKeyField = 1;
    CForm& form = manager(writer, 7);
    form.m_strTitle = "A title of twenty-five ch";
    form.m_DMFileList = {1, 2};
    const std::string routine = writer.Routine(form);
    // The cut to 20 characters counts the title alone, without the leading @ and the closing
    // CHR$(13).
    EXPECT_TRUE(contains(routine, "Temp1$ = \"@A title of twenty-fi\"+CHR$(13)\r\n"));
    EXPECT_TRUE(contains(routine, "KeyField% = 1\r\nKeyLength% = Field_Length1%\r\n"));
    EXPECT_TRUE(contains(routine, "KeyField% = 2\r\nKeyLength% = Field_Length2%\r\n"));
    // Browse, Edit and Delete each fill their search text in a loop. Its limit is the variable
    // KeyLength%, set when a file is chosen, because a number fixed in the routine would be wrong
    // for one of the two files.
    EXPECT_EQ(CountLine(routine, "WHILE Temp2% < KeyLength%"), 3);
    // The reopen of a file still open is judged like the first open.
    EXPECT_TRUE(contains(routine, "IF Temp1% = 7 THEN\r\nDBMS_CLOSE_SEARCH(1)\r\n"
                                  "Temp1% = DBMS_INIT_SEARCH(Temp1$,1,Temp2$,0,Temp2%,Temp3%)\r\nEND IF\r\nIF Temp1% = 1 THEN\r\n"));
    EXPECT_EQ(CountLine(routine, "Temp4% = DBMS_GET_COUNT(1)"), 2);  // the open and the delete
    // CountLine compares from the start of a line, so the ELSE IF line does not count here, while
    // contains finds it below.
    EXPECT_EQ(CountLine(routine, "IF Temp3% = 20 THEN"), 0);       // written as "ELSE IF"
    EXPECT_TRUE(contains(routine, "ELSE IF Temp3% = 20 THEN\r\nField_Length% = Field_Length20%\r\n"));
    EXPECT_EQ(CheckBlocks(routine), "");
}

TEST(DataManagerForm, TwoFormsHaveTheirOwnLoopLabels)
{
    FormWriter writer;
    AddDataFile(writer.doc, 1, "/pc/a.txt");
    CForm& one = manager(writer, 1);
    one.m_DMFileList = {1};
    CForm& two = AddForm(writer.doc, 2, DMForm);
    two.m_nDMFunctions = 2;
    two.m_bEditAssigned = TRUE;
    two.m_DMFileList = {1};
    const std::string first = writer.Routine(one);
    const std::string second = writer.Routine(two);
    // The label carries the form's id, since the routines of one program cannot share a label. It
    // stands right before WEND, so a GOTO to it skips the rest of the pass and tests the loop
    // condition again.
    EXPECT_TRUE(contains(first, "GOTO DMLOOP1\r\n") && contains(first, "DMLOOP1:\r\nWEND\r\n"));
    EXPECT_TRUE(contains(second, "GOTO DMLOOP2\r\n") && contains(second, "DMLOOP2:\r\nWEND\r\n"));
}

TEST(DataManagerForm, OptionMenusNumberTheSetOptionsInOrder)
{
    FormWriter writer;
    AddDataFile(writer.doc, 1, "/pc/a.txt");
    // 5 is Browse plus Delete. Delete is then entry 2 of the menu but still function 3, so the
    // routine has to map the menu number to TempFunc%.
    CForm& form = manager(writer, 5);
    form.m_DMFileList = {1};
    form.m_bBrowseFromHead = TRUE;  // with Search
    form.m_bDeleteSearch = FALSE;
    form.m_bDeleteAssigned = form.m_bDeleteAll = TRUE;
    const std::string routine = writer.Routine(form);
    EXPECT_TRUE(contains(routine, "\"1.Brower\"+CHR$(13)\r\nTemp1$ = Temp1$ + \"2.Delete\""));
    EXPECT_TRUE(contains(routine, "ELSE IF Temp1% = 2 THEN\r\nTempFunc% = 3\r\n"));
    // Browse offers From Head and Search. Assigned is not set and takes no number, so Search is
    // entry 2 and leads to step 12. An answer outside the menu goes back to step 2, the file menu.
    EXPECT_TRUE(contains(routine, "IF Temp1% = 1 THEN\r\nTemp2% = 1\r\nPreStep% = 10\r\nStep% = 100\r\n"
                                  "ELSE IF Temp1% = 2 THEN\r\nStep% = 12\r\nELSE\r\nStep% = 2\r\n"));
    // Delete offers Assigned and then All, so entry 2 must lead to step 33, the one for All.
    EXPECT_TRUE(contains(routine, "ELSE IF Temp1% = 2 THEN\r\nStep% = 33\r\nELSE\r\n"));
}

namespace {

// A form that passes its checks: the option variable is an integer, written V_Pick%, and both
// targets are the form itself. That avoids a missing-form error as well as the warning that an ESC
// target of 0 brings.
CForm& options(FormWriter& writer)
{
    AddVariable(writer.doc, 1, "Pick", 1);
    CForm& form = AddForm(writer.doc, 1, OptionMenuForm);
    form.m_strName = "OM";
    form.m_nOptionVariable = 1;
    form.m_nEscForm = 1;
    form.m_anItemTarget[0] = 1;
    return form;
}

}  // namespace

TEST(OptionMenuForm, SettingsWithoutTheirObjectReportAndStop)
{
    FormWriter writer;
    CForm& form = options(writer);
    form.m_nOptionVariable = 5;
    // The missing variable stops the routine before its body, so this early line must not appear.
    EXPECT_EQ(writer.Routine(form).find("Temp1% = 1\r\n"), std::string::npos);
    EXPECT_EQ(writer.Reports(), std::vector<std::string>{Line(genmsg::kOptionVariableFormat, "OM")});

    FormWriter other;
    // The same form is written three times with one writer, so its reports add up: first no data
    // file 3 at all, then a file whose PC copy cannot be read, then a prompt field that the file
    // does not have.
    CForm& file = options(other);
    file.m_nOptionTextSource = 1;
    file.m_nOptionRefFile = 3;
    other.Routine(file);
    AddDataFile(other.doc, 3, "/no/such/file.txt", 0, {4});
    file.m_nOptionSelect = 1;  // With Data reads the PC file at build time
    other.Routine(file);
    // Back to With Keypad, which gets past the unreadable PC file. The file has one field, so
    // prompt field 2 is the error left.
    file.m_nOptionSelect = 0;
    file.m_nOptionPromptField = 2;
    const std::string routine = other.Routine(file);
    EXPECT_FALSE(contains(routine, "DBMS_INIT_SEARCH"));
    EXPECT_EQ(other.Reports(), (std::vector<std::string>{Line(genmsg::kOptionRefFileFormat, "OM"),
                                                         Line(genmsg::kOptionRefFileFormat, "OM"),
                                                         Line(genmsg::kOptionFieldFormat, "OM", "prompt", 2u)}));
}

TEST(OptionMenuForm, KeypadListsAndAnswersTheSameOptions)
{
    FormWriter writer;
    writer.bigFont = 1;  // 16 columns, status bar: 6 option rows
    CForm& form = options(writer);
    // Eight options are set but there are rows for six. Row 0 is kept for the prompt, so option 6
    // sits on row 6, the last one.
    form.m_anOptionKey = {1, 2, 3, 4, 5, 6, 0, 0, 9, 10};
    const std::string routine = writer.Routine(form);
    EXPECT_TRUE(contains(routine, "PRINTTEXTBLOCK(1, 0, 6, \"6.\", 0)"));
    EXPECT_FALSE(contains(routine, "\"9.")) << "listed beyond the screen";
    EXPECT_FALSE(contains(routine, "Temp1$ = \"9\"")) << "answered but not listed";
    // Without refer values the number of the option itself is saved, here into an integer
    // variable.
    EXPECT_TRUE(contains(routine, "V_Pick% = 6\r\n"));
    EXPECT_EQ(CheckBlocks(routine), "");
}

TEST(OptionMenuForm, TwoColumnLayoutsFillTheirLines)
{
    FormWriter writer;
    CForm& form = options(writer);
    // Five options need three rows. Format 1 goes down the columns, 1 to 3 on the left and 4 and 5
    // on the right, so option 4 stands beside 1 and 3 stands alone. Both cells of a row go out in
    // one PRINTTEXTBLOCK, each ten characters wide: the number, the dot and eight of the text.
    form.m_anOptionKey = {1, 2, 3, 4, 5, 0, 0, 0, 0, 0};
    for (int i = 0; i < 5; ++i) form.m_OptionPromptList[i] = "Longer text";
    form.m_nMenuFormat = 1;
    const std::string type2 = writer.Routine(form);
    EXPECT_TRUE(contains(type2, "PRINTTEXTBLOCK(1, 0, 1, \"1.Longer t4.Longer t\", 0)"));
    EXPECT_TRUE(contains(type2, "PRINTTEXTBLOCK(1, 0, 3, \"3.Longer t\", 0)"));
    // Format 2 goes along the rows instead: 1 and 2, 3 and 4, then 5 alone on row 3.
    form.m_nMenuFormat = 2;
    const std::string type3 = writer.Routine(form);
    EXPECT_TRUE(contains(type3, "PRINTTEXTBLOCK(1, 0, 2, \"3.Longer t4.Longer t\", 0)"));
    EXPECT_TRUE(contains(type3, "PRINTTEXTBLOCK(1, 0, 3, \"5.Longer t\", 0)"));
}

TEST(OptionMenuForm, TargetsThatNameNoFormAreErrors)
{
    FormWriter writer;
    CForm& form = options(writer);
    // Neither form 5 nor form 6 exists. Both targets are checked, the next form before the ESC
    // form, and the first error does not hide the second.
    form.m_anItemTarget[0] = 5;
    form.m_nEscForm = 6;
    writer.Routine(form);
    EXPECT_EQ(writer.Reports(), (std::vector<std::string>{Line(genmsg::kNextFormMissingFormat, "OM", 5u),
                                                          Line(genmsg::kEscFormMissingFormat, "OM", 6u)}));
}

TEST(OptionMenuForm, ReferenceListingRunsOverItsOwnRowsAndOnlyWhileTheFileIsOpen)
{
    FormWriter writer;
    TempFolder folder;
    // The PC file is empty, which does not matter with the keypad: the records are read when the
    // program runs.
    AddDataFile(writer.doc, 2, folder.File("ITEMS.TXT", ""), 1, {10, 5, 20});
    writer.doc.m_strProjectName = "P";
    CForm& form = options(writer);
    form.m_nOptionTextSource = 1;
    form.m_nOptionRefFile = 2;
    form.m_nOptionPromptField = 3;
    // Only options 2 and 9 are set, so the listing loop counts two rows, not ten. Row 1 shows
    // record 2 and row 2 shows record 9.
    form.m_anOptionKey = {0, 2, 0, 0, 0, 0, 0, 0, 9, 0};
    form.m_nEscForm = 7;
    writer.bigFont = 1;
    const std::string routine = writer.Routine(form);
    EXPECT_TRUE(contains(routine, "Temp1% = DBMS_INIT_SEARCH(\"D:\\P\\ITEMS.TXT\",1,\"10,5,20\",0,35,3)\r\nIF Temp1% = 1 THEN\r\n"));
    // Option i is record i + 1, listed and answered only when the file holds it.
    EXPECT_TRUE(contains(routine, "Temp2% = DBMS_GET_COUNT(1)\r\nFOR Temp3% = 1 TO 2\r\nIF Temp3% = 1 THEN\r\n"
                                  "Temp1$ = \"\"\r\nIF Temp2% >= 2 THEN\r\nTemp1$ = DBMS_GET_DATA$(1, 2, 3)\r\n"
                                  "Temp1$ = \"2.\" + TRIM_RIGHT$(Temp1$)\r\nEND IF\r\n"));
    EXPECT_TRUE(contains(routine, "ELSE IF Temp3% = 2 THEN\r\nTemp1$ = \"\"\r\nIF Temp2% >= 9 THEN\r\n"
                                  "Temp1$ = DBMS_GET_DATA$(1, 9, 3)\r\n"));
    EXPECT_TRUE(contains(routine, "Temp1$ = \"9\" OR Temp1$ = \"W\""));
    // The key is checked against the record count again, so that a key whose option was not listed
    // for want of a record does nothing. Temp2% must therefore keep the count from the listing to
    // the end of the key loop.
    EXPECT_TRUE(contains(routine, "Temp1$ = \"z\" THEN\r\nIF Temp2% >= 9 THEN\r\nTemp2$ = Temp2$ + Temp1$\r\n"));
    // One test is in the listing and one in the answer to the key.
    EXPECT_EQ(CountLine(routine, "IF Temp2% >= 2 THEN"), 2);
    // A failed open leaves for the ESC target instead of answering keys on a closed file.
    EXPECT_TRUE(contains(routine, "WEND\r\nDBMS_CLOSE_SEARCH(1)\r\nELSE IF Temp1% = 5 THEN\r\nnFunction% = 7\r\n"));
    EXPECT_EQ(CheckBlocks(routine), "");
}

TEST(OptionMenuForm, DataInputReadsItsSourcesAndShowsTheLastFullRow)
{
    // Source 0 is the keypad, 1 the reader and 2 both; decode and typing say which input branches
    // the routine must contain.
    struct Case {
        DWORD source;
        bool decode, typing;
    };
    for (const Case& c : {Case{0, false, true}, Case{1, true, false}, Case{2, true, true}}) {
        FormWriter writer;
        writer.doc.m_nReaderType = 1;
        // With the vibrator setting at 0 no VIBRATOR call may be written, whichever source is
        // used.
        writer.doc.m_Reader1D.SetWord(ccd::kSetupVibrator, 0);
        CForm& form = options(writer);
        form.m_nOptionSelect = 1;
        form.m_nOptionInputSource = c.source;
        form.m_nOptionCount = 3;
        form.m_OptionInputList = {"A1", "A2", "B1", "", "", "", "", "", "", ""};
        const std::string routine = writer.Routine(form);
        EXPECT_EQ(contains(routine, "IF DECODE <> 0 THEN"), c.decode) << c.source;
        // 8 is the backspace character, which matters only where the user types.
        EXPECT_EQ(contains(routine, "ELSE IF Temp1% = 8 THEN"), c.typing) << c.source;
        EXPECT_EQ(contains(routine, "SLEEP_READER(1)"), c.source != 0) << c.source;
        EXPECT_FALSE(contains(routine, "VIBRATOR(1)"));
        // The entry is shown by its last row of 20. A length of 40 gives 40 MOD 20 = 0, which
        // would show nothing of a full row, so 0 is turned into 20; a length of 45 shows the last
        // 5.
        EXPECT_TRUE(contains(routine, "Temp2% = LEN(Qel_Print$) MOD 20\r\nIF Temp2% = 0 THEN\r\nTemp2% = 20\r\n"));
        // B1 is the third and last option that m_nOptionCount takes in. Without refer values the
        // input itself is saved, through VAL because the variable is an integer.
        EXPECT_TRUE(contains(routine, "ELSE IF Qel_Input$ = \"B1\" THEN\r\nV_Pick% = VAL(Qel_Input$)\r\nCURSOR(0)\r\n"));
        EXPECT_EQ(CheckBlocks(routine), "") << c.source;
    }
}

TEST(OptionMenuForm, DataInputWithoutOptionsStillReadsKeys)
{
    FormWriter writer;
    CForm& form = options(writer);
    // No option is given, yet the input loop has to stay, since it is also where ESC is answered.
    form.m_nOptionSelect = 1;
    const std::string routine = writer.Routine(form);
    EXPECT_TRUE(contains(routine, "WHILE Scanning% = 1"));
    // With nothing to compare, Enter (13) just sets Scanning% again and the loop goes on; ESC (27)
    // has its own branch.
    EXPECT_TRUE(contains(routine, "IF Temp1% = 13 THEN\r\nScanning% = 1\r\nELSE IF Temp1% = 27 THEN"));
    EXPECT_EQ(CheckBlocks(routine), "");
}

TEST(OptionMenuForm, DataInputFromTheFileFillsTheEntryLikeTheField)
{
    FormWriter writer;
    TempFolder folder;
    // The file has to exist with a record, because With Data reads it when the routine is written.
    // Its first field is "    42", right aligned in six characters.
    CDataFile& file = AddDataFile(writer.doc, 1, folder.File("CODES.TXT", "    42abc\r\n"), 0, {6, 3});
    file.m_nFieldAlign = 1;
    CForm& form = options(writer);
    form.m_nOptionSelect = 1;
    form.m_nOptionTextSource = 1;
    form.m_nOptionRefFile = 1;
    form.m_nOptionInputField = 1;
    const std::string routine = writer.Routine(form);
    // An entry of 42 gets four blanks in front to match the field as the file stores it; unfilled
    // it would be shorter than the stored key.
    EXPECT_TRUE(contains(routine, "WHILE LEN(Temp1$) < 6\r\nTemp1$ = \" \" + Temp1$\r\nWEND\r\n"
                                  "Temp2% = DBMS_FIND_RECORD(1, 1, Temp1$)\r\nIF Temp2% > 0 THEN\r\n"));
    // The input loop runs only on the open file.
    EXPECT_LT(routine.find("IF Temp1% = 1 THEN"), routine.find("WHILE Scanning% = 1"));
    EXPECT_LT(routine.find("WHILE Scanning% = 1"), routine.find("ELSE IF Temp1% = 5 THEN"));
    EXPECT_EQ(CheckBlocks(routine), "");
}

namespace {

// A "2 Bytes" project in Big5, whose lead bytes are 0x81 to 0xFE.
void big5(CDravikDoc& doc)
{
    // Both settings are needed: width 1 is "2 Bytes", and character set 136 is the Windows number
    // for Big5, which decides the lead bytes.
    doc.m_nCharWidth = 1;
    doc.m_nFontCharSet = 136;
}

constexpr const char* kLongPrompt = "Choose the shop to visit";  // 24 characters
constexpr const char* kLongOption = "North side warehouse A";    // 22

}  // namespace

// Texts that the Option Menu Setup dialog keeps to their rows, from an older project: the
// prompt (with its colon and the key after it) and one-column option prompts are cut with a
// warning; two-column cells are cut by their layout, without one.
TEST(OptionMenuForm, TextsLongerThanTheirRowsAreCutWithAWarning)
{
    // 18 characters are left of the prompt, because the colon and the key after it take the last
    // two of the 20 columns.
    const std::string prompt = Line(genmsg::kTextCutToRowFormat, "OM", "the prompt", "Choose the shop to");
    // An option loses two columns to its number and dot, so 18 characters remain here too.
    const std::string option1 = Line(genmsg::kTextCutToRowFormat, "OM", "the prompt of option 1", "North side warehou");
    struct Case {
        const char* name;
        std::function<void(FormWriter&, CForm&)> set;
        std::vector<std::string> reports;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"keypad, one column",
         [](FormWriter&, CForm&) {},
         {option1, prompt},
         {"Temp2$ = \"Choose the shop to:\"", "PRINTTEXTBLOCK(1, 0, 1, \"1.North side warehou\", 0)"}},
        {"keypad, two columns",
         [](FormWriter&, CForm& f) { f.m_nMenuFormat = 1; },
         {prompt},
         {"PRINTTEXTBLOCK(1, 0, 1, \"1.North si\", 0)"}},
        {"data input",
         [](FormWriter&, CForm& f) {
             // With Data lists the input in place of the number: "N." and 18 characters fill the
             // row. This cut brings no report, so the prompt's is the only one.
             f.m_nOptionSelect = 1;
             f.m_nOptionCount = 1;
             f.m_OptionInputList[0] = "N";
         },
         {prompt},
         {"Temp2$ = \"Choose the shop to:\"", "PRINTTEXTBLOCK(1, 0, 1, \"N.North side warehou\", 0)"}},
        {"keypad, reference file with defined prompts",
         [](FormWriter& w, CForm& f) {
             // The file supplies the records while the texts come from the form. Such an option is
             // listed only if its record exists, so its line is put together when the program
             // runs.
             AddDataFile(w.doc, 1, "/pc/shops.txt", 0, {3});
             f.m_nOptionTextSource = 1;
             f.m_nOptionRefFile = 1;
         },
         {option1, prompt},
         {"Temp1$ = \"1.\" + \"North side warehou\""}},
    };
    for (const Case& c : cases) {
        FormWriter writer;
        writer.doc.m_bStatusBar = FALSE;
        CForm& form = options(writer);
        form.m_strTitle = kLongPrompt;
        // Option 2 has a text that fits, which shows that a report is made only for a text that
        // was cut.
        form.m_anOptionKey[0] = 1;
        form.m_anOptionKey[1] = 2;
        form.m_OptionPromptList[0] = kLongOption;
        form.m_OptionPromptList[1] = "South";
        // The case comes last so that it can change the common settings above.
        c.set(writer, form);
        const std::string routine = writer.Routine(form);
        EXPECT_EQ(writer.Reports(), c.reports) << c.name;
        for (const std::string& line : c.lines) EXPECT_EQ(CountLine(routine, line), 1) << c.name << ": " << line;
        EXPECT_EQ(CheckBlocks(routine), "") << c.name;
    }
}

TEST(DataManagerForm, MenuItemsLongerThanARowAreCutWithAWarning)
{
    FormWriter writer;
    AddDataFile(writer.doc, 1, "/pc/a.txt");
    CForm& form = manager(writer, 1);
    form.m_DMFileList = {1};
    form.m_bBrowseFromHead = TRUE;
    // 21 characters: "1." leaves 18 of the row, which ends the text at "rec".
    form.m_strBrowseFromHeadPrompt = "From the first record";
    form.m_strBrowseSearchPrompt = "Search by the item";  // 18: fits
    const std::string routine = writer.Routine(form);
    EXPECT_TRUE(contains(routine, "Temp1$ = Temp1$ + \"1.From the first rec\"+CHR$(13)\r\n"
                                  "Temp1$ = Temp1$ + \"2.Search by the item\"+CHR$(13)\r\n"))
        << routine;
    EXPECT_EQ(writer.Reports(), std::vector<std::string>{Line(genmsg::kTextCutToRowFormat, "DM",
                                                              "the From Head prompt of Brower Data", "From the first rec")});
}

// Every cut of a text stops before a two-byte character it would split, in the project's
// code page; a "1 Byte" project has no two-byte characters.
TEST(TwoByteTexts, CutsKeepCharactersWhole)
{
    // Nine bytes in which lead and trail bytes have the same value. A single byte does not tell
    // where a character starts, so a cut has to step through the text from its beginning.
    const CString split = "A\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4";  // "A" and four characters
    {
        FormWriter writer;
        big5(writer.doc);
        CForm& form = options(writer);
        form.m_nMenuFormat = 1;
        // Three options need two rows, so option 3 stands beside option 1 and shows whether the
        // first cell kept its width of ten after the shorter cut.
        form.m_anOptionKey = {1, 2, 3, 0, 0, 0, 0, 0, 0, 0};
        form.m_OptionPromptList[0] = split;
        form.m_OptionPromptList[2] = "West";
        const std::string routine = writer.Routine(form);
        // The cell of eight bytes would end in a lead byte: it ends before it, filled with a blank.
        EXPECT_EQ(CountLine(routine, "PRINTTEXTBLOCK(1, 0, 1, \"1.A\xA4\xA4\xA4\xA4\xA4\xA4 3.West    \", 0)"), 1) << routine;
        EXPECT_TRUE(writer.Reports().empty());
    }
    {
        FormWriter writer;
        CForm& form = options(writer);
        form.m_nMenuFormat = 1;
        form.m_anOptionKey = {1, 2, 3, 0, 0, 0, 0, 0, 0, 0};
        // Without the Big5 settings each byte is a character, so the cell takes all eight: "A" and
        // seven more.
        form.m_OptionPromptList[0] = split;
        const std::string routine = writer.Routine(form);
        // The literal is split before "3." because the hex escape would otherwise take the 3 as
        // another digit.
        EXPECT_TRUE(contains(routine, "PRINTTEXTBLOCK(1, 0, 1, \"1.A\xA4\xA4\xA4\xA4\xA4\xA4\xA4" "3.")) << routine;
    }
    {
        FormWriter writer;
        big5(writer.doc);
        AddDataFile(writer.doc, 1, "/pc/a.txt");
        CForm& form = manager(writer, 1);
        form.m_DMFileList = {1};
        // The title has 5 + 2 + 14 = 21 bytes. The limit of 20 falls inside the last character, so
        // the cut leaves 19. Trail bytes such as 0x7E and 0x40 are also ASCII characters and must
        // stay with their lead byte.
        form.m_strTitle = CString("Stock") + CString('\xB5', 1) + "\x7E" + "\xA5\x40\xA5\x41\xA5\x42\xA5\x43\xA5\x44\xA5\x45\xA5\x46";
        // The limit of 18 falls between the two last bytes, so the whole character goes and 17
        // remain.
        form.m_strBrowseSearchPrompt = CString(std::string(17, 'x')) + "\xA4\xA4";  // 19 bytes
        const std::string routine = writer.Routine(form);
        EXPECT_TRUE(contains(routine, "Temp1$ = \"@Stock\xB5\x7E\xA5\x40\xA5\x41\xA5\x42\xA5\x43\xA5\x44\xA5\x45\"+CHR$(13)"))
            << routine;
        EXPECT_TRUE(contains(routine, "\"1." + std::string(17, 'x') + "\"+CHR$(13)"));
        // The one report is for the Search prompt; the title is cut without a warning.
        EXPECT_EQ(writer.Reports().size(), 1u);
    }
}
