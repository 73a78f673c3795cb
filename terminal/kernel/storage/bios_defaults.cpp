// The settings record's factory defaults, and the basic defaults that let the display start.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/boot/upper_layers.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/comms/radio.h"
#include "terminal/kernel/device/radio_modules.h"
#include "terminal/kernel/device/serial_channels.h"
#include "terminal/kernel/device/tick_counter.h"
#include "terminal/kernel/storage/bios_internal.h"
#include "terminal/kernel/storage/factory_secrets.h"

namespace {

// Fills the live settings record with factory values, either completely and with a save to flash,
// or just the language and device words without a save. The full reset floods the record with 0xFF
// and then overwrites it part by part: device words, equipment ID, radio parts for the modules
// present, message store, ports, reader settings and password. The shared state is the current
// record, guarded by the settings lock, with the queue lock added wherever the message store is
// wiped. The identity defaults must come first, because the language, serial number and radio
// flags are taken from the identity.
constexpr int kWifiSettleRounds = 500;
constexpr int kBtSettleRounds = 100000;
// Bits 0, 1, 3 and 4, together 0x1B; bit 2, kWifiFlagOption, is left out because the factory state
// sets it.
constexpr DWORD kWifiFactoryFlagsClear = (1u << 0) | kWifiFlagSecurity1 | kWifiFlagAdHoc | kWifiFlagSecurity2;

void WriteDeviceDefaults(BIOS_SETTING& r, bool withTimeFormat)
{
    r.lcdContrast = kFactoryContrast;
    r.lcdBacklightLevel = kFactoryBacklightLevel;
    r.lcdBacklightTime = kFactoryBacklightTime;
    r.keypadBacklightLevel = kFactoryBacklightLevel;
    r.keypadBacklightTime = kFactoryBacklightTime;
    r.keyClick = kFactoryKeyClick;
    r.buzzerVolume = kFactoryBuzzerVolume;
    r.vibratorTime = kFactoryVibratorTime;
    r.powerOnState = kFactoryPowerOnState;
    r.autoPowerOff = kFactoryAutoPowerOff;
    // The basic defaults pass false, so the time format already in the record survives them; the
    // full reset must pass true, or the field would keep its 0xFF fill.
    if (withTimeFormat) r.timeFormat = kFactoryTimeFormat;
    r.statusBar = kFactoryStatusBar;
}

}  // namespace

// Nothing is saved, and magic, ports and messages stay as they were.
void Bios_SetBasicDefaults()
{
    const DWORD language = Ident_GetDefaultLanguage();
    const auto lock = Bios_LockSettings();
    BIOS_SETTING& r = Bios_CurrentRecord();
    r.uiLanguage = language;
    WriteDeviceDefaults(r, false);
    r.word1 = 0;
}

// The ID is the serial's leading number modulo 10000, with 9000..9999 folded onto 0..999, so it
// lies in 0000..8999. A null or empty serial, or one with no end in its first 16 bytes, gives
// "0000". Example: "10009234" gives 9234, then 10234 modulo 10000 = 234, hence "0234".
void Bios_EquipmentIdFromSerial(const char* serial, char (&id)[5])
{
    const size_t length = serial ? strnlen(serial, 16) : 0;
    unsigned long number = 0;
    if (length >= 1 && length <= 15) {
        char first12[13] = {};
        // The thirteenth byte stays zero, so strtoul finds an end even when strncpy copies twelve
        // characters without one. A text with no leading number converts to 0.
        std::strncpy(first12, serial, 12);
        number = std::strtoul(first12, nullptr, 10) % 10000;
        if (number >= 9000) number = (number + 1000) % 10000;
    }
    std::snprintf(id, sizeof id, "%04lu", number);
}

const char* Bios_FactoryBtName()
{
    const char* serial = Ident_GetSerialNumber();
    const size_t length = strnlen(serial, 16);
    // A length of 16 means no terminator was found in the first 16 bytes; such a serial falls back
    // like an empty one.
    return length >= 1 && length <= 15 ? serial : kFactoryBtName;
}

