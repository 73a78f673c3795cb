// The form canvas through real mouse and key input: thumbnails in their cells, dragging
// forms between cells (pushing occupants along), the arrow keys, the popup menu's New, Edit
// and Delete, double-clicks, and the previews rendered again after a start-up change.
#include "shell_fixture.h"

#include "designer/app/command_ids.h"
#include "designer/app/form_drawing.h"
#include "designer/app/new_object_dialogs.h"
#include "designer/app/object_editors.h"

#include <QScrollBar>
#include <QTest>

namespace {

class ShellCanvas : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        CDravikView::SetPopupHook({});
        OpenFrame();
        frame->resize(800, 450);
        ASSERT_EQ(doc->OnOpenDocument(CString(fixturePath())), 1);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        CDravikView::SetPopupHook({});
        ShellTest::TearDown();
    }
    CDravikView& view() { return frame->CanvasView(); }
    QWidget* client() { return view().viewport(); }
    CForm& form(DWORD id)
    {
        for (const auto& f : doc->m_FormList)
            if (f->m_nId == id) return *f;
        throw std::runtime_error("no such form");
    }
    static QPoint cellCentre(DWORD column, DWORD row)
    {
        return {static_cast<int>(column) * kCellPixels - 65, static_cast<int>(row) * kCellPixels - 65};
    }
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(client(), Qt::LeftButton, {}, from);
        QTest::mouseMove(client(), (from + to) / 2);
        QTest::mouseMove(client(), to);
        QTest::mouseRelease(client(), Qt::LeftButton, {}, to);
    }
    std::pair<DWORD, DWORD> cellOf(DWORD id) { return {form(id).m_nColumn, form(id).m_nRow}; }
    // Right-clicks the point and picks the command; the enabling seen is kept.
    void popup(QPoint at, int commandId)
    {
        lastPopup.reset();
        CDravikView::SetPopupHook([this, commandId](bool canNew, bool canEdit, bool canDelete) {
            lastPopup = Enabling{canNew, canEdit, canDelete};
            return commandId;
        });
        QTest::mouseClick(client(), Qt::RightButton, {}, at);
        CDravikView::SetPopupHook({});
    }
};

TEST_F(ShellCanvas, LayoutCoversTheClientAndTheLastRowAndPaintsEachFormInItsCell)
{
    // Forms reach row 6 in column 1; the client is wider than one column.
    EXPECT_EQ(view().Extent().height(), 6 * kCellPixels);
    EXPECT_GE(view().Extent().width(), view().ClientSize().width());
    EXPECT_EQ(view().ScrollPosition(), QPoint(0, 0));
    EXPECT_EQ(view().verticalScrollBar()->maximum(), 6 * kCellPixels - view().ClientSize().height());
    const QImage shot = client()->grab().toImage();
    const QRect thumbnail = ThumbnailRect(form(1));
    EXPECT_EQ(thumbnail, QRect(15, 5, 100, 100));
    // The status bar strip is the bottom tenth of the thumbnail; nothing stands in column 2.
    EXPECT_EQ(shot.pixelColor(thumbnail.center().x(), thumbnail.bottom() - 2), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(thumbnail.center().x(), thumbnail.top() + 50), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(cellCentre(2, 1)), QColor(Qt::white));
    doc->m_bStatusBar = FALSE;
    EXPECT_EQ(client()->grab().toImage().pixelColor(thumbnail.center().x(), thumbnail.bottom() - 2), QColor(Qt::white));
}

