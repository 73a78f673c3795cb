// The port that the Bluetooth and WIFI settings screens work on: the remote port (0) or a linking
// port (1..4), with the reads, stores and refusal texts those screens share.
#pragma once

#include "terminal/kernel/storage/bios_setting.h"

inline constexpr int kRemotePortTarget = 0;

// The port the screens work on; a value outside 0..4 is ignored.
void PortTarget_Set(int port);
int PortTarget_Get();
bool PortTarget_IsRemote();

// The port's whole record as stored.
PORT_SETTING PortTarget_Read();
// Stores the record's Bluetooth or WIFI part (the interface stays as stored): -1 done, -2 the port
// is open, -4 a field refused (port_result.h). A failure is shown on `row` with a key wait.
int PortTarget_StoreBt(const PORT_SETTING& record, int row);
int PortTarget_StoreWifi(const PORT_SETTING& record, int row);
// The text of a refused store at the row, then a key wait.
void PortTarget_ShowRefusal(int result, int row);

// The interface menus sized by the terminal's radio option ('0' none, '1' or '4' Bluetooth, '2'
// Bluetooth and WIFI); another option keeps the size the menu had last time.
enum class RadioMenu { RemoteSelect, RemoteSet, LinkInterface, LinkSetup };
int PortTarget_MenuSize(RadioMenu menu);

// Switches the background PC link off while it runs on the interface (3 Bluetooth, 4 WIFI) and
// back on when the scope ends; a link that was off stays off.
class RealTimeLinkPause {
public:
    explicit RealTimeLinkPause(int interface);
    ~RealTimeLinkPause();
    RealTimeLinkPause(const RealTimeLinkPause&) = delete;
    RealTimeLinkPause& operator=(const RealTimeLinkPause&) = delete;

private:
    bool paused_ = false;
};
