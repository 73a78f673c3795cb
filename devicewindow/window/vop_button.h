// CVopButton: a skinned key showing one frame of its strip: normal, hover, pressed or disabled.
#pragma once

#include <QAbstractButton>
#include <QCursor>
#include <QRgb>
#include <QString>

#include "devicewindow/window/vop_bmp.h"

class CVopButton : public QAbstractButton {
public:
    explicit CVopButton(QWidget* parent = nullptr);

    // Takes the strip and resizes the button, where it stands, to one frame.
    void SetButtonImage(unsigned bitmapId, QRgb keyColour);
    void SetToolTipText(const QString& text);
    void SetButtonEnable();
    void SetButtonDisable();
    bool IsButtonDisabled() const { return disabled_; }
    // The button shows this cursor while the mouse is over it.
    void SetCursor(const QCursor& cursor);

    // Disabled 3, pressed 2, hovering 1, else 0.
    int CurrentFrame() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    CVopBmp bmp_;
    bool disabled_ = false;
    bool hovering_ = false;
};
