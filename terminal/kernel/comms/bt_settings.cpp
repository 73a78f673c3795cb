// The Bluetooth driver's settings: the module's own record, the port records pushed to it, and
// the search for devices.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "terminal/kernel/comms/bluetooth.h"
#include "terminal/kernel/comms/bt_internal.h"
#include "terminal/kernel/comms/radio_fields.h"
#include "terminal/kernel/comms/radio_internal.h"
#include "terminal/kernel/device/radio_module.h"
#include "terminal/kernel/storage/settings.h"

namespace {

constexpr size_t kPeerDigits = 12;
constexpr int kMaxDevices = 10;

bool ValidPort(int port) { return port >= 0 && port <= 4; }
bool LinkUp() { return Radio_Bt()->LinkDown() == 0; }

// The module's security mode: 0 without security, 1 with it, 2 with encryption as well.
int SecurityMode(DWORD security, DWORD encryption)
{
    if (security == 0) return 0;
    return encryption == 1 ? 2 : 1;
}

// 1 when the call may go on, else its answer. Waits while the module powers up.
int ModuleReady(int stepMs)
{
    if (!Bt_IsPresent()) return kBtNoModule;
    if (Bt_GetPowerState() == kBtPowerOff) return kBtOff;
    if (LinkUp()) return kBtLinkUp;
    Bt_AwaitPowerUp(stepMs);
    return kBtDone;
}

}  // namespace

std::string Bt_PeerText(const char (&field)[16])
{
    return std::string(field, strnlen(field, kPeerDigits));
}

int Bt_GetLocalSetting(__BT_INFO* info)
{
    if (!Bt_IsPresent()) return kBtNoModule;
    if (!info) return kBtBadParameter;
    BT_LOCAL_SETTING local{};
    Bios_GetBtLocal(&local);
    *info = {};
    std::memcpy(info->ownAddress, local.ownAddress, sizeof info->ownAddress);
    std::memcpy(info->deviceName, local.deviceName, sizeof info->deviceName);
    std::memcpy(info->pinCode, local.pinCode, sizeof info->pinCode);
    std::memcpy(info->linkAddress, local.linkAddress, sizeof info->linkAddress);
    info->inquiryTimeout = local.inquiryTimeout;
    info->maxResponses = local.maxResponses;
    info->security = local.security;
    info->encryption = local.encryption;
    return kBtDone;
}

int Bt_SetLocalSetting(const __BT_INFO* info)
{
    if (const int ready = ModuleReady(10); ready != kBtDone) return ready;
    if (!info || !BtInfo_FieldsValid(*info)) return kBtBadParameter;
    const auto module = Radio_Bt();
    module->CloseLink();
    BT_LOCAL_SETTING local{};
    Bios_GetBtLocal(&local);
    AutoOffHold hold;
    // A value is recorded once the module took it; a refusal keeps what was recorded before it.
    auto refused = [&local] {
        Bios_SetBtLocal(&local);
        return kBtRefused;
    };
    const std::string name = FieldText(info->deviceName);
    if (name != FieldText(local.deviceName)) {
        if (module->SetName(name.c_str()) != kBtDone) return refused();
        StoreFieldText(local.deviceName, name);
    }
    const std::string pin = FieldText(info->pinCode);
    if (pin != FieldText(local.pinCode)) {
        if (module->SetPin(pin.c_str()) != kBtDone) return refused();
        StoreFieldText(local.pinCode, pin);
    }
    StoreFieldText(local.linkAddress, Bt_PeerText(info->linkAddress));
    if (info->security != local.security || info->encryption != local.encryption) {
        if (module->SetSecurityMode(SecurityMode(info->security, info->encryption)) != kBtDone) return refused();
        local.security = info->security;
        local.encryption = info->encryption;
    }
    local.inquiryTimeout = info->inquiryTimeout;
    local.maxResponses = info->maxResponses;
    if (module->SetMode(3) != kBtDone) return refused();
    Bios_SetBtLocal(&local);
    BtInfo_ShareModuleValues(*info);
    const int applied = static_cast<int>(local.appliedPort);
    if (ValidPort(applied)) {
        PORT_SETTING record{};
        Bios_GetPort(&record, applied);
        std::memcpy(record.bt.linkAddress, local.linkAddress, sizeof record.bt.linkAddress);
        std::memcpy(record.bt.pinCode, local.pinCode, sizeof record.bt.pinCode);
        record.bt.security = local.security;
        record.bt.encryption = local.encryption;
        Bios_SetPort(&record, applied);
    }
    return kBtDone;
}

int Bt_Inquiry(BT_INQUIRY_LIST* list, int names)
{
    if (const int ready = ModuleReady(50); ready != kBtDone) return ready;
    if (!list) return kBtBadParameter;
    const auto module = Radio_Bt();
    module->CloseLink();
    BT_LOCAL_SETTING local{};
    Bios_GetBtLocal(&local);
    AutoOffHold hold;
    *list = {};
    char addresses[kMaxDevices][16] = {};
    const int wanted = std::clamp(static_cast<int>(local.maxResponses), 1, kMaxDevices);
    const int found = std::clamp(module->Inquiry(std::span<char[16]>(addresses, static_cast<size_t>(wanted))), 0, wanted);
    DWORD count = 0;
    for (int i = 0; i < found; ++i) {
        const std::string address = FieldText(addresses[i]);
        if (address.empty()) break;
        BT_INQUIRY_ENTRY& entry = list->entries[count];
        if (names == 1) {
            char name[20] = {};
            if (module->DeviceName(address.c_str(), name) != kBtDone) continue;
            StoreFieldText(entry.name, FieldText(name));
        }
        StoreFieldText(entry.address, address);
        ++count;
    }
    list->count = count;
    return module->SetMode(3) == kBtDone ? kBtDone : kBtRefused;
}

int Bt_ApplyPortSetting(int port)
{
    if (!Bt_IsPresent()) return kBtNoModule;
    // Only the five port records: what follows them is the modules' own settings.
    if (!ValidPort(port)) return kBtBadParameter;
    if (LinkUp()) return kBtLinkUp;
    if (port == Bt_AppliedPort()) return kBtDone;
    PORT_SETTING record{};
    Bios_GetPort(&record, port);
    BT_LOCAL_SETTING local{};
    Bios_GetBtLocal(&local);
    // The name, PIN and security flags stay as the module has them: the settings call below sends
    // those that differ, and records them once the module took them.
    StoreFieldText(local.linkAddress, Bt_PeerText(record.bt.linkAddress));
    local.inquiryTimeout = record.bt.inquiryTimeout;
    local.maxResponses = record.bt.maxResponses;
    local.appliedPort = static_cast<DWORD>(port);
    Bios_SetBtLocal(&local);
    // A module that is off carries nothing yet; its start pushes the record.
    if (Bt_GetPowerState() == kBtPowerOff) return kBtDone;
    if (const int result = Bt_SetLocalSetting(&record.bt); result != kBtDone) return result;
    Bt_SetAppliedPort(port);
    return kBtDone;
}

int Bt_GetAppliedPort(int* port)
{
    if (!Bt_IsPresent()) return kBtNoModule;
    if (!port) return kBtBadParameter;
    BT_LOCAL_SETTING local{};
    Bios_GetBtLocal(&local);
    *port = static_cast<int>(local.appliedPort);
    return kBtDone;
}
