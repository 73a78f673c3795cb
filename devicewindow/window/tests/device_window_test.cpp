// The device window over a stand-in runtime: controls, load failures, Power, Scan, keys, LEDs,
// shaking and closing while the runtime's tasks still call in.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QtTest/QTest>

#include "devicewindow/device/device_state.h"
#include "devicewindow/device/device_texts.h"
#include "devicewindow/device/task_emulation.h"
#include "devicewindow/window/key_buttons.h"
#include "devicewindow/window/message_box.h"
#include "devicewindow/window/scan_input_dlg.h"
#include "devicewindow/window/sim_corvane_dlg.h"
#include "devicewindow/window/sim_lcd.h"
#include "devicewindow/window/sim_led.h"
#include "devicewindow/window/vop_button.h"
#include "devicewindow/window/window_texts.h"
#include "simdevice.h"
#include "window_fixture.h"

namespace mimbrel::testing {
namespace {

class DeviceWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The complete library is the default; the load failure tests override it before they
        // build their windows.
        UseRuntimeLibrary(FakeRuntime::PathOf("fake_tervane"));
    }
};

TEST_F(DeviceWindowTest, BuiltWithItsControls)
{
    CSimCorvaneDlg window(1, "/home/u/Prog 1.bas");
    EXPECT_EQ(window.windowTitle(), QString(texts::kWindowTitle));
    EXPECT_EQ(window.size(), QSize(226, 534));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(window.RuntimeLoaded());
    // Walks the same table that describes the buttons, so a row without a matching button fails
    // here with its control ID.
    for (const KeyButtonRow& row : KeyButtons()) {
        CVopButton* button = window.Button(row.controlId);
        ASSERT_NE(button, nullptr) << row.controlId;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(row.toolTip));
        EXPECT_EQ(button->pos(), row.position);
        EXPECT_FALSE(button->IsButtonDisabled());
        // Every button lies on the body, not over the outline's outside.
        EXPECT_TRUE(window.mask().contains(button->geometry().center())) << row.controlId;
    }
    EXPECT_EQ(window.Button(kCloseControl)->toolTip(), "Close Simulator");
    EXPECT_EQ(window.Lcd()->geometry(), QRect(kLcdPosition, kLcdSize));
    for (int which = 1; which <= 3; ++which) EXPECT_EQ(window.Led(which)->size(), QSize(4, 10));
    EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));
    // The middle of the 226 by 534 window, 113 and 267, belongs to the body; the corner tested
    // above is cut away by the outline.
    EXPECT_TRUE(window.mask().contains(QPoint(113, 267)));
}

TEST_F(DeviceWindowTest, MissingRuntimeShowsMessageAndDisablesPowerAndScan)
{
    UseRuntimeLibrary("libtervane-that-is-not-there.so");
    CSimCorvaneDlg window(0, "prog.bas");
    window.show();
    // Building and showing the window together give one message, not one each.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QString(texts::kLoadLibraryFailed));
    EXPECT_FALSE(window.RuntimeLoaded());
    EXPECT_TRUE(window.Button(kPowerControl)->IsButtonDisabled());
    EXPECT_TRUE(window.Button(kScanControl)->IsButtonDisabled());
    // Clicks on the disabled buttons have to be harmless: no dialog opens and the window stays up.
    QTest::mouseClick(window.Button(kPowerControl), Qt::LeftButton);
    QTest::mouseClick(window.Button(kScanControl), Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(window.isVisible());
    // The keypad still works; only Power and Scan have nothing to do.
    QTest::mouseClick(window.Button(12009), Qt::LeftButton);
    // A cleared bit stands for a pressed key. Bit 8 is the one that the PC key 1 clears as well.
    EXPECT_EQ(TheDevice().Keys().GetScanKey(), 0xFFFFFEFFu);
}

TEST_F(DeviceWindowTest, MissingEntryNamesIt)
{
    // Each library lacks one entry, and the message has to name that very entry.
    const std::pair<const char*, const char*> cases[] = {
        {"fake_tervane_without_fn_tervane", texts::kLoadFnTervaneFailed},
        {"fake_tervane_without_scan_is_open", texts::kLoadFnScanIsOpenFailed},
        {"fake_tervane_without_set_barcode_data", texts::kLoadFnScanSetBarcodeDataFailed},
    };
    for (const auto& [library, message] : cases) {
        SCOPED_TRACE(library);
        // The collected messages outlive each round, so they are emptied to let the count of one
        // hold for every library.
        messages.clear();
        UseRuntimeLibrary(FakeRuntime::PathOf(library));
        CSimCorvaneDlg window(0, "prog.bas");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], QString(message));
        EXPECT_FALSE(window.RuntimeLoaded());
        EXPECT_TRUE(window.Button(kPowerControl)->IsButtonDisabled());
    }
}

