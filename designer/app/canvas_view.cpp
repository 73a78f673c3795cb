// The form canvas: layout and scroll sizes, painting the thumbnails, dragging forms between
// cells, editing, the popup menu's New, Edit and Delete, and the arrow keys.
#include "designer/app/canvas_view.h"

#include "designer/app/app_messages.h"
#include "designer/app/command_ids.h"
#include "designer/app/object_popup.h"
#include "designer/app/main_frame.h"
#include "designer/app/new_object_dialogs.h"
#include "designer/app/object_editors.h"
#include "platform/ui/message_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <map>

namespace {

// Forms live in 1-based grid cells on a canvas, and the scroll position converts between canvas
// and viewport coordinates. Painting, hit tests and drops all go through that offset, while
// m_totalSize sets the scroll ranges. A left press picks the drag form, a move turns the press
// into a drag, and the release writes the new cell and pushes other forms aside. A right press
// picks the popup form, which the Edit and Delete commands then act on. Edits and deletions also
// go through the main frame, which keeps the project tree in step.
constexpr int kArrowKeyStep = 100;      // pixels the pointer moves per arrow key
constexpr int kEditedAreaHeight = 330;  // an edited form's cell and the space below it

// One hook shared by all views, built on first use and empty until SetPopupHook fills it;
// showPopup runs the real menu while it is empty.
CDravikView::PopupHook& popupHook()
{
    static CDravikView::PopupHook hook;
    return hook;
}

// Grid cells times the cell size, kept within what a scroll bar can hold.
int cellsToPixels(DWORD cells) { return static_cast<int>(std::min<long long>(1LL * cells * kCellPixels, INT_MAX / 2)); }

}  // namespace

CDravikView::CDravikView(CDravikDoc& doc, QWidget* parent) : QAbstractScrollArea(parent), m_doc(doc), m_hCursor(Qt::ArrowCursor)
{
    // A form view's face, not a page: the terminal screens' white stands out from it.
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Window);
    // Moves arrive even with no button down, so mouseMoveEvent can put the arrow cursor back.
    viewport()->setMouseTracking(true);
    // Without focus by click or Tab the arrow keys would not reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
}

CDravikView::PopupHook CDravikView::SetPopupHook(PopupHook hook)
{
    // Moving leaves the stored hook in an unspecified state, so the next line must assign it even
    // when the new hook is empty.
    PopupHook previous = std::move(popupHook());
    popupHook() = std::move(hook);
    return previous;
}

QPoint CDravikView::ScrollPosition() const { return {horizontalScrollBar()->value(), verticalScrollBar()->value()}; }

QPoint CDravikView::toCanvas(QPoint client) const { return client + ScrollPosition(); }

void CDravikView::setScrollSizes(QSize total)
{
    m_totalSize = total;
    updateScrollBars();
}

void CDravikView::updateScrollBars()
{
    const QSize client = viewport()->size();
    // The range is what does not fit: a total width of 650 in a 400 pixel viewport scrolls from 0
    // to 250, and a canvas that fits gets 0 to 0.
    horizontalScrollBar()->setRange(0, std::max(0, m_totalSize.width() - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, m_totalSize.height() - client.height()));
    horizontalScrollBar()->setPageStep(std::max(1, client.width()));
    verticalScrollBar()->setPageStep(std::max(1, client.height()));
    // A hundredth of the canvas per step, but at least 1, or a small canvas would not move at all.
    horizontalScrollBar()->setSingleStep(std::max(1, m_totalSize.width() / 100));
    verticalScrollBar()->setSingleStep(std::max(1, m_totalSize.height() / 100));
}

void CDravikView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The ranges depend on the viewport's size as well as on m_totalSize, so each resize works
    // them out again.
    updateScrollBars();
}

// Nothing is shifted on the screen: the whole viewport is repainted, and paintEvent applies the
// new scroll position.
void CDravikView::scrollContentsBy(int, int) { viewport()->update(); }

