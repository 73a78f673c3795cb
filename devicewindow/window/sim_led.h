// CSimLED: a skinned LED showing the frame that the runtime sets.
#pragma once

#include <QRgb>
#include <QWidget>

#include "devicewindow/window/vop_bmp.h"

class CSimLED : public QWidget {
public:
    explicit CSimLED(QWidget* parent = nullptr);

    void SetButtonImage(unsigned bitmapId, QRgb keyColour);
    // Shows frame state (0..4); a state outside the strip shows nothing.
    void SimLED(int state);
    int State() const { return state_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CVopBmp bmp_;
    int state_ = 0;
};