TEST_F(DeviceWindowTest, PowerStartsTheRuntimeOnceWithTheProgramPath)
{
    FakeRuntime runtime;
    CSimCorvaneDlg window(0, "/home/u/My Programs/Stock.bas");
    window.show();
    QTest::mouseClick(window.Button(kPowerControl), Qt::LeftButton);
    QTest::mouseClick(window.Button(kPowerControl), Qt::LeftButton);
    // The second click must not start the runtime again, and the path arrives whole despite its
    // space.
    EXPECT_EQ(runtime.StartCalls(), 1);
    EXPECT_EQ(runtime.StartPath(), "/home/u/My Programs/Stock.bas");
}

TEST_F(DeviceWindowTest, PowerBootsWithTheKeysHeld)
{
    // A keypad key held on the PC keyboard while Power is clicked is held at power-on; its press
    // before power reaches nothing.
    {
        FakeRuntime runtime;
        CSimCorvaneDlg window(0, "prog.bas");
        window.show();
        // Pressed without a release, so the key is still down when Power is clicked.
        QTest::keyPress(&window, Qt::Key_1);
        QTest::mouseClick(window.Button(kPowerControl), Qt::LeftButton);
        EXPECT_EQ(runtime.StartCalls(), 1);
        EXPECT_EQ(TheDevice().PowerOnKeys(), MaskOfKey(DeviceKey::Digit1));
        // The press is seen as held at power-on but is not queued, or the program would read a key
        // typed before it ran.
        EXPECT_TRUE(TheDevice().Keys().IsEmpty());
        QTest::keyRelease(&window, Qt::Key_1);
        window.reject();
    }
    // Power's right-click menu offers the service combinations, FN with a second key.
    FakeRuntime runtime;
    CSimCorvaneDlg window(0, "prog.bas");
    window.show();
    ASSERT_NE(window.PowerMenu(), nullptr);
    const auto actions = window.PowerMenu()->actions();
    ASSERT_EQ(actions.size(), 6);
    EXPECT_EQ(actions[0]->text(), "Power on holding FN + 1 (system menu)");
    // Counts are compared with this baseline, so the checks do not depend on what was counted
    // earlier.
    const int startsBefore = runtime.StartCalls();
    actions[0]->trigger();
    EXPECT_EQ(runtime.StartCalls(), startsBefore + 1);
    // Masks are combined with AND because a held key is a cleared bit: 0xFFFFFEFF and 0xEFFFFFFF
    // give 0xEFFFFEFF, both keys down. An OR would give all ones, no key at all.
    EXPECT_EQ(TheDevice().PowerOnKeys(), MaskOfKey(DeviceKey::Fn) & MaskOfKey(DeviceKey::Digit1));
    // Once the terminal is on, an entry turns it off and on again with its keys held; a click
    // on Power still does nothing.
    actions[1]->trigger();
    // One more start, not two: turning the terminal off does not count as a start.
    EXPECT_EQ(runtime.StartCalls(), startsBefore + 2);
    EXPECT_EQ(TheDevice().PowerOnKeys(), MaskOfKey(DeviceKey::Fn) & MaskOfKey(DeviceKey::Digit2));
    QTest::mouseClick(window.Button(kPowerControl), Qt::LeftButton);
    EXPECT_EQ(runtime.StartCalls(), startsBefore + 2);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DeviceWindowTest, ScanDialogHandsTypeAndTextOver)
{
    FakeRuntime runtime;
    CSimCorvaneDlg window(0, "prog.bas");
    window.show();
    runtime.SetScannerOpen(true);

    struct Case {
        int index;
        const char* text;
        bool confirm;
        int calls;  // barcode hand-overs so far
        int type;
    };
    // The rows run in order against one runtime, so calls and type carry over: the last two rows
    // expect the values left by the second. The type is not always the list's index, as entry 17
    // hands over 19.
    const Case cases[] = {
        {17, "4006381333931", true, 1, 19},  // "RSS 14"
        {12, "TELEPEN-1", true, 2, 12},      // "Telepen"
        {3, "", true, 2, 12},                // an empty text hands nothing over
        {3, "CANCELLED", false, 2, 12},      // nor does Cancel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Set up before the click, because the click does not return until the dialog has closed.
        AnswerNextModal<CScanInputDlg>([&](CScanInputDlg& dialog) {
            EXPECT_EQ(dialog.TypeList()->count(), 21);
            // Each dialog starts at the first type again; the choice of the round before is not
            // remembered.
            EXPECT_EQ(dialog.TypeList()->currentIndex(), 0);
            EXPECT_EQ(dialog.DataEdit()->maxLength(), 255);
            dialog.TypeList()->setCurrentIndex(c.index);
            dialog.DataEdit()->setText(c.text);
            if (c.confirm) dialog.accept();
            else dialog.reject();
        });
        QTest::mouseClick(window.Button(kScanControl), Qt::LeftButton);
        EXPECT_EQ(runtime.BarcodeCalls(), c.calls);
        EXPECT_EQ(runtime.BarcodeType(), c.type);
    }
    // Neither the empty text nor the cancelled one has replaced the last text handed over.
    EXPECT_EQ(runtime.BarcodeText(), "TELEPEN-1");
}

