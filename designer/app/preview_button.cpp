// The preview button's modes and drawing.
#include "designer/app/preview_button.h"

#include "designer/app/app_messages.h"
#include "designer/app/bitmap_resources.h"
#include "platform/ui/message_box.h"

#include <QPainter>

// Keeps a mode with either a form pointer or a bitmap id, and draws the picture anew at each
// paint. The setters only record what to show and request a repaint. The form is not owned, so it
// must outlive its use here or be replaced through SetForm.
CPreviewButton::CPreviewButton(QWidget* parent) : QPushButton(parent) {}

void CPreviewButton::SetForm(CForm* form)
{
    m_nMode = ShowForm;
    m_pForm = form;
    update();
}

int CPreviewButton::SetBitmap(int id)
{
    // Loaded only to test that the id exists; DrawItem loads it again.
    if (LoadBitmapResource(id).isNull()) {
        AfxMessageBox(app_msg::kErrorLoadingBitmap, MB_ICONWARNING);
        return 1;
    }
    m_nMode = ShowBitmap;
    m_nBitmapId = id;
    update();
    return 0;
}

void CPreviewButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    DrawItem(painter);
}

void CPreviewButton::DrawItem(QPainter& dc)
{
    if (m_nMode == ShowForm && m_pForm) {
        m_pForm->DrawButtonPicture(dc);
    } else if (m_nMode == ShowBitmap) {
        // ARGB32 gives each pixel four bytes with alpha on top, which the QRgb access below relies
        // on.
        m_bitmap = LoadBitmapResource(m_nBitmapId).convertToFormat(QImage::Format_ARGB32);
        m_bitmapSize = m_bitmap.size();
        // White is the bitmap's transparent colour: only the other pixels are copied.
        for (int y = 0; y < m_bitmap.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(m_bitmap.scanLine(y));
            for (int x = 0; x < m_bitmap.width(); ++x)
                line[x] = (line[x] & 0xFFFFFF) == 0xFFFFFF ? 0 : (line[x] | 0xFF000000);
        }
        dc.drawImage(QPoint(0, 0), m_bitmap);
        m_bitmap = QImage();
    }
}