TEST_F(ShellCanvas, DroppingOnAnOccupiedCellPushesTheRowAlongAndMarksTheProjectModified)
{
    form(3).m_nColumn = form(3).m_nAltColumn = 2;
    form(3).m_nRow = 2;  // C stands right of B (form 2 at 1, 2)
    drag(cellCentre(1, 1), cellCentre(1, 2) + QPoint(30, 20));
    EXPECT_EQ(cellOf(1), std::pair(1u, 2u));
    EXPECT_EQ(form(1).m_nAltColumn, 2u);
    EXPECT_EQ(form(1).m_nAltRow, 2u);
    EXPECT_EQ(cellOf(2), std::pair(2u, 2u));
    EXPECT_EQ(cellOf(3), std::pair(3u, 2u));
    EXPECT_EQ(form(3).m_nAltColumn, 3u);
    EXPECT_TRUE(doc->IsModified());
    // After a drop the extent is the grid's, whatever the client size.
    EXPECT_EQ(view().Extent(), QSize(3 * kCellPixels, 6 * kCellPixels));
    EXPECT_EQ(view().DragForm(), nullptr);
    EXPECT_EQ(view().Dragging(), 0);
}

TEST_F(ShellCanvas, PressAndReleaseWithoutMovingOrADropOnTheSameCellChangeNothing)
{
    QTest::mousePress(client(), Qt::LeftButton, {}, cellCentre(1, 1));
    QTest::mouseRelease(client(), Qt::LeftButton, {}, cellCentre(2, 1));
    EXPECT_EQ(cellOf(1), std::pair(1u, 1u));
    drag(cellCentre(1, 1), cellCentre(1, 1) + QPoint(10, 10));
    EXPECT_EQ(cellOf(1), std::pair(1u, 1u));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(view().Extent(), QSize(kCellPixels, 6 * kCellPixels));  // recomputed all the same
}

TEST_F(ShellCanvas, ADropAboveTheWindowLandsInTheFirstVisibleRowAndFarOnesGrowTheExtent)
{
    view().verticalScrollBar()->setValue(kCellPixels);
    drag(cellCentre(1, 1), QPoint(300, -30));  // form 2, shown in the first visible row
    EXPECT_EQ(cellOf(2), std::pair(3u, 2u));
    view().verticalScrollBar()->setValue(0);
    drag(cellCentre(1, 1), QPoint(client()->width() + 500, 10));
    const DWORD column = static_cast<DWORD>((client()->width() + 500 + 129) / kCellPixels);
    EXPECT_EQ(cellOf(1), std::pair(column, 1u));
    EXPECT_EQ(view().Extent().width(), static_cast<int>(column) * kCellPixels);
}

TEST_F(ShellCanvas, ArrowKeysMoveThePointerSoADragCanEndElsewhere)
{
    const QPoint start = client()->mapToGlobal(cellCentre(1, 1));
    QCursor::setPos(start);
    view().setFocus();
    QTest::mousePress(client(), Qt::LeftButton, {}, cellCentre(1, 1));
    QTest::keyClick(&view(), Qt::Key_Right);
    QTest::keyClick(&view(), Qt::Key_Right);
    QTest::keyClick(&view(), Qt::Key_Down);
    QTest::keyClick(&view(), Qt::Key_Left);
    EXPECT_EQ(QCursor::pos(), start + QPoint(100, 100));
    const QPoint end = client()->mapFromGlobal(QCursor::pos());
    QTest::mouseMove(client(), end);
    QTest::mouseRelease(client(), Qt::LeftButton, {}, end);
    EXPECT_EQ(cellOf(1), std::pair(2u, 2u));
}

TEST_F(ShellCanvas, SharedCellsGiveTheDragTheLaterFormAndClicksTheEarlierOne)
{
    form(3).m_nRow = 2;  // forms 2 and 3 both at 1, 2
    std::vector<DWORD> edited;
    Editors().form[ActionForm] = [&](CForm& f, CDravikDoc&) {
        edited.push_back(f.m_nId);
        return IDCANCEL;
    };
    QTest::mousePress(client(), Qt::LeftButton, {}, cellCentre(1, 2));
    ASSERT_NE(view().DragForm(), nullptr);
    EXPECT_EQ(view().DragForm()->m_nId, 3u);
    QTest::mouseRelease(client(), Qt::LeftButton, {}, cellCentre(1, 2));
    QTest::mouseDClick(client(), Qt::LeftButton, {}, cellCentre(1, 2));
    EXPECT_EQ(edited, std::vector<DWORD>{2});
    popup(cellCentre(1, 2), 0);
    ASSERT_NE(view().PopupForm(), nullptr);
    EXPECT_EQ(view().PopupForm()->m_nId, 2u);
}

