// The device window: controls, runtime binding, buttons, PC keys, shaking and closing.
#include "devicewindow/window/sim_corvane_dlg.h"

#include <chrono>
#include <memory>

#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "devicewindow/device/device_state.h"
#include "devicewindow/device/device_texts.h"
#include "devicewindow/device/power_on_again.h"
#include "devicewindow/device/task_emulation.h"
#include "devicewindow/window/body_region.h"
#include "devicewindow/window/key_buttons.h"
#include "devicewindow/window/message_box.h"
#include "devicewindow/window/pc_keys.h"
#include "devicewindow/window/power_on_keys.h"
#include "devicewindow/window/runtime_loader.h"
#include "devicewindow/window/scan_input_dlg.h"
#include "devicewindow/window/sim_lcd.h"
#include "devicewindow/window/sim_lcd_map_dlg.h"
#include "devicewindow/window/sim_led.h"
#include "devicewindow/window/skin_images.h"
#include "devicewindow/window/string_table_dlg.h"
#include "devicewindow/window/vop_button.h"
#include "devicewindow/window/window_places.h"
#include "devicewindow/window/window_texts.h"

namespace {

// Runs the frameless device window: clicks and PC keys go to TheDevice(), and its reports come
// back through the observer methods, from OnLcdRefresh to RunScanDialog. Those hand their work to
// calls_, so that widgets are touched on the window's thread. Construction goes in a fixed order:
// device, controls, then skins and runtime. Closing and restarting both cancel calls_ before they
// stop the tasks, since a task waiting for this thread could not end otherwise.
constexpr int kShakeTimerMs = 100;
constexpr int kShakeSwingMs = 50;
constexpr int kShakeOffset = 5;
constexpr std::chrono::milliseconds kRuntimeStopLimit{1500};

}  // namespace

CSimCorvaneDlg::CSimCorvaneDlg(int mode, CString arg, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), mode_(mode), programPath_(std::move(arg)),
      lcdMapDlg_(std::make_unique<CSimLcdMapDlg>(this))
{
    mimbrel::TheDevice().Construct(mode_, programPath_.str());
    // The LCD, LED and shake reports go through calls_.Post, which queues even on this thread, so
    // none of them touches a control before CreateControls has made it.
    mimbrel::TheDevice().AddObserver(this);
    shakeTimer_.setInterval(kShakeTimerMs);
    connect(&shakeTimer_, &QTimer::timeout, this, [this] { OnTimer(); });
    setFocusPolicy(Qt::StrongFocus);
    // Must come before OnInitDialog, which puts skins on these controls and looks them up in
    // buttons_.
    CreateControls();
    OnInitDialog();
}

CSimCorvaneDlg::~CSimCorvaneDlg()
{
    // Covers a window destroyed without done(); after done() it returns at once.
    StopRuntime();
    mimbrel::TheDevice().RemoveObserver(this);
}

