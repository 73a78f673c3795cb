// The WIFI screens of the remote port and the linking ports on the current port target.
#include "terminal/menus/wifi_screens.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/comms/port_result.h"
#include "terminal/kernel/comms/wifi.h"
#include "terminal/kernel/device/radio_module.h"
#include "terminal/kernel/device/tick_counter.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/menus/change_this_picker.h"
#include "terminal/menus/menu_engine.h"
#include "terminal/menus/port_screen_io.h"
#include "terminal/menus/port_target.h"
#include "terminal/menus/screen_io.h"

namespace {

// Lets the user set up, test and view the WIFI part of a port record, for whichever port is the
// current target. The setting screens share one path: read the record into a work copy, show the
// old value, take the new one, change the copy and store it as a whole, so leaving before the
// store changes nothing. The connection test uses the stored record to start the module, connect
// and exchange single bytes. Texts are found by slot number, and a title's items or prompts follow
// it in consecutive slots, so the order of the text table is part of this code.
constexpr int kSlotWifiTitle = 111;        // "  WIFI", then its three items
constexpr int kSlotSettingTitle = 115;     // "  Setting", then its items
constexpr int kSlotSsidTitle = 121;        // "  WIFI SSID", then "1.Set by search", "2.Set by keyin"
constexpr int kSlotApListTitle = 124;
constexpr int kSlotNoModuleSearch = 125;
constexpr int kSlotInitialFail = 126;
constexpr int kSlotScanTitle = 127;
constexpr int kSlotPleaseWait = 128;
constexpr int kSlotNoAp = 129;
constexpr int kSlotSetSsidOk = 131;
constexpr int kSlotSecurityKey = 132;
constexpr int kSlotInputNewKey = 133;
constexpr int kSlotSetKeyOk = 134;
constexpr int kSlotKeyinTitle = 135;
constexpr int kSlotKeyinCurrent = 136;
constexpr int kSlotNewSsid = 137;
constexpr int kSlotKeyinSecurityKey = 138;
constexpr int kSlotNewKey = 139;
constexpr int kSlotNetworkTitle = 140;     // "  Network", then its five items
constexpr int kSlotNetworkTypeTitle = 146;
constexpr int kSlotConnectTitle = 162;
constexpr int kSlotConnectIp = 163;
constexpr int kSlotNewIp = 164;
constexpr int kSlotFormatNotCorrect = 165;
constexpr int kSlotConnectPort = 166;
constexpr int kSlotNewPort = 167;
constexpr int kSlotOverRange = 168;
constexpr int kSlotScaleTitle = 169;
constexpr int kSlotTcpTitle = 171;
constexpr int kSlotNoModuleTcp = 172;
constexpr int kSlotTcpConnected = 173;
constexpr int kSlotAlreadyOn = 174;
constexpr int kSlotTcpConnectIp = 175;
constexpr int kSlotTcpConnectPort = 176;
constexpr int kSlotWaitConnecting = 177;
constexpr int kSlotConnectFail = 178;
constexpr int kSlotConnected = 179;
constexpr int kSlotAnyKeyToTest = 180;
constexpr int kSlotStartTest = 181;
constexpr int kSlotRead = 182;
constexpr int kSlotBytes = 183;
constexpr int kSlotSend = 184;
constexpr int kSlotInfoTitle = 185;
constexpr int kSlotDisable = 188;
constexpr int kSlotLow = 194;              // "1.Low", "2.Medium", "3.High"
constexpr int kSlotInfrastructure = 197;   // "1.Infrastructure", "2.AdHoc"

constexpr const char* kDhcpTitle = "  DHCP";
constexpr int kSearchLines = 8;
// Sizes the line and item arrays of the search; a longer scan result is cut to it.
constexpr int kMaxAccessPoints = 15;
constexpr int kShortKeySecurity = 3;       // the access point wants a 26-digit key
constexpr int kFormatErrorBusyUnits = 156666;
// First value that is too large: 65535 is the highest port accepted.
constexpr long kPortLimit = 65536;
constexpr unsigned kPollMs = 10;
constexpr int kKeyEscape = 27;

// One address screen of "  Network": its title, prompt and success texts and its field.
struct AddressScreen {
    int titleSlot;  // "Current:", the prompt, the success text and the DHCP text follow it
    // A pointer to member, so that one routine can edit each of three fields; it fits fields of
    // exactly 16 characters.
    char (__WIFI_INFO::*field)[16];
};

SMENU_SCROLL_ITEM Item(int slot, MenuFunction function) { return {PortText(slot), function, nullptr}; }

// The descriptor lives on this stack frame and points into the caller's items. That is enough,
// because the menu call returns only once the user has left the menu.
void RunMenu(int titleSlot, std::span<SMENU_SCROLL_ITEM> items)
{
    const int count = static_cast<int>(items.size());
    SMENU_SCROLL menu{count, 1, 0, PortText(titleSlot), 0, count, items.data()};
    Kernel_prc_menu_scroll(&menu);
}

// A picker that returns after the choice: the chosen index, -1 after ESC.
int Pick(const char* title, int firstSlot, int count, int start)
{
    // Room for three choices, so count must not exceed 3.
    std::array<SMENU_SCROLL_ITEM, 3> items{};
    for (int i = 0; i < count; ++i) items[static_cast<size_t>(i)] = Item(firstSlot + i, nullptr);
    // Start positions count from 1, stored values from 0, so callers pass the value plus one. A
    // stored value outside the choices still gives a valid start: 7 becomes 8 and is clamped to 2
    // in a list of two.
    SMENU_SCROLL menu{count, std::clamp(start, 1, count), 1, title, 0, count, items.data()};
    return Kernel_prc_menu_scroll(&menu);
}

bool HasModule() { return Ident_GetRadioOption() == '2' && Wifi_IsPresent(); }

// The connection is closed while the module is still running; only then is the module stopped.
void StopModule()
{
    Wifi_Close();
    Wifi_Stop();
}

// Stores the work copy; on success shows the text at (column, row), else the refusal there.
void StoreThenConfirm(const PORT_SETTING& work, int column, int row, int okSlot)
{
    // The store call is given the row and shows a refusal there itself, so nothing more is printed
    // in that case.
    if (PortTarget_StoreWifi(work, row) != kPortDone) return;
    PortScreen_Message(column, row, PortText(okSlot));
}

// The key screen after an access point that wants a key was chosen; ESC keeps the key as it is.
void AskKey(PORT_SETTING& work, int security)
{
    PortScreen_Begin(kSlotScanTitle);
    Screen_PrintAt(0, 1, PortText(kSlotSecurityKey));
    PortScreen_ShowField(2, work.wifi.securityKey, sizeof work.wifi.securityKey, true);
    Screen_PrintAt(0, 3, PortText(kSlotInputNewKey));
    std::array<char, sizeof work.wifi.securityKey> key{};
    if (!PortScreen_AskText(4, security == kShortKeySecurity ? "%26s" : "%63s", key, '*')) {
        // ESC gives up the key only: the access point and security mode chosen before are in the
        // work copy and are stored with the old key.
        PortTarget_StoreWifi(work, 6);
        return;
    }
    // The whole buffer is copied, not just the typed characters, so no tail of a longer old key
    // stays behind the new one.
    std::memcpy(work.wifi.securityKey, key.data(), key.size());
    StoreThenConfirm(work, 1, 6, kSlotSetKeyOk);
}

// Runs from scan to store: check the module, scan, list the results, take the chosen name and
// security into the work copy, then ask for a key if the access point wants one. Until the final
// store each way out leaves the record as it was.
void SetBySearch()
{
    Kernel_clr_scr();
    if (!HasModule()) {
        PortScreen_Message(1, 1, PortText(kSlotNoModuleSearch));
        return;
    }
    // Lives until the function returns, so the pause covers the scan, the user's choice and the
    // key entry alike.
    RealTimeLinkPause pause(kIfWifi);
    // The start is tried only on a module that is off; one that already has power goes straight to
    // the scan.
    if (Wifi_GetPowerState() == 0 && Wifi_Start() != kWifiDone) {
        Wifi_Stop();
        PortScreen_Message(1, 5, PortText(kSlotInitialFail));
        return;
    }
    PORT_SETTING work = PortTarget_Read();
    PortScreen_Begin(kSlotScanTitle);
    Screen_PrintAt(0, 1, PortText(kSlotPleaseWait));
    WIFI_AP_LIST list{};
    const bool scanned = Wifi_ScanAccessPoints(&list) == kWifiDone;
    // The results are already in the local list, so the module need not run while the user
    // chooses.
    Wifi_Stop();
    // A failed scan counts as zero access points and ends in the same message as an empty one. The
    // upper limit keeps the loop below inside its arrays.
    const int found = scanned ? std::min(static_cast<int>(list.count), kMaxAccessPoints) : 0;
    if (found == 0) {
        Screen_ClearRow(1);
        PortScreen_Message(0, 1, PortText(kSlotNoAp));
        return;
    }
    Screen_ClearRow(1);
    char lines[kMaxAccessPoints][32] = {};
    std::array<SMENU_SCROLL_ITEM, kMaxAccessPoints> items{};
    for (int i = 0; i < found; ++i) {
        // The length is bounded by the field, since a name that fills it has no terminator.
        const std::string ssid(list.ssid[i], strnlen(list.ssid[i], sizeof list.ssid[i]));
        WifiScreens_AccessPointLine(ssid.c_str(), list.security[i], list.rssi[i], lines[i]);
        // The item keeps a pointer to its line, so the lines array has to stay in scope until the
        // menu call below is over.
        items[static_cast<size_t>(i)] = SMENU_SCROLL_ITEM{lines[i], nullptr, nullptr};
    }
    // Up to eight results are all visible; with fifteen the list shows eight lines and scrolls.
    // The third value makes the menu return after the choice.
    SMENU_SCROLL menu{found, 1, 1, PortText(kSlotApListTitle), 0, std::min(found, kSearchLines), items.data()};
    const int chosen = Kernel_prc_menu_scroll(&menu);
    if (chosen < 0 || chosen >= found) return;
    PortScreen_SetField(work.wifi.ssid, std::string(list.ssid[chosen], strnlen(list.ssid[chosen], 36)).c_str());
    const int security = list.security[chosen];
    // Scan codes and stored modes are numbered differently: 2 stays 2, but 3 is stored as 1. Any
    // other code except 0 leaves the stored mode alone and still asks for a key.
    switch (security) {
    case 0:
        // An open access point needs no key, so the record is stored at once; the old key stays in
        // it untouched.
        work.wifi.securityMode = 0;
        Kernel_clr_scr();
        StoreThenConfirm(work, 1, 1, kSlotSetSsidOk);
        return;
    case 2: work.wifi.securityMode = 2; break;
    case 3: work.wifi.securityMode = 1; break;
    default: break;
    }
    AskKey(work, security);
}

// Takes name and key one after the other and stores them in one go. ESC at either prompt drops
// both, even a name already typed. An empty entry keeps the old value: with only a key typed, the
// name stays as it was.
void SetByKeyin()
{
    RealTimeLinkPause pause(kIfWifi);
    PORT_SETTING work = PortTarget_Read();
    PortScreen_Begin(kSlotKeyinTitle);
    Screen_PrintAt(0, 1, PortText(kSlotKeyinCurrent));
    PortScreen_ShowField(2, work.wifi.ssid, sizeof work.wifi.ssid);
    Screen_PrintAt(0, 3, PortText(kSlotNewSsid));
    std::array<char, sizeof work.wifi.ssid> ssid{};
    if (PortScreen_ReadText(4, "%32s", ssid) == Typed::Escape) return;
    Screen_PrintAt(0, 5, PortText(kSlotKeyinSecurityKey));
    PortScreen_ShowField(6, work.wifi.securityKey, sizeof work.wifi.securityKey, true);
    Screen_PrintAt(0, 7, PortText(kSlotNewKey));
    std::array<char, sizeof work.wifi.securityKey> key{};
    if (PortScreen_ReadText(8, "%63s", key, '*') == Typed::Escape) return;
    // With nothing typed there is nothing to store, so the record is not written.
    if (!ssid[0] && !key[0]) return;
    if (ssid[0]) std::memcpy(work.wifi.ssid, ssid.data(), ssid.size());
    if (key[0]) std::memcpy(work.wifi.securityKey, key.data(), key.size());
    PortTarget_StoreWifi(work, 8);
}

void SsidMenu()
{
    std::array items{Item(kSlotSsidTitle + 1, &SetBySearch), Item(kSlotSsidTitle + 2, &SetByKeyin)};
    RunMenu(kSlotSsidTitle, items);
}

void Dhcp()
{
    PORT_SETTING work = PortTarget_Read();
    // The items stand in the order of the stored values, so the chosen index is the new value: 0
    // for the first, Disable, and 1 for the second, the value the other screens test for.
    const int chosen = Pick(kDhcpTitle, kSlotDisable, 2, static_cast<int>(work.wifi.dhcp) + 1);
    if (chosen < 0) return;
    work.wifi.dhcp = static_cast<DWORD>(chosen);
    PortTarget_StoreWifi(work, 1);
}

// One screen for the IP address, the subnet mask and the gateway. Each owns five slots in a row:
// for the IP address these are 147 title, 148 current value, 149 prompt, 150 success and 151 the
// DHCP text, and the subnet mask starts at 152.
void Address(const AddressScreen& screen)
{
    RealTimeLinkPause pause(kIfWifi);
    PORT_SETTING work = PortTarget_Read();
    Kernel_clr_scr();
    // With DHCP on, the address cannot be edited: the screen shows its DHCP text and ends.
    if (work.wifi.dhcp == 1) {
        PortScreen_Message(0, 1, PortText(screen.titleSlot + 4));
        return;
    }
    Screen_PrintAt(0, 0, PortText(screen.titleSlot));
    Screen_PrintAt(0, 1, PortText(screen.titleSlot + 1));
    // A reference into the work copy, so the write near the end lands in the record that is then
    // stored.
    char (&field)[16] = work.wifi.*screen.field;
    PortScreen_ShowField(2, field, sizeof field);
    Screen_PrintAt(0, 4, PortText(screen.titleSlot + 2));
    // One wider than the field: a sixteenth character is refused, not cut off.
    std::array<char, sizeof field + 1> typed{};
    if (!PortScreen_AskText(5, "%16s", typed)) return;
    if (std::strlen(typed.data()) >= sizeof field) {
        PortTarget_ShowRefusal(kPortBadArgument, 6);
        return;
    }
    PortScreen_SetField(field, typed.data());
    StoreThenConfirm(work, 0, 6, screen.titleSlot + 3);
}

void IpAddress() { Address({147, &__WIFI_INFO::ipAddress}); }
void SubnetMask() { Address({152, &__WIFI_INFO::subnetMask}); }
void Gateway() { Address({157, &__WIFI_INFO::gateway}); }

void NetworkType()
{
    PORT_SETTING work = PortTarget_Read();
    const int chosen = Pick(PortText(kSlotNetworkTypeTitle), kSlotInfrastructure, 2, static_cast<int>(work.wifi.networkType) + 1);
    if (chosen < 0) return;
    work.wifi.networkType = static_cast<DWORD>(chosen);
    PortTarget_StoreWifi(work, 1);
}

void Network()
{
    std::array items{Item(kSlotNetworkTitle + 1, &Dhcp), Item(kSlotNetworkTitle + 2, &IpAddress),
                     Item(kSlotNetworkTitle + 3, &SubnetMask), Item(kSlotNetworkTitle + 4, &Gateway),
                     Item(kSlotNetworkTitle + 5, &NetworkType)};
    // The remote port always joins an infrastructure network: it has no network-type choice.
    RunMenu(kSlotNetworkTitle, std::span(items).first(PortTarget_IsRemote() ? 4 : 5));
}

// Longer than 6 characters, exactly three dots, no two side by side.
bool ConnectIpValid(const char* text)
{
    const size_t n = std::strlen(text);
    if (n <= 6 || std::count(text, text + n, '.') != 3) return false;
    return std::strstr(text, "..") == nullptr;
}

// Shows an input's error on its row for a moment, then clears the row for the next try.
void InputError(int row, int slot)
{
    Screen_ClearRow(row);
    Screen_PrintAt(0, row, PortText(slot));
    BusyWaitDelay(kFormatErrorBusyUnits);
    Screen_ClearRow(row);
}

// Edits the address and the port of the other side. Each prompt repeats until the entry is valid,
// empty or ESC; empty keeps the old value, and ESC leaves without storing either, even when the
// address was already accepted.
void ConnectSetting()
{
    RealTimeLinkPause pause(kIfWifi);
    PORT_SETTING work = PortTarget_Read();
    PortScreen_Begin(kSlotConnectTitle);
    Screen_PrintAt(0, 1, PortText(kSlotConnectIp));
    PortScreen_ShowField(2, work.wifi.connectIp, sizeof work.wifi.connectIp);
    Screen_PrintAt(0, 3, PortText(kSlotNewIp));
    std::array<char, sizeof work.wifi.connectIp> ip{};
    for (;;) {
        const Typed typed = PortScreen_ReadText(4, "%15s", ip);
        if (typed == Typed::Escape) return;
        if (typed == Typed::Empty || ConnectIpValid(ip.data())) break;
        InputError(4, kSlotFormatNotCorrect);
    }
    Screen_PrintAt(0, 5, PortText(kSlotConnectPort));
    Kernel_gotoxy(0, 6);
    Kernel_printf("%d", static_cast<int>(work.wifi.connectPort));
    Screen_PrintAt(0, 7, PortText(kSlotNewPort));
    std::array<char, 8> portText{};
    // -1 stands for "no new port", since 0 is a valid entry.
    long port = -1;
    for (;;) {
        const Typed typed = PortScreen_ReadText(8, "%5s", portText);
        if (typed == Typed::Escape) return;
        if (typed == Typed::Empty) break;
        char* end = nullptr;
        // At most five characters are read, so the number cannot overflow a long.
        port = std::strtol(portText.data(), &end, 10);
        // 65535 is taken. 70000 is all digits but too large and gets the range text; 12a stops the
        // conversion at the letter and gets the format text.
        if (*end == '\0' && port >= 0 && port < kPortLimit) break;
        InputError(8, *end == '\0' ? kSlotOverRange : kSlotFormatNotCorrect);
        // Forgets the refused number, so that an empty entry on the next try keeps the stored
        // port.
        port = -1;
    }
    if (!ip[0] && port < 0) return;
    if (ip[0]) std::memcpy(work.wifi.connectIp, ip.data(), ip.size());
    if (port >= 0) work.wifi.connectPort = static_cast<DWORD>(port);
    PortTarget_StoreWifi(work, 8);
}

void SystemScale()
{
    PORT_SETTING work = PortTarget_Read();
    const int chosen = Pick(PortText(kSlotScaleTitle), kSlotLow, 3, static_cast<int>(work.wifi.systemScale) + 1);
    if (chosen < 0) return;
    work.wifi.systemScale = static_cast<DWORD>(chosen);
    PortTarget_StoreWifi(work, 1);
}

// A failed TCP test: the text after the lines shown so far, the module off, a key wait.
void ConnectFailed()
{
    Kernel_printf("\r\n%s", PortText(kSlotConnectFail));
    // The module is switched off before the key wait, so it does not keep running while the
    // message stands.
    StopModule();
    Screen_WaitKey();
}

void ShowReceived(const BYTE* bytes, int count)
{
    for (int row = 3; row <= 8; ++row) Screen_ClearRow(row);
    Kernel_gotoxy(0, 3);
    Kernel_printf("%s(%d%s):", PortText(kSlotRead), count, PortText(kSlotBytes));
    for (int i = 0; i < count; ++i) {
        // The output ends on row 7: once the cursor is past column 14, the four characters of the
        // mark take columns 15 to 18 and stay inside a line of 20.
        if (Kernel_wherey() >= 7 && Kernel_wherex() > 14) {
            Kernel_puts(" ...");
            break;
        }
        Kernel_printf("%c", bytes[i]);
    }
}

// The test's loop once connected: keys are sent, bytes received are shown; ESC ends it.
void TcpExchange()
{
    for (;;) {
        const int key = Kernel_getchar();
        BYTE received[1] = {};
        int count = 0;
        if (Wifi_Receive(received, 1, &count) != kWifiDone) {
            ConnectFailed();
            return;
        }
        if (count > 0) ShowReceived(received, count);
        // Tested after the receive and before the send: a byte that came in during this pass is
        // still shown, and ESC itself is never sent.
        if (key == kKeyEscape) {
            StopModule();
            return;
        }
        if (key != 0) {
            Screen_ClearRow(2);
            Kernel_gotoxy(0, 2);
            Kernel_printf("%s(%c[0x%x])..", PortText(kSlotSend), key, key);
            const BYTE byte = static_cast<BYTE>(key);
            int sent = 0;
            // OK appears only if the call succeeded and the byte was really taken; otherwise the
            // line ends after the two dots and the loop goes on.
            if (Wifi_Send(&byte, 1, &sent) == kWifiDone && sent == 1) Kernel_puts("OK");
        }
        Kernel_SysDelay(kPollMs);
    }
}

}  // namespace

