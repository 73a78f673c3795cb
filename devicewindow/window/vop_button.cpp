// Frame choice, hover tracking and the swallowed press of a disabled skinned key.
#include "devicewindow/window/vop_button.h"

#include <QMouseEvent>
#include <QPainter>

CVopButton::CVopButton(QWidget* parent) : QAbstractButton(parent)
{
    // The window takes the PC keys itself; a focused button would eat Enter and Space.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void CVopButton::SetButtonImage(unsigned bitmapId, QRgb keyColour)
{
    if (!bmp_.Load(bitmapId, keyColour)) return;
    resize(bmp_.FrameWidth(), bmp_.Height());
    update();
}

void CVopButton::SetToolTipText(const QString& text)
{
    setToolTip(text);
}

void CVopButton::SetButtonEnable()
{
    disabled_ = false;
    update();
}

void CVopButton::SetButtonDisable()
{
    disabled_ = true;
    setDown(false);
    update();
}

void CVopButton::SetCursor(const QCursor& cursor)
{
    setCursor(cursor);
}

int CVopButton::CurrentFrame() const
{
    if (disabled_) return 3;
    if (isDown()) return 2;
    if (hovering_) return 1;
    return 0;
}

QSize CVopButton::sizeHint() const
{
    return {bmp_.FrameWidth(), bmp_.Height()};
}

void CVopButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    bmp_.DrawFrame(painter, CurrentFrame());
}

void CVopButton::mousePressEvent(QMouseEvent* event)
{
    if (disabled_) {
        event->accept();  // swallowed: no click comes of it
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void CVopButton::enterEvent(QEnterEvent* event)
{
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CVopButton::leaveEvent(QEvent* event)
{
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}
