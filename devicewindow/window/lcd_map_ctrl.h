// CLcdMapCtrl: the Debug Window's map: the LCD magnified to a grid of cells, one per pixel.
#pragma once

#include <vector>

#include <QWidget>

#include "platform/types/types.h"

class QPainter;

class CLcdMapCtrl : public QWidget {
public:
    static constexpr int kColumns = 160;
    static constexpr int kRows = 160;
    static constexpr COLORREF kGridColour = 0xC0C0C0;
    static constexpr COLORREF kTenthLineColour = 0x0000FF;  // red, as 0x00BBGGRR

    explicit CLcdMapCtrl(QWidget* parent = nullptr);

    // The map's own copy of a pixel; nothing is drawn until the next paint.
    void SetPixel(int x, int y, COLORREF colour);
    COLORREF Pixel(int x, int y) const;

    // Cells of size x size pixels; the control becomes a square of size x 160 + 6.
    void SetCellSize(int size);
    int CellSize() const { return cellSize_; }
    static int SideFor(int cellSize) { return cellSize * kColumns + 6; }

    // One drawing: white with its border, the grid, and (once drawn before) the ink cells.
    void Draw(QPainter& painter);
    bool DrawnBefore() const { return drawnOnce_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<COLORREF> pixels_ = std::vector<COLORREF>(kColumns * kRows, 0);
    int cellSize_ = 3;
    bool drawnOnce_ = false;
};