void Bios_StoreFactoryPassword(BIOS_SETTING& record)
{
    // Scrambling works in place, so it runs on a copy. The key depends on the byte's position: an
    // 'A' in first place would be stored as (65 + 17)^7 mod 251 = 224.
    BYTE scrambled[5];
    std::memcpy(scrambled, kFactorySupervisorPassword, sizeof scrambled);
    Bios_ScramblePassword(scrambled, 5);
    std::memcpy(record.password, scrambled, sizeof scrambled);
    record.password[5] = 0;
}

// Waits and talks to the module, so both callers run it without holding the settings lock.
void Bios_ResetWifiModule()
{
    BusyWaitDelay(kWifiSettleRounds);
    BusyWaitDelay(kWifiSettleRounds);
    UartRingResetRadio();
    // The module's factory-reset dialogue; with no module answering it times out.
    WifiModule_EnterCommandMode(0);
}

void Bios_WriteWifiFactory(__WIFI_INFO& wifi)
{
    wifi.dhcp = 1;
    // SetText zeroes the whole field before copying, so no 0xFF from the reset's fill remains
    // behind the terminator.
    SetText(wifi.ipAddress, kFactoryAddress);
    SetText(wifi.subnetMask, kFactoryAddress);
    SetText(wifi.gateway, kFactoryAddress);
    SetText(wifi.ssid, kFactorySsid);
    wifi.systemScale = 2;
    wifi.optionWord = 1;
    wifi.securityMode = 0;
    SetText(wifi.connectIp, kFactoryAddress);
    wifi.connectPort = kFactoryWifiPort;
    SetText(wifi.securityKey, kFactoryWifiKey);
    // The MAC fields are zeroed and filled from the module, which leaves them zero here.
    std::memset(wifi.macText, 0, sizeof wifi.macText);
    std::memset(wifi.mac, 0, sizeof wifi.mac);
    wifi.networkType = 0;
}

void Bios_WriteWifiLocalFactory(WIFI_LOCAL_SETTING& local)
{
    local.dhcp = 1;
    SetText(local.ipAddress, kFactoryAddress);
    SetText(local.subnetMask, kFactoryAddress);
    SetText(local.gateway, kFactoryAddress);
    SetText(local.ssid, kFactorySsid);
    local.systemScale = 2;
    // Bits 5 and up keep their value: after the 0xFF fill the word goes from 0xFFFFFFFF to
    // 0xFFFFFFE4.
    local.flags = (local.flags & ~kWifiFactoryFlagsClear) | kWifiFlagOption;
    local.word96 = 1;
    // The same key goes into both fields, cut to 31 characters in key32 and to 63 in key64.
    SetText(local.key32, kFactoryWifiKey);
    SetText(local.key64, kFactoryWifiKey);
    SetText(local.connectIp, kFactoryAddress);
    local.connectPort = kFactoryWifiPort;
    std::memset(local.macText, 0, sizeof local.macText);
    std::memset(local.mac, 0, sizeof local.mac);
}

void Bios_WriteBtFactory(__BT_INFO& bt)
{
    // Zeroed first, so ownAddress becomes an empty text if the call writes nothing.
    char address[16] = {};
    BtModule_GetAddress(address);
    SetText(bt.ownAddress, address);
    SetText(bt.linkAddress, kFactoryPeer);
    SetText(bt.deviceName, Bios_FactoryBtName());
    SetText(bt.pinCode, kFactoryBtPin);
    bt.inquiryTimeout = 3;
    bt.maxResponses = 10;
    bt.security = 0;
    bt.encryption = 0;
}

// appliedPort is not set here; the reset zeroes it later, with or without a module.
void Bios_WriteBtLocalFactory(BT_LOCAL_SETTING& local)
{
    char address[16] = {};
    BtModule_GetAddress(address);
    SetText(local.ownAddress, address);
    SetText(local.linkAddress, kFactoryPeer);
    SetText(local.deviceName, Bios_FactoryBtName());
    SetText(local.pinCode, kFactoryBtPin);
    local.inquiryTimeout = 3;
    local.maxResponses = 10;
    local.security = 0;
    local.encryption = 0;
}

