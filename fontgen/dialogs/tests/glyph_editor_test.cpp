// The glyph editor inside the generator dialog: moving through glyphs, where each pixel comes
// from, the empty font, going to a character, toggling pixels and saving them.
#include "dialog_fixture.h"

#include "fontgen/font_head.h"

#include <QImage>

namespace fontgen::testing {
namespace {

// Compares what the glyph editor shows with the bytes of font files built by the tests. Ink is
// checked against the file's bits, and colours are sampled from a picture of the widget to find
// where the glyph area lies in the grid. Glyph numbers count from 1, while offsets into the file
// count from 0 and start after the 100-byte header and the code index, if there is one. Edits go
// through clicks on cells and the Save button, and the saved file is then compared byte for byte
// with a copy changed by hand.
const QColor kClear(0, 255, 255);
const QColor kGrey(192, 192, 192);

// Every pixel the editor shows for the current glyph is the bit the file layout puts there.
void ExpectGlyphFromFile(const CEditFont& editor, const std::vector<std::uint8_t>& file, size_t glyphStart,
                         int columns)
{
    // A column takes whole bytes: 16 rows need 2 and 32 rows need 4.
    const int bytesPerColumn = (editor.glyphHeight + 7) / 8;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < editor.glyphHeight; ++r) {
            // Glyphs are stored column by column, with the top row in the lowest bit. Column 3,
            // row 13 of a 16-row glyph is byte 3 * 2 + 1 = 7, bit 5.
            const size_t at = glyphStart + static_cast<size_t>(c * bytesPerColumn + r / 8);
            ASSERT_EQ(editor.Ink(c, r), ((file[at] >> (r % 8)) & 1) != 0) << "column " << c << " row " << r;
        }
    }
}

QColor CellColour(CEditFont& editor, int gridColumn, int gridRow)
{
    // Grabbing paints the widget afresh, so the sample shows the current state. The offset of 3
    // pixels puts it inside the cell rather than on its edge.
    return editor.grab().toImage().pixelColor(gridColumn * editor.cellWidth + 3, gridRow * editor.cellHeight + 3);
}

TEST_F(GeneratorDialogTest, OneByteFontOpensAtTheSpaceAndStopsAtBothEnds)
{
    const auto file = MakeFontFile(0, 0, {}, 0);
    WriteFont("Font16.lft", file);
    Run(Info(0), [&](CFontGeDlg& dialog) {
        CEditFont& editor = *dialog.editor;
        EXPECT_EQ(editor.size(), QSize(356, 356));
        EXPECT_EQ(dialog.currentGlyph, 1);
        ExpectGlyphFromFile(editor, file, 100, 8);
        dialog.GetDlgItem(IDC_GE_PREVIOUS).Click();
        EXPECT_EQ(dialog.currentGlyph, 1);
        // 223 steps from glyph 1 reach glyph 224, the last one for the codes 0x20 to 0xFF. One
        // more click must stay there instead of wrapping or running past the data.
        for (int i = 0; i < 223; ++i) dialog.GetDlgItem(IDC_GE_NEXT).Click();
        EXPECT_EQ(dialog.currentGlyph, 224) << "glyph of 0xFF";
        dialog.GetDlgItem(IDC_GE_NEXT).Click();
        EXPECT_EQ(dialog.currentGlyph, 224);
        EXPECT_EQ(editor.currentChar, 224);
        ExpectGlyphFromFile(editor, file, 100 + 223 * 16, 8);
        // An 8 x 16 area in the middle of the 50 x 50 grid, grey around it.
        EXPECT_EQ(CellColour(editor, 20, 25), kGrey);
        // The area starts at column (50 - 8) / 2 = 21 and ends at 28, and its first row is (50 -
        // 16) / 2 = 17. Cells inside are only required not to be grey, since their colour depends
        // on the glyph's pixel.
        EXPECT_NE(CellColour(editor, 21, 25), kGrey);
        EXPECT_NE(CellColour(editor, 28, 25), kGrey);
        EXPECT_EQ(CellColour(editor, 29, 25), kGrey);
        EXPECT_EQ(CellColour(editor, 25, 16), kGrey);
        EXPECT_NE(CellColour(editor, 25, 17), kGrey);
    }, "Font16.lft");
}