TEST_F(DeviceWindowTest, OpensAtTheScreensRightEdgeAndTheScanDialogBesideTheLcd)
{
    FakeRuntime runtime;
    CSimCorvaneDlg window(0, "prog.bas");
    window.show();
    runtime.SetScannerOpen(true);
    const QRect screen = window.screen()->availableGeometry();
    // No move has been made yet, so this is the place the window chooses by itself: right edge,
    // centred in height.
    EXPECT_EQ(window.frameGeometry().right(), screen.right());
    EXPECT_EQ(window.frameGeometry().center().y(), screen.center().y());

    // With the window at the right edge the dialog opens left of it; moved to the left edge,
    // right of it. Either way on the screen and off the LCD.
    for (const int left : {window.x(), screen.left()}) {
        SCOPED_TRACE(left);
        window.move(left, window.y());
        // Taken while the dialog is up and checked after the click returns, when the dialog is
        // gone.
        QRect dialogPlace;
        AnswerNextModal<CScanInputDlg>([&](CScanInputDlg& dialog) {
            dialogPlace = dialog.frameGeometry();
            dialog.reject();
        });
        QTest::mouseClick(window.Button(kScanControl), Qt::LeftButton);
        // Mapped to screen coordinates, because the dialog's frame is measured in them.
        const QRect lcd(window.Lcd()->mapToGlobal(QPoint(0, 0)), window.Lcd()->size());
        EXPECT_FALSE(dialogPlace.intersects(lcd));
        EXPECT_FALSE(dialogPlace.intersects(window.frameGeometry()));
        EXPECT_TRUE(screen.contains(dialogPlace));
        EXPECT_EQ(dialogPlace.top(), window.frameGeometry().top());
    }
}

