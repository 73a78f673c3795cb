// The 2D reader configuration block: one parameter line per word of the project's settings,
// written as stored, and only for projects with the 2D reader.
#include "designer/generator/imager_reader_block.h"
#include "program_checks.h"

#include <gtest/gtest.h>

#include <set>

using namespace gentest;

namespace {

// Writes the block alone, without a program around it, and checks on each use that it reports
// nothing to the Build output.
std::vector<std::string> writeBlock(CDravikDoc& doc)
{
    CMemFile file;
    ProgramWriter out(file);
    CBuildOutputLines output;
    BuildContext ctx{doc, output};
    GenerateImagerReaderConfig(out, ctx);
    EXPECT_TRUE(output.Lines().empty());
    return SplitLines(std::string(file.bytes().begin(), file.bytes().end()));
}

TEST(ImagerReaderBlock, ANewProjectSendsEveryWordBetweenStartAndEnd)
{
    CDravikDoc doc;
    const std::vector<std::string> lines = writeBlock(doc);
    // 133 words and the two frame lines make 135. Word i therefore stands on lines[i + 1], which
    // the other tests here rely on too: word 82 is on lines[83].
    ASSERT_EQ(lines.size(), 135u);
    EXPECT_EQ(lines.front(), "READER_CONFIG_START");
    EXPECT_EQ(lines[1], "Temp1%=READER_SENDCMD_2D(5, 2, \"1\")");
    EXPECT_EQ(lines[2], "Temp1%=READER_SENDCMD_2D(5, 3, \"1\")");
    EXPECT_EQ(lines[3], "Temp1%=READER_SENDCMD_2D(5, 4, \"1\")");
    EXPECT_EQ(lines[4], "Temp1%=READER_SENDCMD_2D(6, 8, \"0\")");
    EXPECT_EQ(lines[5], "Temp1%=READER_SENDCMD_2D(7, 17, \"99\")");
    EXPECT_EQ(lines[83], "Temp1%=READER_SENDCMD_2D(35, 7, \"-1\")") << "the user supplementals' default";
    EXPECT_EQ(lines[84], "Temp1%=READER_SENDCMD_2D(35, 8, \"-1\")");
    EXPECT_EQ(lines[133], "Temp1%=READER_SENDCMD_2D(68, 3, \"6\")");
    EXPECT_EQ(lines.back(), "READER_CONFIG_END");
}

TEST(ImagerReaderBlock, EveryAddressIsSentOnceAndWordsGoAsStored)
{
    std::set<std::pair<int, int>> seen;
    // insert returns false in second for a pair already in the set, so an address listed twice
    // fails here. The size check then makes sure that the table has one address for each word.
    for (const Reader2DAddress& a : Reader2DAddresses()) EXPECT_TRUE(seen.insert({a.group, a.parameter}).second);
    EXPECT_EQ(seen.size(), Reader2DSettings::kWords);

    CDravikDoc doc;
    doc.m_Reader2D.SetWord(5, 5);            // a trigger mode no page shows: sent as it is
    doc.m_Reader2D.SetWord(82, 999);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    // It must arrive with its sign and all its digits.
    doc.m_Reader2D.SetWord(100, -2147483647 - 1);
    const std::vector<std::string> lines = writeBlock(doc);
    EXPECT_EQ(lines[6], "Temp1%=READER_SENDCMD_2D(7, 20, \"5\")");
    EXPECT_EQ(lines[83], "Temp1%=READER_SENDCMD_2D(35, 7, \"999\")");
    EXPECT_EQ(lines[101], "Temp1%=READER_SENDCMD_2D(58, 3, \"-2147483648\")");
}

TEST(ImagerReaderBlock, OnlyTheTwoDReaderWritesTheBlock)
{
    for (int readerType : {0, 1, 2}) {
        SCOPED_TRACE(readerType);
        CDravikDoc doc;
        doc.m_nReaderType = readerType;
        AddForm(doc, 1);
        doc.m_strProjectName = "DEMO";
        doc.m_nStartForm = 1;
        // The designer's reader blocks; the form routine is not this test's business.
        GeneratorParts parts;
        // Both reader blocks are supplied for each reader type, so the test does not make the
        // choice itself; the generated program has to show it.
        parts.ccdReaderBlock = DefaultGeneratorParts().ccdReaderBlock;
        parts.imagerReaderBlock = DefaultGeneratorParts().imagerReaderBlock;
        // An empty routine under the name the main loop calls is enough to complete the program.
        parts.formRoutine = [](CForm& form, ProgramWriter& out, BuildContext&) {
            out.LineF("SUB FN_DRAVIK%u", form.m_nId);
            out.Line("END SUB");
        };
        BuildRun run = Build(doc, parts);
        ASSERT_EQ(run.result, 1);
        EXPECT_EQ(CountLine(run.program, "Temp1%=READER_SENDCMD_2D(68, 3, \"6\")"), readerType == 2 ? 1 : 0);
        int sent = 0;
        // rfind with position 0 matches only at the start of the line, and each match adds 1 to
        // the count.
        for (const std::string& line : SplitLines(run.program)) sent += line.rfind("Temp1%=READER_SENDCMD_2D(", 0) == 0;
        EXPECT_EQ(sent, readerType == 2 ? 133 : 0);
    }
}

}  // namespace
