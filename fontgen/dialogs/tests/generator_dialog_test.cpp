// The generator dialog's start-up, Make font, Open, Save and Exit with their prompts, and
// what each does when a file cannot be read or written.
#include "dialog_fixture.h"

#include "fontgen/font_head.h"

#include <QTest>

#include <filesystem>

namespace fontgen::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives a running CFontGeDlg through its controls. A test prepares files in the fixture's folder,
// queues answers for the save prompt, and hands Run a function that clicks and checks while the
// dialog is open. What remains afterwards is checked once Run has returned: the dialog's result,
// the message boxes in order, the number of prompts and the bytes on disk. The state followed
// through the steps is targetPath, fontDirty and the editor's image, together with the work file
// FontTemp.txt beside the fonts. Answers are used in the order they were queued, so they must be
// in place before the click that raises the prompt.
constexpr const char* kBig5Text = "\xA4\x40\xA4\x41 A \xA4\x43";  // three two-byte characters

// The message is the full path followed directly by the text, so a test that expects it also
// checks which file the dialog tried to open.
std::string OpenFailed(const std::string& path) { return path + " 檔開啟失敗"; }

TEST_F(GeneratorDialogTest, StartsFromTheDescriptionWithoutAFile)
{
    FONTINFO info = Info(2, "Arial", 2);
    const int result = Run(info, [&](CFontGeDlg& dialog) {
        EXPECT_EQ(dialog.GetWindow()->windowTitle(), "Font Generator for QV40");
        // These four controls need a font in the editor, and a description alone does not supply
        // one.
        for (const int id : {IDC_GE_PREVIOUS, IDC_GE_GOTO, IDC_GE_NEXT, IDC_GE_SAVE})
            EXPECT_FALSE(dialog.GetDlgItem(id).IsWindowEnabled()) << id;
        EXPECT_EQ(dialog.fontInfo.sizeIndex, 0);
        EXPECT_EQ(dialog.GetDlgItem(IDC_GE_KIND).GetCurSel(), 2);
        EXPECT_EQ(Text(dialog, IDC_GE_ID), "16");
        EXPECT_EQ(Message(dialog), "Font ID : 16\nFont Type :\nArial,16x16,Normal");
        EXPECT_EQ(dialog.renderFont.lfHeight, -16);
        EXPECT_STREQ(dialog.renderFont.lfFaceName, "Arial") << "glyphs are drawn with the face described";

        // Choosing kind 1 here also moves the size index from 0 to 1, so the height goes from -16
        // to -32 and the message from 16x16 to 32x32. Choosing kind 0 next keeps the height of 32
        // and halves the width, giving 32x16.
        dialog.GetDlgItem(IDC_GE_KIND).UserSelect(1);
        EXPECT_EQ(dialog.fontInfo.kind, 1);
        EXPECT_EQ(dialog.fontInfo.sizeIndex, 1);
        EXPECT_EQ(dialog.renderFont.lfHeight, -32);
        EXPECT_EQ(Message(dialog), "Font ID : 16\nFont Type :\nArial,32x32,Normal");
        dialog.GetDlgItem(IDC_GE_KIND).UserSelect(0);
        EXPECT_EQ(Message(dialog), "Font ID : 16\nFont Type :\nArial,32x16,Normal");
        // With no font made or opened, even a changed description must not raise the save prompt
        // on Exit.
        dialog.GetDlgItem(IDC_GE_DESCRIPTION).SetWindowTextW("Menu");
        dialog.GetDlgItem(IDC_GE_EXIT).Click();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(script.Count(IDD_SAVE_PROMPT), 0) << "nothing made, nothing to save";
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(GeneratorDialogTest, MakeFontOpensTheNewFontAndExitAsksToSaveIt)
{
    // Both answers run through the same steps, so the only difference at the end is whether
    // Font20.lft exists.
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        folder.Write("source.txt", kBig5Text);
        std::vector<std::uint8_t> made;
        // Queued before Run because the prompt appears inside the Exit click, while the test's
        // function is still running.
        script.AnswerSavePrompt(yes);
        Run(Info(1), [&](CFontGeDlg& dialog) {
            dialog.GetDlgItem(IDC_GE_ID).SetWindowTextW("20");
            dialog.GetDlgItem(IDC_GE_DESCRIPTION).SetWindowTextW("Menu");
            dialog.GetDlgItem(IDC_GE_MAKE).Click();
            EXPECT_TRUE(dialog.fontDirty);
            // The target's name comes from the number typed above: 20 gives Font20.lft. It is only
            // a target at this point, and the file appears on disk if the prompt is answered with
            // Yes.
            EXPECT_EQ(dialog.targetPath, folder.File("Font20.lft"));
            EXPECT_EQ(dialog.GetFileName(), "Font20.lft");
            // Three glyphs for the three two-byte characters of kBig5Text; the spaces and the 'A'
            // between them add none to a font of kind 1.
            EXPECT_EQ(dialog.editor->GlyphCount(), 3);
            EXPECT_TRUE(dialog.GetDlgItem(IDC_GE_SAVE).IsWindowEnabled());
            EXPECT_EQ(Message(dialog), "Font ID : 20\nFont Type :\nTest Sans,16x16,Normal,\nTotal : 3 characters");
            // The work file has to be read before the Exit click, because leaving the dialog
            // deletes it.
            made = folder.Read("FontTemp.txt");
            dialog.GetDlgItem(IDC_GE_EXIT).Click();
        });
        EXPECT_EQ(script.Count(IDD_SAVE_PROMPT), 1);
        // A header of 100 bytes, 3 codes of 2 bytes and 3 glyphs of 16 columns x 2 bytes make 100
        // + 6 + 96 = 202 bytes. This is an ASSERT because the lines below index into the vector.
        ASSERT_EQ(made.size(), 100u + 6 + 3 * 32);
        EXPECT_EQ(made[3], 20);
        // The description starts at byte 47 of the header and is read as a C string, so this also
        // relies on a zero byte after it.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&made[47])), "Menu");
        EXPECT_FALSE(std::filesystem::exists(folder.File("FontTemp.txt")));
        // Saving must give the same bytes as the work file, header included.
        if (yes) EXPECT_EQ(folder.Read("Font20.lft"), made);
        else EXPECT_FALSE(std::filesystem::exists(folder.File("Font20.lft")));
        // The second round must start without the font file and with a prompt count of zero, or
        // its checks would see what the first round left.
        std::filesystem::remove(folder.File("Font20.lft"));
        script.opened.clear();
    }
}

TEST_F(GeneratorDialogTest, TwoByteFontWithoutTwoByteCharactersMakesNothing)
{
    // The font already open has two glyphs, so it can be told apart from an empty or a newly made
    // one.
    const auto file = MakeFontFile(1, 0, Big5Codes(Utf8("一乙")));
    WriteFont("Old.lft", file);
    folder.Write("source.txt", "only ASCII here");
    Run(Info(1), [&](CFontGeDlg& dialog) {
        // Moves to glyph 2, because a dialog that wrongly reloaded the font would go back to glyph
        // 1 and the check below would notice.
        dialog.GetDlgItem(IDC_GE_NEXT).Click();
        dialog.GetDlgItem(IDC_GE_MAKE).Click();
        EXPECT_EQ(dialog.editor->image, file);
        EXPECT_EQ(dialog.currentGlyph, 2);
        EXPECT_EQ(dialog.targetPath, folder.File("Old.lft"));
        EXPECT_FALSE(dialog.fontDirty);
    }, "Old.lft");
    // The one message is the only effect: neither the work file nor Font16.lft, which the number
    // 16 would name, is created.
    EXPECT_THAT(boxes.texts, ElementsAre("無2 Bytes資料可產生....."));
    EXPECT_FALSE(std::filesystem::exists(folder.File("Font16.lft")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("FontTemp.txt")));
}

TEST_F(GeneratorDialogTest, MakeFontThatCannotWriteItsWorkFileKeepsTheFontShown)
{
    folder.Write("source.txt", kBig5Text);
    Run(Info(0), [&](CFontGeDlg& dialog) {
        dialog.GetDlgItem(IDC_GE_MAKE).Click();
        // An ASSERT inside the lambda leaves only the lambda, so Run still returns and the message
        // check after it still takes place.
        ASSERT_EQ(dialog.targetPath, folder.File("Font16.lft"));
        const std::vector<std::uint8_t> shown = dialog.editor->image;
        // The work file cannot be created again; what it held before is not this font.
        std::filesystem::remove(folder.File("FontTemp.txt"));
        // A directory with the work file's name makes creating the file fail. The file of that
        // name has to be removed first, since a directory cannot be created over it.
        std::filesystem::create_directory(folder.File("FontTemp.txt"));
        // A new number makes a premature change visible: if the target were set before the work
        // file was written, it would now be Font17.lft while the editor still showed font 16.
        dialog.GetDlgItem(IDC_GE_ID).SetWindowTextW("17");
        dialog.GetDlgItem(IDC_GE_MAKE).Click();
        EXPECT_EQ(dialog.targetPath, folder.File("Font16.lft")) << "Save still writes the font shown";
        EXPECT_EQ(dialog.editor->image, shown);
        EXPECT_EQ(dialog.GetFileName(), "Font16.lft");
    });
    EXPECT_THAT(boxes.texts, ElementsAre("檔案存取有問題!!!"));
}

TEST_F(GeneratorDialogTest, ExitAfterOpeningAFileAsksOnlyWhenTheWorkFileDiffers)
{
    const auto file = MakeFontFile(0, 0, {}, 0);
    auto otherHead = file;
    // Byte 3 holds the font number, so this copy differs from the file in its header and in
    // nothing else.
    otherHead[3] = 99;
    struct Case {
        const char* name;
        const std::vector<std::uint8_t>* workFile;  // null: none
        int prompts;
    } cases[] = {{"no work file", nullptr, 0}, {"same header", &file, 0}, {"other header", &otherHead, 1}};
    // The expected prompts are 0 without a work file, 0 with an identical one and 1 with a
    // different one. Nothing is edited in the dialog, so the work file alone decides, and it is
    // gone after Exit in all three cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFont("Font16.lft", file);
        std::filesystem::remove(folder.File("FontTemp.txt"));
        if (c.workFile) WriteFont("FontTemp.txt", *c.workFile);
        // Forgets the prompts of the previous case, so that the count below belongs to this one.
        script.opened.clear();
        Run(Info(0), [&](CFontGeDlg& dialog) { dialog.GetDlgItem(IDC_GE_EXIT).Click(); }, "Font16.lft");
        EXPECT_EQ(script.Count(IDD_SAVE_PROMPT), c.prompts);
        EXPECT_FALSE(std::filesystem::exists(folder.File("FontTemp.txt")));
    }
}

TEST_F(GeneratorDialogTest, OpenAsksToSaveUnsavedEditsFirst)
{
    // The two fonts differ in size index and number, so the checks after opening can tell which
    // font the dialog describes.
    const auto first = MakeFontFile(0, 0, {}, 0, 16);
    const auto second = MakeFontFile(0, 1, {}, 0, 30);
    WriteFont("Font16.lft", first);
    WriteFont("Font30.lft", second);
    script.AnswerSavePrompt(true);
    Run(Info(0), [&](CFontGeDlg& dialog) {
        // Flips the top left pixel, which is bit 0 of the first byte after the header.
        ClickCell(*dialog.editor, 0, 0);
        OpenThroughDialog(dialog, folder.File("Font30.lft"));
        EXPECT_EQ(dialog.targetPath, folder.File("Font30.lft"));
        EXPECT_FALSE(dialog.fontDirty);
        EXPECT_EQ(dialog.editor->image, second);
        EXPECT_EQ(Text(dialog, IDC_GE_ID), "30");
        EXPECT_EQ(dialog.fontInfo.sizeIndex, 1);
        // Positive here, while a font started from a description gets -16 or -32. In a LOGFONT a
        // positive height is the cell height and a negative one the character height.
        EXPECT_EQ(dialog.renderFont.lfHeight, 32);
        dialog.GetDlgItem(IDC_GE_EXIT).Click();
    }, "Font16.lft");
    // One prompt, raised by Open. The Exit that follows adds none, because the second font has not
    // been edited.
    EXPECT_EQ(script.Count(IDD_SAVE_PROMPT), 1);
    ASSERT_EQ(boxes.fileDialogs.size(), 1u);
    EXPECT_EQ(boxes.fileDialogs[0].defaultExtension, ".lft");
    EXPECT_EQ(boxes.fileDialogs[0].filter, "LORRIN Font(*.lft)|*.lft||");
    auto saved = first;
    // The edit must end up in the font that was open when the prompt appeared. Writing it after
    // the target had changed would put it into Font30.lft.
    saved[100] ^= 1;
    EXPECT_EQ(folder.Read("Font16.lft"), saved);
}

TEST_F(GeneratorDialogTest, AFileThatDoesNotOpenLeavesTheTargetAndTheEdits)
{
    const auto good = MakeFontFile(0, 0, {}, 0);
    auto badSize = good;
    // This byte alone gets the file refused, with the message about 12.00 expected below.
    badSize[45] = 2;
    auto truncated = good;
    // A one-byte font of 224 glyphs with 16 bytes each needs 100 + 3584 = 3684 bytes, so cutting
    // it to 2000 contradicts its header.
    truncated.resize(2000);
    WriteFont("Font16.lft", good);
    WriteFont("BadSize.lft", badSize);
    WriteFont("Short.lft", truncated);
    Run(Info(0), [&](CFontGeDlg& dialog) {
        ClickCell(*dialog.editor, 0, 0);
        for (const char* name : {"BadSize.lft", "Short.lft", "Missing.lft"}) {
            // Each attempt needs its own answer, because the edit stays unsaved after a failed
            // open. Answering No does not discard the edit unless another font really replaces it.
            script.AnswerSavePrompt(false);
            OpenThroughDialog(dialog, folder.File(name));
            EXPECT_EQ(dialog.targetPath, folder.File("Font16.lft")) << name;
            EXPECT_TRUE(dialog.fontDirty) << name;
        }
        dialog.GetDlgItem(IDC_GE_SAVE).Click();
    }, "Font16.lft");
    // The messages come in the order of the names in the loop, one for each way of failing:
    // refused by its header, too short, not there.
    EXPECT_THAT(boxes.texts, ElementsAre("此檔案版本為 12.00 無法進行編輯",
                                         "Font file is 2000 bytes long, but its header describes 3684 bytes.",
                                         OpenFailed(folder.File("Missing.lft"))));
    EXPECT_EQ(folder.Read("BadSize.lft"), badSize) << "the file that failed to open is never written";
    // Save still goes to the font that was open all along and includes the pixel clicked before
    // the three attempts.
    EXPECT_EQ(folder.Read("Font16.lft")[100], good[100] ^ 1);
}

TEST_F(GeneratorDialogTest, AFailedSaveKeepsTheChangesAndExitStaysOpen)
{
    WriteFont("Font16.lft", MakeFontFile(0, 0, {}, 0));
    // The work file exists from the start, so whether it is still there shows how far the exit
    // steps went.
    folder.Write("FontTemp.txt", "an earlier work file");
    // The first answer is for the Exit whose save fails, the second for the Exit that closes.
    script.AnswerSavePrompt(true);
    script.AnswerSavePrompt(false);
    const int result = Run(Info(0), [&](CFontGeDlg& dialog) {
        ClickCell(*dialog.editor, 0, 0);
        // The file's place can no longer be written.
        std::filesystem::remove(folder.File("Font16.lft"));
        // Opening a directory for writing fails, which makes every later save to this path fail
        // too.
        std::filesystem::create_directory(folder.File("Font16.lft"));
        dialog.GetDlgItem(IDC_GE_SAVE).Click();
        EXPECT_TRUE(dialog.fontDirty);
        dialog.GetDlgItem(IDC_GE_EXIT).Click();  // Yes: the save fails again
        EXPECT_TRUE(std::filesystem::exists(folder.File("FontTemp.txt"))) << "the exit steps stopped";
        dialog.GetDlgItem(IDC_GE_EXIT).Click();  // No: closes
    }, "Font16.lft");
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(script.Count(IDD_SAVE_PROMPT), 2);
    EXPECT_FALSE(std::filesystem::exists(folder.File("FontTemp.txt")));
    // The same message twice: once from the Save button and once from the save that Yes starts on
    // the first Exit. Answering No tries no save and adds nothing.
    EXPECT_THAT(boxes.texts, ElementsAre(OpenFailed(folder.File("Font16.lft")), OpenFailed(folder.File("Font16.lft"))));
}

TEST_F(GeneratorDialogTest, EnterEndsTheDialogThroughTheExitSteps)
{
    WriteFont("Font16.lft", MakeFontFile(0, 0, {}, 0));
    script.AnswerSavePrompt(false);
    const int result = Run(Info(0), [&](CFontGeDlg& dialog) {
        ClickCell(*dialog.editor, 0, 0);
        // Return pressed in the description field ends the dialog with IDOK, where the Exit button
        // gives IDCANCEL. The exit steps must run on this way out as well, or the edit would be
        // lost without a question.
        QTest::keyClick(dialog.GetDlgItem(IDC_GE_DESCRIPTION).widget(), Qt::Key_Return);
    }, "Font16.lft");
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(script.Count(IDD_SAVE_PROMPT), 1) << "the unsaved edit is asked about";
}

TEST_F(GeneratorDialogTest, EditingTheDescriptionChangesTheFontOnceTheNumberIsValid)
{
    WriteFont("Font16.lft", MakeFontFile(1, 0, Big5Codes(Utf8("一"))));
    Run(Info(1), [&](CFontGeDlg& dialog) {
        // Opening a file fills the same controls that a user types into, and that must not count
        // as a change.
        EXPECT_FALSE(dialog.fontDirty) << "the description the file brings is no edit";
        // 300 is above the limit of 255. While it stands, the description typed next does not
        // reach the font either, so fontDirty stays false.
        dialog.GetDlgItem(IDC_GE_ID).SetWindowTextW("300");
        dialog.GetDlgItem(IDC_GE_DESCRIPTION).SetWindowTextW("X");
        EXPECT_FALSE(dialog.fontDirty);
        EXPECT_THAT(boxes.texts, ElementsAre("Please enter an integer between 16 and 255."));
        dialog.GetDlgItem(IDC_GE_ID).SetWindowTextW("40");
        dialog.GetDlgItem(IDC_GE_DESCRIPTION).SetWindowTextW(Utf8("一二三四五六七八九十ABC"));
        EXPECT_TRUE(dialog.fontDirty);
        // The ten Chinese characters take 2 bytes each and use up all 20 bytes, so "ABC" is
        // dropped.
        EXPECT_EQ(dialog.description.GetLength(), 20) << "whole Big5 characters up to 20 bytes";
    }, "Font16.lft");
}

TEST_F(GeneratorDialogTest, AStartUpFileThatCannotBeReadLeavesNothingToSave)
{
    Run(Info(0), [&](CFontGeDlg& dialog) {
        // A start-up file that fails leaves the dialog as if none had been given, so Exit has
        // nothing to ask about and the missing file is not created.
        for (const int id : {IDC_GE_PREVIOUS, IDC_GE_GOTO, IDC_GE_NEXT, IDC_GE_SAVE})
            EXPECT_FALSE(dialog.GetDlgItem(id).IsWindowEnabled()) << id;
        dialog.GetDlgItem(IDC_GE_EXIT).Click();
    }, "Missing.lft");
    EXPECT_THAT(boxes.texts, ElementsAre(OpenFailed(folder.File("Missing.lft"))));
    EXPECT_EQ(script.Count(IDD_SAVE_PROMPT), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.File("Missing.lft")));
}

}  // namespace
}  // namespace fontgen::testing