TEST_F(DeviceWindowTest, ScanWhileScannerClosedShowsNoDialog)
{
    FakeRuntime runtime;
    CSimCorvaneDlg window(0, "prog.bas");
    window.show();
    runtime.SetScannerOpen(false);
    bool dialogShown = false;
    // A trap for a dialog that should not come. It rejects what it catches, so a failing test ends
    // instead of hanging in the click.
    AnswerNextModalWidget([&](QWidget& widget) {
        dialogShown = true;
        static_cast<QDialog&>(widget).reject();
        return true;
    });
    QTest::mouseClick(window.Button(kScanControl), Qt::LeftButton);
    // Leaves time for a dialog that would open late, after the click has returned.
    Pump(std::chrono::milliseconds(50));
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(runtime.BarcodeCalls(), 0);
}

TEST_F(DeviceWindowTest, ScanFromATaskThreadRunsTheDialogOnTheWindowThread)
{
    FakeRuntime runtime;
    CSimCorvaneDlg window(0, "prog.bas");
    window.show();
    runtime.SetScannerOpen(true);
    AnswerNextModal<CScanInputDlg>([](CScanInputDlg& dialog) {
        // The request comes from another thread, but widgets may be used only on the application's
        // thread.
        EXPECT_EQ(dialog.thread(), QApplication::instance()->thread());
        dialog.DataEdit()->setText("FROM-TASK");
        dialog.accept();
    });
    // Atomic because the task thread writes it while this thread polls it.
    std::atomic<bool> returned{false};
    std::thread task([&] {
        SimDevice_Scan();
        returned = true;
    });
    // Waiting has to come before the join: the dialog runs on this thread, and a join first would
    // block it while the task waits for the dialog, so neither would go on.
    EXPECT_TRUE(WaitFor([&] { return returned.load(); }));
    task.join();
    EXPECT_EQ(runtime.BarcodeText(), "FROM-TASK");
    // The type list was not touched, so its first entry, type 0, is handed over.
    EXPECT_EQ(runtime.BarcodeType(), 0);
}

TEST_F(DeviceWindowTest, KeypadButtonsAndPcKeysFillTheKeyRing)
{
    CSimCorvaneDlg window(0, "prog.bas");
    window.show();
    window.activateWindow();
    QTest::mouseClick(window.Button(12006), Qt::LeftButton);  // ESC
    QTest::mouseClick(window.Button(12021), Qt::LeftButton);  // P1
    // Keys come out in the order they were pressed, ESC with bit 22 cleared and then P1 with bit
    // 28. All ones means the ring is empty.
    EXPECT_EQ(window.Keypad_GetScanKey(), 0xFFBFFFFFu);
    EXPECT_EQ(window.Keypad_GetScanKey(), 0xEFFFFFFFu);
    EXPECT_EQ(window.Keypad_GetScanKey(), 0xFFFFFFFFu);

    // Return and the keypad's Enter share one mask, and F1 gives the same mask as the P1 button
    // above.
    const std::pair<Qt::Key, unsigned> pcKeys[] = {
        {Qt::Key_Return, 0xFFFFBFFF}, {Qt::Key_Enter, 0xFFFFBFFF}, {Qt::Key_Escape, 0xFFBFFFFF},
        {Qt::Key_Backspace, 0xFFFFFFFE}, {Qt::Key_Up, 0xFFFFEFFF}, {Qt::Key_Down, 0xFFEFFFFF},
        {Qt::Key_Left, 0xFFFFDFFF}, {Qt::Key_Right, 0xFFDFFFFF}, {Qt::Key_1, 0xFFFFFEFF},
        {Qt::Key_0, 0xFFF7FFFF}, {Qt::Key_9, 0xFBFFFFFF}, {Qt::Key_Period, 0xF7FFFFFF},
        {Qt::Key_F1, 0xEFFFFFFF}, {Qt::Key_F2, 0xDFFFFFFF}, {Qt::Key_F3, 0xBFFFFFFF},
    };
    for (const auto& [key, mask] : pcKeys) {
        // A click is a press and a release but leaves a single entry; the second read finds the
        // ring empty.
        QTest::keyClick(&window, key);
        EXPECT_EQ(window.Keypad_GetScanKey(), mask) << key;
        EXPECT_EQ(window.Keypad_GetScanKey(), 0xFFFFFFFFu) << key;  // and up again
    }
    // A key without a place on the keypad puts nothing in the ring.
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_EQ(window.Keypad_GetScanKey(), 0xFFFFFFFFu);
    // Enter and Esc went to the keypad; the window is still open.
    EXPECT_TRUE(window.isVisible());
    // A QDialog closes on Escape and may accept on Enter. Visibility rules out a close, and the
    // result of 0 rules out an accept.
    EXPECT_EQ(window.result(), 0);
}

