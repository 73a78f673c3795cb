// The form canvas through real mouse and key input: thumbnails in their cells, dragging
// forms between cells (pushing occupants along), the arrow keys, the popup menu's New, Edit
// and Delete, double-clicks, and the previews rendered again after a start-up change.
#include "shell_fixture.h"

#include "designer/app/app_messages.h"
#include "designer/app/command_ids.h"
#include "designer/app/form_drawing.h"
#include "designer/app/new_object_dialogs.h"
#include "designer/app/object_editors.h"

#include <QAction>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include <cstdlib>
#include <map>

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
    EXPECT_EQ(shot.pixelColor(cellCentre(2, 1)), client()->palette().color(QPalette::Window));
    doc->m_bStatusBar = FALSE;
    EXPECT_EQ(client()->grab().toImage().pixelColor(thumbnail.center().x(), thumbnail.bottom() - 2), QColor(Qt::white));
}

// Each thumbnail is the form's whole 320 x 320 screen scaled into its 100 x 100 square, framed
// so that its text and its status strip read as one block on the canvas' face, with the name
// below it, nearer to it than to the next row's thumbnail.
TEST_F(ShellCanvas, EachThumbnailIsTheWholeScreenScaledIntoOneFramedBlockAboveItsName)
{
    const QImage shot = client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor face = client()->palette().color(QPalette::Window);
    ASSERT_NE(face, QColor(Qt::white));
    for (DWORD id : {1u, 2u}) {
        SCOPED_TRACE(id);
        const QRect thumbnail = ThumbnailRect(form(id));
        QImage screen(thumbnail.size(), QImage::Format_RGB32);
        QPainter(&screen).drawImage(screen.rect(), FormScreenImage(form(id)));
        int differing = 0;
        for (int y = 0; y < thumbnail.height(); ++y)
            for (int x = 0; x < thumbnail.width(); ++x)
                differing += shot.pixel(thumbnail.left() + x, thumbnail.top() + y) != screen.pixel(x, y);
        EXPECT_EQ(differing, 0);
        const QRect frame = thumbnail.adjusted(-1, -1, 1, 1);
        for (const QPoint corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()})
            EXPECT_EQ(shot.pixelColor(corner), QColor(Qt::black));
        EXPECT_EQ(shot.pixelColor(frame.topLeft() - QPoint(1, 1)), face);

        // The name's ink: the rows between this thumbnail and the next row's.
        int firstInk = -1, lastInk = -1;
        for (int y = frame.bottom() + 1; y < frame.top() + kCellPixels; ++y) {
            for (int x = frame.left(); x <= frame.right(); ++x) {
                if (shot.pixelColor(x, y) == face) continue;
                if (firstInk < 0) firstInk = y;
                lastInk = y;
            }
        }
        ASSERT_GE(firstInk, 0) << "no name under the thumbnail";
        EXPECT_LT(firstInk - frame.bottom(), frame.top() + kCellPixels - lastInk) << "the name sits nearer the next row";
    }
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

// The pages of a PDF that Qt wrote, each as its inflated content stream.
std::vector<QByteArray> PdfPages(const QByteArray& pdf)
{
    std::map<int, QByteArray> objects;
    const QRegularExpression head(R"((?:^|\n)(\d+) 0 obj\b)");
    for (auto match = head.globalMatch(QString::fromLatin1(pdf)); match.hasNext();) {
        const auto found = match.next();
        const qsizetype start = found.capturedEnd();
        const qsizetype stream = pdf.indexOf("stream", start);
        const qsizetype end = pdf.indexOf("endobj", start);
        objects[found.captured(1).toInt()] =
            pdf.mid(start, (stream >= 0 && stream < end ? pdf.indexOf("endstream", stream) : end) - start);
    }
    std::vector<QByteArray> pages;
    const QRegularExpression page(R"(/Type\s*/Page\b(?!s))");
    const QRegularExpression contents(R"(/Contents\s+(\d+)\s+0\s+R)");
    for (const auto& [number, body] : objects) {
        const QString text = QString::fromLatin1(body);
        if (!page.match(text).hasMatch()) continue;
        const QByteArray content = objects[contents.match(text).captured(1).toInt()];
        qsizetype data = content.indexOf("stream") + 6;
        while (data < content.size() && (content[data] == '\r' || content[data] == '\n')) ++data;
        QByteArray bytes = content.mid(data);
        if (content.contains("/FlateDecode")) bytes = qUncompress(QByteArray("\x00\x10\x00\x00", 4) + bytes);
        pages.push_back(bytes);
    }
    return pages;
}

