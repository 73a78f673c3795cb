// Strip loading and transparent frame drawing of the skinned controls.
#include "devicewindow/window/vop_bmp.h"

#include "devicewindow/window/skin_images.h"

namespace {

// Turns a skin bitmap into a strip whose key-coloured pixels are transparent and paints single
// frames of it. The key is compared by RGB alone, with alpha forced opaque on both sides.
// DrawFrame needs an earlier successful Load, while Draw fetches its bitmap anew and leaves the
// key colour visible.
QImage WithTransparentKey(const QImage& source, QRgb keyColour)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = keyColour | 0xFF000000u;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] | 0xFF000000u) == key) row[x] = 0;
        }
    }
    return image;
}

}  // namespace

bool CVopBmp::Load(unsigned bitmapId, QRgb keyColour)
{
    const QImage strip = mimbrel::SkinBitmap(bitmapId);
    // A failed load keeps the previous strip and its sizes.
    if (strip.isNull()) return false;
    strip_ = WithTransparentKey(strip, keyColour);
    fullWidth_ = strip.width();
    height_ = strip.height();
    // Rounds down: with five frames, a width of 103 gives 20, and the last 3 columns are not
    // drawn.
    frameWidth_ = fullWidth_ / mimbrel::kStripFrames;
    return true;
}

int CVopBmp::Draw(QPainter* painter, unsigned bitmapId, int x, int y) const
{
    if (painter == nullptr) return 0;
    const QImage bitmap = mimbrel::SkinBitmap(bitmapId);
    if (bitmap.isNull()) return 0;
    painter->drawImage(x, y, bitmap);
    return 1;
}

void CVopBmp::DrawFrame(QPainter& painter, int frame) const
{
    if (frame < 0 || frame >= mimbrel::kStripFrames || strip_.isNull()) return;
    painter.drawImage(QPoint(0, 0), strip_, QRect(frame * frameWidth_, 0, frameWidth_, height_));
}
