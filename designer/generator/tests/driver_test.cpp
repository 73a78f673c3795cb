// The build driver: order of a build, its log, its result and the flags it leaves.
#include "designer/generator/generator_messages.h"
#include "designer/generator/program_text.h"
#include "program_checks.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace gentest;

namespace {

std::vector<CString> texts(const BuildRun& run) { return run.output.Texts(); }

// The errors come first and the warnings second. The line is built from the generator's own
// format, so these tests pin the counts and the place of the summary, not its wording.
CString summary(int errors, int warnings)
{
    CString line;
    line.Format(genmsg::kSummaryFormat, errors, warnings);
    return line;
}

}  // namespace

TEST(GenerateProgram, ProjectWithoutFormsShowsTheWarningAndWritesNothing)
{
    CDravikDoc doc;
    doc.m_strProjectName = "EMPTY";
    ScriptedHost host;
    BuildRun run = Build(doc, {}, &host);
    EXPECT_EQ(run.result, 0);
    // The check for forms comes before the save, so a project with nothing to build never asks the
    // host to save.
    EXPECT_EQ(host.saveCalls, 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], genmsg::kNoObjectDefined);
    // The warning text goes to the host as a message, not into the log, yet it still counts: the
    // log holds an empty line and a summary of 0 errors and 1 warning, without the build job line.
    EXPECT_EQ(texts(run), (std::vector<CString>{"", summary(0, 1)}));
    EXPECT_EQ(doc.m_nWarningCount, 1u);
    EXPECT_TRUE(run.program.empty());
}

TEST(GenerateProgram, RefusedSaveStopsWithAnEmptyLog)
{
    CDravikDoc doc;
    doc.m_strProjectName = "DEMO";
    // One form is needed to get past the check for an empty project, so that the refused save is
    // what ends the build.
    AddForm(doc, 1);
    ScriptedHost host;
    host.saveResult = 0;
    BuildRun run = Build(doc, {}, &host);
    EXPECT_EQ(run.result, 0);
    // Not even the build job line or a summary is there, because the save is asked for before
    // anything is logged.
    EXPECT_TRUE(run.output.Lines().empty());
    EXPECT_TRUE(run.program.empty());
}

TEST(GenerateProgram, InvalidDataFileIsCountedAndTheProgramStillWrittenWhole)
{
    CDravikDoc doc;
    doc.m_strProjectName = "DEMO";
    doc.m_nStartForm = 1;
    AddForm(doc, 1);
    AddDataFile(doc, 1, "/nonexistent/items.txt");
    BuildRun run = Build(doc);
    CString invalid;
    invalid.Format(genmsg::kDataFileInvalidFormat, "/nonexistent/items.txt");
    EXPECT_EQ(texts(run), (std::vector<CString>{genmsg::kBuildJob, "", invalid, "", summary(1, 0)}));
    EXPECT_EQ(run.output.Lines()[2].kind, BuildLineKind::Error);
    // An error found in the project's data makes the result 0 even though the program is written.
    // Errors that a form routine reports leave it at 1, as the next test shows.
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.output.ShowCount(), 1);
    // The invalid file keeps its place in the program: the line for data file 1 is still written,
    // exactly once.
    EXPECT_EQ(CountLine(run.program, "SearField1% = 0"), 1);
    EXPECT_NE(run.program.find("SUB FN_MESSAGE\r\n"), std::string::npos);
    EXPECT_EQ(CheckBlocks(run.program), "");
}

TEST(GenerateProgram, FormRoutineErrorsAreCountedButKeepResultOne)
{
    CDravikDoc doc;
    doc.m_strProjectName = "DEMO";
    doc.m_nStartForm = 1;
    AddForm(doc, 1);
    GeneratorParts parts;
    parts.formRoutine = [](CForm& form, ProgramWriter& out, BuildContext& ctx) {
        out.LineF("SUB FN_DRAVIK%u", form.m_nId);
        out.Line("END SUB");
        // Reporting through the context raises the counters in the document and feeds the summary,
        // but does not stop the build or change its result.
        ctx.Error("Error -- Form - Form1 bad action");
        ctx.Warning("Warning -- Form - Form1 would ESC to exit!");
    };
    BuildRun run = Build(doc, parts);
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(doc.m_nErrorCount, 1u);
    EXPECT_EQ(doc.m_nWarningCount, 1u);
    EXPECT_EQ(texts(run).back(), summary(1, 1));
}

