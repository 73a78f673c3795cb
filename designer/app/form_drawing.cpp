// The form's screen picture on the canvas and in preview buttons.
#include "designer/app/form_drawing.h"

#include "designer/project/document.h"
#include "designer/project/status_bar_shapes.h"
#include "platform/ui/text_codec.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <climits>

namespace {

constexpr int kThumbnailLeftInset = 115;  // from the cell's right edge
constexpr int kThumbnailTopInset = 125;   // from the cell's bottom edge
constexpr int kNameTopInset = 20;         // the name starts this far above the cell's bottom
constexpr QPoint kButtonPictureAt{25, 15};
constexpr QRect kButtonNameBand{QPoint(10, 120), QPoint(139, 249)};

QRect toQRect(const PreviewRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

// The name centred over the band, from its top, not clipped.
void drawName(QPainter& painter, const QRect& band, const CString& name)
{
    painter.drawText(QRect(band.left(), band.top(), band.width(), 10000), Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip,
                     platform::ui::ToQString(name));
}

}  // namespace

QImage ToQImage(const PreviewRaster& raster)
{
    QImage image(raster.Width(), raster.Height(), QImage::Format_RGB32);
    for (int y = 0; y < raster.Height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < raster.Width(); ++x) {
            const COLORREF c = raster.GetPixel(x, y);
            line[x] = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        }
    }
    return image;
}

void DrawStatusBarTexts(QPainter& painter)
{
    painter.save();
    QFont font(kStatusFontFace);
    font.setPixelSize(kStatusFontPixels);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip;
    painter.drawText(toQRect(kStatusModeText), flags, kStatusModeLetter);
    painter.drawText(toQRect(kStatusClockText), flags, kStatusClock);
    painter.restore();
}

QImage FormScreenImage(const CForm& form)
{
    QImage image = ToQImage(form.ScreenPicture());
    if (form.m_pDoc->m_bStatusBar) {
        QPainter painter(&image);
        DrawStatusBarTexts(painter);
    }
    return image;
}

QRect FormCellRect(const CForm& form)
{
    // Kept within what a painter can reach whatever a damaged file holds.
    auto edge = [](DWORD cell) {
        return static_cast<int>(std::min<long long>((static_cast<long long>(cell) - 1) * kCellPixels, INT_MAX / 2));
    };
    const DWORD column = form.m_bUseAltPosition ? form.m_nAltColumn : form.m_nColumn;
    const DWORD row = form.m_bUseAltPosition ? form.m_nAltRow : form.m_nRow;
    return QRect(edge(column), edge(row), kCellPixels, kCellPixels);
}

QRect ThumbnailRect(const CForm& form)
{
    const QRect cell = FormCellRect(form);
    return QRect(cell.left() + kCellPixels - kThumbnailLeftInset, cell.top() + kCellPixels - kThumbnailTopInset,
                 kThumbnailPixels, kThumbnailPixels);
}

void CForm::DrawThumbnail(QPainter& dc) const
{
    const QRect thumbnail = ThumbnailRect(*this);
    dc.drawImage(thumbnail, FormScreenImage(*this));
    // The frame goes round the picture, not under it: the screen's white reads as one block with
    // its text and status strip on a white page too. A 1-pixel pen draws a Qt rectangle one
    // pixel wider and taller than its size.
    dc.save();
    dc.setBrush(Qt::NoBrush);
    dc.drawRect(thumbnail.adjusted(-1, -1, 0, 0));
    dc.restore();
    const QRect cell = FormCellRect(*this);
    drawName(dc, QRect(cell.left(), cell.top() + kCellPixels - kNameTopInset, kCellPixels, 1), m_strName);
}

void CForm::DrawButtonPicture(QPainter& dc) const
{
    dc.drawImage(QRect(kButtonPictureAt, QSize(kThumbnailPixels, kThumbnailPixels)), FormScreenImage(*this));
    drawName(dc, kButtonNameBand, m_strName);
}
