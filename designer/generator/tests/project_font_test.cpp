// The project font build: the texts it gathers, the font file it has the font generator
// make in the work folder, the files it lists for the program to copy, and its failures.
#include "designer/generator/generator_messages.h"
#include "designer/generator/generator_parts.h"
#include "designer/generator/project_font.h"
#include "designer/generator/project_font_texts.h"
#include "fixture_projects.h"
#include "fontgen/font_codes.h"
#include "fontgen/font_files.h"
#include "fontgen/font_head.h"
#include "program_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace gentest;
namespace fs = std::filesystem;

namespace {

// A documents folder of its own, with the designer's work folder in it.
class ProjectFontTest : public ::testing::Test {
protected:
    // Runs the project font step on fixture documents and checks the font file, the package list
    // and the error lines it leaves. The constructor points QV_DOCUMENTS_DIR at a temporary folder
    // and makes the work folder before a test builds anything. A test then fills m_doc, calls
    // buildFont and looks at m_output, m_doc and the parsed font. The last test needs no folder
    // and checks the text gathering alone.
    ProjectFontTest()
    {
        setenv("QV_DOCUMENTS_DIR", documents().c_str(), 1);
        fs::create_directories(workFolder());
    }
    // The variable belongs to the whole process, so it is taken back before the folder it names is
    // removed with m_temp.
    ~ProjectFontTest() override { unsetenv("QV_DOCUMENTS_DIR"); }

    fs::path documents() const { return m_temp.Path() / "documents"; }
    fs::path workFolder() const { return documents() / "Bramblex"; }
    std::string fontPath() const { return (workFolder() / kProjectFontFileName).string(); }

    void buildFixture(const std::string& name)
    {
        const auto& fixtures = FixtureProjects();
        const auto found = std::find_if(fixtures.begin(), fixtures.end(), [&](const auto& f) { return f.name == name; });
        // ASSERT_NE returns from this helper when the name is unknown, so found is not
        // dereferenced at the end of the list. It needs a void function; readFont returns a value
        // and uses EXPECT instead.
        ASSERT_NE(found, fixtures.end()) << name;
        found->build(m_doc, documents());
    }

    void buildFont()
    {
        // Runs the font step by itself, without the rest of the generator. Messages collect in
        // m_output, while the error count and package files collect in m_doc.
        BuildContext ctx{m_doc, m_output, 0};
        BuildProjectFont(ctx);
    }

    fontgen::FontFileView readFont()
    {
        fontgen::FontFileView view;
        // The bytes go into a member, not a local, so they still exist while the caller reads
        // spans such as glyphs from the returned view. Another readFont call replaces them.
        EXPECT_TRUE(fontgen::ReadWholeFile(fontPath(), m_fontBytes));
        EXPECT_EQ(fontgen::ParseFontFile(m_fontBytes, view), fontgen::HeadFault::kNone);
        return view;
    }

