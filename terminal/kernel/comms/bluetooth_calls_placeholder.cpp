// Placeholder until the Bluetooth driver lands: the module never powers up, so the calls that need
// it answer "off" (7), or "no module" (6) when the terminal has none.
#include "terminal/kernel/comms/radio.h"
#include "terminal/kernel/storage/bios_setting.h"

namespace {
constexpr int kBtNoModule = 6;
constexpr int kBtOff = 7;
int OffAnswer() { return Bt_IsPresent() ? kBtOff : kBtNoModule; }
}  // namespace

// The driver fills these later.
int Bt_Open() { return OffAnswer(); }
int Bt_Close() { return OffAnswer(); }
int Bt_SetLocalSetting(const __BT_INFO*) { return OffAnswer(); }