void CSimCorvaneDlg::CreateControls()
{
    lcd_ = new CSimLCD(this);
    lcd_->setObjectName(QString::number(mimbrel::kLcdControl));
    lcd_->setGeometry(QRect(mimbrel::kLcdPosition, mimbrel::kLcdSize));
    for (int which = 1; which <= 3; ++which) {
        auto* led = new CSimLED(this);
        led->setObjectName(QString::number(mimbrel::kFirstLedControl + which - 1));
        led->move(mimbrel::LedPosition(which));
        leds_[which - 1] = led;
    }
    for (const mimbrel::KeyButtonRow& row : mimbrel::KeyButtons()) {
        auto* button = new CVopButton(this);
        button->setObjectName(QString::number(row.controlId));
        button->move(row.position);
        buttons_[row.controlId] = button;
        // row refers to an element of a static table, so the captured reference stays good after
        // the loop.
        connect(button, &QAbstractButton::clicked, this, [this, &row] {
            switch (row.role) {
            // Rows with the Key role carry a key, so the optional can be read here; for the other
            // roles it is empty.
            case mimbrel::ButtonRole::Key: mimbrel::TheDevice().PressKey(*row.key); break;
            case mimbrel::ButtonRole::Scan: OnButtonScan(); break;
            case mimbrel::ButtonRole::Power: OnButtonPower(); break;
            case mimbrel::ButtonRole::Close: reject(); break;
            }
        });
    }
    // A right click on Power boots with a service key combination held, which the mouse cannot do.
    powerMenu_ = new QMenu(this);
    for (const mimbrel::PowerOnHold& hold : mimbrel::PowerOnHolds()) {
        const unsigned keys = hold.keys;
        // A string_view need not end in a null character, so its length goes along.
        powerMenu_->addAction(QString::fromUtf8(hold.label.data(), static_cast<qsizetype>(hold.label.size())),
                              this, [this, keys] { OnButtonPowerHolding(keys); });
    }
    CVopButton* power = buttons_[mimbrel::kPowerControl];
    power->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(power, &QWidget::customContextMenuRequested, this, [this, power](const QPoint& at) {
        if (power->isEnabled() && !power->IsButtonDisabled()) powerMenu_->popup(power->mapToGlobal(at));
    });
    editorButton_ = new QPushButton(QString::fromUtf8(mimbrel::texts::kEditorButton), this);
    editorButton_->setObjectName(QString::number(mimbrel::kEditorControl));
    editorButton_->setGeometry(QRect(mimbrel::kEditorPosition, mimbrel::kEditorSize));
    // Keeps the keyboard focus on the dialog, whose handlers feed the keypad; a focused push
    // button would take some keys, such as Space, for itself.
    editorButton_->setFocusPolicy(Qt::NoFocus);
    editorButton_->hide();
    connect(editorButton_, &QPushButton::clicked, this, [this] { OnButtonEditor(); });
}

void CSimCorvaneDlg::OnInitDialog()
{
    setWindowIcon(QIcon(QPixmap::fromImage(mimbrel::SkinBitmap(mimbrel::kIconBitmap))));
    ShapeWindow();
    // Taken after ShapeWindow has sized and placed the window; moveEvent compares the Debug
    // Window's position with this rectangle.
    dockingRect_ = frameGeometry();
    setWindowTitle(QString::fromUtf8(mimbrel::texts::kWindowTitle));
    // The string-table editor is a tool for the runtime's own texts, offered in mode 1 only.
    editorButton_->setVisible(mode_ == 1);
    for (const mimbrel::KeyButtonRow& row : mimbrel::KeyButtons()) {
        buttons_[row.controlId]->SetButtonImage(row.bitmapId, mimbrel::kSkinTransparent);
        buttons_[row.controlId]->SetToolTipText(QString::fromUtf8(row.toolTip));
    }
    for (int which = 1; which <= 3; ++which) {
        leds_[which - 1]->SetButtonImage(mimbrel::kFirstLedBitmap + which - 1, mimbrel::kSkinTransparent);
        // Shows the frame the device already holds; later changes arrive through OnLedChanged.
        leds_[which - 1]->SimLED(mimbrel::TheDevice().LedFrame(which));
    }
    mimbrel::TheTasks().InitTaskTable();
    if (!LoadFirmwareLibrary()) {
        // Without a runtime, Power and Scan have nothing to do; they say so by looking disabled.
        buttons_[mimbrel::kPowerControl]->SetButtonDisable();
        buttons_[mimbrel::kScanControl]->SetButtonDisable();
    }
}

void CSimCorvaneDlg::ShapeWindow()
{
    body_ = mimbrel::SkinBitmap(mimbrel::kBodyBitmap);
    if (body_.isNull()) {
        mimbrel::ShowMessage(this, QString::fromUtf8(mimbrel::texts::kBitmapLoadError));
        // The window stays a plain rectangle without a mask, and paintEvent draws nothing while
        // body_ is null.
        resize(226, 534);
        return;
    }
    setFixedSize(body_.size());
    // The mask uses the bitmap's own coordinates, which fit because paintEvent draws the body at
    // 0, 0.
    setMask(mimbrel::BodyRegion(body_));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(mimbrel::DeviceWindowPlace(screen->availableGeometry(), body_.size()));
    raise();
}

