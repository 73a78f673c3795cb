// The device window over the real runtime, loaded by name from beside the window's library.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <QtTest/QTest>

#include "devicewindow/device/device_state.h"
#include "devicewindow/device/task_emulation.h"
#include "devicewindow/window/key_buttons.h"
#include "devicewindow/window/lcd_map_ctrl.h"
#include "devicewindow/window/sim_corvane_dlg.h"
#include "devicewindow/window/sim_lcd.h"
#include "devicewindow/window/sim_lcd_map_dlg.h"
#include "devicewindow/window/vop_button.h"
#include "terminal/harness/waits.h"
#include "window_fixture.h"

namespace mimbrel::testing {
namespace {

// The window's LCD area grabbed while the store holds still (the same before and after the
// grab), or a null image.
QImage GrabStableLcd(CSimCorvaneDlg& window, QImage& store)
{
    QImage shot;
    const bool still = WaitFor([&] {
        Pump(std::chrono::milliseconds(20));
        store = CSimLCD::StoreImage();
        shot = window.grab(QRect(kLcdPosition, kLcdSize)).toImage().convertToFormat(QImage::Format_RGB32);
        return CSimLCD::StoreImage() == store;
    });
    return still ? shot : QImage{};
}

// The LCD store once it has stayed the same over two reads; the window's queued drawing lands
// while events are processed, so each read processes them first.
QImage StableStore()
{
    return ReadStable([] {
        Pump(std::chrono::milliseconds(20));
        return CSimLCD::StoreImage();
    }, std::chrono::milliseconds(0));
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
    const auto deadline = std::chrono::steady_clock::now() + kGenerousWait;
    do {
        shot = GrabStableLcd(window, store);
    } while ((shot.isNull() || inkInRows(shot, 16, 32) < 800) && std::chrono::steady_clock::now() < deadline);
    ASSERT_FALSE(shot.isNull()) << "the LCD never held still";
    EXPECT_EQ(shot, store);
    EXPECT_GE(inkInRows(shot, 16, 32), 800) << "the user menu's selected first item";
    EXPECT_GT(inkInRows(shot, 0, 16), 50) << "the user menu's title";

    window.reject();
    // Closing stops the runtime's tasks; one a loaded machine keeps past the close ends after it.
    EXPECT_TRUE(WaitFor([] { return TheTasks().LiveThreads() == 0; }));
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
    const auto deadline = std::chrono::steady_clock::now() + kGenerousWait;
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

// Ink pixels of the LCD store within a rectangle of whole pixels.
int InkIn(const QImage& store, int left, int top, int right, int bottom)
{
    int ink = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) ink += store.pixel(x, y) == qRgb(0, 0, 0);
    }
    return ink;
}

// The user menu is up (its selected first item is a mostly inked row), then Run Program, then
// the only program of the list (its name selected in the first row), each with ENT from the PC
// keyboard. The status bar's row is left out, its clock moves.
bool RunOnlyProgram(CSimCorvaneDlg& window)
{
    QTest::mouseClick(window.Button(kPowerControl), Qt::LeftButton);
    const auto text = [] { return CSimLCD::StoreImage().copy(0, 0, 160, 144); };
    if (!WaitFor([] { return InkIn(CSimLCD::StoreImage(), 0, 16, 160, 32) >= 800; })) return false;
    const QImage menu = StableStore().copy(0, 0, 160, 144);
    QTest::keyClick(&window, Qt::Key_Return);
    const auto listUp = [&] { return text() != menu && InkIn(CSimLCD::StoreImage(), 0, 16, 160, 32) >= 400; };
    if (!WaitFor(listUp)) return false;
    StableStore();  // the list drawn whole before its ENT
    QTest::keyClick(&window, Qt::Key_Return);
    return true;
}

// Every statement of the interpreter is there in the library the window loads, whatever the
// link order of its objects: a record-database statement between two PRINTs runs. The program
// then computes without output; closing the window stops it at once.
TEST_F(WindowTest, TheLoadedRuntimeRunsRecordDatabaseStatementsAndStopsATightLoop)
{
    const std::filesystem::path program = std::filesystem::path(::testing::TempDir()) / "DBMSLOOP.BAS";
    std::ofstream(program, std::ios::binary)
        << "PRINT \"A\"\r\nDBMS_CLOSE_SEARCH(1)\r\nPRINT \"B\"\r\nWHILE 1\r\nWEND\r\n";
    CSimCorvaneDlg window(0, program.string());
    window.show();
    ASSERT_TRUE(window.RuntimeLoaded());
    ASSERT_TRUE(RunOnlyProgram(window)) << "the program list never came";

    // "A" in the first cell, "B" alone in the second row: no error text after the first line.
    const auto printedBoth = [] {
        const QImage store = CSimLCD::StoreImage();
        return InkIn(store, 0, 0, 8, 16) > 0 && InkIn(store, 0, 16, 8, 32) > 0 && InkIn(store, 8, 0, 160, 48) == 0 &&
               InkIn(store, 0, 32, 160, 48) == 0;
    };
    EXPECT_TRUE(WaitFor(printedBoth));
    const QImage store = CSimLCD::StoreImage();
    EXPECT_NE(store.copy(0, 0, 8, 16), store.copy(0, 16, 8, 16)) << "two different letters";

    // The loop follows the second PRINT at once; closing returning with every task ended is
    // what is tested.
    window.reject();
    EXPECT_TRUE(WaitFor([] { return TheTasks().LiveThreads() == 0; })) << "every task ended, none was left behind";
}

}  // namespace
}  // namespace mimbrel::testing
