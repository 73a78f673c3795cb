// CDravikView: the right pane of the main window. Until the form canvas takes this place
// it is a plain scrollable area that keeps the extent and the repaint requests the
// tree and the New Object commands send it.
#pragma once

#include <QScrollArea>

class CDravikView : public QScrollArea {
public:
    explicit CDravikView(QWidget* parent = nullptr);

    // The document was opened or created anew.
    void OnInitialUpdate();
    // Repaints a form's 130 x 130 cell (1-based grid column and row).
    void InvalidateCell(unsigned column, unsigned row);
    // Makes the scrollable area at least width x height pixels.
    void ScrollToExtent(int width, int height);
    QSize ClientSize() const { return viewport()->size(); }
    QSize Extent() const;

private:
    QWidget* m_pCanvas;
};
