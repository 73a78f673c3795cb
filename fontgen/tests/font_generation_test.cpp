// Font generation: files written from a source text, regeneration from a header with reuse of
// glyphs, and every way it can fail.
#include "fontgen/font_generator.h"
#include "fontgen/font_texts.h"
#include "generation_fixture.h"
#include "test_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace fontgen;
using fontgen::testing::DesignerHead;
using fontgen::testing::ScratchFolder;
using fontgen::testing::TestDevice;

namespace {

// Member order matters: the folder is built first and destroyed last, because the generator takes
// its path prefix and the address of the device. The message callback captures this, so an
// instance must stay where it was built.
struct Generation {
    ScratchFolder folder;
    TestDevice device;
    FontGenerator generator{FONTINFO{}, &device, "", folder.Prefix()};
    std::vector<std::pair<int, std::string>> messages;

    Generation()
    {
        generator.onMessage = [this](int number, const std::string& text) { messages.emplace_back(number, text); };
        generator.SetSourceDataFile(folder.File("TextData.txt"));
    }
    // Replaces the source text and then runs ModifyFont on the same target, so repeated calls on
    // one instance act as successive regenerations. Force defaults to 1; tests of glyph reuse pass
    // 0.
    int Make(std::string_view source, int kind, int sizeIndex, const char* face = "Test Sans", int force = 1)
    {
        folder.Write("TextData.txt", source);
        return generator.ModifyFont(DesignerHead(kind, sizeIndex, face), folder.File("Font16.lft"), force);
    }
    std::vector<std::uint8_t> Font() const { return folder.Read("Font16.lft"); }
};

// The check is an EXPECT, so a refused file marks the test as failed but the caller still goes on
// with whatever view holds.
FontFileView Parse(const std::vector<std::uint8_t>& bytes)
{
    FontFileView view;
    EXPECT_EQ(ParseFontFile(bytes, view), HeadFault::kNone);
    return view;
}

}  // namespace

