// The Debug Window as the user opens it, with a right click in the device window's LCD: docking,
// the magnified map against the LCD's pixels, its grid and its resolutions.
#include <gtest/gtest.h>

#include <thread>

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include "devicewindow/device/device_state.h"
#include "devicewindow/window/lcd_map_ctrl.h"
#include "devicewindow/window/sim_corvane_dlg.h"
#include "devicewindow/window/sim_lcd.h"
#include "devicewindow/window/sim_lcd_map_dlg.h"
#include "devicewindow/window/window_texts.h"
#include "simdevice.h"
#include "window_fixture.h"

namespace mimbrel::testing {
namespace {

class DebugWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        UseRuntimeLibrary(FakeRuntime::PathOf("fake_tervane"));
        window_ = std::make_unique<CSimCorvaneDlg>(0, "prog.bas");
        window_->show();
    }
    void TearDown() override
    {
        window_.reset();
        WindowTest::TearDown();
    }

    void RightClickLcd(QPoint at) { QTest::mouseClick(window_->Lcd(), Qt::RightButton, {}, at); }
    CSimLcdMapDlg& Debug() { return *window_->LcdMapDlg(); }
    QPoint DockedPlace() const
    {
        const QRect frame = window_->frameGeometry();
        return {frame.left() + frame.width(), frame.top()};
    }

    std::unique_ptr<CSimCorvaneDlg> window_;
};

