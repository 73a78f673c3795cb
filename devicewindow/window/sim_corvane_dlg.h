// CSimCorvaneDlg: the device window: LCD, LEDs, keypad, Power and Scan, and the runtime it loads.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTimer>

#include "devicewindow/device/device_observer.h"
#include "devicewindow/window/gui_calls.h"
#include "platform/archive/cstring.h"

class CSimLCD;
class CSimLED;
class CSimLcdMapDlg;
class CVopButton;
class QMenu;
class QPushButton;

// Device-interface calls arrive on the runtime's task threads; the window only draws what the
// device state holds and takes them to its own thread as queued calls. Closing the window stops
// the runtime's tasks before it goes away.
class CSimCorvaneDlg : public QDialog, private mimbrel::DeviceObserver {
public:
    CSimCorvaneDlg(int mode, CString arg, QWidget* parent = nullptr);
    ~CSimCorvaneDlg() override;
    CSimCorvaneDlg(const CSimCorvaneDlg&) = delete;
    CSimCorvaneDlg& operator=(const CSimCorvaneDlg&) = delete;

    // The key ring (the device interface takes masks out of it).
    void Key_BufferIn(unsigned mask);
    unsigned Keypad_GetScanKey();
    // The Scan key's action; from any thread.
    void Scan();
    // Vibration for ms (plus 100 ms); stopped at the next tick by ShakeStop.
    void Shake(int ms);
    void ShakeStop();

    // The Power key: starts the runtime with the program path, once, with the keypad keys held
    // on the PC keyboard meanwhile held down for the runtime to read. Later presses do nothing.
    void OnButtonPower();
    // Power's right-click menu: Power with the keys of the key scan word held. Once the terminal
    // is on, it is turned off and on again with them.
    void OnButtonPowerHolding(unsigned heldKeys);
    // Power's right-click menu: one entry per service key combination.
    QMenu* PowerMenu() const { return powerMenu_; }
    void OnButtonScan();

    bool RuntimeLoaded() const;
    int Mode() const { return mode_; }
    const CString& ProgramPath() const { return programPath_; }
    CVopButton* Button(int controlId) const;
    CSimLED* Led(int which) const;
    CSimLCD* Lcd() const { return lcd_; }
    // Where the last shaking started (the window's place when it began).
    QRect ShakeRect() const { return shakeRect_; }

    // The Debug Window (its window opens on a right click in the LCD) and its docking.
    CSimLcdMapDlg* LcdMapDlg() const { return lcdMapDlg_.get(); }
    void OnRButtonDown(const QPoint& point);
    void On_MoveSimLcdMapDlg();
    // The Editor button (shown in mode 1): the string-table editor, modal.
    QPushButton* EditorButton() const { return editorButton_; }
    void OnButtonEditor();

    void done(int result) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void CreateControls();
    void OnInitDialog();
    void ShapeWindow();
    bool LoadFirmwareLibrary();
    void StartShaking(int durationMs);
    void OnTimer();
    void StopRuntime();
    void RestartHolding(unsigned heldKeys);

    void OnLcdRefresh() override;
    void OnLedChanged(int which, int frame) override;
    void OnShake(int durationMs) override;
    void OnShakeStop() override;
    void OnMessageBox(std::string_view caption, std::string_view text) override;
    bool RunScanDialog(int& typeIndex, std::string& text) override;

    int mode_ = 0;
    CString programPath_;
    QImage body_;
    CSimLCD* lcd_ = nullptr;
    std::map<int, CVopButton*> buttons_;
    CSimLED* leds_[3] = {};
    QMenu* powerMenu_ = nullptr;
    unsigned heldPcKeys_ = 0xFFFFFFFFu;  // key scan word of the keypad keys held on the PC keyboard

    mimbrel::GuiCalls calls_{this};
    std::atomic<bool> refreshQueued_{false};
    bool runtimeStopped_ = false;

    QTimer shakeTimer_;
    QElapsedTimer shakeClock_;
    QRect shakeRect_;
    int shakeDurationMs_ = 0;

    bool dragging_ = false;
    QPoint dragOffset_;

    std::unique_ptr<CSimLcdMapDlg> lcdMapDlg_;
    QRect dockingRect_;
    QPushButton* editorButton_ = nullptr;
};
