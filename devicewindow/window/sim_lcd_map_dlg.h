// CSimLcdMapDlg: the Debug Window, the LCD magnified so that single pixels can be inspected.
#pragma once

#include <atomic>

#include <QDialog>

#include "devicewindow/device/device_observer.h"
#include "devicewindow/window/gui_calls.h"

class CLcdMapCtrl;
class QComboBox;

// Modeless, a window of its own; the device window owns it and opens it on a right click in
// the LCD. At every LCD refresh it takes the device's pixels into its map, while it is shown.
class CSimLcdMapDlg : public QDialog, private mimbrel::DeviceObserver {
public:
    static constexpr int kResolutionControl = 12033;
    static constexpr int kMapControl = 12035;
    static constexpr int kFirstCellSize = 3;

    // owner: the device window. The device window runs modal, which blocks every other window
    // of the program but its own: owned by it, the Debug Window takes input meanwhile.
    explicit CSimLcdMapDlg(QWidget* owner = nullptr);
    ~CSimLcdMapDlg() override;
    CSimLcdMapDlg(const CSimLcdMapDlg&) = delete;
    CSimLcdMapDlg& operator=(const CSimLcdMapDlg&) = delete;

    QComboBox* Resolution() const { return resolution_; }
    CLcdMapCtrl* Map() const { return map_; }

    // The LCD's pixels into the map's copy, then a repaint of the map.
    void Reflash();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void OnSelchangeResolution();
    void SizeFor(int cellSize);
    void OnLcdRefresh() override;

    QComboBox* resolution_;
    CLcdMapCtrl* map_;
    mimbrel::GuiCalls calls_{this};
    std::atomic<bool> refreshQueued_{false};
};