// Ctrl+P prints the sample's canvas: the print dialog, then every form on as few pages as the
// paper holds at the printer's resolution; a page no form stands on is not printed.
TEST_F(ShellCanvas, PrintPutsTheSampleCanvasOnPagesOfThePrintersResolution)
{
    ASSERT_EQ(doc->OnOpenDocument(CString(QV_SOURCE_DIR "/samples/STOCK.dvp")), 1);
    ASSERT_EQ(doc->m_FormList.size(), 6u);
    const QString pdf = QString::fromStdString(folder() + "/canvas.pdf");
    int dialogs = 0;
    CDravikView::SetPrintDialogHook([&](QPrintDialog& dialog) {
        ++dialogs;
        dialog.show();
        if (const char* shots = std::getenv("QV_DIALOG_SHOTS")) dialog.grab().save(QString(shots) + "/print_dialog.png");
        dialog.hide();
        // What the user chooses there: a PDF file, A4 with margins of 10 mm.
        QPrinter& printer = *dialog.printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                          QPageLayout::Millimeter));
        return int(QDialog::Accepted);
    });
    auto print = [&] {
        QFile::remove(pdf);
        QAction* command = frame->CommandAction(cmd::kFilePrint);
        EXPECT_EQ(command->shortcut(), QKeySequence("Ctrl+P"));
        command->trigger();
        QFile file(pdf);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return PdfPages(file.readAll());
    };
    // An image a page draws is a form's screen.
    auto drawsScreens = [](const QByteArray& page) { return page.contains(" Do"); };
    // Each screen's frame is stroked as a rectangle with the pen at the page's scale; a pen taken
    // before the scale came out as the outline of a hairline, too thin to see on paper.
    auto framesEveryScreen = [](const QByteArray& page) { return page.count(" re\nS") == page.count(" Do"); };

    // Six forms in column 1, rows 1 to 6: one page of A4 holds 5 columns and 8 rows.
    std::vector<QByteArray> pages = print();
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(drawsScreens(pages[0]));
    EXPECT_TRUE(framesEveryScreen(pages[0]));
    if (const char* shots = std::getenv("QV_DIALOG_SHOTS")) QFile::copy(pdf, QString(shots) + "/canvas.pdf");

    // One form moved to column 6 and one to row 12: two pages more; the page between them
    // stays out.
    doc->m_FormList[1]->m_nColumn = 6;
    doc->m_FormList[2]->m_nColumn = 7;
    doc->m_FormList[2]->m_nRow = 12;
    pages = print();
    ASSERT_EQ(pages.size(), 3u);
    for (const QByteArray& page : pages) {
        EXPECT_TRUE(drawsScreens(page));
        EXPECT_TRUE(framesEveryScreen(page));
    }
    EXPECT_TRUE(boxes->texts.empty());
    CDravikView::SetPrintDialogHook({});
}

// Cancelling the print dialog prints nothing; a file that cannot be written says so.
TEST_F(ShellCanvas, PrintCancelledPrintsNothingAndAnUnwritableFileSaysSo)
{
    const QString pdf = QString::fromStdString(folder() + "/no such folder/canvas.pdf");
    int result = QDialog::Rejected;
    CDravikView::SetPrintDialogHook([&](QPrintDialog& dialog) {
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(pdf);
        return result;
    });
    frame->OnCommand(cmd::kFilePrint);
    EXPECT_TRUE(boxes->texts.empty());
    result = QDialog::Accepted;
    frame->OnCommand(cmd::kFilePrint);
    EXPECT_EQ(boxes->texts, std::vector<std::string>{app_msg::kPrintFailed});
    EXPECT_FALSE(QFile::exists(pdf));
    CDravikView::SetPrintDialogHook({});
}

}  // namespace