// A one-byte font whose header flags a code index (the designer's project font can carry one):
// its glyphs start after the index, as every reader of the format takes them; a click edits
// the glyph, never the index, and saving keeps the index.
TEST_F(GeneratorDialogTest, OneByteFontWithAnIndexShowsAndEditsTheGlyphsAfterIt)
{
    std::vector<std::uint8_t> file = MakeFontFile(0, 0, {}, 0);
    file[10] = 1;  // indexFlag
    std::vector<std::uint8_t> index;
    // One index entry is two bytes, a zero and then the code, so 224 entries add 448 bytes.
    for (int code = 0x20; code <= 0xFF; ++code) index.insert(index.end(), {0, static_cast<std::uint8_t>(code)});
    file.insert(file.begin() + QV_FONT_HEAD_SIZE, index.begin(), index.end());
    // 100 + 448 = 548. A reader that ignored the index would take its first bytes for the glyph of
    // the space.
    const size_t glyphsAt = QV_FONT_HEAD_SIZE + 2 * kOneByteGlyphCount;
    WriteFont("Font16.lft", file);
    Run(Info(0), [&](CFontGeDlg& dialog) {
        CEditFont& editor = *dialog.editor;
        ExpectGlyphFromFile(editor, file, glyphsAt, 8);
        EXPECT_EQ(editor.GlyphCount(), 224);
        // The space, 0x20, is glyph 1, so a code's glyph number is the code minus 31: 'A' gives 65
        // - 31 = 34, or 0x22.
        EXPECT_EQ(editor.SearchChar(CString("A")), 0x41 - 31);
        for (int i = 0; i < 0x21; ++i) dialog.GetDlgItem(IDC_GE_NEXT).Click();
        ASSERT_EQ(dialog.currentGlyph, 0x22) << "the glyph of 'A'";
        ExpectGlyphFromFile(editor, file, glyphsAt + 0x21 * 16, 8);
        ClickCell(editor, 2, 9);
        dialog.GetDlgItem(IDC_GE_SAVE).Click();
    }, "Font16.lft");
    EXPECT_TRUE(boxes.texts.empty());

    std::vector<std::uint8_t> expected = file;
    // Column 2, row 9 is byte 2 * 2 + 1 = 5 of the glyph, bit 1. Comparing the whole file also
    // proves that the index and the header were written back unchanged.
    expected[glyphsAt + 0x21 * 16 + 2 * 2 + 1] ^= 1u << (9 % 8);
    EXPECT_EQ(folder.Read("Font16.lft"), expected);
}

TEST_F(GeneratorDialogTest, HalfWidthGlyphsFollowTheTwoByteOnesInTheMiddleHalf)
{
    const auto codes = Big5Codes(Utf8("一乙丁七乃九了二人入"));
    ASSERT_EQ(codes.size(), 10u);
    const auto file = MakeFontFile(2, 0, codes);
    WriteFont("Font16.lft", file);
    Run(Info(2), [&](CFontGeDlg& dialog) {
        CEditFont& editor = *dialog.editor;
        // The 10 two-byte characters are followed by 96 half-width glyphs.
        EXPECT_EQ(editor.GlyphCount(), 106);
        EXPECT_THAT(Message(dialog).toStdString(), ::testing::EndsWith("Total : 106 characters"));
        ExpectGlyphFromFile(editor, file, 100 + 20, 16);
        for (int i = 0; i < 10; ++i) dialog.GetDlgItem(IDC_GE_NEXT).Click();
        ASSERT_EQ(dialog.currentGlyph, 11) << "the half-width space";
        // Each two-byte character takes 2 bytes of index and 32 of glyph, so the half-width part
        // starts at 100 + 10 * 34 = 440. A glyph there has 8 columns and 16 bytes.
        ExpectGlyphFromFile(editor, file, 100 + 10 * (32 + 2), 8);
        // 16 columns are the two-byte area; the half-width glyph uses its middle 8.
        EXPECT_EQ(CellColour(editor, 20, 25), kGrey);
        EXPECT_NE(CellColour(editor, 21, 25), kGrey);
        EXPECT_NE(CellColour(editor, 28, 25), kGrey);
        EXPECT_EQ(CellColour(editor, 29, 25), kGrey);
        // 95 steps would be enough from glyph 11; the surplus clicks check that the end holds in a
        // mixed font too.
        for (int i = 0; i < 200; ++i) dialog.GetDlgItem(IDC_GE_NEXT).Click();
        EXPECT_EQ(dialog.currentGlyph, 106);
        ExpectGlyphFromFile(editor, file, 100 + 10 * 34 + 95 * 16, 8);
    }, "Font16.lft");
}

TEST_F(GeneratorDialogTest, TwoByteFontWithoutCharactersShowsAClearGridAndTakesNoClicks)
{
    WriteFont("Font16.lft", MakeFontFile(1, 0, {}));
    Run(Info(1), [&](CFontGeDlg& dialog) {
        CEditFont& editor = *dialog.editor;
        // Opposite corners and the middle: without a glyph no area is set off in grey, so the
        // whole grid has the clear colour.
        for (const auto& [column, row] : {std::pair{0, 0}, {25, 25}, {49, 49}})
            EXPECT_EQ(CellColour(editor, column, row), kClear) << column << "," << row;
        // In a font with glyphs this click would flip the first pixel. Here there is no glyph data
        // behind it, so nothing may change.
        ClickCell(editor, 0, 0);
        EXPECT_FALSE(dialog.fontDirty);
        dialog.GetDlgItem(IDC_GE_NEXT).Click();
        EXPECT_EQ(dialog.currentGlyph, 1);
    }, "Font16.lft");
}

