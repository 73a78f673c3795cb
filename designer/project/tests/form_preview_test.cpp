// The preview text of each form kind, the rendered line's bitmap and how a line is drawn.
#include "designer/project/document.h"
#include "designer/project/form.h"
#include "designer/project/template_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// First line of a preview text (up to the first CR LF).
std::string firstLine(const CString& text)
{
    const std::string& s = text.str();
    // A text without CR LF comes back whole: find then gives npos, which substr takes as up to the
    // end.
    return s.substr(0, s.find("\r\n"));
}

// Holds one document to which each test adds forms of the kind it needs. The forms are built with
// that document, so font size, status bar and data files set on it show in their previews.
class FormPreview : public ::testing::Test {
protected:
    // The list holds pointers, so the returned reference stays valid when further forms are added.
    CForm& addForm(DWORD kind)
    {
        doc.m_FormList.push_back(std::make_unique<CForm>(doc));
        doc.m_FormList.back()->m_nKind = kind;
        return *doc.m_FormList.back();
    }
    // The text the form's kind previews, after DrawPreviewBody.
    std::string previewOf(CForm& form)
    {
        // The drawing leaves its text in the title line, and the tests read it there.
        form.DrawPreviewBody();
        return form.m_TitleLine.m_strText.str();
    }
    CDravikDoc doc;
};

TEST_F(FormPreview, ActionFormListsDisplayCaptionsAndInputPromptsOrDateSamples)
{
    CForm& form = addForm(ActionForm);
    form.m_Actions[0].m_nKind = ActionInput;
    form.m_Actions[0].m_nInputSource = 3;  // Date & Time
    form.m_Actions[0].m_nDateTimeFormat = 23;
    form.m_Actions[1].m_nKind = ActionDisplay;
    form.m_Actions[1].m_strCaption = "Item";
    form.m_Actions[2].m_nKind = ActionLookup;  // shows nothing
    form.m_Actions[3].m_nKind = ActionDisplay;
    form.m_Actions[3].m_strCaption = "Stock";
    form.m_Actions[3].m_nDisplaySource = 1;
    form.m_Actions[4].m_nKind = ActionInput;
    form.m_Actions[4].m_strCaption = "Qty";
    // Lines follow the order of the actions, not their kind. Date format 23 shows a sample in
    // place of a prompt, display source 1 puts "?" after the caption, an input prompt ends in "_",
    // and the lookup leaves no blank line.
    EXPECT_EQ(previewOf(form), "yyyy-mm-dd\r\nItem\r\nStock?\r\nQty_\r\n");
}

TEST_F(FormPreview, DateAndTimeSamplesFollowSeparatorOrderAndTimeGroups)
{
    // Formats 0 to 17 are separator * 6 + order * 2 + seconds: 17 = 2 * 6 + 2 * 2 + 1 gives dots,
    // year first, with seconds. From 18 the dates stand alone, as 18 + separator * 3 + order, so
    // 22 = 18 + 3 + 1 is dd-mm-yyyy. 27 and 28 are times alone.
    const std::pair<DWORD, const char*> samples[] = {
        {0, "mm/dd/yyyy HH:MM"},  {1, "mm/dd/yyyy HH:MM:SS"}, {2, "dd/mm/yyyy HH:MM"},  {5, "yyyy/mm/dd HH:MM:SS"},
        {7, "mm-dd-yyyy HH:MM:SS"}, {17, "yyyy.mm.dd HH:MM:SS"}, {18, "mm/dd/yyyy"},      {22, "dd-mm-yyyy"},
        {26, "yyyy.mm.dd"},         {27, "HH:MM"},               {28, "HH:MM:SS"},
    };
    CForm& form = addForm(ActionForm);
    form.m_Actions[0].m_nKind = ActionInput;
    form.m_Actions[0].m_nInputSource = 3;
    for (const auto& [format, sample] : samples) {
        form.m_Actions[0].m_nDateTimeFormat = format;
        EXPECT_EQ(firstLine(CString(previewOf(form))), sample) << "format " << format;
    }
}