    TempFolder m_temp;
    CDravikDoc m_doc;
    CBuildOutputLines m_output;
    std::vector<std::uint8_t> m_fontBytes;
};

std::span<const std::uint8_t> bytesOf(const std::string& text)
{
    // The span does not own the bytes, so the string has to outlive it.
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

bool hasInk(std::span<const std::uint8_t> glyph)
{
    // One set bit is enough; an empty glyph counts as blank.
    return std::any_of(glyph.begin(), glyph.end(), [](std::uint8_t b) { return b != 0; });
}

}  // namespace

TEST_F(ProjectFontTest, TwoByteFixtureFontHoldsEveryGatheredCharacterAndNoOther)
{
    buildFixture(kTwoByteFixture);
    buildFont();
    EXPECT_TRUE(m_output.Lines().empty());
    EXPECT_EQ(m_doc.m_nErrorCount, 0u);

    const fontgen::FontFileView font = readFont();
    EXPECT_EQ(font.head.kind, 2);
    EXPECT_EQ(font.head.indexFlag, 1);
    EXPECT_EQ(font.head.fontId, 16);
    EXPECT_EQ(font.head.sizeIndex, 0);
    EXPECT_EQ(font.head.charSet, 136);
    EXPECT_EQ(fontgen::FaceNameOf(font.head.faceName), "AR PL UMing TW");

    const std::string texts = GatherProjectTexts(m_doc);
    // The expected codes come from the same gathered texts the font is made for. The fixed count
    // below keeps the test from passing when too little is gathered: 12 texts of 2 characters and
    // the prefix make 25.
    const std::vector<fontgen::TwoByteCode> codes = fontgen::CollectTwoByteCodes(bytesOf(texts));
    // Data file, prompt, length message, initial text, two branch messages, menu title and
    // Goto item, manager title and edit prompt, option title and prompt: 2 characters each;
    // the prefix is 1.
    EXPECT_EQ(codes.size(), 25u);
    // An equal count together with a hit for each code in the loop leaves no room for further
    // characters.
    EXPECT_EQ(font.head.charCount, codes.size());
    const size_t glyphBytes = 32;
    for (const fontgen::TwoByteCode code : codes) {
        const int entry = fontgen::FindIndexEntry(font.index, code);
        // The loop must stop on a missing code: a negative entry cast to size_t would give subspan
        // an offset far outside the glyphs. A valid entry 3 starts at byte 96.
        ASSERT_GE(entry, 0) << std::hex << code;
        EXPECT_TRUE(hasInk(font.glyphs.subspan(static_cast<size_t>(entry) * glyphBytes, glyphBytes)))
            << "blank glyph for " << std::hex << code;
    }
    // The disabled suffix, the None menu item and the Data Delete prompt of a form without it.
    for (const fontgen::TwoByteCode left : {0xA657, 0xBAD9, 0xA752, 0xB0A3})
        EXPECT_LT(fontgen::FindIndexEntry(font.index, left), 0) << std::hex << left;

    EXPECT_FALSE(fs::exists(workFolder() / kProjectTextFileName));
    const CString sent = (documents() / "Data" / "send.txt").string();
    // The font comes first, and a file sent twice is listed twice: the package list keeps
    // duplicates.
    EXPECT_EQ(m_doc.m_PackageFiles, (std::vector<CString>{CString(fontPath()), sent, sent}));
}

TEST_F(ProjectFontTest, OneByteProjectGetsTheWholeSmallFontFromTheFaceAlone)
{
    buildFixture("minimal");
    // Without data files the package list is expected to hold just the font.
    m_doc.m_DataFileList.clear();
    buildFont();
    EXPECT_TRUE(m_output.Lines().empty());
    const fontgen::FontFileView font = readFont();
    EXPECT_EQ(font.head.kind, 0);
    EXPECT_EQ(font.head.indexFlag, 0);
    EXPECT_EQ(font.head.fontId, 16);
    EXPECT_EQ(font.head.charCount, 224);
    // A header of 100 bytes and 224 glyphs of 16 bytes: 100 + 3584 = 3684.
    EXPECT_EQ(m_fontBytes.size(), 3684u);
    EXPECT_EQ(fontgen::FaceNameOf(font.head.faceName), "Times New Roman");
    EXPECT_EQ(m_doc.m_PackageFiles, (std::vector<CString>{CString(fontPath())}));
    EXPECT_FALSE(fs::exists(workFolder() / kProjectTextFileName));
}

TEST_F(ProjectFontTest, BigFontProjectIsBuiltWithTheSmallFont)
{
    buildFixture("bigfont");
    // The project name becomes the folder on D: in the copy line checked below, so it is set
    // before the build.
    m_doc.m_strProjectName = "bigfont";
    // This runs the whole generator. Its program goes to a folder that Build removes, but the font
    // lies in the fixture's work folder and can still be read.
    const BuildRun run = Build(m_doc, DefaultGeneratorParts());
    EXPECT_EQ(m_doc.m_nErrorCount, 0u);
    const fontgen::FontFileView font = readFont();
    EXPECT_EQ(font.head.sizeIndex, 0);
    EXPECT_EQ(font.head.glyphHeight, 16);
    EXPECT_EQ(m_fontBytes.size(), 3684u);
    EXPECT_EQ(CountLine(run.program, "COPYFILETOPDT(\"" + fontPath() + "\",\"D:\\bigfont\\Font16.lft\")"), 1);
}

TEST_F(ProjectFontTest, FailuresAreErrorsOfTheBuildAndTheFontStaysListed)
{
    struct Case {
        const char* what;
        std::function<void(CDravikDoc&, const fs::path& workFolder)> spoil;
        const char* format;
        std::string path;  // file name in the work folder named by the error
    };
    const std::vector<Case> cases = {
        {"no work folder", [](CDravikDoc&, const fs::path& work) { fs::remove_all(work); },
         genmsg::kFontTextsFailedFormat, kProjectTextFileName},
        {"a font kind the generator refuses",
         [](CDravikDoc& doc, const fs::path&) {
             doc.m_nCharWidth = 2;
             doc.m_nFontCharSet = 136;
         },
         genmsg::kFontFailedFormat, kProjectFontFileName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case deletes the work folder, so each round makes it again. The document and
        // output are new too, which lets each case expect exactly one error.
        fs::create_directories(workFolder());
        CDravikDoc doc;
        AddForm(doc, 1);
        c.spoil(doc, workFolder());
        CBuildOutputLines output;
        BuildContext ctx{doc, output, 0};
        BuildProjectFont(ctx);
        // The font is listed even when it could not be made.
        EXPECT_EQ(doc.m_PackageFiles, (std::vector<CString>{CString(fontPath())}));
        CString expected;
        expected.Format(c.format, (workFolder() / c.path).c_str());
        // A fatal check, because the next line reads the first output line and there may be none.
        ASSERT_EQ(output.Texts(), (std::vector<CString>{expected}));
        EXPECT_EQ(output.Lines()[0].kind, BuildLineKind::Error);
        EXPECT_EQ(doc.m_nErrorCount, 1u);
    }
}

TEST_F(ProjectFontTest, TwoBytesOnAWesternFaceIsRefusedAsAnErrorOfTheBuild)
{
    // The default face: Western glyph pairs would stand where the Chinese characters belong.
    buildFixture(kTwoByteFixture);
    m_doc.m_strFontFace = "Times New Roman";
    m_doc.m_nFontCharSet = 0;
    buildFont();
    CString expected;
    expected.Format(genmsg::kFontNotTwoByteFormat, "Times New Roman");
    EXPECT_EQ(m_output.Texts(), std::vector<CString>{expected});
    EXPECT_EQ(m_doc.m_nErrorCount, 1u);
    // Listed still, as its header alone, with the files the Output actions send.
    EXPECT_EQ(m_doc.m_PackageFiles.size(), 3u);
    EXPECT_EQ(m_doc.m_PackageFiles.front(), CString(fontPath()));
    // Just the 100 header bytes, with no glyphs behind them.
    EXPECT_EQ(fs::file_size(fontPath()), 100u);

    // Big5 and GBK faces build.
    for (BYTE charSet : {136, 134}) {
        m_output.Clear();
        // The face name stays "Times New Roman" and only the character set changes, so it is the
        // set that decides whether two-byte text is accepted.
        m_doc.m_nFontCharSet = charSet;
        buildFont();
        EXPECT_TRUE(m_output.Lines().empty()) << int(charSet);
    }
}

TEST_F(ProjectFontTest, TheGeneratorsWorkFileStaysInsideTheWorkFolder)
{
    // Where the work file would land beside the work folder, nothing can be written.
    fs::create_directories(documents() / "BramblexFontTemp.txt");
    // The folder made above bears the name that results from joining "Bramblex" and the work
    // file's name without a separator. A file can not be opened under a folder's name, so such a
    // path would make the build fail.
    buildFixture("minimal");
    m_doc.m_DataFileList.clear();
    buildFont();
    EXPECT_TRUE(m_output.Lines().empty());
    EXPECT_EQ(readFont().head.charCount, 224);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(workFolder())) left.push_back(entry.path().filename().string());
    // Comparing the full listing also catches leftovers whose names the test does not know.
    EXPECT_EQ(left, std::vector<std::string>{kProjectFontFileName}) << "no work file left behind";
}

TEST(ProjectFontTexts, GatheredTextsFollowEachFormKindsRules)
{
    CDravikDoc doc;
    // A width of 0 gathers nothing, as the end of this test shows.
    doc.m_nCharWidth = 1;
    CForm& form = AddForm(doc, 1);
    form.m_Actions[0].m_nKind = ActionDisplay;
    form.m_Actions[0].m_strCaption = "<display>";
    form.m_Actions[1].m_nKind = ActionNone;
    // The caption is gathered even though the action kind is none.
    form.m_Actions[1].m_strCaption = "<none>";
    CFormAction& toField = form.m_Actions[2];
    toField.m_nKind = ActionInput;
    toField.m_nInputTarget = 1;
    toField.m_bInputLookup = TRUE;
    toField.m_strThenMessage = "<found>";
    toField.m_strElseMessage = "<missing>";
    toField.m_bBound = TRUE;
    toField.m_strInvalidLenMessage = "<field length>";  // only inputs into a variable
    CFormAction& plainField = form.m_Actions[3];
    plainField.m_nKind = ActionInput;
    plainField.m_nInputTarget = 1;
    // Left out of the expected text because the lookup switch is not set, while the action before
    // it has the switch and gives both messages.
    plainField.m_strThenMessage = "<no lookup>";
    CFormAction& compare = form.m_Actions[4];
    compare.m_nKind = ActionValueCompare;
    compare.m_strElseMessage = "<not equal>";
    CFormAction& record = form.m_Actions[5];
    record.m_nKind = ActionRecord;
    // A then message on an action kind that does not bring it into the texts.
    record.m_strThenMessage = "<record>";
    CFormAction& initial = form.m_Actions[6];
    initial.m_nKind = ActionInput;
    // With initial type 2 the initial text is not gathered.
    initial.m_nInitialType = 2;
    initial.m_strInitialText = "<initial from file>";
    // The title of a transmission form is left out, unlike those of the manager and option forms.
    AddForm(doc, 2, TransForm).m_strTitle = "<transmission>";
    CForm& manager = AddForm(doc, 3, DMForm);
    manager.m_strTitle = "<manager>";
    // The value 5 turns on browse and delete but not edit. The edit prompt below is therefore
    // skipped although its own switch is set: a prompt needs both.
    manager.m_nDMFunctions = 1 | 4;
    manager.m_bBrowseSearch = TRUE;
    manager.m_strBrowseSearchPrompt = "<browse search>";
    manager.m_strBrowseFromHeadPrompt = "<browse head off>";
    manager.m_bEditAssigned = TRUE;
    manager.m_strEditAssignedPrompt = "<edit without Data Edit>";
    manager.m_bDeleteAssigned = TRUE;
    manager.m_strDeleteAssignedPrompt = "<delete>";
    CForm& options = AddForm(doc, 4, OptionMenuForm);
    options.m_strTitle = "<options>";
    // Three different slots show that empty ones are passed over and that the lists follow one
    // another: "<in>" from slot 1 comes before "<prompt>" from slot 0.
    options.m_OptionInputList[1] = "<in>";
    options.m_OptionPromptList[0] = "<prompt>";
    options.m_OptionReferList[9] = "<refer>";

    // Texts follow the order of the forms and, within the first form, of its actions, joined with
    // no separator.
    EXPECT_EQ(GatherProjectTexts(doc), "<display><none><found><missing>"
                                       "<not equal><manager><browse search><delete>"
                                       "<options><in><prompt><refer>");
    doc.m_nCharWidth = 0;
    EXPECT_EQ(GatherProjectTexts(doc), "");
}