void CDravikView::OnInitialUpdate()
{
    // The pointers may refer to forms of the project that was open before, so they are cleared
    // before anything can use them.
    m_pDragForm = m_pPopupForm = nullptr;
    m_nDragging = 0;
    const QSize client = ClientSize();
    DWORD lastColumn = 0;
    DWORD lastRow = 0;
    for (const auto& form : m_doc.m_FormList) {
        lastColumn = std::max(lastColumn, form->m_nColumn);
        lastRow = std::max(lastRow, form->m_nRow);
        form->RenderTitle();
        form->DrawPreviewBody();
    }
    // At least the client size, so a project without forms still gets a canvas that fills the
    // pane. Forms reaching column 5 need 5 * 130 = 650 pixels of width.
    setScrollSizes(QSize(std::max(client.width(), cellsToPixels(lastColumn)), std::max(client.height(), cellsToPixels(lastRow))));
    viewport()->update();
}

void CDravikView::OnUpdate(int hint)
{
    // Other hints are ignored. For this one the title is rendered again for every form, but the
    // body text only for the three kinds in the switch.
    if (hint != kHintStartupChanged) return;
    for (const auto& form : m_doc.m_FormList) {
        form->RenderTitle();
        switch (form->m_nKind) {
        case TransForm: form->BuildPreviewText(PreviewGivenText, nullptr, form->TransPreviewText()); break;
        case DMForm: form->BuildPreviewText(PreviewGivenText, nullptr, form->DataManagerPreviewText()); break;
        case OptionMenuForm: form->BuildPreviewText(PreviewOptionMenu, nullptr, CString()); break;
        default: break;
        }
    }
    viewport()->update();
}

void CDravikView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    // Shifting the painter by the scroll position lets OnDraw work in canvas coordinates, which
    // the printer needs too.
    painter.translate(-ScrollPosition());
    OnDraw(painter);
}

void CDravikView::OnDraw(QPainter& dc)
{
    dc.setPen(Qt::black);
    dc.setBrush(Qt::white);
    // Later forms paint over earlier ones, so where two overlap the last in the list is on top;
    // lastFormAt relies on this order.
    for (const auto& form : m_doc.m_FormList) form->DrawThumbnail(dc);
}

void CDravikView::ScrollToExtent(int width, int height)
{
    setScrollSizes(QSize(width, height));
    // The scroll bar clamps the value to its maximum, so passing the full height lands at the
    // bottom whatever the viewport's size.
    verticalScrollBar()->setValue(height);
}

void CDravikView::InvalidateCell(unsigned column, unsigned row)
{
    // Cells count from 1. An unsigned 0 less 1 would wrap round to a huge column.
    if (column == 0 || row == 0) return;
    const QPoint origin = QPoint(cellsToPixels(column - 1), cellsToPixels(row - 1)) - ScrollPosition();
    viewport()->update(QRect(origin, QSize(kCellPixels, kCellPixels)));
}

void CDravikView::invalidateBelowCell(DWORD column, DWORD row, int height)
{
    // One cell is taken off after the conversion to signed pixels, so column 0 gives -130 instead
    // of wrapping round. Column 2 gives 260 - 130 = 130.
    const QPoint origin = QPoint(cellsToPixels(column) - kCellPixels, cellsToPixels(row) - kCellPixels) - ScrollPosition();
    viewport()->update(QRect(origin, QSize(kCellPixels, height)));
}

// The first hit in list order, for the popup menu and double-clicks. It differs from lastFormAt
// only where forms overlap. Null when the point is on no form.
CForm* CDravikView::firstFormAt(QPoint point) const
{
    for (const auto& form : m_doc.m_FormList)
        if (form->HitTest(point.x(), point.y())) return form.get();
    return nullptr;
}

// Runs through the whole list and keeps the last hit, the form painted on top, so a drag takes the
// one the user sees.
CForm* CDravikView::lastFormAt(QPoint point) const
{
    CForm* hit = nullptr;
    for (const auto& form : m_doc.m_FormList)
        if (form->HitTest(point.x(), point.y())) hit = form.get();
    return hit;
}