TEST_F(FormPreview, MenuLayoutsNumberSetItemsAndFitTheirCells)
{
    CForm& form = addForm(MenuForm);
    form.m_strTitle = "MAIN";
    // Items 1, 6 and 10 are set and the rest left unset, so the numbering must follow the position
    // and not the count of set items. The tenth item is shown as 0.
    form.m_anItemAction[0] = 1;
    form.m_astrItemPrompt[0] = "Collect";
    form.m_anItemAction[5] = 2;
    form.m_astrItemPrompt[5] = "Exit";
    form.m_anItemAction[9] = 1;
    form.m_astrItemPrompt[9] = "A very long prompt text";

    form.m_nMenuFormat = 1;  // Type2: items 1 and 6 side by side
    // A line is two cells of 10 characters: digit, dot and 8 characters of prompt. Unset items
    // fill their cell with blanks, so the tenth stays in the right column of the fifth row.
    EXPECT_EQ(previewOf(form), "MAIN\r\n"
                               "1.Collect 6.Exit    \r\n"
                               "                    \r\n"
                               "                    \r\n"
                               "                    \r\n"
                               "          0.A very l\r\n");
    form.m_nMenuFormat = 2;  // Type3: items in pairs
    // The 6 skips "MAIN" and its CR LF. Item 2 would share this line but is unset, so its cell is
    // blank.
    EXPECT_EQ(firstLine(CString(previewOf(form).substr(6))), "1.Collect           ");
    form.m_nMenuFormat = 0;  // Type1: one per line, cut to the line
    form.m_strTitle.Empty();
    // An empty title takes no line. Unset items keep an empty one, and the tenth is cut to 20
    // characters, number included.
    EXPECT_EQ(previewOf(form), "1.Collect\r\n\r\n\r\n\r\n\r\n6.Exit\r\n\r\n\r\n\r\n0.A very long prompt\r\n");

    doc.m_nFontSize = 1;  // big font: 16 and 8 characters
    form.m_nMenuFormat = 1;
    // A cell of 8 characters leaves 6 for the prompt: "Collect" becomes "Collec".
    EXPECT_EQ(firstLine(CString(previewOf(form))), "1.Collec6.Exit  ");
}

TEST_F(FormPreview, OptionMenuWithKeypadListsKeyedOptions)
{
    CForm& form = addForm(OptionMenuForm);
    form.m_strTitle = "Pick";
    const char* prompts[] = {"Apple", "Banana split", "Cherry", "Date"};
    for (size_t i = 0; i < 4; ++i) {
        form.m_anOptionKey[i] = static_cast<DWORD>(i + 1);
        form.m_OptionPromptList[i] = prompts[i];
    }
    // Key number 10 is printed as 0, like the tenth item of a menu.
    form.m_anOptionKey[3] = 10;  // Key 0

    form.m_nMenuFormat = 0;
    // One option per line has room for the full prompt, so "Banana split" is not cut here.
    EXPECT_EQ(previewOf(form), "Pick:?\r\n1.Apple\r\n2.Banana split\r\n3.Cherry\r\n0.Date\r\n");
    form.m_nMenuFormat = 1;  // Type2 with four: options 1 and 3 share the first line; prompts cut to 8
    EXPECT_EQ(previewOf(form), "Pick:?\r\n1.Apple   3.Cherry  \r\n2.Banana s0.Date    \r\n");
    form.m_nMenuFormat = 2;
    EXPECT_EQ(previewOf(form), "Pick:?\r\n1.Apple   2.Banana s\r\n3.Cherry  0.Date    \r\n");
    // Key 0 takes an option out of the list. Two are left, and the single column still cuts
    // prompts to 8 characters. Without a title the colon goes too, leaving just "?".
    form.m_anOptionKey[2] = form.m_anOptionKey[3] = 0;  // Type2 with fewer than three: one per line
    form.m_nMenuFormat = 1;
    form.m_strTitle.Empty();
    EXPECT_EQ(previewOf(form), "?\r\n1.Apple\r\n2.Banana s\r\n");
}

