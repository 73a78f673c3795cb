// Drawing the magnified LCD: border, grid with every tenth line red, black cells for ink.
#include "devicewindow/window/lcd_map_ctrl.h"

#include <QPainter>

namespace {

// Paints a magnified copy of the LCD from pixels_, a row-by-row array that SetPixel fills and Draw
// reads; a stored colour of 0 is drawn as ink. SetPixel asks for no repaint, so its caller must
// call update() to show a change. Colours are COLORREF values with red in the low byte, so
// 0x0000FF unpacks to pure red.
QColor ColourOf(COLORREF c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

}  // namespace

CLcdMapCtrl::CLcdMapCtrl(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the background, so Draw has to cover the whole rect itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(SideFor(cellSize_), SideFor(cellSize_));
}

void CLcdMapCtrl::SetPixel(int x, int y, COLORREF colour)
{
    if (x < 0 || y < 0 || x >= kColumns || y >= kRows) return;
    pixels_[static_cast<std::size_t>(y * kColumns + x)] = colour;
}

COLORREF CLcdMapCtrl::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= kColumns || y >= kRows) return 0;
    return pixels_[static_cast<std::size_t>(y * kColumns + x)];
}

void CLcdMapCtrl::SetCellSize(int size)
{
    cellSize_ = size;
    setFixedSize(SideFor(size), SideFor(size));
}

void CLcdMapCtrl::Draw(QPainter& painter)
{
    const int c = cellSize_;
    const int side = kColumns * c;
    // The control's margin beyond the map keeps the dialog's face.
    painter.fillRect(rect(), palette().window());
    painter.fillRect(0, 0, side, side, Qt::white);
    painter.setPen(Qt::black);
    // A one-pixel pen reaches one pixel past the given size, so side - 1 puts the border on the
    // map's last pixel.
    painter.drawRect(0, 0, side - 1, side - 1);
    if (c != 1) {
        for (int at = c; at < side; at += c) {
            // With c = 3 the lines at 30, 60 and so on up to 450 are red.
            painter.setPen(ColourOf(at % (10 * c) == 0 ? kTenthLineColour : kGridColour));
            painter.drawLine(at, 0, at, side - 1);
            painter.drawLine(0, at, side - 1, at);
        }
    }
    // pixels_ starts as all 0, which reads as ink, so the first drawing shows border and grid
    // alone.
    if (drawnOnce_) {
        for (int y = 0; y < kRows; ++y) {
            for (int x = 0; x < kColumns; ++x) {
                if (Pixel(x, y) == 0) painter.fillRect(x * c + 1, y * c + 1, c - 1, c - 1, Qt::black);
            }
        }
    }
    drawnOnce_ = true;
}

void CLcdMapCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Draw(painter);
}
