// The terminal screen pictures against golden images (the monochrome text the font
// generator renders, placed by the preview), the screen preview window's texts and the
// preview button's modes.
#include "designer/app/app_messages.h"
#include "designer/app/bitmap_resources.h"
#include "designer/app/form_drawing.h"
#include "designer/app/preview_button.h"
#include "designer/app/screen_preview.h"
#include "designer/project/document.h"
#include "platform/ui/message_box_script.h"
#include "../../../platform/ui/tests/qt_app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Compares the picture with golden/<name>.png; QV_UPDATE_GOLDEN=1 writes it instead.
void ExpectGolden(const PreviewRaster& raster, const std::string& name)
{
    // Built from the source folder, so the pictures are found whatever the working directory is.
    const QString path = QString(QV_SOURCE_DIR "/designer/app/tests/golden/") + QString::fromStdString(name) + ".png";
    const QImage actual = ToQImage(raster);
    // In this mode nothing is compared: the test passes as soon as the file is saved, so new
    // pictures have to be looked at by eye.
    if (std::getenv("QV_UPDATE_GOLDEN")) {
        ASSERT_TRUE(actual.convertToFormat(QImage::Format_Indexed8).save(path)) << path.toStdString();
        return;
    }
    // The file is stored with a palette; converting it back to RGB32 gives plain colour values to
    // compare with.
    const QImage golden = QImage(path).convertToFormat(QImage::Format_RGB32);
    // A file that is absent or unreadable loads as a null image. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    ASSERT_FALSE(golden.isNull()) << "missing " << path.toStdString();
    // Sizes must agree before the loop, which uses the golden picture's bounds to read both
    // images.
    ASSERT_EQ(golden.size(), actual.size());
    // Each unequal pixel adds 1, so a failure tells how far apart the pictures are, not just that
    // they differ.
    int differing = 0;
    for (int y = 0; y < golden.height(); ++y)
        for (int x = 0; x < golden.width(); ++x) differing += golden.pixel(x, y) != actual.pixel(x, y);
    if (differing) actual.save(QString(QV_BINARY_DIR "/") + QString::fromStdString(name) + "-actual.png");
    EXPECT_EQ(differing, 0) << name << ": the actual picture is in the build folder";
}

class Previews : public ::testing::Test {
protected:
    // Qt needs an application object before any widget is created, and this constructor runs
    // before each test body.
    Previews() { TestApplication(); }
    // The document owns the form. The returned reference stays good when more forms are added,
    // because the list holds pointers and the form itself doesn't move.
    CForm& addForm(DWORD kind)
    {
        doc.m_FormList.push_back(std::make_unique<CForm>(doc));
        doc.m_FormList.back()->m_nKind = kind;
        return *doc.m_FormList.back();
    }
    CDravikDoc doc;
};

TEST_F(Previews, MenuFormScreenWithStatusBar)
{
    CForm& menu = addForm(MenuForm);
    menu.m_strTitle = "MAIN MENU";
    menu.m_nMenuFormat = 1;
    const char* prompts[] = {"Collect", "Upload", "", "", "", "Setting"};
    for (size_t i = 0; i < 6; ++i) {
        menu.m_astrItemPrompt[i] = prompts[i];
        // An empty prompt begins with its terminating zero, so items 0, 1 and 5 get action 1 and
        // the three blanks between them get 0.
        menu.m_anItemAction[i] = prompts[i][0] ? 1 : 0;
    }
    // Title and body are drawn first; the picture is taken from the result.
    menu.RenderTitle();
    menu.DrawPreviewBody();
    ExpectGolden(menu.ScreenPicture(), "menu_form");
}

TEST_F(Previews, ActionFormScreenWithTheBigFontAndNoStatusBar)
{
    // Font size and status bar are settings of the document, not of the form, and are set before
    // the form is made and drawn.
    doc.m_nFontSize = 1;
    doc.m_bStatusBar = FALSE;
    CForm& action = addForm(ActionForm);
    action.m_Actions[0].m_nKind = ActionDisplay;
    action.m_Actions[0].m_strCaption = "Receiving";
    action.m_Actions[1].m_nKind = ActionInput;
    action.m_Actions[1].m_strCaption = "Item";
    // This action is given no caption, so its line depends on the input source and format set
    // below.
    action.m_Actions[2].m_nKind = ActionInput;
    action.m_Actions[2].m_nInputSource = 3;
    action.m_Actions[2].m_nDateTimeFormat = 23;
    action.RenderTitle();
    action.DrawPreviewBody();
    ExpectGolden(action.ScreenPicture(), "action_form_big");
}

TEST_F(Previews, MenuPreviewInOneColumnShowsTheRowsLeftByTitleAndStatusBar)
{
    CScreenPreview preview(MenuForm, 1, 0, 1, "Times New Roman", 0);
    preview.TitleLine().m_strText = "MENU";
    preview.TitleLine().Render();
    preview.SetLayout(0);
    // Every line gets a text, including those that find no room, so the picture also shows that
    // the surplus items are left out.
    for (int i = 0; i < kPreviewLines; ++i) preview.SetItemText(i, CString("Item ") + std::to_string(i + 1).c_str());
    ExpectGolden(preview.Picture(), "screen_preview_menu");  // six items under the title
}