TEST(GenerateProgram, CallsTheWritersInBuildOrder)
{
    CDravikDoc doc;
    doc.m_strProjectName = "DEMO";
    doc.m_nStartForm = 2;
    doc.m_nReaderType = 1;
    // Form 2 is added before form 1, so the expected calls show that routines follow the order of
    // the form list, not the ids.
    AddForm(doc, 2);
    AddForm(doc, 1, MenuForm);
    std::vector<std::string> calls;
    GeneratorParts parts;
    parts.buildProjectFont = [&](BuildContext& ctx) {
        calls.push_back("font");
        // The font writer runs first because the files it adds here must be known when the copy
        // lines at the head of the program are written.
        ctx.doc.m_PackageFiles.push_back("/work/Bramblex/Font16.lft");
    };
    parts.ccdReaderBlock = [&](ProgramWriter& out, BuildContext&) {
        calls.push_back("ccd");
        out.Line("READER_CONFIG_START");
    };
    // Reader type 1 selects the CCD block. This writer only records its name, so a wrong call
    // would show up as "2d" in the list.
    parts.imagerReaderBlock = [&](ProgramWriter&, BuildContext&) { calls.push_back("2d"); };
    parts.formRoutine = [&](CForm& form, ProgramWriter& out, BuildContext& ctx) {
        calls.push_back("form" + std::to_string(form.m_nId));
        out.LineF("SUB FN_DRAVIK%u", form.m_nId);
        out.Line("END SUB");
        // The flag is set while the form routine runs, so the driver can choose the system
        // routines only after the last form. Index 4 set here comes back as the argument 4,
        // recorded as "system4".
        if (form.m_nKind == MenuForm) ctx.doc.m_abSystemSubUsed[4] = TRUE;
    };
    parts.systemRoutine = [&](int function, ProgramWriter& out, BuildContext&) {
        calls.push_back("system" + std::to_string(function));
        out.Line("SUB FN_DATE_TIME");
        out.Line("END SUB");
    };
    BuildRun run = Build(doc, parts);
    EXPECT_EQ(calls, (std::vector<std::string>{"font", "ccd", "form2", "form1", "system4"}));
    EXPECT_EQ(run.result, 1);
    const auto lines = SplitLines(run.program);
    ASSERT_GE(lines.size(), 3u);
    // The copy keeps the file name and puts it in a folder on D: named after the project.
    EXPECT_EQ(lines[1], "COPYFILETOPDT(\"/work/Bramblex/Font16.lft\",\"D:\\DEMO\\Font16.lft\")");
    EXPECT_EQ(lines[2], "READER_CONFIG_START");
    // each form routine is followed by one empty line; the system routine comes last
    EXPECT_NE(run.program.find("END SUB\r\n\r\nSUB FN_DRAVIK1\r\nEND SUB\r\n\r\nSUB FN_PrintLine\r\n"),
              std::string::npos);
    EXPECT_NE(run.program.find("SUB FN_MESSAGE"), std::string::npos);
    EXPECT_LT(run.program.find("SUB FN_MESSAGE"), run.program.find("SUB FN_DATE_TIME"));
    EXPECT_EQ(CheckBlocks(run.program), "");
}

TEST(GenerateProgram, FlagsAndPackageFilesDescribeOnlyTheLastBuild)
{
    CDravikDoc doc;
    doc.m_strProjectName = "DEMO";
    doc.m_nStartForm = 1;
    CForm& form = AddForm(doc, 1);
    form.m_Actions[19].m_nKind = ActionInput;  // the last slot counts as well
    form.m_Actions[19].m_nInputSource = 2;
    // No font writer is passed to this build, so an entry left in the list can only come from an
    // earlier one and has to be gone afterwards.
    doc.m_PackageFiles.push_back("/stale/Font16.lft");
    Build(doc);
    EXPECT_TRUE(doc.m_bInputSUsed);
    EXPECT_TRUE(doc.m_PackageFiles.empty());

    // The input source stays 2; only the kind changes. A slot that is no longer an Input action
    // must not set a flag, whatever its other fields still hold.
    form.m_Actions[19].m_nKind = ActionNone;
    BuildRun run = Build(doc);
    EXPECT_FALSE(doc.m_bInputBUsed || doc.m_bInputKUsed || doc.m_bInputSUsed);
    EXPECT_EQ(run.program.find("SUB FN_INPUT_"), std::string::npos);
}