TEST_F(FormPreview, OptionMenuWithDataCountsRecordsOfTheReferenceFile)
{
    // The process id keeps test runs at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("qv_preview_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "REF.TXT").string();
    // The temporary stream closes at the end of the statement, so the 100 bytes are on disk before
    // the file is measured.
    std::ofstream(path) << std::string(100, 'x');  // records of 8 + 10 + 2 bytes: 5 of them

    auto file = std::make_unique<CDataFile>();
    file->m_nId = 3;
    file->m_strPath = path;
    file->m_nFieldCount = 2;
    file->m_anFieldLength[0] = 8;
    file->m_anFieldLength[1] = 10;
    doc.m_DataFileList.push_back(std::move(file));

    CForm& form = addForm(OptionMenuForm);
    form.m_strTitle = "Shop";
    form.m_nOptionSelect = 1;  // With Data
    form.m_nOptionTextSource = 1;  // Reference File
    // Refers to the data file by its id, not by its place in the list.
    form.m_nOptionRefFile = 3;
    // Fills more options than the file has records, so the length of the listing can only come
    // from the record count. The second gets no input text, which the preview shows as "(Null)".
    for (size_t i = 0; i < kMenuItems; ++i) {
        form.m_OptionInputList[i] = i == 1 ? "" : std::to_string(i + 1).c_str();
        form.m_OptionPromptList[i] = ("P" + std::to_string(i + 1)).c_str();
    }
    EXPECT_EQ(previewOf(form), "Shop:?\r\n1.P1\r\n(Null).P2\r\n3.P3\r\n4.P4\r\n5.P5\r\n");

    std::filesystem::remove_all(folder);
    // The file is looked at again for each preview. Once it is gone there are no records to count
    // and only the title line remains.
    EXPECT_EQ(previewOf(form), "Shop:?\r\n");
    form.m_nOptionTextSource = 0;  // Define: the option count
    form.m_nOptionCount = 2;
    EXPECT_EQ(previewOf(form), "Shop:?\r\n1.P1\r\n(Null).P2\r\n");
}

TEST_F(FormPreview, TransmissionAndDataManagerShowTheirFixedTextByFontSize)
{
    CForm& trans = addForm(TransForm);
    trans.m_strTitle = "ignored";
    CForm& manager = addForm(DMForm);
    // The small font's line has 20 characters, so the leading blanks centre the text: (20 - 13) /
    // 2 = 3 here and (20 - 12) / 2 = 4 below. The big font gets no blanks.
    EXPECT_EQ(previewOf(trans), "   <Remote Link>");
    EXPECT_EQ(previewOf(manager), "    Data Manager");
    doc.m_nFontSize = 1;
    EXPECT_EQ(previewOf(trans), "<Remote Link>");
    EXPECT_EQ(previewOf(manager), "Data Manager");
    manager.m_strTitle = "Stock";
    // A Data Manager form shows its own title when it has one; the Transmission form above ignored
    // its title.
    EXPECT_EQ(previewOf(manager), "Stock");
}

TEST_F(FormPreview, RenderTitleTakesTheProjectFontAndLinePitch)
{
    CForm& form = addForm(DMForm);
    doc.m_nFontSize = 1;
    doc.m_nCharWidth = 1;
    doc.m_strFontFace = "A face name longer than thirty-four characters";
    form.m_TitleLine.m_strText = "X";
    form.RenderTitle();
    EXPECT_EQ(form.m_nLinePitch, 40u);
    EXPECT_EQ(form.m_TitleLine.m_Font.kind, 2);
    EXPECT_EQ(form.m_TitleLine.m_Font.sizeIndex, 2);  // the generator renders it 16 pixels high
    // The face name is cut to its first 34 characters.
    EXPECT_EQ(std::string(form.m_TitleLine.m_Font.faceName), "A face name longer than thirty-fou");
    EXPECT_EQ(form.m_TitleLine.m_nHeight, 16);
}

