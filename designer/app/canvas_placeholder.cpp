// The right pane's placeholder: a white scrollable area.
#include "designer/app/canvas_placeholder.h"

#include "designer/project/form.h"

#include <QScrollBar>

// A white child widget inside a scroll area serves as the canvas: its minimum size is the
// scrollable extent, and repaint requests go straight to it.
CDravikView::CDravikView(QWidget* parent) : QScrollArea(parent), m_pCanvas(new QWidget)
{
    m_pCanvas->setAutoFillBackground(true);
    QPalette palette = m_pCanvas->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_pCanvas->setPalette(palette);
    setWidget(m_pCanvas);
    // The child grows to fill the pane but not below its minimum size, so scroll bars appear once
    // that exceeds the viewport.
    setWidgetResizable(true);
    setFocusPolicy(Qt::StrongFocus);
}

void CDravikView::OnInitialUpdate()
{
    m_pCanvas->setMinimumSize(0, 0);
    m_pCanvas->update();
}

void CDravikView::InvalidateCell(unsigned column, unsigned row)
{
    if (column == 0 || row == 0) return;
    // Column 3, row 1 repaints from x 260, y 0.
    m_pCanvas->update(static_cast<int>(column - 1) * kCellPixels, static_cast<int>(row - 1) * kCellPixels, kCellPixels,
                      kCellPixels);
}

void CDravikView::ScrollToExtent(int width, int height)
{
    m_pCanvas->setMinimumSize(width, height);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

QSize CDravikView::Extent() const { return m_pCanvas->minimumSize(); }