// Lays out one line of the search list: a name of exactly 12 characters, a three-character key
// mark and the signal strength. "Office" with security 2 and strength -67 becomes Office, six
// blanks, then "(*) -67", 19 characters in all. Names are padded so that the marks line up.
void WifiScreens_AccessPointLine(const char* ssid, int security, int rssi, char (&line)[32])
{
    std::string name(ssid);
    // A name of 12 characters stays whole; one of 13 keeps its first ten and gets two dots, which
    // makes 12 again.
    if (name.size() > 12) name = name.substr(0, 10) + "..";
    name.resize(12, ' ');
    std::snprintf(line, sizeof line, "%s%s %d", name.c_str(), security != 0 ? "(*)" : "   ", rssi);
}

void WifiScreens_Settings()
{
    std::array items{Item(kSlotSettingTitle + 1, &SsidMenu), Item(kSlotSettingTitle + 2, &Network),
                     Item(kSlotSettingTitle + 3, &ConnectSetting), Item(kSlotSettingTitle + 4, &SystemScale)};
    RunMenu(kSlotSettingTitle, items);
}

// Tests the stored settings with a real connection. Three checks come first, and each can end the
// test with its own text before the link is paused or the module touched: no module, already
// connected, already powered.
void WifiScreens_TcpTest()
{
    const PORT_SETTING work = PortTarget_Read();
    PortScreen_Begin(kSlotTcpTitle);
    if (!HasModule()) {
        PortScreen_Message(0, 1, PortText(kSlotNoModuleTcp));
        return;
    }
    // Asked before the power state, because a connected module has power too and would otherwise
    // get the more general text.
    if (Wifi_IsConnected()) {
        PortScreen_Message(0, 1, PortText(kSlotTcpConnected));
        return;
    }
    if (Wifi_GetPowerState() != 0) {
        PortScreen_Message(0, 1, PortText(kSlotAlreadyOn));
        return;
    }
    RealTimeLinkPause pause(kIfWifi);
    Kernel_gotoxy(0, 1);
    Kernel_printf("%s\r\n", PortText(kSlotTcpConnectIp));
    Kernel_printf(" %s", std::string(work.wifi.connectIp, strnlen(work.wifi.connectIp, sizeof work.wifi.connectIp)).c_str());
    Kernel_gotoxy(0, 3);
    Kernel_printf("%s\r\n", PortText(kSlotTcpConnectPort));
    Kernel_printf(" %d", static_cast<int>(work.wifi.connectPort));
    Screen_PrintAt(0, 5, PortText(kSlotWaitConnecting));
    // A module that does not answer its start never connects: no open is tried on it.
    if (Wifi_Start() != kWifiDone || Wifi_ApplyPortSettings(PortTarget_Get()) != kWifiDone || Wifi_Open() != kWifiDone) {
        ConnectFailed();
        return;
    }
    Kernel_printf("\r\n%s", PortText(kSlotConnected));
    Kernel_printf("\r\n%s", PortText(kSlotAnyKeyToTest));
    Screen_WaitKey();
    PortScreen_Begin(kSlotTcpTitle);
    Screen_PrintAt(0, 1, PortText(kSlotStartTest));
    TcpExchange();
}

