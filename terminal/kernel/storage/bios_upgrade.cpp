// The upgrade of a record of an older layout: each field is checked and only an invalid one replaced.
#include <cctype>
#include <cstring>

#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/comms/radio.h"
#include "terminal/kernel/device/radio_modules.h"
#include "terminal/kernel/device/tick_counter.h"
#include "terminal/kernel/storage/bios_internal.h"
#include "terminal/kernel/storage/factory_secrets.h"

namespace {

// Brings a record of an older layout up to the current one, keeping stored values that pass their
// checks. Small predicates judge a field, and the repair helpers write the factory value when a
// check fails. Control runs from the device words through equipment ID, radio parts, ports and
// password to the message store, where the current magic is written, and ends with a save to
// flash. Radio parts are checked only when their module is present, so the radio flags are applied
// first. The old magic is noted at the start because it decides near the end whether queued
// messages survive.
constexpr int kBtSettleRounds = 100000;
// The text field has 104 bytes, so 103 characters leave room for the terminator.
constexpr DWORD kMaxHostMessageLength = 103;
constexpr DWORD kQueueEntries = 20;

void Repair(DWORD& field, bool valid, DWORD factory)
{
    if (!valid) field = factory;
}

bool InRange(DWORD value, DWORD low, DWORD high)
{
    // The values are unsigned, so a word of 0xFF bytes reads as 4294967295 and fails on the upper
    // limit, even where low is 0.
    return value >= low && value <= high;
}

bool ValidLanguage(DWORD lcid)
{
    return lcid == kLangEnglish || lcid == kLangTraditionalChinese || lcid == kLangSimplifiedChinese;
}

bool ValidEquipmentId(const char (&id)[12])
{
    if (TextLength(id) > 4) return false;
    // Together with the length test this demands exactly four digits: "123" fails at its zero
    // byte. The cast matters because isdigit is undefined for negative char values.
    for (int i = 0; i < 4; ++i)
        if (!std::isdigit(static_cast<unsigned char>(id[i]))) return false;
    return true;
}

template <size_t N>
void RepairAddress(char (&field)[N])
{
    // Tests only that the text ends inside its field; the dotted form of the address is not
    // checked.
    if (TextLength(field) >= 16 || TextLength(field) >= N) SetText(field, kFactoryAddress);
}

void RepairWifi(__WIFI_INFO& wifi)
{
    // The MAC fields are cleared without a check, so an old address never survives.
    std::memset(wifi.macText, 0, sizeof wifi.macText);
    std::memset(wifi.mac, 0, sizeof wifi.mac);
    Repair(wifi.dhcp, InRange(wifi.dhcp, 0, 1), 1);
    RepairAddress(wifi.ipAddress);
    RepairAddress(wifi.subnetMask);
    RepairAddress(wifi.gateway);
    RepairAddress(wifi.connectIp);
    if (TextLength(wifi.ssid) > 32) SetText(wifi.ssid, kFactorySsid);
    Repair(wifi.systemScale, InRange(wifi.systemScale, 0, 2), 2);
    Repair(wifi.securityMode, InRange(wifi.securityMode, 0, 2), 0);
    Repair(wifi.optionWord, InRange(wifi.optionWord, 0, 1), 1);
    Repair(wifi.networkType, InRange(wifi.networkType, 0, 1), 0);
    if (TextLength(wifi.securityKey) > 63) SetText(wifi.securityKey, kFactoryWifiKey);
    // Ports 0, 1 and 65535 and anything larger become 2000.
    Repair(wifi.connectPort, InRange(wifi.connectPort, 2, 65534), kFactoryWifiPort);
}

bool ValidPeer(const char (&peer)[16])
{
    // Twelve digits or capital letters A-F are required; one lower-case letter is enough for the
    // caller to replace the whole address with zeros.
    if (TextLength(peer) != 12) return false;
    for (int i = 0; i < 12; ++i) {
        const char c = peer[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

bool ValidPin(const char (&pin)[20])
{
    const size_t length = TextLength(pin);
    // An empty or overlong PIN is refused, and the caller then replaces it as a whole instead of
    // cutting it.
    if (length < 1 || length > 16) return false;
    for (size_t i = 0; i < length; ++i) {
        const char c = pin[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'z'))) return false;
    }
    return true;
}

void RepairBt(BIOS_SETTING& r)
{
    char address[16] = {};
    // Asked once and copied to the five records, so Bluetooth must already be running here.
    BtModule_GetAddress(address);
    // Record 0's name serves all five records when it is valid; otherwise all get the factory name.
    char name[20] = {};
    if (TextLength(r.ports[0].bt.deviceName) <= 16)
        std::memcpy(name, r.ports[0].bt.deviceName, TextLength(r.ports[0].bt.deviceName));
    else
        SetText(name, Bios_FactoryBtName());
    for (PORT_SETTING& port : r.ports) {
        __BT_INFO& bt = port.bt;
        SetText(bt.ownAddress, address);
        if (!ValidPeer(bt.linkAddress)) SetText(bt.linkAddress, kFactoryPeer);
        // Written without a check of the record's own name, so records 1..4 lose any name that
        // differs from record 0's.
        SetText(bt.deviceName, name);
        if (!ValidPin(bt.pinCode)) SetText(bt.pinCode, kFactoryBtPin);
        Repair(bt.security, InRange(bt.security, 0, 1), 0);
        Repair(bt.encryption, InRange(bt.encryption, 0, 1), 0);
        // Unlike the two flags above, 0 is invalid here and becomes 3.
        Repair(bt.inquiryTimeout, InRange(bt.inquiryTimeout, 1, 48), 3);
        Repair(bt.maxResponses, InRange(bt.maxResponses, 1, 10), 10);
    }
}

// A stored password is kept when it unscrambles to five printable characters.
bool ValidStoredPassword(const BIOS_SETTING& r)
{
    BYTE plain[5];
    std::memcpy(plain, r.password, sizeof plain);
    // Works on the copy, so the record stays scrambled. A field of 0xFF bytes is refused: its
    // first byte unscrambles to 211 - 17 = 194, above 0x7E.
    Bios_UnscramblePassword(plain, 5);
    for (BYTE b : plain)
        if (b < 0x20 || b > 0x7E) return false;
    return true;
}

// The caller holds both the settings and the queue lock.
void ClearQueueAndHostMessage(BIOS_SETTING& r)
{
    std::memset(&r.msgQueue, 0, sizeof r.msgQueue);
    std::memset(&r.hostMessage, 0, sizeof r.hostMessage);
}

}  // namespace

void Bios_UpgradeDefaults()
{
    BIOS_SETTING& r = Bios_CurrentRecord();
    // Must be read now, since r.magic is overwritten before the test that needs the old value.
    const DWORD oldMagic = r.magic;
    Ident_SetDefaults();
    Bios_ShowNotice(BiosNotice::kUpgrade);

    const DWORD language = Ident_GetDefaultLanguage();
    bool equipmentIdValid = true;
    {
        // The device words are read by the poll tasks while they are repaired.
        const auto lock = Bios_LockSettings();
        Repair(r.uiLanguage, ValidLanguage(r.uiLanguage), language);
        r.word1 = 0;
        Repair(r.lcdContrast, InRange(r.lcdContrast, 1, 10), kFactoryContrast);
        Repair(r.lcdBacklightLevel, InRange(r.lcdBacklightLevel, 0, 3), kFactoryBacklightLevel);
        Repair(r.keypadBacklightLevel, InRange(r.keypadBacklightLevel, 0, 3), kFactoryBacklightLevel);
        Repair(r.lcdBacklightTime, InRange(r.lcdBacklightTime, 0, 65535), kFactoryBacklightTime);
        Repair(r.keypadBacklightTime, InRange(r.keypadBacklightTime, 0, 65535), kFactoryBacklightTime);
        Repair(r.keyClick, InRange(r.keyClick, 0, 1), kFactoryKeyClick);
        Repair(r.buzzerVolume, InRange(r.buzzerVolume, 0, 3), kFactoryBuzzerVolume);
        Repair(r.vibratorTime, InRange(r.vibratorTime, 0, 255), kFactoryVibratorTime);
        Repair(r.powerOnState, InRange(r.powerOnState, 0, 1), kFactoryPowerOnState);
        // 0 is kept as a value of its own, while 1..29 is invalid: a stored 15 becomes 180.
        Repair(r.autoPowerOff, r.autoPowerOff == 0 || InRange(r.autoPowerOff, 30, 65535), kFactoryAutoPowerOff);
        Repair(r.statusBar, InRange(r.statusBar, 0, 1), kFactoryStatusBar);
        Repair(r.timeFormat, InRange(r.timeFormat, 0, 1), kFactoryTimeFormat);
        Repair(r.dcInAlwaysOn, InRange(r.dcInAlwaysOn, 0, 1), kFactoryDcInAlwaysOn);
        equipmentIdValid = ValidEquipmentId(r.equipmentId);
    }
    // The check's result is carried out of the locked block so that this call runs after the lock
    // is released.
    if (!equipmentIdValid) Bios_SetEquipmentId("0000");

    Bios_ApplyRadioFlags();
    if (Wifi_IsPresent() == 1) {
        Bios_ResetWifiModule();
        for (PORT_SETTING& port : r.ports) RepairWifi(port.wifi);
        // The module's own record gets only this bit cleared; its other fields are kept as stored.
        r.wifiLocal.flags &= ~kWifiFlagAdHoc;
    }
    if (Bt_IsPresent() == 1) {
        Bt_Start();
        BusyWaitDelay(kBtSettleRounds);
        RepairBt(r);
        Bios_ConfigureBtModule();
        Bt_Stop();
    }
    for (PORT_SETTING& port : r.ports) {
        Repair(port.interface, InRange(port.interface, 0, 5), 0);
        Repair(port.comBaudIndex, InRange(port.comBaudIndex, 0, 5), 0);
    }
    // Must follow the loop: an out-of-range 9 in record 0 first becomes 0 and then 1. The linking
    // ports may stay at 0.
    Repair(r.ports[0].interface, r.ports[0].interface != 0, 1);  // COM

    // Only the pointers are set; unlike the factory reset, no reader defaults run, so the stored
    // reader settings are kept.
    if (Ident_GetScannerEngine() == '0') Bios_PointCcdRecords();
    if (!ValidStoredPassword(r)) Bios_StoreFactoryPassword(r);

    {
        // The link task reads the message queue while it is repaired.
        const auto lock = Bios_LockSettings();
        const auto queueLock = Bios_LockMsgQueue();
        const MSG_QUEUE& queue = r.msgQueue;
        // A full queue has a count of 20, but the indexes end at 19. One bad value drops the host
        // message along with the queue, because the entries can no longer be located.
        if (!(queue.count <= kQueueEntries && queue.writeIndex < kQueueEntries && queue.readIndex < kQueueEntries))
            ClearQueueAndHostMessage(r);
        // Here the queue is kept and only the host message goes.
        if (r.hostMessage.length > kMaxHostMessageLength) std::memset(&r.hostMessage, 0, sizeof r.hostMessage);
        Repair(r.rfRegion, InRange(r.rfRegion, 1, 2), kFactoryRfRegion);
        r.magic = kBiosMagic;
        // Records with the first old magic lose queue and host message even when the checks above
        // passed; the message history is kept.
        if (oldMagic == kBiosMagicOld1) ClearQueueAndHostMessage(r);
    }

    // Saved after the new magic is in place and both locks are released.
    Bios_SaveToFlash();
    Bios_HideNotice();
    Bios_SetLoadInProgress(0);
}