bool CSimCorvaneDlg::LoadFirmwareLibrary()
{
    mimbrel::Device& device = mimbrel::TheDevice();
    // The binding belongs to the shared device, not to this window, so a runtime bound earlier is
    // used again.
    if (device.RuntimeBound()) return true;
    const mimbrel::RuntimeLoad load = mimbrel::LoadRuntimeLibrary(mimbrel::RuntimeLibraryName());
    // Comes before the failure test, so after a failed load the device is handed the empty set of
    // entries.
    device.BindRuntime(load.entries);
    if (!load.failure.empty()) {
        mimbrel::ShowMessage(this, QString::fromUtf8(load.failure.c_str()));
        return false;
    }
    return true;
}

bool CSimCorvaneDlg::RuntimeLoaded() const
{
    return mimbrel::TheDevice().RuntimeBound();
}

CVopButton* CSimCorvaneDlg::Button(int controlId) const
{
    const auto found = buttons_.find(controlId);
    return found == buttons_.end() ? nullptr : found->second;
}

CSimLED* CSimCorvaneDlg::Led(int which) const
{
    return which >= 1 && which <= 3 ? leds_[which - 1] : nullptr;
}

void CSimCorvaneDlg::Key_BufferIn(unsigned mask)
{
    mimbrel::TheDevice().Keys().BufferIn(mask);
}

unsigned CSimCorvaneDlg::Keypad_GetScanKey()
{
    return mimbrel::TheDevice().Keys().GetScanKey();
}

void CSimCorvaneDlg::Scan()
{
    mimbrel::TheDevice().Scan();
}

void CSimCorvaneDlg::Shake(int ms)
{
    mimbrel::TheDevice().Shake(ms);
}

void CSimCorvaneDlg::ShakeStop()
{
    mimbrel::TheDevice().ShakeStop();
}

void CSimCorvaneDlg::OnButtonPower()
{
    // heldPcKeys_ has a 0 bit for each key that is down, so keys held on the PC keyboard count as
    // held at power-on.
    mimbrel::TheDevice().PressPower(heldPcKeys_);
    lcd_->update();
}

void CSimCorvaneDlg::OnButtonPowerHolding(unsigned heldKeys)
{
    // The designer's start message presses Power before the user can reach this menu.
    if (!mimbrel::TheDevice().PowerArmed() && RuntimeLoaded()) RestartHolding(heldKeys);
    else mimbrel::TheDevice().PressPower(heldKeys);
    lcd_->update();
}

void CSimCorvaneDlg::RestartHolding(unsigned heldKeys)
{
    // Off: tasks waiting for this thread are let go, or they could never reach their end.
    calls_.Cancel();
    const bool stopped = mimbrel::TheTasks().StopAll(kRuntimeStopLimit);
    // Only after StopAll, so that a task asking for this thread during the stop is refused instead
    // of waiting for a thread that is itself busy stopping it.
    calls_.Reopen();
    refreshQueued_.store(false);  // a refresh cancelled above would hold back every later one
    // The queued call that would have ended a shake may have been dropped by the Cancel above.
    shakeTimer_.stop();
    // With tasks still running, nothing is started again, or a second boot would run beside them.
    if (!stopped) {
        mimbrel::ShowMessage(this, QString::fromUtf8(mimbrel::texts::kRestartRefused));
        return;
    }
    mimbrel::PowerOnAgain(heldKeys);
}

void CSimCorvaneDlg::OnButtonScan()
{
    Scan();
}

void CSimCorvaneDlg::StartShaking(int durationMs)
{
    // The resting place from which both swings are measured.
    shakeRect_ = geometry();
    shakeDurationMs_ = durationMs;
    shakeClock_.start();
    shakeTimer_.start();
}

