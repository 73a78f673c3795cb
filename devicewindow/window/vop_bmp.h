// CVopBmp: holds one skin strip and draws its frames with the transparent colour left out.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRgb>

class CVopBmp {
public:
    // Loads the strip and records its full width, height and frame width (width / 5).
    bool Load(unsigned bitmapId, QRgb keyColour);
    // Draws the skin bitmapId in its own size at (x, y): 1 when drawn, 0 without a painter or
    // when the bitmap cannot be loaded.
    int Draw(QPainter* painter, unsigned bitmapId, int x, int y) const;
    // Draws frame at (0, 0); pixels of the key colour leave what is behind untouched.
    // A frame outside the strip draws nothing.
    void DrawFrame(QPainter& painter, int frame) const;

    int FullWidth() const { return fullWidth_; }
    int Height() const { return height_; }
    int FrameWidth() const { return frameWidth_; }

private:
    QImage strip_;  // with the key colour made transparent
    int fullWidth_ = 0;
    int height_ = 0;
    int frameWidth_ = 0;
};
