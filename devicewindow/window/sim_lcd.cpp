// Painting the LCD from the pixel store; colours are 0x00BBGGRR as the runtime passes them.
#include "devicewindow/window/sim_lcd.h"

#include <QPainter>

#include "devicewindow/device/device_state.h"
#include "devicewindow/window/message_box.h"
#include "devicewindow/window/window_texts.h"

// Shows the device's pixel store in a widget. Writes and reads go straight to the store without a
// repaint, and each paint copies the whole store into a fresh image and stretches that over the
// control.
CSimLCD::CSimLCD(QWidget* parent) : QWidget(parent)
{
    // Painting covers the full rectangle, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CSimLCD::SetPixelIndex(int x, int y, int colour)
{
    mimbrel::TheDevice().Lcd().Set(x, y, static_cast<COLORREF>(colour));
}

unsigned CSimLCD::GetPixelIndex(int x, int y) const
{
    return mimbrel::TheDevice().Lcd().Get(x, y);
}

void CSimLCD::SetFilename(const QString& name)
{
    loaded_ = QImage();
    filename_ = name;
    if (name.isEmpty()) return;
    if (!loaded_.load(name)) {
        mimbrel::ShowMessage(this, QString::fromUtf8(mimbrel::texts::kLcdBitmapLoadFailed).arg(name));
        filename_.clear();
    }
}

QImage CSimLCD::StoreImage()
{
    const mimbrel::LcdPixels& lcd = mimbrel::TheDevice().Lcd();
    QImage image(mimbrel::kLcdWidth, mimbrel::kLcdHeight, QImage::Format_RGB32);
    for (int y = 0; y < mimbrel::kLcdHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < mimbrel::kLcdWidth; ++x) {
            const COLORREF c = lcd.Get(x, y);
            // COLORREF holds red in the low byte, QRgb in bits 16 to 23: 0x000000FF in the store
            // becomes 0xFFFF0000, opaque red.
            row[x] = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        }
    }
    return image;
}

void CSimLCD::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage image = StoreImage();
    // At equal sizes the pixels map one to one and need no smoothing.
    if (image.size() != size()) painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), image);
}
