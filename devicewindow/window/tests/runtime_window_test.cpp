// The device window over the real runtime, loaded by name from beside the window's library.
#include <gtest/gtest.h>

#include <thread>

#include <QtTest/QTest>

#include "devicewindow/device/device_state.h"
#include "devicewindow/device/task_emulation.h"
#include "devicewindow/window/key_buttons.h"
#include "devicewindow/window/sim_corvane_dlg.h"
#include "devicewindow/window/sim_lcd.h"
#include "devicewindow/window/vop_button.h"
#include "simdevice.h"
#include "window_fixture.h"

namespace mimbrel::testing {
namespace {

// The window's LCD area grabbed while the store holds still, or a null image.
QImage GrabStableLcd(CSimCorvaneDlg& window, QImage& store)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        Pump(std::chrono::milliseconds(20));
        store = CSimLCD::StoreImage();
        const QImage shot = window.grab(QRect(kLcdPosition, kLcdSize)).toImage().convertToFormat(QImage::Format_RGB32);
        if (CSimLCD::StoreImage() == store) return shot;
    }
    return {};
}

TEST_F(WindowTest, PowerBootsTheRuntimeAndTheLcdShowsTheDevicePixels)
{
    CSimCorvaneDlg window(0, "/tmp/no-such-program.bas");
    window.show();
    ASSERT_TRUE(messages.empty()) << messages[0].toStdString();
    ASSERT_TRUE(window.RuntimeLoaded());

    QTest::mouseClick(window.Button(kPowerControl), Qt::LeftButton);
    EXPECT_FALSE(TheDevice().PowerArmed());
    EXPECT_GE(TheTasks().LiveThreads(), 10);  // the kernel's boot task set runs

    // A frame and a diagonal, drawn through the device interface from another thread.
    std::thread([] {
        for (int i = 0; i < 160; ++i) {
            SimDevice_LCD_SetPixelIndex(i, 0, 0);
            SimDevice_LCD_SetPixelIndex(0, i, 0);
            SimDevice_LCD_SetPixelIndex(i, i, 0);
        }
        SimDevice_LCD_Reflash();
    }).join();

    QImage store;
    const QImage shot = GrabStableLcd(window, store);
    ASSERT_FALSE(shot.isNull()) << "the LCD never held still";
    EXPECT_EQ(shot, store);
    int ink = 0;
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 160; ++x) ink += shot.pixel(x, y) == qRgb(0, 0, 0);
    }
    EXPECT_GE(ink, 100);

    window.reject();
    EXPECT_EQ(TheTasks().LiveThreads(), 0);  // closing stopped the runtime's tasks
}

}  // namespace
}  // namespace mimbrel::testing