void CDravikView::mousePressEvent(QMouseEvent* event)
{
    const QPoint client = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // Only remembers the form, null on empty canvas. Nothing moves until mouseMoveEvent has
        // set m_nDragging, so a plain click leaves the layout alone.
        m_pDragForm = lastFormAt(toCanvas(client));
        QAbstractScrollArea::mousePressEvent(event);
    } else if (event->button() == Qt::RightButton) {
        QAbstractScrollArea::mousePressEvent(event);
        // Set before showPopup, which enables Edit and Delete by it; a click on empty canvas
        // clears an earlier choice.
        m_pPopupForm = firstFormAt(toCanvas(client));
        showPopup(client);
    } else {
        QAbstractScrollArea::mousePressEvent(event);
    }
}

void CDravikView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pDragForm) {
        m_nDragging = 1;
        m_hCursor = QCursor(Qt::DragMoveCursor);
    } else {
        m_hCursor = m_hArrowCursor;
    }
    viewport()->setCursor(m_hCursor);
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CDravikView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The drop reads m_pDragForm, as does the shifting it starts, so the drag state is cleared
        // only afterwards.
        if (m_nDragging == 1 && m_pDragForm) dropDragForm(event->position().toPoint());
        m_nDragging = 0;
        m_pDragForm = nullptr;
        m_hCursor = m_hArrowCursor;
        viewport()->setCursor(m_hCursor);
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CDravikView::dropDragForm(QPoint client)
{
    // A drop above or left of the window lands in the first visible cell.
    const int x = std::max(client.x(), 1);
    const int y = std::max(client.y(), 1);
    const QPoint scroll = ScrollPosition();
    // Rounds up to a 1-based cell: canvas x 1 to 130 is column 1 and 131 is column 2. Scrolled by
    // 260 with the pointer at 50, (260 + 50 + 129) / 130 gives column 3.
    const auto column = static_cast<DWORD>((scroll.x() + x + kCellPixels - 1) / kCellPixels);
    const auto row = static_cast<DWORD>((scroll.y() + y + kCellPixels - 1) / kCellPixels);

    // A drop can move several forms through the shifting, so every old cell is kept; dropping a
    // form back where it was then does not mark the project modified.
    std::map<const CForm*, std::pair<DWORD, DWORD>> before;
    for (const auto& form : m_doc.m_FormList) before[form.get()] = {form->m_nColumn, form->m_nRow};

    m_pDragForm->m_nColumn = column;
    m_pDragForm->m_nRow = row;
    m_pDragForm->m_nAltColumn = column + 1;
    m_pDragForm->m_nAltRow = row;
    // The dragged form must already have its new cell, because the shifting looks for other forms
    // in that same cell.
    ShiftCellOccupants(m_pDragForm);

    DWORD lastColumn = 0;
    DWORD lastRow = 0;
    bool moved = false;
    for (const auto& form : m_doc.m_FormList) {
        form->m_bUseAltPosition = FALSE;
        form->m_bAltCompanion = FALSE;
        lastColumn = std::max(lastColumn, form->m_nColumn);
        lastRow = std::max(lastRow, form->m_nRow);
        moved = moved || before[form.get()] != std::pair(form->m_nColumn, form->m_nRow);
    }
    // The grid cells are saved with the project.
    if (moved) m_doc.SetModifiedFlag();
    // The canvas is fitted to the forms again and may shrink when the outermost one moved inwards.
    setScrollSizes(QSize(std::max(1, cellsToPixels(lastColumn)), std::max(1, cellsToPixels(lastRow))));
    viewport()->update();
}

// Works recursively: each form pushed right pushes whatever stands in its new cell. With B in
// column 2 and C in column 3 of a row, dropping A on column 2 moves B to 3 and then C to 4. The
// recursion ends at a cell with no other form in it.
void CDravikView::ShiftCellOccupants(CForm* form)
{
    if (!form) return;
    for (const auto& other : m_doc.m_FormList) {
        // The dragged form keeps the cell it was dropped on, even deep in the recursion.
        if (other.get() == form || other.get() == m_pDragForm) continue;
        if (other->m_nColumn != form->m_nColumn || other->m_nRow != form->m_nRow) continue;
        ++other->m_nColumn;
        // The alternative column moves along, so its distance from the main column stays the same.
        ++other->m_nAltColumn;
        ShiftCellOccupants(other.get());
    }
}

