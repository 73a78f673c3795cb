// The LED's frame and its painting.
#include "devicewindow/window/sim_led.h"

#include <QPainter>

// Draws the frame of a strip bitmap that the last state picks, and lets mouse input through to
// what lies beneath.
CSimLED::CSimLED(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CSimLED::SetButtonImage(unsigned bitmapId, QRgb keyColour)
{
    // A failed load leaves the widget's size alone.
    if (!bmp_.Load(bitmapId, keyColour)) return;
    resize(bmp_.FrameWidth(), bmp_.Height());
    update();
}

void CSimLED::SimLED(int state)
{
    state_ = state;
    update();
}

void CSimLED::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    bmp_.DrawFrame(painter, state_);
}