TEST(GenerateProgram, UnwritableOutputShowsAMessageAndNoSummary)
{
    CDravikDoc doc;
    doc.m_strProjectName = "DEMO";
    doc.m_nStartForm = 1;
    AddForm(doc, 1);
    ScriptedHost host;
    CBuildOutputLines output;
    // The folder does not exist, so opening the file fails. GenerateProgram is called directly to
    // pass this path.
    const CString path = "/nonexistent-folder/Archtmp.tmp";
    EXPECT_EQ(GenerateProgram(doc, path, host, output, {}), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    CString expected;
    expected.Format(genmsg::kWriteFailedFormat, path.GetString());
    EXPECT_EQ(host.messages[0], expected);
    // The log ends after its two opening lines: the failure goes to the host as a message and no
    // summary follows.
    EXPECT_EQ(output.Texts(), (std::vector<CString>{genmsg::kBuildJob, ""}));
}

TEST(GenerateProgram, BigFontProjectBuildsWithTheSmallFontAndWarns)
{
    CDravikDoc doc;
    doc.m_strProjectName = "DEMO";
    doc.m_nStartForm = 1;
    doc.m_nFontSize = 1;
    AddForm(doc, 1, MenuForm).m_bPassword = TRUE;
    // 99 is a value the build does not use, so the test also fails if the form routine is never
    // called.
    DWORD fontSeen = 99;
    GeneratorParts parts;
    // Form routines must take the font from the context. The document still says 1 here, while the
    // build runs with 0.
    parts.formRoutine = [&](CForm&, ProgramWriter&, BuildContext& ctx) { fontSeen = ctx.bigFont; };
    BuildRun run = Build(doc, parts);
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(fontSeen, 0u);
    EXPECT_EQ(doc.m_nFontSize, 1u);  // the project itself keeps its setting
    EXPECT_EQ(texts(run), (std::vector<CString>{genmsg::kBuildJob, "", genmsg::kBigFontWarning, "", summary(0, 1)}));
    EXPECT_EQ(run.output.Lines()[2].kind, BuildLineKind::Warning);
    EXPECT_NE(run.program.find("Temp1% = DEFINETEXTBLOCK_COLOR(14,3,2,0,20,5,0,40)"), std::string::npos);
    EXPECT_NE(run.program.find("MaxLineChar% = 18"), std::string::npos);
    // Together with the check above, this makes sure that no part of the program falls back to
    // another line width.
    EXPECT_EQ(run.program.find("MaxLineChar% = 14"), std::string::npos);
}

TEST(GenerateProgram, FormNamesTheFormListsCannotTellApartAreWarnedAbout)
{
    CDravikDoc doc;
    doc.m_strProjectName = "DEMO";
    doc.m_nStartForm = 1;
    AddForm(doc, 1, ActionForm).m_strName = "Scan";
    AddForm(doc, 2, MenuForm).m_strName = "Scan";  // another kind: its own list
    AddForm(doc, 3, ActionForm).m_strName = "";
    AddForm(doc, 4, ActionForm).m_strName = "Scan";
    AddForm(doc, 5, MenuForm).m_strName = "Main";
    AddForm(doc, 6, 9).m_strName = "";  // a kind this version does not know is in no list
    AddForm(doc, 7, ActionForm).m_strName = "Scan";
    // The names are compared within one kind. Among the Action forms, 1, 4 and 7 share "Scan" and
    // 3 has no name; Menu form 2 is not counted with them.
    BuildRun run = Build(doc);
    EXPECT_EQ(run.result, 1);
    CString empty, shared;
    empty.Format(genmsg::kFormNameEmptyFormat, "Action", 3u);
    shared.Format(genmsg::kFormNameSharedFormat, "Scan", std::size_t{3}, "Action", "1, 4, 7");
    // A shared name gives one warning for the whole group, not one per form or pair, so the total
    // is 2. The empty name is reported first although form 1 stands before form 3.
    EXPECT_EQ(texts(run), (std::vector<CString>{genmsg::kBuildJob, "", empty, shared, "", summary(0, 2)}));
    EXPECT_EQ(run.output.Lines()[3].kind, BuildLineKind::Warning);
}

TEST(GenerateProgram, LinesTheTerminalWouldRefuseAndHugeFormIdsAreErrors)
{
    CDravikDoc doc;
    doc.m_strProjectName = "DEMO";
    doc.m_nStartForm = 1;
    AddForm(doc, 1);
    AddForm(doc, kMaxFormId);  // the largest id the dispatch variable holds
    AddForm(doc, kMaxFormId + 1).m_strName = "Huge";
    GeneratorParts parts;
    parts.formRoutine = [](CForm& form, ProgramWriter& out, BuildContext&) {
        // The other two forms write nothing, so each test line occurs once in the program.
        if (form.m_nId != 1) return;
        out.Line(std::string(kLongestLine - 3, 'x'));  // with its CR LF one byte short
        // With CR LF this is exactly kLongestLine bytes, which is already too long: a line must
        // stay below that number, its line end included.
        out.Line(std::string(kLongestLine - 2, 'y'));
        // Raw text does not pass through Line, yet it is measured too, which makes this the second
        // long line.
        out.Raw(std::string(kLongestLine, 'z') + "\r\n");
    };
    BuildRun run = Build(doc, parts);
    CString huge, lines;
    huge.Format(genmsg::kFormIdTooLargeFormat, "Huge", kMaxFormId + 1);
    const std::string before = run.program.substr(0, run.program.find(std::string(10, 'y')));
    const int firstLong = static_cast<int>(std::count(before.begin(), before.end(), '\n')) + 1;
    lines.Format(genmsg::kLongLinesFormat, 2, firstLong, kLongestLine);
    const std::vector<CString> all = texts(run);
    // The messages are searched for anywhere in the log, so this test does not depend on their
    // order.
    EXPECT_NE(std::find(all.begin(), all.end(), huge), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), lines), all.end()) << lines.str();
    // One error is for the form id and one for the long lines: both long lines share a single
    // message that gives their count and the first line number.
    EXPECT_EQ(doc.m_nErrorCount, 2u);
}