TEST_F(FormPreview, TwoByteTextsAreDrawnInTheProjectsCharacterSet)
{
    doc.m_nCharWidth = 1;
    doc.m_strFontFace = "AR PL UMing TW";
    doc.m_nFontCharSet = 136;  // Big5
    CForm& menu = addForm(MenuForm);
    menu.m_strTitle = "\xA4\xA4\xA4\xE5";  // two Chinese characters
    menu.DrawPreviewBody();

    // The same bytes rendered as Big5 and as the Western pairs they would be in set 0.
    auto rendered = [&](BYTE charSet) {
        CScreenTextLine line;
        line.m_Font = menu.m_TitleLine.m_Font;
        line.m_Font.charSet = charSet;
        line.m_strText = menu.m_TitleLine.m_strText;
        line.Render();
        return line.m_pBitmap;
    };
    EXPECT_EQ(menu.m_TitleLine.m_Font.charSet, 136);
    EXPECT_EQ(menu.m_TitleLine.m_pBitmap, rendered(136));
    // Without this check the one above would also pass if the character set were ignored.
    EXPECT_NE(menu.m_TitleLine.m_pBitmap, rendered(0));
}

TEST_F(FormPreview, ImportedTemplateFormsArriveRendered)
{
    const auto path = std::filesystem::temp_directory_path() / ("qv_preview_" + std::to_string(::getpid()) + ".ate");
    {
        // The inner block makes the archive and then the file close, in that order, before the
        // import opens the path. Otherwise bytes could still be waiting in a buffer.
        FormList forms;
        // The form goes into a separate list, so the document has none until the import adds one.
        forms.push_back(std::make_unique<CForm>(doc));
        forms.back()->m_nKind = DMForm;
        CFile file;
        ASSERT_TRUE(file.Open(path.string(), CFile::modeCreate | CFile::modeWrite));
        CArchive ar(file, CArchive::store);
        WriteTemplate(ar, forms);
    }
    doc.ImportTemplate(CString(path.string()));
    std::filesystem::remove(path);
    ASSERT_EQ(doc.m_FormList.size(), 1u);
    const CScreenTextLine& title = doc.m_FormList[0]->m_TitleLine;
    EXPECT_EQ(title.m_strText, "    Data Manager");
    // Four blanks and 12 letters at 8 pixels each, 128 in all. The test never draws a preview
    // itself, so the width shows that the import did.
    EXPECT_EQ(title.m_nWidth, 16 * 8);
}

TEST(ScreenTextLine, RenderingSizesTheBitmapAndKeepsItForEmptyText)
{
    CScreenTextLine line;
    line.m_strText = "W";
    line.Render();
    EXPECT_EQ(line.m_nWidth, 8);
    EXPECT_EQ(line.m_nHeight, 16);
    // Rows are padded to a multiple of 4 bytes: 8 pixels need 1 byte and take 4.
    EXPECT_EQ(line.m_nBitmapSize, 64);  // 16 rows of 4 bytes

    line.m_strText = "";
    line.Render();
    // The size is still that of the "W", so the old bitmap stays until Clear or a new text.
    EXPECT_EQ(line.m_nWidth, 8);  // an empty text renders nothing

    line.m_strText = "Two\r\nlines";
    line.Render();
    // The longest line sets the width: "lines" is 5 * 8 = 40 pixels. That is 5 bytes, padded to 8
    // per row, over 2 * 16 rows.
    EXPECT_EQ(line.m_nWidth, 40);
    EXPECT_EQ(line.m_nHeight, 32);
    EXPECT_EQ(line.m_nBitmapSize, 32 * 8);

    line.Clear();
    EXPECT_EQ(line.m_nBitmapSize, 0);
    EXPECT_EQ(line.m_nActive, 0);
    EXPECT_TRUE(line.m_strText.IsEmpty());
}