void CDravikView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Qt sends the second press here instead of to mousePressEvent, so a double-click does not
        // pick a drag form again.
        if (CForm* form = firstFormAt(toCanvas(event->position().toPoint()))) EditForm(form);
        return;
    }
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void CDravikView::keyPressEvent(QKeyEvent* event)
{
    QPoint step;
    switch (event->key()) {
    case Qt::Key_Left: step = {-kArrowKeyStep, 0}; break;
    case Qt::Key_Right: step = {kArrowKeyStep, 0}; break;
    case Qt::Key_Up: step = {0, -kArrowKeyStep}; break;
    case Qt::Key_Down: step = {0, kArrowKeyStep}; break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    // The keys move the pointer, so a form can be dragged without moving the mouse.
    QCursor::setPos(QCursor::pos() + step);
    event->accept();
}

void CDravikView::EditForm(CForm* form)
{
    if (!form) return;
    // Copied before the editor runs, as the editor may rename the form and the tree item is looked
    // up by its old name.
    const CString name = form->m_strName;
    const DWORD kind = form->m_nKind;
    // A kind past the last known one falls back to the action form's editor, which keeps the index
    // inside the table.
    const auto& editor = Editors().form[kind <= kLastFormKind ? kind : ActionForm];
    if (!editor) {
        CString text;
        text.Format(app_msg::kEditorNotAvailableFormat, FormEditorName(kind));
        AfxMessageBox(text, MB_ICONINFORMATION);
        return;
    }
    if (editor(*form, m_doc) == IDOK) {
        form->RebuildPreview();
        m_doc.SetModifiedFlag();
    }
    // Repainting and the tree update run after Cancel too; only the preview and the modified flag
    // depend on OK.
    invalidateBelowCell(form->m_nColumn, form->m_nRow, kEditedAreaHeight);
    if (CMainFrame* frame = CMainFrame::Instance()) frame->TreePane().RenameFormItem(static_cast<int>(kind), name, form->m_strName);
}

bool CDravikView::IsCommandEnabled(int id) const
{
    switch (id) {
    case cmd::kTreeNew: return true;
    case cmd::kTreeEdit:
    case cmd::kTreeDelete: return m_pPopupForm != nullptr;
    default: return false;
    }
}

void CDravikView::showPopup(QPoint client)
{
    const bool canEdit = IsCommandEnabled(cmd::kTreeEdit);
    const bool canDelete = IsCommandEnabled(cmd::kTreeDelete);
    int chosen = 0;
    if (popupHook()) {
        chosen = popupHook()(true, canEdit, canDelete);
    } else {
        chosen = RunObjectPopup(this, viewport()->mapToGlobal(client), true, canEdit, canDelete);
    }
    // Checked again because a hook can return a command that was passed to it as disabled.
    if (chosen != 0 && IsCommandEnabled(chosen)) OnCommand(chosen);
}

void CDravikView::OnCommand(int id)
{
    // The popup form may have left the project since it was picked (tree delete, reload).
    if (m_pPopupForm && std::none_of(m_doc.m_FormList.begin(), m_doc.m_FormList.end(),
                                     [this](const auto& form) { return form.get() == m_pPopupForm; }))
        m_pPopupForm = nullptr;
    switch (id) {
    case cmd::kTreeNew: {
        CNewFormDlg dialog(this);
        if (dialog.DoModal() == IDOK)
            if (CMainFrame* frame = CMainFrame::Instance()) frame->NewObjectOfKind(dialog.m_nKind);
        break;
    }
    case cmd::kTreeEdit: EditForm(m_pPopupForm); break;
    case cmd::kTreeDelete: deletePopupForm(); break;
    default: break;
    }
}

void CDravikView::deletePopupForm()
{
    CMainFrame* frame = CMainFrame::Instance();
    if (!m_pPopupForm || !frame) return;
    // The cell is read first, since the form must not be touched once the frame has deleted it.
    const DWORD column = m_pPopupForm->m_nColumn;
    const DWORD row = m_pPopupForm->m_nRow;
    frame->DeleteForm(m_pPopupForm);
    m_pPopupForm = nullptr;
    InvalidateCell(column, row);
}