void WifiScreens_Info()
{
    const PORT_SETTING record = PortTarget_Read();
    const __WIFI_INFO& wifi = record.wifi;
    PortScreen_Begin(kSlotInfoTitle);
    Kernel_gotoxy(0, 1);
    if (PortTarget_IsRemote()) Kernel_puts("Remote port ..");
    else Kernel_printf("Linking port %d..", PortTarget_Get());
    // Stops at the field's width, so a field filled to its last character is not read beyond its
    // end.
    auto text = [](const char* field, size_t width) { return std::string(field, strnlen(field, width)); };
    Kernel_gotoxy(0, 2);
    Kernel_printf("MAC: %s", text(wifi.macText, sizeof wifi.macText).c_str());
    Kernel_gotoxy(0, 3);
    // The same test as in Address: with DHCP on, the stored addresses are not shown. Each later
    // line starts with its own line break, so the remote address follows on row 4 with DHCP and on
    // row 7 without.
    if (wifi.dhcp == 1) {
        Kernel_puts("DHCP: Enable");
    } else {
        Kernel_puts("DHCP: Disable");
        Kernel_printf("\r\nIP: %s", text(wifi.ipAddress, sizeof wifi.ipAddress).c_str());
        Kernel_printf("\r\nMK: %s", text(wifi.subnetMask, sizeof wifi.subnetMask).c_str());
        Kernel_printf("\r\nGW: %s", text(wifi.gateway, sizeof wifi.gateway).c_str());
    }
    Kernel_printf("\r\nrIP: %s", text(wifi.connectIp, sizeof wifi.connectIp).c_str());
    Kernel_printf("\r\nrPort: %d", static_cast<int>(wifi.connectPort));
    Screen_WaitKey();
}

void WifiScreens_Menu()
{
    std::array items{Item(kSlotWifiTitle + 1, &WifiScreens_Settings), Item(kSlotWifiTitle + 2, &WifiScreens_TcpTest),
                     Item(kSlotWifiTitle + 3, &WifiScreens_Info)};
    RunMenu(kSlotWifiTitle, items);
}