void CSimCorvaneDlg::OnTimer()
{
    // Checked before the swing, so a duration of 300 ms gives swings at about 100 and 200 ms and
    // stops at the third tick. A duration of 0, as OnShakeStop sets it, stops at the next tick.
    if (shakeClock_.elapsed() >= shakeDurationMs_) {
        shakeTimer_.stop();
        return;
    }
    move(shakeRect_.topLeft() + QPoint(kShakeOffset, 0));
    // Comes halfway between two ticks: a window resting at x 200 goes to 205 and 50 ms later to
    // 195. Using shakeRect_ instead of the current position keeps the swings from adding up.
    QTimer::singleShot(kShakeSwingMs, this, [this] { move(shakeRect_.topLeft() - QPoint(kShakeOffset, 0)); });
}

// Works once per window, although done() and the destructor both call it. Unlike RestartHolding it
// leaves calls_ cancelled, so later reports are dropped and requests for a message or a scan
// return without showing a box.
void CSimCorvaneDlg::StopRuntime()
{
    if (runtimeStopped_) return;
    runtimeStopped_ = true;
    // Tasks waiting for this thread are let go first, or they could never reach their end.
    calls_.Cancel();
    // Closing always ends: a task that does not stop in time is left behind as the window goes.
    mimbrel::TheTasks().StopAll(kRuntimeStopLimit);
    shakeTimer_.stop();
}

void CSimCorvaneDlg::done(int result)
{
    // Accept, reject and the close event all end in done(), so the runtime is stopped here, before
    // QDialog::done ends exec() and the owner may destroy the window.
    StopRuntime();
    lcdMapDlg_->hide();
    QDialog::done(result);
}

void CSimCorvaneDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!body_.isNull()) painter.drawImage(0, 0, body_);
}

void CSimCorvaneDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter and Esc go to the keypad and never end the window, whose runtime may still run.
    if (const auto key = mimbrel::KeypadKeyOfPcKey(event->key())) {
        // Repeats of a held key are accepted but not pressed again, so one hold gives one key
        // press.
        if (!event->isAutoRepeat()) {
            // Masks are active low. With 8 bits and a key mask of 11111011, the AND clears that
            // one bit to mark the key as held, and the OR with 00000100 in keyReleaseEvent sets it
            // again.
            heldPcKeys_ &= mimbrel::MaskOfKey(*key);
            mimbrel::TheDevice().PressKey(*key);
        }
        event->accept();
        return;
    }
    // Goes past QDialog's own handler, which treats some keys as commands to click the default
    // button or close the dialog.
    QWidget::keyPressEvent(event);
}

void CSimCorvaneDlg::keyReleaseEvent(QKeyEvent* event)
{
    if (const auto key = mimbrel::KeypadKeyOfPcKey(event->key())) {
        // Auto-repeat can send releases too; taking them would clear a key that is still down.
        if (!event->isAutoRepeat()) heldPcKeys_ |= ~mimbrel::MaskOfKey(*key);
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void CSimCorvaneDlg::mousePressEvent(QMouseEvent* event)
{
    // A press on the body moves the window, as a press on a caption would.
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        // Keeps the grabbed point under the pointer: with the window at x 100 and the pointer at
        // 130 the offset is 30, so a pointer at 150 moves the window to 120.
        dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton) OnRButtonDown(event->position().toPoint());
    QDialog::mousePressEvent(event);
}

void CSimCorvaneDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_) move(event->globalPosition().toPoint() - dragOffset_);
    QDialog::mouseMoveEvent(event);
}

void CSimCorvaneDlg::mouseReleaseEvent(QMouseEvent* event)
{
    dragging_ = false;
    QDialog::mouseReleaseEvent(event);
}

// dockingRect_ still holds the place before this move, so the comparison tells whether the Debug
// Window was docked then. On_MoveSimLcdMapDlg records the new place for the next move; without
// that, docking would be lost after one step.
void CSimCorvaneDlg::moveEvent(QMoveEvent* event)
{
    // The Debug Window follows only while it stands docked at the right edge.
    if (lcdMapDlg_->isVisible() && lcdMapDlg_->frameGeometry().left() == dockingRect_.left() + dockingRect_.width())
        On_MoveSimLcdMapDlg();
    QDialog::moveEvent(event);
}