TEST_F(GeneratorDialogTest, GoToFindsTheGlyphOfATypedCharacter)
{
    const auto codes = Big5Codes(Utf8("一乙丁七乃九了二人入"));
    const QString third = Utf8("丁");
    // The expected numbers follow the order of glyphs in the file. '0' is 0x30 - 31 = 17 in a
    // one-byte font and 10 + 17 = 27 after ten two-byte characters. A character that Big5 lacks
    // gives the same message as one missing from the font.
    struct Case {
        int kind;
        QString typed;
        int glyph;            // -1: the glyph shown stays
        const char* message;  // expected message, or none
    } cases[] = {
        {0, "0", 17, nullptr},
        {2, "0", 27, nullptr},
        {2, third, 3, nullptr},
        {1, third, 3, nullptr},
        {1, Utf8("中"), -1, "字型檔內無此文字"},
        {1, "A", -1, "輸入字數不正確"},
        {0, "AB", -1, "輸入字數不正確"},
        {2, Utf8("é"), -1, "字型檔內無此文字"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " in kind " + std::to_string(c.kind));
        WriteFont("Font16.lft", MakeFontFile(c.kind, 0, codes, c.kind == 0 ? 0 : 136));
        boxes.texts.clear();
        // The null test has to come first, because building a std::string from a null pointer is
        // undefined. The string is needed because == on two char pointers compares addresses, not
        // text.
        script.TypeGoTo(c.typed, c.message != nullptr && std::string(c.message) == "輸入字數不正確");
        Run(Info(c.kind), [&](CFontGeDlg& dialog) {
            // Starting from glyph 2 lets a failed search be told from a jump to the first glyph.
            dialog.GetDlgItem(IDC_GE_NEXT).Click();
            dialog.GetDlgItem(IDC_GE_GOTO).Click();
            EXPECT_EQ(dialog.currentGlyph, c.glyph == -1 ? 2 : c.glyph);
            EXPECT_EQ(dialog.editor->currentChar, dialog.currentGlyph);
        }, "Font16.lft");
        if (c.message) EXPECT_THAT(boxes.texts, ::testing::ElementsAre(c.message));
        else EXPECT_THAT(boxes.texts, ::testing::IsEmpty());
    }
}

TEST_F(GeneratorDialogTest, ClickedPixelsAreSavedWithTheNumberAndDescription)
{
    const auto codes = Big5Codes(Utf8("一乙丁"));
    const auto file = MakeFontFile(1, 0, codes);
    WriteFont("Font16.lft", file);
    Run(Info(1), [&](CFontGeDlg& dialog) {
        CEditFont& editor = *dialog.editor;
        const bool before = editor.Ink(0, 0);
        ClickCell(editor, 0, 0);
        EXPECT_TRUE(dialog.fontDirty) << "the first click already changes the font";
        EXPECT_NE(editor.Ink(0, 0), before);
        ClickCell(editor, 0, 0);
        EXPECT_EQ(editor.Ink(0, 0), before) << "a second click restores the pixel";
        ClickCell(editor, 3, 13);
        // Neither this click nor the two that cancel out leave a trace, so the pixel at column 3,
        // row 13 is the only one that differs in the saved file.
        ClickCell(editor, 16, 0);  // right of the 16-column area: no pixel
        dialog.GetDlgItem(IDC_GE_ID).SetWindowTextW("20");
        dialog.GetDlgItem(IDC_GE_DESCRIPTION).SetWindowTextW("Stock texts");
        dialog.GetDlgItem(IDC_GE_SAVE).Click();
        EXPECT_FALSE(dialog.fontDirty);
        // Saving an opened font keeps its file name although the number is now 20; the new number
        // goes into the header only.
        EXPECT_EQ(dialog.GetFileName(), "Font16.lft");
    }, "Font16.lft");

    std::vector<std::uint8_t> expected = file;
    expected[3] = 20;
    std::memcpy(&expected[47], "Stock texts", 11);
    // 6 bytes of index follow the header, then column 3, row 13 is byte 3 * 2 + 1 = 7, bit 5,
    // which is byte 113 of the file.
    expected[100 + 2 * 3 + 3 * 2 + 1] ^= 1u << (13 % 8);
    EXPECT_EQ(folder.Read("Font16.lft"), expected);
    EXPECT_TRUE(boxes.texts.empty());
}

}  // namespace
}  // namespace fontgen::testing
