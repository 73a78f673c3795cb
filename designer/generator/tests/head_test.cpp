// Checks of the program head that reject what the terminal or the interpreter would refuse,
// and the parts of the head a fixture project cannot reach.
#include "designer/generator/generator_messages.h"
#include "program_checks.h"

#include <gtest/gtest.h>

using namespace gentest;

namespace {

// b is passed even when the pattern takes a single text; printf-style formatting ignores surplus
// arguments.
CString format(const char* pattern, const char* a, const char* b = "")
{
    CString text;
    text.Format(pattern, a, b);
    return text;
}

// Keeps only the error lines, in the order they were reported, so a test can compare the exact
// list without being disturbed by warnings or other output.
std::vector<CString> errorLines(const BuildRun& run)
{
    std::vector<CString> errors;
    for (const BuildLine& line : run.output.Lines())
        if (line.kind == BuildLineKind::Error) errors.push_back(line.text);
    return errors;
}

// The base project has a short name and a start form that exists. Each test changes it from there,
// so the errors it sees come from its own change.
struct HeadFixture : ::testing::Test {
    HeadFixture()
    {
        doc.m_strProjectName = "DEMO";
        doc.m_nStartForm = 1;
        AddForm(doc, 1);
    }
    CDravikDoc doc;
    TempFolder folder;
};

}  // namespace

// A quote or a line break cannot stand in a program's string literal. The other two refused names
// break the 8.3 form: "longname1" has nine characters before the dot, and "dmfx" is an extension
// of four.
TEST_F(HeadFixture, FilesThatCannotBeNamedOnTheTerminalGetNoCopyLine)
{
    const std::string quoted = folder.File("a\"b.txt");
    const std::string longName = folder.File("longname1.txt");
    const std::string good = folder.File("items.txt");
    const std::string magicLong = folder.File("rules.dmfx");
    AddDataFile(doc, 1, quoted);
    AddDataFile(doc, 2, longName, 2);
    AddDataFile(doc, 3, good, 1);
    auto magic = std::make_unique<CDataMagic>();
    magic->m_strPath = magicLong;
    doc.m_DataMagicList.push_back(std::move(magic));
    GeneratorParts parts;
    // Stands in for the font step and puts entries straight into the package list, which lets the
    // test use paths that no real font file would have.
    parts.buildProjectFont = [](BuildContext& ctx) {
        ctx.doc.m_PackageFiles.push_back("/work/Bramblex/Font16.lft");
        ctx.doc.m_PackageFiles.push_back("/work/out\nput.txt");
        ctx.doc.m_PackageFiles.push_back("send.txt");  // no folder at all
    };
    BuildRun run = Build(doc, parts);

    // Package files are reported first, then data files, then Data Magic files. The line break in
    // the package path is shown as "?", so the report stays on one line.
    EXPECT_EQ(errorLines(run), (std::vector<CString>{
                                   format(genmsg::kPathNotLiteralFormat, "/work/out?put.txt"),
                                   format(genmsg::kPathNotLiteralFormat, quoted.c_str()),
                                   format(genmsg::kNotShortNameFormat, longName.c_str(), "longname1.txt"),
                                   format(genmsg::kNotShortNameFormat, magicLong.c_str(), "rules.dmfx"),
                               }));
    EXPECT_EQ(run.result, 0);
    // The program text is there although the result is 0, so the head can still be checked line by
    // line.
    const auto lines = SplitLines(run.program);
    const std::vector<std::string> head(lines.begin(), lines.begin() + 6);
    EXPECT_EQ(head, (std::vector<std::string>{
                        "Temp1% = MKDIR \"D:\\DEMO\"",
                        "Temp1% = MKDIR \"C:\\DEMO\"",
                        "Temp1% = MKDIR \"E:\\DEMO\"",
                        "COPYFILETOPDT(\"/work/Bramblex/Font16.lft\",\"D:\\DEMO\\Font16.lft\")",
                        "COPYFILETOPDT(\"send.txt\",\"D:\\DEMO\\send.txt\")",
                        "COPYFILETOPDT(\"" + good + "\",\"D:\\DEMO\\items.txt\")",
                    }));
    EXPECT_EQ(lines[6], "SearField1% = 0");  // globals of a file without a copy line stay
    EXPECT_EQ(CheckBlocks(run.program), "");
}