// A 3 x 2 bitmap, rows bottom-up: bottom row ink at column 0, top row ink at column 2.
CScreenTextLine handMadeLine()
{
    CScreenTextLine line;
    line.m_nWidth = 3;
    line.m_nHeight = 2;
    // The highest bit is the leftmost pixel, so 0x80 is column 0 and 0x20 is column 2. The three
    // zeros after each pad the row to 4 bytes.
    line.m_pBitmap = {0x80, 0, 0, 0, 0x20, 0, 0, 0};
    line.m_nBitmapSize = 8;
    line.m_nX = 10;
    line.m_nY = 20;
    return line;
}

TEST(ScreenTextLine, DrawsUprightAtTwiceTheSizeInInkAndBackground)
{
    CScreenTextLine line = handMadeLine();
    PreviewRaster picture(40, 40);
    line.Draw(picture, 5);
    // Top row (stored last) starts 2 pixels below y + offset.
    const int top = 20 + 5 + 2;
    // Maps a bitmap pixel, with rows counted from the top, to the upper left corner of its 2 x 2
    // block.
    auto at = [&](int c, int r) { return picture.GetPixel(10 + 2 * c, top + 2 * r); };
    EXPECT_EQ(at(2, 0), kPreviewBlack);
    EXPECT_EQ(at(0, 0), kPreviewBackground);
    EXPECT_EQ(at(0, 1), kPreviewBlack);
    EXPECT_EQ(at(2, 1), kPreviewBackground);
    EXPECT_EQ(picture.GetPixel(10 + 5, top + 1), kPreviewBlack);  // each pixel a 2 x 2 block
    EXPECT_EQ(picture.GetPixel(10, top - 1), kPreviewWhite);
    // Three columns cover x from 10 to 15, so 16 is the first pixel the drawing must leave alone.
    EXPECT_EQ(picture.GetPixel(16, top), kPreviewWhite);

    // Drawn over the same picture, so the dimmed ink has to replace the black from before.
    line.SetActive(0);
    line.Draw(picture, 5);
    EXPECT_EQ(at(2, 0), kPreviewDimmedInk);
}

TEST(ScreenTextLine, ABitmapSmallerThanItsSizeSaysIsNotDrawn)
{
    CScreenTextLine line = handMadeLine();
    // 40 rows of 4 bytes would need 160 bytes, but the bitmap holds 8. Draw has to compare the two
    // before it reads.
    line.m_nHeight = 40;
    PreviewRaster picture(200, 200);
    line.Draw(picture, 0);
    // Compared with a new picture of the same size, so a single drawn pixel would fail the test.
    EXPECT_EQ(picture.Pixels(), PreviewRaster(200, 200).Pixels());
}

TEST_F(FormPreview, ScreenPictureHasTheStatusBarOnlyWhenTheProjectShowsIt)
{
    CForm& form = addForm(DMForm);
    form.DrawPreviewBody();
    doc.m_bStatusBar = FALSE;
    const PreviewRaster plain = form.ScreenPicture();
    // This point lies where the bar is drawn, so the same pixel is white without the bar and black
    // with it.
    EXPECT_EQ(plain.GetPixel(100, 300), kPreviewWhite);
    // Shows that the title line is in the picture even when the bar is not.
    EXPECT_EQ(plain.GetPixel(2, 2), kPreviewBackground);  // the title line's cells
    doc.m_bStatusBar = TRUE;
    const PreviewRaster withBar = form.ScreenPicture();
    EXPECT_EQ(withBar.GetPixel(100, 300), kPreviewBlack);
    EXPECT_EQ(withBar.GetPixel(4, 300), kPreviewWhite);    // mode box edge
    EXPECT_EQ(withBar.GetPixel(305, 301), kPreviewWhite);  // first battery bar
    EXPECT_EQ(withBar.GetPixel(305, 304), kPreviewBlack);
}

}  // namespace