TEST_F(DeviceWindowTest, LedsFollowTheDeviceInterfaceFromTaskThreads)
{
    CSimCorvaneDlg window(0, "prog.bas");
    window.show();
    std::thread([] {
        SimDevice_LED(2, 3);
        SimDevice_LED(1, 1);
        // The window has lamps 1 to 3, so number 4 has nothing to light and must not disturb the
        // others.
        SimDevice_LED(4, 1);
    }).join();
    // The join above runs no events, so the LED calls must return without waiting for the window,
    // and the lamps may change only once events run here.
    EXPECT_TRUE(WaitFor([&] { return window.Led(2)->State() == 3 && window.Led(1)->State() == 1; }));
    EXPECT_EQ(window.Led(3)->State(), 0);
}

TEST_F(DeviceWindowTest, ShakingMovesTheWindowAndLeavesItFivePixelsLeft)
{
    CSimCorvaneDlg window(0, "prog.bas");
    window.show();
    const QPoint start = window.pos();
    // A length of 0 must not move the window, which the next 250 ms show.
    window.Shake(0);
    Pump(std::chrono::milliseconds(250));
    EXPECT_EQ(window.pos(), start);

    // Two seconds, plus 100 ms: the first tick comes within them however late a loaded machine
    // runs the timer. Each tick swings the window right and, 50 ms later, back to the left.
    std::thread([] { SimDevice_Shake(20); }).join();
    bool right = false;
    EXPECT_TRUE(WaitFor([&] {
        // Remembers that the right swing was seen, since no single look can find the window on
        // both sides. A swing missed between two looks can be caught at a later tick.
        if (window.pos() == start + QPoint(5, 0)) right = true;
        return right && window.pos() == start - QPoint(5, 0);
    }, std::chrono::seconds(30))) << "right, then back left of where it was";
    // The window now stands five pixels to the left, yet the stored rectangle keeps the place it
    // had before shaking.
    EXPECT_EQ(window.ShakeRect().topLeft(), start);
}

TEST_F(DeviceWindowTest, ClosingStopsTasksEvenWhileOneWaitsForAMessageBox)
{
    CSimCorvaneDlg window(0, "prog.bas");
    window.show();
    // Takes the place of the fixture's handler, so it has to collect the text itself before it
    // closes the window.
    SetMessageHandler([&](const QString&, const QString& text) {
        messages.push_back(text);
        window.reject();  // the user closes the simulator while the box is up
    });
    // A task that keeps telling the user something until it is told to end.
    TheTasks().Create([](void*) {
        while (SimDevice_OSTaskEnding() == 0) DebugMessageBox("Copy %s failed", "C:\\Data\\A.txt");
    }, nullptr, 20);
    EXPECT_TRUE(WaitFor([&] { return !window.isVisible(); }));
    // Reaching zero shows that the waiting task was released and saw the end request; a task stuck
    // in its box would keep the count above zero.
    EXPECT_TRUE(WaitFor([] { return TheTasks().LiveThreads() == 0; }));
    // Stops the test here if nothing was collected, because the next line reads the first message.
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], "Copy C:\\Data\\A.txt failed");
}

}  // namespace
}  // namespace mimbrel::testing