QRgb Rgb(COLORREF c)
{
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The colour inside the cell of LCD pixel (x, y).
QRgb CellColour(const QImage& map, int cell, int x, int y)
{
    return map.pixel(x * cell + 1, y * cell + 1) & 0xFFFFFF;
}

TEST_F(DebugWindowTest, RightClickInsideTheLcdOnlyOpensItDockedAtTheRightEdge)
{
    QTest::mouseClick(window_.get(), Qt::RightButton, {}, QPoint(20, 100));  // the body beside the LCD
    RightClickLcd(QPoint(0, 5));                                             // the LCD's own left edge
    EXPECT_FALSE(Debug().isVisible());

    RightClickLcd(QPoint(80, 80));
    ASSERT_TRUE(Debug().isVisible());
    EXPECT_EQ(Debug().windowTitle(), texts::kDebugWindowTitle);
    EXPECT_EQ(Debug().frameGeometry().topLeft(), DockedPlace());
    EXPECT_EQ(Debug().Resolution()->currentText(), "1:3");
    EXPECT_EQ(Debug().Map()->size(), QSize(486, 486));
    EXPECT_EQ(Debug().size(), QSize(518, 566));

    // Docked, it follows the device window; moved away, it stays where the user put it.
    window_->move(window_->pos() + QPoint(-40, 25));
    EXPECT_EQ(Debug().frameGeometry().topLeft(), DockedPlace());
    Debug().move(Debug().pos() + QPoint(30, 0));
    const QPoint undocked = Debug().pos();
    window_->move(window_->pos() + QPoint(-10, 0));
    EXPECT_EQ(Debug().pos(), undocked);

    window_->reject();
    EXPECT_FALSE(Debug().isVisible());
}

TEST_F(DebugWindowTest, TheMagnifiedMapEqualsTheLcdFromTheSecondDrawingOn)
{
    SimDevice_LCD_SetPixelIndex(5, 5, 0);
    RightClickLcd(QPoint(80, 80));
    // The first drawing is the grid alone.
    const QImage first = Debug().Map()->grab().toImage();
    EXPECT_EQ(CellColour(first, 3, 5, 5), qRgb(255, 255, 255) & 0xFFFFFF);

    // A screen drawn by a task thread, as the runtime draws it.
    std::thread task([] {
        for (int i = 0; i < 160; ++i) {
            SimDevice_LCD_SetPixelIndex(i, i, 0);
            SimDevice_LCD_SetPixelIndex(159 - i, i, 0);
            SimDevice_LCD_SetPixelIndex(i, 40 + i % 7, 0);
        }
        SimDevice_LCD_SetPixelIndex(5, 5, 0xFFFFFF);
        SimDevice_LCD_SetPixelIndex(159, 0, 0);
        SimDevice_LCD_Reflash();
    });
    task.join();
    ASSERT_TRUE(WaitFor([&] { return Debug().Map()->Pixel(159, 0) == 0; }));

    const LcdPixels& lcd = TheDevice().Lcd();
    for (int cell : {3, 5}) {
        Debug().Resolution()->setCurrentIndex(cell - 3);
        const QImage map = Debug().Map()->grab().toImage();
        int mismatches = 0;
        for (int y = 0; y < 160; ++y) {
            for (int x = 0; x < 160; ++x) {
                const QRgb wanted = lcd.Get(x, y) == 0 ? 0 : 0xFFFFFF;
                if (CellColour(map, cell, x, y) != wanted) ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0) << "cell size " << cell;
    }
    Debug().Resolution()->setCurrentIndex(0);
    SaveShot(Debug(), "debug_window");
}

TEST_F(DebugWindowTest, GridHasEveryTenthLineRedAndResolutionsResizeTheMap)
{
    RightClickLcd(QPoint(80, 80));
    const QImage map = Debug().Map()->grab().toImage();
    const QRgb grey = Rgb(CLcdMapCtrl::kGridColour) & 0xFFFFFF;
    const QRgb red = Rgb(CLcdMapCtrl::kTenthLineColour) & 0xFFFFFF;
    EXPECT_EQ(map.pixel(0, 1) & 0xFFFFFF, 0u);  // the border
    EXPECT_EQ(map.pixel(3, 1) & 0xFFFFFF, grey);
    EXPECT_EQ(map.pixel(27, 1) & 0xFFFFFF, grey);
    EXPECT_EQ(map.pixel(30, 1) & 0xFFFFFF, red);
    EXPECT_EQ(map.pixel(1, 60) & 0xFFFFFF, red);
    EXPECT_EQ(map.pixel(1, 63) & 0xFFFFFF, grey);

    Debug().Resolution()->setCurrentIndex(2);  // "1:5"
    EXPECT_EQ(Debug().Map()->size(), QSize(806, 806));
    EXPECT_EQ(Debug().size(), QSize(838, 886));
    const QImage large = Debug().Map()->grab().toImage();
    EXPECT_EQ(large.pixel(50, 1) & 0xFFFFFF, red);
    EXPECT_EQ(large.pixel(45, 1) & 0xFFFFFF, grey);
}

// qv4xsim runs the device window modal, which blocks every other window of the program. The
// Debug Window opened from the LCD meanwhile still takes the mouse and the keys the window
// system delivers: its list opens, "1:4" is chosen, and Escape closes it.
TEST_F(DebugWindowTest, TakesInputWhileTheDeviceWindowRunsModal)
{
    struct Seen {
        bool opened = false, listOpened = false, closed = false;
        QString chosen;
        QSize map;
    } seen;
    QTimer::singleShot(0, window_.get(), [&] {
        RightClickLcd(QPoint(80, 80));
        seen.opened = Debug().isVisible();
        QWindow* debug = Debug().windowHandle();
        QComboBox* list = Debug().Resolution();
        if (seen.opened && debug) {
            QTest::mouseClick(debug, Qt::LeftButton, {}, list->mapTo(&Debug(), list->rect().center()));
            QWidget* popup = list->view()->window();
            seen.listOpened = WaitFor([&] { return popup->isVisible(); });
            if (seen.listOpened) {
                QTest::keyClick(popup->windowHandle(), Qt::Key_Down);
                QTest::keyClick(popup->windowHandle(), Qt::Key_Return);
                WaitFor([&] { return !popup->isVisible(); });
            }
            seen.chosen = list->currentText();
            seen.map = Debug().Map()->size();
            SaveShot(Debug(), "debug_window_modal");
            QTest::keyClick(debug, Qt::Key_Escape);
            seen.closed = WaitFor([&] { return !Debug().isVisible(); });
        }
        window_->reject();
    });
    // Whatever happens above, the modal run ends.
    QTimer::singleShot(std::chrono::seconds(60), window_.get(), [&] { window_->reject(); });
    // Shown first, as qv4xsim's window is not, exec would leave it modeless.
    window_->hide();
    window_->exec();
    EXPECT_TRUE(seen.opened);
    EXPECT_TRUE(seen.listOpened) << "the Resolution list did not open";
    EXPECT_EQ(seen.chosen, "1:4");
    EXPECT_EQ(seen.map, QSize(646, 646));
    EXPECT_TRUE(seen.closed) << "Escape did not close the Debug Window";
}

}  // namespace
}  // namespace mimbrel::testing
