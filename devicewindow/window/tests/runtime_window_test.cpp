// The device window over the real runtime, loaded by name from beside the window's library.
#include <gtest/gtest.h>

#include <chrono>

#include <QtTest/QTest>

#include "devicewindow/device/device_state.h"
#include "devicewindow/device/task_emulation.h"
#include "devicewindow/window/key_buttons.h"
#include "devicewindow/window/lcd_map_ctrl.h"
#include "devicewindow/window/sim_corvane_dlg.h"
#include "devicewindow/window/sim_lcd.h"
#include "devicewindow/window/sim_lcd_map_dlg.h"
#include "devicewindow/window/vop_button.h"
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

TEST_F(WindowTest, PowerBootsTheRuntimeAndTheLcdShowsTheUserMenu)
{
    CSimCorvaneDlg window(0, "/tmp/no-such-program.bas");
    window.show();
    ASSERT_TRUE(messages.empty()) << messages[0].toStdString();
    ASSERT_TRUE(window.RuntimeLoaded());

    QTest::mouseClick(window.Button(kPowerControl), Qt::LeftButton);
    EXPECT_FALSE(TheDevice().PowerArmed());
    EXPECT_GE(TheTasks().LiveThreads(), 10);  // the kernel's boot task set runs

    // The terminal draws its user menu at power-on: the title row, then the first item selected
    // (drawn inverted, so its row is mostly ink). The window must show exactly the device's pixels.
    const auto inkInRows = [](const QImage& image, int top, int bottom) {
        int ink = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < 160; ++x) ink += image.pixel(x, y) == qRgb(0, 0, 0);
        }
        return ink;
    };
    QImage store;
    QImage shot;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        shot = GrabStableLcd(window, store);
    } while ((shot.isNull() || inkInRows(shot, 16, 32) < 800) && std::chrono::steady_clock::now() < deadline);
    ASSERT_FALSE(shot.isNull()) << "the LCD never held still";
    EXPECT_EQ(shot, store);
    EXPECT_GE(inkInRows(shot, 16, 32), 800) << "the user menu's selected first item";
    EXPECT_GT(inkInRows(shot, 0, 16), 50) << "the user menu's title";

    window.reject();
    EXPECT_EQ(TheTasks().LiveThreads(), 0);  // closing stopped the runtime's tasks
}

TEST_F(WindowTest, DebugWindowMagnifiesWhatTheRuntimeDraws)
{
    CSimCorvaneDlg window(0, "/tmp/no-such-program.bas");
    window.show();
    ASSERT_TRUE(window.RuntimeLoaded());
    QTest::mouseClick(window.Button(kPowerControl), Qt::LeftButton);
    QTest::mouseClick(window.Lcd(), Qt::RightButton, {}, QPoint(80, 80));
    CLcdMapCtrl& map = *window.LcdMapDlg()->Map();
    ASSERT_TRUE(window.LcdMapDlg()->isVisible());

    // Each cell of the map against the LCD store, once the screen holds still with ink on it.
    const auto differences = [&](const QImage& drawn, const QImage& store) {
        int wrong = 0;
        for (int y = 0; y < 160; ++y) {
            for (int x = 0; x < 160; ++x) {
                const bool ink = store.pixel(x, y) == qRgb(0, 0, 0);
                wrong += (drawn.pixel(x * 3 + 1, y * 3 + 1) == qRgb(0, 0, 0)) != ink;
            }
        }
        return wrong;
    };
    int wrong = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (wrong != 0 && std::chrono::steady_clock::now() < deadline) {
        Pump(std::chrono::milliseconds(50));
        const QImage store = CSimLCD::StoreImage();
        const QImage drawn = map.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int ink = 0;
        for (int y = 0; y < 160; ++y) {
            for (int x = 0; x < 160; ++x) ink += store.pixel(x, y) == qRgb(0, 0, 0);
        }
        if (CSimLCD::StoreImage() != store || ink < 800) continue;
        wrong = differences(drawn, store);
    }
    EXPECT_EQ(wrong, 0) << "cells that differ from the LCD";
    window.reject();
}

}  // namespace
}  // namespace mimbrel::testing
