// What a window (or a test) learns from the device state, and the dialogs it answers.
#pragma once

#include <string>
#include <string_view>

namespace mimbrel {

// Calls arrive on the runtime's task threads (or on the caller of the device operation); a
// window turns them into queued calls on its own thread.
class DeviceObserver {
public:
    virtual ~DeviceObserver() = default;

    virtual void OnLcdRefresh() {}
    virtual void OnLedChanged(int /*which*/, int /*frame*/) {}
    // The window shakes for durationMs (0: no visible shaking) from now.
    virtual void OnShake(int /*durationMs*/) {}
    virtual void OnShakeStop() {}
    // A modal message box with an OK button; returns when it is closed.
    virtual void OnMessageBox(std::string_view /*caption*/, std::string_view /*text*/) {}
    // The modal Scan dialog: true with the chosen barcode type index (0..20) and the text when
    // confirmed. The first observer that answers true is taken.
    virtual bool RunScanDialog(int& /*typeIndex*/, std::string& /*text*/) { return false; }
};

}  // namespace mimbrel