void CSimCorvaneDlg::OnRButtonDown(const QPoint& point)
{
    dockingRect_ = frameGeometry();
    // Both this rectangle and point are in the dialog's coordinates. With the LCD at 33, 36 and
    // 160 pixels square, x from 34 to 192 and y from 37 to 195 count as inside.
    const QRect lcd = lcd_->geometry();
    // Strictly inside: a press on the LCD's left or top edge does not count.
    const bool inside = point.x() > lcd.left() && point.y() > lcd.top() && point.x() < lcd.left() + lcd.width() &&
                        point.y() < lcd.top() + lcd.height();
    if (!inside) return;
    On_MoveSimLcdMapDlg();
    lcdMapDlg_->show();
    lcdMapDlg_->raise();
}

void CSimCorvaneDlg::On_MoveSimLcdMapDlg()
{
    dockingRect_ = frameGeometry();
    // left() + width() is one more than QRect::right(), so the windows touch without overlapping.
    // moveEvent tests for docking with the same sum, so the two must change together.
    lcdMapDlg_->move(dockingRect_.left() + dockingRect_.width(), dockingRect_.top());
}

void CSimCorvaneDlg::OnButtonEditor()
{
    CStringTableDlg editor;
    editor.DoModal();
}

void CSimCorvaneDlg::OnLcdRefresh()
{
    // Merges a burst of refreshes into one repaint: exchange returns the old value, so only the
    // call that turns the flag from false to true posts.
    if (refreshQueued_.exchange(true)) return;
    calls_.Post([this] {
        // Cleared before the update, so a refresh reported from now on is queued again and not
        // lost.
        refreshQueued_.store(false);
        lcd_->update();
    });
}

void CSimCorvaneDlg::OnLedChanged(int which, int frame)
{
    calls_.Post([this, which, frame] {
        // Led gives null for a number outside 1 to 3, and such a report is ignored.
        if (CSimLED* led = Led(which)) led->SimLED(frame);
    });
}

void CSimCorvaneDlg::OnShake(int durationMs)
{
    calls_.Post([this, durationMs] { StartShaking(durationMs); });
}

void CSimCorvaneDlg::OnShakeStop()
{
    // Ends the shake through OnTimer, which stops the timer at its next tick.
    calls_.Post([this] { shakeDurationMs_ = 0; });
}

void CSimCorvaneDlg::OnMessageBox(std::string_view caption, std::string_view text)
{
    // Copied into QStrings first, because the queued call may outlive the caller's text when a
    // Cancel ends the wait.
    const QString boxCaption = QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
    const QString boxText = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    // Holds the calling task until the box is closed or the calls are cancelled. ShowMessage takes
    // the text before the caption, the reverse of this method.
    calls_.Run([this, boxCaption, boxText] { mimbrel::ShowMessage(this, boxText, boxCaption); });
}

bool CSimCorvaneDlg::RunScanDialog(int& typeIndex, std::string& text)
{
    struct Answer {
        bool confirmed = false;
        int typeIndex = 0;
        std::string text;
    };
    // Held by the call itself, which may outlive this wait when the window closes.
    auto answer = std::make_shared<Answer>();
    const bool ran = calls_.Run([this, answer] {
        CScanInputDlg dialog(this);
        dialog.adjustSize();
        if (const QScreen* screen = this->screen()) {
            const QRect area = screen->availableGeometry();
            dialog.move(mimbrel::BesideWindowPlace(area, frameGeometry(), dialog.frameGeometry().size()));
        }
        // exec() runs an event loop of its own, so queued refreshes and LED changes are still
        // handled while the dialog is open.
        if (dialog.exec() != QDialog::Accepted) return;
        answer->confirmed = true;
        answer->typeIndex = dialog.TypeIndex();
        answer->text = dialog.ScanData().toLatin1().toStdString();
    });
    // ran is tested first: when it is false the dialog may still be open and writing to answer, so
    // the fields must not be read. On this path the caller's typeIndex and text stay as they were.
    if (!ran || !answer->confirmed) return false;
    typeIndex = answer->typeIndex;
    text = answer->text;
    return true;
}