// The source holds B0A1 twice and the codes out of order, so the expected index shows both the
// removal of duplicates and the sorting.
TEST(FontGeneration, SmallOneAndTwoByteFontIsPinned)
{
    Generation g;
    ASSERT_EQ(g.Make("AB\xB0\xA1\xA4\x40 \xA4\xA1\xB0\xA1", 2, 0), 1);
    const std::vector<std::uint8_t> font = g.Font();
    // Header, three 2-byte index entries, three two-byte glyphs of 32 bytes and 96 one-byte glyphs
    // of 16: 1738 bytes.
    ASSERT_EQ(font.size(), 100u + 6 + 3 * 32 + 96 * 16);

    const FontFileView view = Parse(font);
    EXPECT_EQ(view.head.kind, 2);
    EXPECT_EQ(view.head.fontId, 16);
    EXPECT_EQ(view.head.charCount, 3);
    EXPECT_EQ(view.head.glyphHeight, 16);
    EXPECT_EQ(view.head.glyphWidth, 16);
    EXPECT_EQ(view.head.indexFlag, 1);
    EXPECT_EQ(view.head.fileLength, font.size());
    EXPECT_EQ(FaceNameOf(view.head.faceName), "Test Sans");
    EXPECT_EQ(view.head.charSet, 136);
    EXPECT_EQ(std::vector<std::uint8_t>(view.index.begin(), view.index.end()),
              (std::vector<std::uint8_t>{0xA4, 0x40, 0xA4, 0xA1, 0xB0, 0xA1}));
    EXPECT_EQ(FindIndexEntry(view.index, 0xB0A1), 2);

    const std::string goldenPath = std::string(QV_SOURCE_DIR) + "/fontgen/tests/fixtures/kind2_small.lft";
    // With the variable set, the stored file is rewritten from this run before it is read back, so
    // the comparison below can then no longer detect a change in the glyphs.
    if (std::getenv("QV_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(WriteWholeFile(goldenPath, font));
    }
    std::vector<std::uint8_t> golden;
    ASSERT_TRUE(ReadWholeFile(goldenPath, golden)) << goldenPath;
    EXPECT_EQ(font, golden);
    // The work file must be gone once the font has been written.
    EXPECT_FALSE(std::filesystem::exists(g.folder.File("FontTemp.txt")));
}

TEST(FontGeneration, FileSizesFollowKindAndSize)
{
    struct Case {
        std::string_view source;
        int kind;
        int sizeIndex;
        size_t bytes;
    };
    // Kind 0 stores 224 glyphs and no index: 100 + 224 * 16 = 3684 small, 100 + 224 * 64 = 14436
    // large. The ten two-byte characters of kind 2 give 100 + 20 + 320 + 96 * 16 = 1976.
    const Case cases[] = {
        {"", 0, 0, 3684},
        {"", 0, 1, 14436},
        {"\xA4\x40\xA4\x41\xA4\x42\xA4\x43\xA4\x44\xA4\x45\xA4\x46\xA4\x47\xA4\x48\xA4\x49", 2, 0, 1976},
        {"\xA4\x40\xA4\x41", 1, 1, 100 + 4 + 2 * 128},
        {"ab\xA4\x40\xA4\x40\xA1\x40", 1, 0, 100 + 2 + 32},  // one character: the space is left out
        {"no two-byte text", 2, 1, 100 + 96 * 64},
    };
    for (const Case& c : cases) {
        // A new folder and generator for each case, so that no font or code list from the case
        // before can affect the size.
        Generation g;
        ASSERT_EQ(g.Make(c.source, c.kind, c.sizeIndex), 1) << c.kind << "/" << c.sizeIndex;
        const std::vector<std::uint8_t> font = g.Font();
        EXPECT_EQ(font.size(), c.bytes) << c.kind << "/" << c.sizeIndex;
        Parse(font);
    }
}

TEST(FontGeneration, RegenerationReusesExistingGlyphs)
{
    Generation g;
    ASSERT_EQ(g.Make("\xA4\x40", 1, 0), 1);
    // With one character the glyph starts at byte 102, after the 100-byte header and one 2-byte
    // index entry. Filling from there replaces the glyph and leaves the header and index valid.
    std::vector<std::uint8_t> font = g.Font();
    // Edit the one glyph by hand.
    std::fill(font.begin() + 102, font.end(), 0x5A);
    ASSERT_TRUE(WriteWholeFile(g.folder.File("Font16.lft"), font));

    // The new code A4A1 comes first in the source but sorts after A440, so the edited glyph is
    // expected at entry 0 and the newly rendered one 32 bytes later.
    ASSERT_EQ(g.Make("\xA4\xA1\xA4\x40", 1, 0, "Test Sans", 0), 1);
    font = g.Font();
    const FontFileView view = Parse(font);
    ASSERT_EQ(view.head.charCount, 2);
    const std::vector<std::uint8_t> edited(32, 0x5A);
    EXPECT_TRUE(std::equal(edited.begin(), edited.end(), view.glyphs.begin()));       // kept
    EXPECT_FALSE(std::equal(edited.begin(), edited.end(), view.glyphs.begin() + 32));  // rendered

    // Forced, or with another face, every glyph is rendered anew.
    for (const auto& [face, force] : {std::pair{"Test Sans", 1}, std::pair{"Other Face", 0}}) {
        // Puts the file with the edited glyph back before each round, since the round before has
        // replaced it. Otherwise the second round would have no edited glyph to discard.
        ASSERT_TRUE(WriteWholeFile(g.folder.File("Font16.lft"), font));
        ASSERT_EQ(g.Make("\xA4\xA1\xA4\x40", 1, 0, face, force), 1);
        const std::vector<std::uint8_t> bytes = g.Font();
        const FontFileView fresh = Parse(bytes);
        EXPECT_FALSE(std::equal(edited.begin(), edited.end(), fresh.glyphs.begin())) << face;
    }
}

// The full file is 100 + 4 + 64 = 168 bytes. Cutting 40 leaves 128, which ends inside the first
// glyph, so the header and index are still whole and the fault is in the length alone. Even
// without force the result must be a complete file again.
TEST(FontGeneration, MalformedExistingFileIsMadeAnew)
{
    Generation g;
    ASSERT_EQ(g.Make("\xA4\x40\xA4\xA1", 1, 0), 1);
    std::vector<std::uint8_t> font = g.Font();
    font.resize(font.size() - 40);  // cut inside the glyphs
    ASSERT_TRUE(WriteWholeFile(g.folder.File("Font16.lft"), font));
    ASSERT_EQ(g.Make("\xA4\x40\xA4\xA1", 1, 0, "Test Sans", 0), 1);
    EXPECT_EQ(g.Font().size(), 100u + 4 + 64);
}

// The flipped byte lies in the glyph area, so a fresh rendering would undo it. Finding it intact
// shows that the file was not remade, even with an old work file lying in the folder.
TEST(FontGeneration, UpToDateOneByteFontIsLeftAlone)
{
    Generation g;
    ASSERT_EQ(g.Make("", 0, 0), 1);
    std::vector<std::uint8_t> font = g.Font();
    font[200] ^= 0xFF;  // a hand edit
    ASSERT_TRUE(WriteWholeFile(g.folder.File("Font16.lft"), font));
    g.folder.Write("FontTemp.txt", "stale work file");

    EXPECT_EQ(g.Make("", 0, 0, "Test Sans", 0), 1);
    EXPECT_EQ(g.Font(), font);
}

// For kind 1 an empty code list is a failure: the call returns 0, sends one message and leaves the
// previous target byte for byte as it was.
TEST(FontGeneration, TwoByteFontWithoutTwoByteTextMakesNothing)
{
    Generation g;
    g.folder.Write("Font16.lft", "previous");
    EXPECT_EQ(g.Make("ascii only\r\n", 1, 0), 0);
    ASSERT_EQ(g.messages.size(), 1u);
    EXPECT_EQ(g.messages[0].first, kTextNoTwoByteData);
    EXPECT_EQ(g.messages[0].second, kNoTwoByteData);
    EXPECT_EQ(g.Font(), (std::vector<std::uint8_t>{'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'}));
}

// Unlike kind 1, kind 2 still succeeds without two-byte text, because it has its 96 one-byte
// glyphs. The generator is reused on purpose: codes collected in the first run must not reach the
// second. The index flag stays 1 even though the index is empty.
TEST(FontGeneration, OneAndTwoByteFontDropsCodesOfAnEarlierSource)
{
    Generation g;
    ASSERT_EQ(g.Make("\xA4\x40\xA4\xA1", 2, 0), 1);
    ASSERT_EQ(g.Make("ascii only", 2, 0), 1);
    EXPECT_TRUE(g.messages.empty());
    const std::vector<std::uint8_t> bytes = g.Font();
    const FontFileView view = Parse(bytes);
    EXPECT_EQ(view.head.charCount, 0);
    EXPECT_EQ(view.head.indexFlag, 1);
    EXPECT_EQ(g.Font().size(), 100u + 96 * 16);

    // A source that cannot be read says so, and still yields the half-width glyphs.
    ASSERT_EQ(g.Make("\xA4\x40", 2, 0), 1);
    // The run just before stored one two-byte character, so a count of 0 afterwards proves that
    // neither the old file nor the old code list was used in place of the missing source.
    std::filesystem::remove(g.folder.File("TextData.txt"));
    ASSERT_EQ(g.generator.ModifyFont(DesignerHead(2, 0, "Test Sans"), g.folder.File("Font16.lft"), 1), 1);
    ASSERT_EQ(g.messages.size(), 1u);
    EXPECT_EQ(g.messages[0].second, kSourceCannotOpen);
    const std::vector<std::uint8_t> again = g.Font();
    EXPECT_EQ(Parse(again).head.charCount, 0);
}

// The header is checked before any file is created. Each attempt spoils one field of a good
// header, which is why head is rebuilt in between.
TEST(FontGeneration, RefusedHeaderTouchesNoFile)
{
    Generation g;
    g.folder.Write("TextData.txt", "\xA4\x40");
    std::array<std::uint8_t, 100> head = DesignerHead(1, 0, "Test Sans");
    head[45] = 2;  // size index
    EXPECT_EQ(g.generator.ModifyFont(head, g.folder.File("Font16.lft"), 1), 0);
    head = DesignerHead(1, 0, "Test Sans");
    head[1] = 11;  // version
    EXPECT_EQ(g.generator.ModifyFont(head, g.folder.File("Font16.lft"), 1), 0);
    EXPECT_FALSE(std::filesystem::exists(g.folder.File("Font16.lft")));
    EXPECT_FALSE(std::filesystem::exists(g.folder.File("FontTemp.txt")));
}

TEST(FontGeneration, FailedSaveOrReplaceIsReportedAndKeepsTheTarget)
{
    Generation g;
    g.folder.Write("Font16.lft", "previous");
    // The work file cannot be created: a folder is in its place.
    std::filesystem::create_directory(g.folder.File("FontTemp.txt"));
    // The save fails before the target is reached, so the 8 bytes of "previous" must survive.
    EXPECT_EQ(g.Make("\xA4\x40", 1, 0), 0);
    ASSERT_FALSE(g.messages.empty());
    EXPECT_EQ(g.messages.back().second, kFileAccessProblem);
    EXPECT_EQ(g.Font().size(), 8u);
    // Clears the way for the second half, where saving has to succeed so that the replacement is
    // the step that fails.
    std::filesystem::remove(g.folder.File("FontTemp.txt"));

    // The target cannot be replaced: its folder does not exist.
    const std::string missing = g.folder.File("no-such-folder/Font16.lft");
    EXPECT_EQ(g.generator.ModifyFont(DesignerHead(1, 0, "Test Sans"), missing, 1), 0);
    EXPECT_FALSE(std::filesystem::exists(missing));
    // The work file is removed after a failed replacement as well.
    EXPECT_FALSE(std::filesystem::exists(g.folder.File("FontTemp.txt")));
}

// A fitting failure ends the run with a single message that names the face and the cell, and the
// earlier font stays in place.
TEST(FontGeneration, FaceThatCannotFitIsReported)
{
    Generation g;
    g.folder.Write("Font16.lft", "previous");
    EXPECT_EQ(g.Make("", 0, 0, "Test Huge"), 0);
    ASSERT_EQ(g.messages.size(), 1u);
    EXPECT_EQ(g.messages[0].first, kTextFaceCannotFit);
    EXPECT_EQ(g.messages[0].second, "The face \"Test Huge\" cannot be fitted into the 8x16 character cell.");
    EXPECT_EQ(g.Font().size(), 8u);
}

TEST(FontGeneration, HeaderTextsAreCutToTheirFields)
{
    Generation g;
    g.folder.Write("TextData.txt", "");
    std::array<std::uint8_t, 100> head = DesignerHead(0, 0, "Test Sans");
    FONTFILEHEAD fields = ReadFontHead(head);
    // The digits fill the field exactly and the next field starts with '!'. A reader that looked
    // for a terminating zero would return 21 characters or more, so the expected 20 proves that
    // the field size is the limit.
    std::memcpy(fields.description, "12345678901234567890", 20);  // no terminating zero in the head
    fields.reserved[0] = '!';                                    // continues past the field
    head = WriteFontHead(fields);
    ASSERT_EQ(g.generator.ModifyFont(head, g.folder.File("Font16.lft"), 1), 1);
    const std::vector<std::uint8_t> bytes = g.Font();
    const FontFileView view = Parse(bytes);
    EXPECT_EQ(FaceNameOf(view.head.description), "12345678901234567890");
    // The generated header does not carry over the reserved byte set above.
    EXPECT_EQ(view.head.reserved[0], 0);

    // A face name that fills its 35 bytes reaches the header as its first 31 characters.
    FONTINFO info{};
    // No terminating zero is left in the field. The name is cut to 31 characters because a LOGFONT
    // face name has 32 places, one of them for the terminator.
    std::memset(info.faceName, 'x', sizeof info.faceName);
    FontGenerator generator(info, &g.device, "", g.folder.Prefix());
    FONTFILEHEAD made;
    generator.ReflashHead(made);
    EXPECT_EQ(FaceNameOf(made.faceName).size(), 31u);
    EXPECT_EQ(made.charCount, 224);
    EXPECT_EQ(made.glyphWidth, 8);
}

// Calls GetData and FileSave directly instead of ModifyFont, so the test sets the kind and the
// render font itself. The codes must be collected before saving. The recorder is declared ahead of
// the generator that points to it and so outlives it.
TEST(FontGeneration, ProgressRunsToTheEnd)
{
    struct Recorder : FontProgress {
        std::string text;
        std::vector<int> steps;
        bool ended = false;
        void Begin(const std::string& t) override { text = t; }
        void Step(int percent) override { steps.push_back(percent); }
        void End() override { ended = true; }
    } recorder;
    Generation g;
    g.folder.Write("TextData.txt", "\xA4\x40\xA4\xA1");
    g.generator.fontInfo.kind = 2;
    g.generator.progress = &recorder;
    g.generator.showProgress = true;
    g.generator.renderFont.lfHeight = -16;
    g.generator.renderFont.lfCharSet = 136;
    ASSERT_GT(g.generator.GetData(), 0);
    ASSERT_EQ(g.generator.FileSave("C:\\Work\\Font16.lft"), FontGenerator::kSaved);
    EXPECT_EQ(recorder.text, "...\\Font16.lft");
    // One step for each glyph, two-byte and one-byte together: 98 steps, rising from 2 to 100
    // percent.
    ASSERT_EQ(recorder.steps.size(), 2u + 96);
    EXPECT_EQ(recorder.steps.front(), 2 * 100 / 100);
    EXPECT_EQ(recorder.steps.back(), 100);
    EXPECT_TRUE(std::is_sorted(recorder.steps.begin(), recorder.steps.end()));
    EXPECT_TRUE(recorder.ended);
}