// "Inventory" has nine characters, one more than an 8.3 name allows before the dot.
TEST_F(HeadFixture, ProjectNameMustNameATerminalFolder)
{
    doc.m_strProjectName = "Inventory";
    BuildRun run = Build(doc);
    EXPECT_EQ(errorLines(run), (std::vector<CString>{format(genmsg::kProjectNameFormat, "Inventory")}));
    EXPECT_EQ(run.result, 0);
}

// Form 7 does not exist, so the start value becomes 0 and the WHILE loop is not entered. The ELSE
// branch also sets nFunction% to 0 for a number without a form, so such a number ends the loop.
TEST_F(HeadFixture, StartFormThatNamesNoFormIsAnErrorAndTheLoopCanEnd)
{
    doc.m_nStartForm = 7;
    BuildRun run = Build(doc);
    CString missing;
    missing.Format(genmsg::kStartFormMissingFormat, 7u);
    EXPECT_EQ(errorLines(run), (std::vector<CString>{missing}));
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(CountLine(run.program, "nFunction% = 7"), 0);
    EXPECT_NE(run.program.find("nFunction% = 0\r\nWHILE nFunction% > 0\r\nIF nFunction% = 1 THEN\r\n"
                               "GOSUB FN_DRAVIK1\r\nELSE\r\nnFunction% = 0\r\nEND IF\r\nWEND\r\nEND\r\n\r\n"),
              std::string::npos);
}

TEST_F(HeadFixture, VariableNamesMustBeIdentifiersAndDistinct)
{
    AddVariable(doc, 1, "Count", 1);
    AddVariable(doc, 2, "my var", 0);
    AddVariable(doc, 3, "", 2);
    AddVariable(doc, 4, "Count", 1);   // the same program variable as id 1
    AddVariable(doc, 5, "Count", 0);   // another type: another program variable
    BuildRun run = Build(doc);
    // An empty name and a name with a space are refused as identifiers. Id 4 collides with id 1
    // because name and type together make the program variable: both would be V_Count%, while the
    // text variable of id 5 is V_Count$.
    EXPECT_EQ(errorLines(run), (std::vector<CString>{format(genmsg::kVariableNameFormat, "my var"),
                                                      format(genmsg::kVariableNameFormat, ""),
                                                      format(genmsg::kVariableCollisionFormat, "Count")}));
    EXPECT_EQ(run.result, 0);
    // The colliding pair is initialised once, not twice.
    EXPECT_EQ(CountLine(run.program, "V_Count% = 0"), 1);
    EXPECT_EQ(CountLine(run.program, "V_Count$ = \"\""), 1);
    EXPECT_EQ(run.program.find("V_my var"), std::string::npos);
}

// The limit is 255 characters for the whole record: 200 + 55 = 255 is accepted, and 200 + 56 = 256
// is reported.
TEST_F(HeadFixture, RecordsLongerThanTheTerminalTakesAreAnError)
{
    AddDataFile(doc, 1, folder.File("fits.txt"), 1, {200, 55});
    AddDataFile(doc, 2, folder.File("long.txt"), 1, {200, 56});
    BuildRun run = Build(doc);
    CString tooLong;
    tooLong.Format(genmsg::kRecordTooLongFormat, "File2", 256u, 255);
    EXPECT_EQ(errorLines(run), (std::vector<CString>{tooLong}));
    EXPECT_EQ(run.result, 0);
    // The error does not stop the head: the length of the refused file's second field is still
    // written.
    EXPECT_EQ(CountLine(run.program, "Qel_DataField2_Length2% = 56"), 1);
}

TEST_F(HeadFixture, WithoutIndicationsTheFailingPortBranchesSignalNothing)
{
    doc.m_IndicationList.clear();
    doc.m_anPortConnect[1] = 0;
    doc.m_FormList[0]->m_Actions[0].m_nKind = ActionImport;
    // Ports are stored from 0 but numbered from 1 in the program, so port 1 here appears as
    // LinkPort2% and as "port 2" in the message.
    doc.m_FormList[0]->m_Actions[0].m_nLinkPort = 1;
    BuildRun run = Build(doc);
    // The lines are matched as one piece, so a signal written between the reset of nFunction% and
    // the message would fail the test.
    EXPECT_NE(run.program.find("ELSE IF LinkPort2% = -2 THEN\r\nnFunction% = 0\r\n"
                               "Qel_Print$ = \"Linking port 2 is using!\"\r\nGOSUB FN_MESSAGE\r\n"),
              std::string::npos);
    EXPECT_EQ(run.program.find("BEEP("), std::string::npos);
    EXPECT_EQ(run.result, 1);
}