TEST_F(ShellCanvas, PopupOnEmptySpaceOffersOnlyNew)
{
    popup(cellCentre(3, 1), 0);
    ASSERT_TRUE(lastPopup);
    EXPECT_TRUE(lastPopup->newEnabled);
    EXPECT_FALSE(lastPopup->editEnabled);
    EXPECT_FALSE(lastPopup->deleteEnabled);
    popup(cellCentre(1, 1), 0);
    EXPECT_TRUE(lastPopup->editEnabled && lastPopup->deleteEnabled);
}

TEST_F(ShellCanvas, DeleteRemovesTheFormAndItsTreeItemAndMarksTheProjectModified)
{
    popup(cellCentre(1, 5), cmd::kTreeDelete);  // "Send"
    EXPECT_EQ(doc->m_FormList.size(), 4u);
    EXPECT_EQ(frame->TreePane().GroupItem(CBracketFrame::TransFormGroup)->childCount(), 0);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(view().PopupForm(), nullptr);

    // Of two forms of one kind and name the second goes with the second item.
    form(3).m_strName = "Scan";
    popup(cellCentre(1, 3), cmd::kTreeDelete);
    ASSERT_EQ(frame->TreePane().GroupItem(CBracketFrame::ActionFormGroup)->childCount(), 1);
    EXPECT_EQ(doc->m_FormList[1]->m_nId, 2u);
}

TEST_F(ShellCanvas, EditRebuildsThePreviewRenamesTheItemAndMarksModifiedOnlyOnOk)
{
    int answer = IDCANCEL;
    Editors().form[DMForm] = [&](CForm& f, CDravikDoc&) {
        f.m_strName = "Renamed";
        f.m_strTitle = "Stock view";
        return answer;
    };
    popup(cellCentre(1, 6), cmd::kTreeEdit);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(form(6).m_TitleLine.m_strText, "    Data Manager");
    EXPECT_EQ(frame->TreePane().GroupItem(CBracketFrame::DMFormGroup)->child(0)->text(0), "Renamed");

    answer = IDOK;
    QTest::mouseDClick(client(), Qt::LeftButton, {}, cellCentre(1, 6) - QPoint(0, view().verticalScrollBar()->value()));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(form(6).m_TitleLine.m_strText, "Stock view");
}

TEST_F(ShellCanvas, NewAsksForTheKindAndCreatesTheFormThroughTheFrame)
{
    CDialog::SetModalHook([&](CDialog& dialog) {
        if (dialog.Template().id == 164) {
            dialog.GetDlgItem(IDC_KIND_ACTION + 2).Click();  // Trans. Form
            dialog.GetDlgItem(IDOK).Click();
        } else {
            dialog.GetDlgItem(IDC_NEW_NAME).UserType("Link");
            dialog.GetDlgItem(IDOK).Click();
        }
    });
    popup(cellCentre(2, 1), cmd::kTreeNew);
    ASSERT_EQ(doc->m_FormList.size(), 6u);
    const CForm& added = *doc->m_FormList.back();
    EXPECT_EQ(added.m_nKind, static_cast<DWORD>(TransForm));
    EXPECT_EQ(added.m_strName, "Link");
    EXPECT_EQ(added.m_TitleLine.m_strText, "   <Remote Link>");
}

TEST_F(ShellCanvas, AStartupChangeRendersEveryPreviewWithTheNewFont)
{
    doc->m_nFontSize = 1;
    frame->UpdateAllViewsRendered();
    EXPECT_EQ(form(4).m_TitleLine.m_strText, "<Remote Link>");
    EXPECT_EQ(form(6).m_TitleLine.m_strText, "Data Manager");
    EXPECT_EQ(form(1).m_nLinePitch, 40u);
    EXPECT_EQ(form(1).m_TitleLine.m_Font.sizeIndex, 2);
}

}  // namespace
