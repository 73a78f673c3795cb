// CPreviewButton: a button that draws either a form's screen picture with its name or a
// bitmap whose white pixels let the button show through.
#pragma once

#include "designer/project/form.h"

#include <QImage>
#include <QPushButton>

class CPreviewButton : public QPushButton {
public:
    enum Mode { ShowNothing = 0, ShowForm = 1, ShowBitmap = 2 };

    explicit CPreviewButton(QWidget* parent = nullptr);

    // Shows the form (none shows nothing).
    void SetForm(CForm* form);
    // Shows bitmap resource id; 1 (and "Error loading bitmap", nothing changed) when the
    // program has no such bitmap, else 0.
    int SetBitmap(int id);
    int Mode() const { return m_nMode; }
    CForm* Form() const { return m_pForm; }

    // Paints the button's picture by its mode.
    void DrawItem(QPainter& dc);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nMode = ShowNothing;
    int m_nBitmapId = 0;
    QImage m_bitmap;  // the bitmap of the last drawing
    QSize m_bitmapSize;
    CForm* m_pForm = nullptr;
};