TEST_F(Previews, MenuPreviewAlternatingColumnsDimsEmptyItems)
{
    CScreenPreview preview(MenuForm, 0, 0, 0, "Times New Roman", 0);
    preview.SetLayout(2);
    // Items 1, 4, 7 and so on are empty, which puts gaps in both columns.
    for (int i = 0; i < kPreviewLines; ++i) preview.SetItemText(i, i % 3 == 1 ? CString() : CString("Opt"));
    ExpectGolden(preview.Picture(), "screen_preview_columns");
}

TEST_F(Previews, ItemTextsAreNumberedAndCutByLayoutAndFont)
{
    CScreenPreview small(MenuForm, 0, 0, 0, "Times New Roman", 0);
    small.SetLayout(0);
    // Index 9 is the tenth item and is numbered 0, a single digit. The number and dot count
    // towards the 20 characters of a line, so 18 of the 19 letters remain.
    small.SetItemText(9, "abcdefghijklmnopqrs");  // 19 characters
    EXPECT_EQ(small.ItemLine(9).m_strText, "0.abcdefghijklmnopqr");
    EXPECT_EQ(small.ItemLine(9).m_nActive, 1);
    small.SetLayout(1);
    // Index 7 falls in the right half of the 320-pixel screen, two lines of 32 pixels down.
    EXPECT_EQ(small.ItemLine(7).m_nX, 160);
    EXPECT_EQ(small.ItemLine(7).m_nY, 2 * 32);
    small.SetItemText(0, "abcdefghij");
    // In this two-column layout a line holds 10 characters, so 8 letters follow "1.".
    EXPECT_EQ(small.ItemLine(0).m_strText, "1.abcdefgh");
    small.SetItemText(1, "");
    // An empty item keeps its number but is marked inactive.
    EXPECT_EQ(small.ItemLine(1).m_strText, "2.");
    EXPECT_EQ(small.ItemLine(1).m_nActive, 0);

    CScreenPreview big(MenuForm, 0, 1, 1, "Times New Roman", 0);
    EXPECT_EQ(big.LinePitch(), 40);
    EXPECT_EQ(big.ItemLine(0).m_Font.kind, 2);
    big.SetLayout(2);
    big.SetItemText(0, "abcdefghij");
    // The big font leaves 8 characters in a column: the number, the dot and 6 letters.
    EXPECT_EQ(big.ItemLine(0).m_strText, "1.abcdef");
}

TEST_F(Previews, PromptsFillTheLinesInOrderAndABlankStaysWhenAllAreEmpty)
{
    CScreenPreview preview(ActionForm, 1, 0, 0, "Times New Roman", 0);
    // Slot 4 is set before slot 2 on purpose: lines follow the slot order, not the order of the
    // calls, and unused slots take up no line.
    preview.SetPromptText(4, "Quantity");
    preview.SetPromptText(2, "A prompt of twenty-five c");
    EXPECT_EQ(preview.ItemLine(0).m_strText, "A prompt of twenty-f");
    EXPECT_EQ(preview.ItemLine(1).m_strText, "Quantity");
    preview.SetPromptText(2, "");
    EXPECT_EQ(preview.ItemLine(0).m_strText, "Quantity");
    EXPECT_TRUE(preview.ItemLine(1).m_strText.IsEmpty());
    preview.SetPromptText(4, "");
    EXPECT_EQ(preview.ItemLine(0).m_strText, " ");

    CScreenPreview big(ActionForm, 1, 0, 1, "Times New Roman", 0);
    big.SetPromptText(0, "A prompt of twenty-five c");
    // The big font fits 14 characters where the small one fits 20.
    EXPECT_EQ(big.ItemLine(0).m_strText, "A prompt of tw");
    big.SetBodyText("");
    EXPECT_EQ(big.ItemLine(0).m_strText, " ");
}

TEST_F(Previews, PreviewButtonDrawsTheFormOrABitmapAndRefusesMissingBitmaps)
{
    // Collects the message instead of opening a box that would wait for a click.
    platform::ui::ScriptedMessageBoxes boxes;
    CPreviewButton button;
    button.resize(150, 260);
    // Returns 1 on failure and 0 on success; a failed load leaves the mode unchanged.
    EXPECT_EQ(button.SetBitmap(9999), 1);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{app_msg::kErrorLoadingBitmap});
    EXPECT_EQ(button.Mode(), CPreviewButton::ShowNothing);
    // The empty button serves as the baseline that the bitmap must differ from.
    const QImage nothing = button.grab().toImage();

    EXPECT_EQ(button.SetBitmap(IDB_TEMPLATE_PICTURE), 0);
    EXPECT_EQ(button.Mode(), CPreviewButton::ShowBitmap);
    EXPECT_NE(button.grab().toImage(), nothing);

    CForm& form = addForm(DMForm);
    form.m_strName = "Browse";
    form.DrawPreviewBody();
    // The button is handed a pointer to a form the document owns; the fixture's document outlives
    // this local button.
    button.SetForm(&form);
    const QImage shot = button.grab().toImage();
    // The 320 x 320 screen shrunk to 100 x 100 at 25, 15: its status bar is the bottom tenth.
    EXPECT_EQ(shot.pixelColor(75, 15 + 97), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(75, 15 + 50), QColor(Qt::white));
}

}  // namespace