// Both callers run this between Bt_Start and Bt_Stop, once the records have been written.
void Bios_ConfigureBtModule()
{
    // The board's set-up calls only check these values; their results are not used.
    BtModule_CheckName(Bios_FactoryBtName());
    BtModule_CheckClass(kBtModuleClass);
    BtModule_CheckMode(3);
    BtModule_CheckSecurity(0);
}

void Bios_SetFactoryDefaults()
{
    BIOS_SETTING& r = Bios_CurrentRecord();
    // 1. Everything 0xFF, then the header and the device words. The identity is set first: the
    // record is written under the settings lock, which must not be held across other modules.
    Ident_SetDefaults();
    const DWORD language = Ident_GetDefaultLanguage();
    {
        // The whole record goes, the message queue with it: the link task counts that queue.
        const auto lock = Bios_LockSettings();
        // The settings lock comes first and the queue lock second, here and in the upgrade; taking
        // them in the opposite order elsewhere could deadlock.
        const auto queueLock = Bios_LockMsgQueue();
        std::memset(&r, 0xFF, sizeof r);
        r.magic = kBiosMagic;
        r.uiLanguage = language;
        r.word1 = 0;
        WriteDeviceDefaults(r, true);
        r.dcInAlwaysOn = kFactoryDcInAlwaysOn;
    }

    // 2. Equipment ID from the serial number.
    char id[5];
    Bios_EquipmentIdFromSerial(Ident_GetSerialNumber(), id);
    Bios_SetEquipmentId(id);

    // 3..6. The notice, the radio flags and the radio modules' parts.
    Bios_ShowNotice(BiosNotice::kFactory);
    // Has to precede the two presence tests below, and to follow the identity defaults that the
    // flags come from.
    Bios_ApplyRadioFlags();
    if (Wifi_IsPresent() == 1) {
        Bios_ResetWifiModule();
        const auto lock = Bios_LockSettings();
        for (PORT_SETTING& port : r.ports) Bios_WriteWifiFactory(port.wifi);
        Bios_WriteWifiLocalFactory(r.wifiLocal);
    }
    if (Bt_IsPresent() == 1) {
        Bt_Start();
        // Gives the module time after its start before the writers ask it for its address.
        BusyWaitDelay(kBtSettleRounds);
        for (PORT_SETTING& port : r.ports) Bios_WriteBtFactory(port.bt);
        Bios_WriteBtLocalFactory(r.btLocal);
        Bios_ConfigureBtModule();
        Bt_Stop();
    }

    // 7. Message store, ports, the applied-port words and the RF region.
    {
        const auto lock = Bios_LockSettings();
        const auto queueLock = Bios_LockMsgQueue();
        // Clears from offset 8016 to the end, 8028 bytes: history 4816, queue 3052 and host
        // message 160. Left at 0xFF, the counts would read as 4294967295 messages.
        std::memset(&r.msgHistory, 0, sizeof(BIOS_SETTING) - kBiosEditableBytes);
    }
    RemoteMsg_ClearArrivalList();
    {
        const auto lock = Bios_LockSettings();
        for (PORT_SETTING& port : r.ports) {
            port.interface = 0;
            port.comBaudIndex = 0;
        }
        // Must follow the loop, which sets this field to 0; the linking ports 1..4 stay without an
        // interface.
        r.ports[0].interface = 2;  // USB
        r.btLocal.appliedPort = 0;
        r.wifiLocal.appliedPort = 0;
        r.rfRegion = kFactoryRfRegion;
    }

    // 8. Reader defaults by engine type.
    switch (Ident_GetScannerEngine()) {
    case '2':
        Upper_ImagerDefaults();
        break;
    case '1':
        break;
    // This also takes '0', the engine type for which the upgrade points the CCD records.
    default:
        Bios_PointCcdRecords();
        Upper_CcdDefaults();
        break;
    }

    // 9, 10. Password, save, notice off.
    {
        const auto lock = Bios_LockSettings();
        Bios_StoreFactoryPassword(r);
    }
    // Runs after the lock's block has ended, because flash I/O must not happen under it.
    Bios_SaveToFlash();
    Bios_HideNotice();
    Bios_SetLoadInProgress(0);
}
