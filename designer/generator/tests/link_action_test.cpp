// Output, Import and RF Tag Calling actions: the reports that end an action inside the
// block it opened, and the ones that only leave a piece out, which the golden programs
// (checked for balanced blocks) can not show.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"
#include "form_writer.h"

#include <gtest/gtest.h>

using namespace gentest;

namespace {

// Builds the message expected for action n, to be compared whole with what the writer reported.
// Formats that take more values than the form's name and the action number are filled in by the
// test itself.
std::string report(const char* format, int n = 1)
{
    CString text;
    text.Format(format, "Form1", n);
    return text.str();
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
// The length test comes first because the subtraction would wrap around for a text shorter than
// the ending, and compare would then throw.
bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A document with one form whose first action is under test. Members initialise in the order
// declared, so writer must stay above form, and form above action: each reference reaches into the
// object before it.
struct OneAction {
    TempFolder folder;
    FormWriter writer;
    CForm& form = AddForm(writer.doc, 1);
    CFormAction& action = form.m_Actions[0];

    // Sets up variables 1 and 2 and data file 1 with two fields. The tests count on this:
    // variable, file or form 9 does not exist, and field 3 is the first one out of range.
    explicit OneAction(DWORD kind)
    {
        AddVariable(writer.doc, 1, "Code", 0);
        AddVariable(writer.doc, 2, "Count", 1);
        AddDataFile(writer.doc, 1, folder.File("tags.txt"), 1, {5, 13});
        // With the module off, an RF Tag Calling action is refused for that reason before it opens
        // a block, so the checks tested here would not be reached.
        writer.doc.m_bRFModule = TRUE;
        action.m_nKind = kind;
    }
    // Action 1's text, and "<tail>" when it was written to its end.
    std::string Action()
    {
        return writer.Write(form, [](FormContext& fc) {
            // A kind without a case below keeps this value and so gets no tail.
            ActionResult result = ActionResult::Stopped;
            switch (fc.form.m_Actions[0].m_nKind) {
            case ActionOutput: result = WriteOutputAction(fc, 1); break;
            case ActionRFTagCalling: result = WriteRfTagAction(fc, 1); break;
            default: break;
            }
            if (result == ActionResult::Written) fc.out.Line("<tail>");
        });
    }
};

// Port 1 opened by the action, its result tested.
constexpr const char* kPortOpened = "Temp1% = LINKPORT_OPEN(1)\r\nIF Temp1% = -1 THEN\r\n";

// An Output of the file through convert table 1.
void convertFile(OneAction& one, std::vector<CConvertEntry> entries)
{
    one.action.m_nOutputSource = 1;
    one.action.m_strOutputFile = one.folder.File("send.txt");
    one.action.m_bConvert = TRUE;
    one.action.m_nConvertTable = 1;
    UseConvertTable(one.writer.doc, 1, std::move(entries));
}

}  // namespace

// Every case stops after the port's IF is written, so the text must be exactly those two lines,
// with no END IF and no tail. Comparing the whole text also shows that nothing of the output
// itself slipped through.
TEST(OutputActionRefused, ChecksLeaveThePortOpenLineAndItsIfWithoutATail)
{
    struct Case {
        const char* what;
        // Runs on an action that already has a valid variable, so it spoils one setting and a
        // single report is expected.
        void (*set)(OneAction&);
        std::string report;
    };
    CString keyReport;
    // Action 1, entry 2: its key word has 256 characters where 255 is the limit. The empty key
    // word below gives entry 1 and length 0 against the same limit.
    keyReport.Format(genmsg::kConvertKeyFormat, "Form1", 1, 2, 256, 255);
    CString emptyKeyReport;
    emptyKeyReport.Format(genmsg::kConvertKeyFormat, "Form1", 1, 1, 0, 255);
    const Case cases[] = {
        {"no variable", [](OneAction& one) { one.action.m_nOutputVariable = 9; }, report(genmsg::kOutputVariableFormat)},
        {"no file named", [](OneAction& one) { one.action.m_nOutputSource = 1; }, report(genmsg::kOutputFileFormat)},
        {"no such file",
         [](OneAction& one) {
             one.action.m_nOutputSource = 1;
             // Built from the folder's path alone, so the name is set but no file stands behind
             // it.
             one.action.m_strOutputFile = (one.folder.Path() / "gone.txt").string();
         },
         report(genmsg::kOutputFileFormat)},
        {"convert table 0", [](OneAction& one) { convertFile(one, {{"k", 1}}), one.action.m_nConvertTable = 0; },
         report(genmsg::kConvertTableFormat)},
        {"no such table", [](OneAction& one) { convertFile(one, {{"k", 1}}), one.action.m_nConvertTable = 9; },
         report(genmsg::kConvertTableFormat)},
        {"empty table", [](OneAction& one) { convertFile(one, {}); }, report(genmsg::kConvertTableEmptyFormat)},
        {"empty key word", [](OneAction& one) { convertFile(one, {{"", 1}}); }, emptyKeyReport.str()},
        {"key word longer than a piece",
         [](OneAction& one) { convertFile(one, {{"k", 1}, {CString(std::string(256, 'k')), 2}}); }, keyReport.str()},
    };
    for (const Case& c : cases) {
        OneAction one(ActionOutput);
        one.action.m_nOutputVariable = 1;
        c.set(one);
        const std::string text = one.Action();
        EXPECT_EQ(text, kPortOpened) << c.what;
        EXPECT_EQ(one.writer.Reports(), std::vector<std::string>{c.report}) << c.what;
    }
}

TEST(OutputConvert, AnEntryWithoutItsVariableIsReportedAndTheOthersStillRun)
{
    OneAction one(ActionOutput);
    // The longest key word a piece can hold whole is taken.
    convertFile(one, {{"a", 1}, {"b", 9}, {CString(std::string(255, 'c')), 2}});
    const std::string text = one.Action();
    EXPECT_EQ(one.writer.Reports(), std::vector<std::string>{report(genmsg::kConvertVariableFormat)});
    // Entry 2 names variable 9, so its branch stays but is empty. Keeping it leaves the third
    // entry at i% = 3, in step with the loop from 1 to 3. The integer goes out through STR$, the
    // text as it is.
    EXPECT_TRUE(contains(text, "IF i% = 1 THEN\r\nBPUT # F_ID2%,V_Code$\r\nELSE IF i% = 2 THEN\r\n"
                               "ELSE IF i% = 3 THEN\r\nBPUT # F_ID2%,STR$(V_Count%)\r\nEND IF\r\n"))
        << text;
    // The pass's output starts with no name, never one an earlier action left.
    EXPECT_TRUE(contains(text, "Temp3$ = \"\"\r\nFOR i% = 1 TO 3\r\n")) << text;
    EXPECT_TRUE(endsWith(text, "<tail>\r\n"));
    EXPECT_EQ(CheckBlocks(text), "");
}

TEST(ImportAction, SetsThePrintLineFlagEvenWhenItsVariableIsGone)
{
    OneAction one(ActionImport);
    one.action.m_nOutputVariable = 9;
    // Calls the import writer directly because Action() has no case for this kind. The result is
    // not looked at; the text, the flag and the report carry the test.
    const std::string text = one.writer.Write(one.form, [](FormContext& fc) { WriteImportAction(fc, 1); });
    EXPECT_EQ(text, "Temp4% = 0\r\n");
    EXPECT_TRUE(one.writer.doc.m_bPrintLineUsed);
    EXPECT_EQ(one.writer.Reports(), std::vector<std::string>{report(genmsg::kImportVariableFormat)});
}

TEST(RfTagActionRefused, DataFileChecksEndTheActionInsideTheModulesIf)
{
    struct Case {
        void (*set)(CFormAction&);
        const char* format;
        // The key variable is checked before the line that loads the key, so only a bad key
        // variable leaves that line out; the later checks find it already written.
        bool keyWritten;
    };
    const Case cases[] = {
        {[](CFormAction& a) { a.m_nTagKeyVariable = 9; }, genmsg::kRfTagVariableFormat, false},
        {[](CFormAction& a) { a.m_nTagFile = 9; }, genmsg::kRfTagFileFormat, true},
        {[](CFormAction& a) { a.m_nTagSearchField = 0; }, genmsg::kRfTagSearchFieldFormat, true},
        {[](CFormAction& a) { a.m_nTagSearchField = 3; }, genmsg::kRfTagSearchFieldFormat, true},
        {[](CFormAction& a) { a.m_nTagIdField = 3; }, genmsg::kRfTagIdFieldFormat, true},
        {[](CFormAction& a) { a.m_nThenMode = 1, a.m_nThenForm = 9; }, genmsg::kRfTagFoundGotoFormat, true},
        {[](CFormAction& a) { a.m_nElseMode = 1, a.m_nElseForm = 9; }, genmsg::kRfTagUnfoundGotoFormat, true},
    };
    for (const Case& c : cases) {
        OneAction one(ActionRFTagCalling);
        // A setup that passes every check: search field 1 for the value of Code and take the tag
        // from field 2. The case then breaks one part of it, so it must be applied last.
        one.action.m_nTagCallMode = 1;
        one.action.m_nTagKeyVariable = 1;
        one.action.m_nTagFile = 1;
        one.action.m_nTagSearchField = 1;
        one.action.m_nTagIdField = 2;
        c.set(one.action);
        const std::string text = one.Action();
        EXPECT_EQ(one.writer.Reports(), std::vector<std::string>{report(c.format)}) << c.format;
        EXPECT_EQ(CountLine(text, "<tail>"), 0) << c.format;
        // This line shows that writing had begun before the check stopped the action.
        EXPECT_TRUE(contains(text, "Temp6% = Temp1% + Temp2% + Temp3% + Temp4% + Temp5%\r\n")) << c.format;
        EXPECT_EQ(CountLine(text, "Temp1$ = V_Code$"), c.keyWritten ? 1 : 0) << c.format;
        EXPECT_EQ(CountLine(text, "RF module open fail"), 0) << c.format;
    }
}

TEST(RfTagAction, AListedTagWithoutItsVariableIsReportedAndLeftOut)
{
    OneAction one(ActionRFTagCalling);
    // The first tag comes from variable 9, which does not exist; the second is fixed text. One bad
    // tag costs only its own call, and the action still runs to its end.
    one.action.m_pTagList = std::vector<CRFTagItem>{{0, 1, "", 9}, {0, 0, "%$VOSK-ABCDEF", 0}};
    const std::string text = one.Action();
    EXPECT_EQ(one.writer.Reports(), std::vector<std::string>{report(genmsg::kRfTagVariableFormat)});
    // The fixed tag is called by its last six characters, without the part up to the dash.
    EXPECT_EQ(CountLine(text, "Temp% = RFHOST_CALLTAG(\"ABCDEF\", Temp6%)"), 1) << text;
    EXPECT_EQ(CountLine(text, "Temp% = RFHOST_CALLTAG(Temp1$, Temp6%)"), 0) << text;
    EXPECT_TRUE(endsWith(text, "END IF\r\n<tail>\r\n")) << text;
    EXPECT_EQ(CheckBlocks(text), "");
}
