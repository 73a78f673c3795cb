// CDravikView: the form canvas, the right pane of the main window. Every form shows as a
// thumbnail of its terminal screen in its grid cell; forms are moved by dragging, opened
// by a double-click, and created, edited and deleted from a popup menu.
#pragma once

#include "designer/project/document.h"

#include <QAbstractScrollArea>
#include <QCursor>

#include <functional>

class QPrintDialog;

// OnUpdate's hint: the start-up settings changed, every preview is rendered again.
inline constexpr int kHintStartupChanged = 0x8001;

class CDravikView : public QAbstractScrollArea {
public:
    explicit CDravikView(CDravikDoc& doc, QWidget* parent = nullptr);

    // Renders every form and sets the scroll sizes (new or opened project).
    void OnInitialUpdate();
    void OnUpdate(int hint);
    // Draws every thumbnail in list order; dc paints in canvas coordinates, on the screen or
    // on a printer.
    void OnDraw(QPainter& dc);
    // Ctrl+P: the print dialog, then the canvas on the printer chosen (PrintCanvas).
    void OnFilePrint();
    const CDravikDoc& Document() const { return m_doc; }
    // Runs the form's editor and, on OK, rebuilds its preview and marks the project modified.
    void EditForm(CForm* form);
    // Pushes the other forms in the form's cell one column right, and so on along the row.
    void ShiftCellOccupants(CForm* form);
    // Scroll sizes of width x height, scrolled to the bottom.
    void ScrollToExtent(int width, int height);
    // Repaints a form's 130 x 130 cell (1-based grid column and row).
    void InvalidateCell(unsigned column, unsigned row);

    QSize ClientSize() const { return viewport()->size(); }
    // The scroll sizes.
    QSize Extent() const { return m_totalSize; }
    QPoint ScrollPosition() const;

    // The popup menu's commands and their enabling.
    bool IsCommandEnabled(int id) const;
    void OnCommand(int id);
    CForm* PopupForm() const { return m_pPopupForm; }
    CForm* DragForm() const { return m_pDragForm; }
    int Dragging() const { return m_nDragging; }

    // Runs instead of showing the popup menu: receives the enabled state of New, Edit and
    // Delete and returns the chosen command id, 0 for none. Returns the previous hook.
    using PopupHook = std::function<int(bool newEnabled, bool editEnabled, bool deleteEnabled)>;
    static PopupHook SetPopupHook(PopupHook hook);
    // Runs instead of the print dialog's modal run: gets the dialog over the printer, returns
    // its result. Returns the previous hook.
    using PrintDialogHook = std::function<int(QPrintDialog& dialog)>;
    static PrintDialogHook SetPrintDialogHook(PrintDialogHook hook);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setScrollSizes(QSize total);
    void updateScrollBars();
    QPoint toCanvas(QPoint client) const;
    CForm* firstFormAt(QPoint canvasPoint) const;
    CForm* lastFormAt(QPoint canvasPoint) const;
    void dropDragForm(QPoint client);
    void showPopup(QPoint client);
    void deletePopupForm();
    // The cell and the space below it, in client coordinates.
    void invalidateBelowCell(DWORD column, DWORD row, int height);

    CDravikDoc& m_doc;
    QCursor m_hCursor;
    QCursor m_hArrowCursor{Qt::ArrowCursor};
    CForm* m_pDragForm = nullptr;
    CForm* m_pPopupForm = nullptr;
    int m_nDragging = 0;
    QSize m_totalSize;
};
