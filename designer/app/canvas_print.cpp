// Printing the form canvas: the print command with its dialog, and the pages cut along cells.
#include "designer/app/canvas_print.h"

#include "designer/app/app_messages.h"
#include "designer/app/canvas_view.h"
#include "designer/app/form_drawing.h"
#include "designer/project/work_folder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_codec.h"

#include <QFontInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <utility>

namespace {

CDravikView::PrintDialogHook& printDialogHook()
{
    static CDravikView::PrintDialogHook hook;
    return hook;
}

// The project's name with ".pdf", beside the project (a new one: in the project folder).
QString pdfPathFor(const CDravikDoc& doc)
{
    std::filesystem::path path = doc.GetPathName().IsEmpty()
                                     ? std::filesystem::path(ProjectFolder()) / (doc.GetTitle().str() + ".pdf")
                                     : std::filesystem::path(doc.GetPathName().str()).replace_extension(".pdf");
    return QString::fromStdString(path.string());
}

}  // namespace

CDravikView::PrintDialogHook CDravikView::SetPrintDialogHook(PrintDialogHook hook)
{
    PrintDialogHook previous = std::move(printDialogHook());
    printDialogHook() = std::move(hook);
    return previous;
}

void CDravikView::OnFilePrint()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(platform::ui::ToQString(m_doc.GetTitle()));
    // Without a printer on this machine the dialog offers a PDF file named after the project.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPathFor(m_doc));
    }
    QPrintDialog dialog(&printer, this);
    const int result = printDialogHook() ? printDialogHook()(dialog) : dialog.exec();
    if (result != QDialog::Accepted) return;
    if (PrintCanvas(*this, printer) == 0) AfxMessageBox(app_msg::kPrintFailed, MB_OK | MB_ICONWARNING);
}

int PrintCanvas(CDravikView& view, QPrinter& printer)
{
    // Canvas pixels to printer dots, and the cells a page holds whole.
    const double scale = printer.resolution() / kCanvasPixelsPerInch;
    const QRect paper = printer.pageLayout().paintRectPixels(printer.resolution());
    const int columnsPerPage = std::max(1, static_cast<int>(std::floor(paper.width() / scale)) / kCellPixels);
    const int rowsPerPage = std::max(1, static_cast<int>(std::floor(paper.height() / scale)) / kCellPixels);

    // The pages forms stand on, as (page row, page column), in reading order.
    std::set<std::pair<int, int>> pages;
    for (const auto& form : view.Document().m_FormList) {
        const QRect cell = FormCellRect(*form);
        pages.emplace(std::max(0, cell.top()) / kCellPixels / rowsPerPage,
                      std::max(0, cell.left()) / kCellPixels / columnsPerPage);
    }
    if (pages.empty()) pages.emplace(0, 0);

    QPainter painter;
    if (!painter.begin(&printer)) return 0;
    // Names in the size the canvas shows them, scaled with the cells.
    QFont font = view.viewport()->font();
    font.setPixelSize(QFontInfo(font).pixelSize());
    int printed = 0;
    for (const auto& [pageRow, pageColumn] : pages) {
        if (printed > 0 && !printer.newPage()) break;
        const QRect area(pageColumn * columnsPerPage * kCellPixels, pageRow * rowsPerPage * kCellPixels,
                         columnsPerPage * kCellPixels, rowsPerPage * kCellPixels);
        painter.save();
        painter.scale(scale, scale);
        painter.translate(-area.topLeft());
        painter.setClipRect(area);
        painter.setFont(font);
        // The PDF engine takes a pen's width when the pen changes, and OnDraw's black pen is the
        // one the painter began with: changed here, it is taken at the scale, or the first frame
        // came out one printer dot wide.
        painter.setPen(Qt::NoPen);
        view.OnDraw(painter);
        painter.restore();
        ++printed;
    }
    painter.end();
    return printed;
}
