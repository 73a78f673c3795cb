// The skinned controls: strip sizes, frame choice, transparency, the LED frames and the body shape.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QtTest/QTest>

#include "devicewindow/window/body_region.h"
#include "devicewindow/window/key_buttons.h"
#include "devicewindow/window/sim_led.h"
#include "devicewindow/window/skin_images.h"
#include "devicewindow/window/vop_button.h"
#include "window_fixture.h"

namespace mimbrel::testing {
namespace {

// Strips are laid out as five frames side by side, so a button takes a fifth of the strip's width
// and its full height: a strip of 235 by 46 gives a button of 47 by 46.
TEST(SkinnedControls, EveryButtonIsOneFrameOfItsStrip)
{
    Application();
    struct Case {
        unsigned bitmapId;
        QSize strip;
    };
    const Case cases[] = {
        {12005, {235, 46}}, {12006, {275, 24}}, {12007, {275, 24}}, {12008, {120, 55}},
        {12009, {120, 55}}, {12010, {235, 43}}, {12011, {235, 43}}, {12012, {235, 43}},
        {12013, {235, 43}}, {12014, {225, 24}}, {12023, {225, 24}}, {12024, {225, 24}},
        {12025, {225, 24}}, {12026, {150, 16}}, {12029, {150, 16}}, {12027, {140, 16}},
        {12028, {140, 16}}, {12031, {65, 13}},  {12039, {20, 10}},  {12041, {20, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitmapId);
        EXPECT_EQ(SkinBitmap(c.bitmapId).size(), c.strip);
        // LED strips stop here with only their size checked, because the button built below is a
        // CVopButton and the LED frames have a test of their own.
        if (c.bitmapId >= kFirstLedBitmap) continue;
        CVopButton button;
        button.SetButtonImage(c.bitmapId, kSkinTransparent);
        EXPECT_EQ(button.size(), QSize(c.strip.width() / 5, c.strip.height()));
    }
    EXPECT_EQ(SkinBitmap(kBodyBitmap).size(), QSize(226, 534));
    // Every button of the window has a strip.
    for (const KeyButtonRow& row : KeyButtons()) EXPECT_FALSE(SkinBitmap(row.bitmapId).isNull()) << row.controlId;
}

// The frames run 0 at rest, 1 hovered, 2 held down, 3 disabled. The hover is set first and never
// taken back, so the later checks also show that down and disabled each win over it.
TEST(SkinnedControls, FrameChoiceAndDisabledPress)
{
    Application();
    CVopButton button;
    button.SetButtonImage(12010, kSkinTransparent);
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
    button.show();
    EXPECT_EQ(button.CurrentFrame(), 0);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // sendEvent delivers the hover before it returns, so the frame can be read at once and the
    // result does not depend on where the real pointer is.
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(button.CurrentFrame(), 1);
    button.setDown(true);
    EXPECT_EQ(button.CurrentFrame(), 2);
    button.setDown(false);

    button.SetButtonDisable();
    EXPECT_EQ(button.CurrentFrame(), 3);  // even while hovered
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.CurrentFrame(), 3);

    button.SetButtonEnable();
    // The same click that was swallowed while disabled now counts, which shows that the zero above
    // came from the disabled state and not from a click that missed.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST(SkinnedControls, TransparentPixelsShowWhatIsBehind)
{
    Application();
    QWidget parent;
    parent.resize(100, 100);
    parent.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    parent.setPalette(palette);
    // The parent owns the button and deletes it when it goes out of scope, so the test must not.
    auto* button = new CVopButton(&parent);
    button->SetButtonImage(12010, kSkinTransparent);  // ENT: white corners round the key
    parent.show();
    const QImage shot = parent.grab().toImage();
    EXPECT_EQ(shot.pixel(0, 0), qRgb(0x12, 0x34, 0x56));                 // a white corner of the strip
    // The first frame starts at the strip's left edge, so button and strip share coordinates: the
    // button is 235 / 5 = 47 wide, and both are read at column 23, row 3.
    EXPECT_EQ(shot.pixel(button->width() / 2, 3), SkinBitmap(12010).pixel(button->width() / 2, 3));
}

TEST(SkinnedControls, LedShowsTheFrameOfItsState)
{
    Application();
    const QImage strip = SkinBitmap(kFirstLedBitmap);
    CSimLED led;
    led.SetButtonImage(kFirstLedBitmap, kSkinTransparent);
    EXPECT_EQ(led.size(), QSize(4, 10));
    // Each frame is 4 pixels wide and is sampled in its second column: state 3 shows strip column
    // 3 * 4 + 1 = 13 at the LED's own column 1.
    for (int state = 0; state < 5; ++state) {
        led.SimLED(state);
        EXPECT_EQ(led.grab().toImage().pixel(1, 5), strip.pixel(state * 4 + 1, 5)) << state;
    }
}

TEST(SkinnedControls, BodyRegionLeavesOutMagentaAndWhiteBelowRow500)
{
    // The image is 510 rows high so that it has rows on both sides of 500, where the treatment of
    // white changes. The body fills columns 5 to 14, with outside colour left and right of it.
    QImage body(20, 510, QImage::Format_RGB32);
    body.fill(kBodyOutside);
    for (int y = 0; y < 510; ++y) {
        for (int x = 5; x < 15; ++x) body.setPixel(x, y, 0xFF202020);
    }
    body.setPixel(10, 100, kBodyOutside);     // a hole splits the row into two runs
    body.setPixel(5, 505, kSkinTransparent);  // white at a run's start below 500 ends the row
    body.setPixel(5, 400, kSkinTransparent);  // above 500 white belongs to the body
    const QRegion region = BodyRegion(body);
    EXPECT_FALSE(region.contains(QPoint(4, 10)));
    EXPECT_TRUE(region.contains(QPoint(5, 10)));
    EXPECT_TRUE(region.contains(QPoint(14, 10)));
    EXPECT_FALSE(region.contains(QPoint(15, 10)));
    EXPECT_FALSE(region.contains(QPoint(10, 100)));
    EXPECT_TRUE(region.contains(QPoint(11, 100)));
    EXPECT_TRUE(region.contains(QPoint(5, 400)));
    EXPECT_FALSE(region.contains(QPoint(8, 505)));
    // The row just above the cut one still holds its body, so the white pixel ended row 505 alone.
    EXPECT_TRUE(region.contains(QPoint(8, 504)));
}

}  // namespace
}  // namespace mimbrel::testing
