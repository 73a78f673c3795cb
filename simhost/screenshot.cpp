// Waiting for Power, then grabbing the window to a PNG file.
#include "simhost/screenshot.h"

#include <cstdio>

#include <QImage>
#include <QPixmap>
#include <QTimer>

#include "devicewindow/device/device_state.h"
#include "devicewindow/window/sim_corvane_dlg.h"

namespace simhost {

// Takes one picture of the window and then closes it, if the environment names a file. A timer
// polls until the device's Power is no longer armed, a single shot waits out the delay, and
// GrabWindow supplies the image with the pixels outside the window's mask cleared.
QImage GrabWindow(CSimCorvaneDlg& window)
{
    QImage image = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRegion shape = window.mask();
    // An empty mask means the window has no special shape; going on would clear every pixel.
    if (shape.isEmpty()) return image;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!shape.contains(QPoint(x, y))) image.setPixel(x, y, 0);
        }
    }
    return image;
}

void ScreenshotWhenStarted(CSimCorvaneDlg& window)
{
    const QString file = qEnvironmentVariable(kScreenshotVariable);
    if (file.isEmpty()) return;
    bool delayOk = false;
    int delayMs = qEnvironmentVariableIntValue(kScreenshotDelayVariable, &delayOk);
    if (!delayOk || delayMs < 0) delayMs = 2000;

    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [poll, &window, file, delayMs] {
        if (mimbrel::TheDevice().PowerArmed()) return;
        // Stopped before the delay begins, or each further tick would schedule another picture.
        poll->stop();
        QTimer::singleShot(delayMs, &window, [&window, file] {
            if (!GrabWindow(window).save(file, "PNG"))
                std::fprintf(stderr, "qv4xsim: cannot write %s\n", file.toLocal8Bit().constData());
            // Closes even when saving failed, so the host still ends.
            window.close();
        });
    });
    poll->start(50);
}

}  // namespace simhost
