// The Bluetooth screens of the remote port and the linking ports on the current port target.
#include "terminal/menus/bluetooth_screens.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "terminal/kernel/comms/bluetooth.h"
#include "terminal/kernel/comms/port_result.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/menus/change_this_picker.h"
#include "terminal/menus/menu_engine.h"
#include "terminal/menus/port_screen_io.h"
#include "terminal/menus/port_target.h"
#include "terminal/menus/screen_io.h"

namespace {

// Builds the Bluetooth menus from text slots and runs the screen behind each item. A settings
// screen reads a full copy of the port's record, changes one field in it and hands the copy to
// PortTarget_StoreBt, so the other fields go back as they were read. The peer search and the link
// test are the two screens that power the module: they hold a RealTimeLinkPause for their whole
// run, call StartModule, and must reach StopModule on each way out. The information page only
// reads the record and leaves the module alone.
constexpr int kSlotBluetoothTitle = 65;       // "  Bluetooth", then its three items
constexpr int kSlotSettingTitle = 69;         // "  Bluetooth setting", then its six items
constexpr int kSlotDeviceNameTitle = 76;
constexpr int kSlotCurrent = 77;
constexpr int kSlotNewDeviceName = 78;
constexpr int kSlotPinTitle = 79;
constexpr int kSlotNewPin = 80;
constexpr int kSlotSecurityModeTitle = 81;    // then "1.Security", "2.Encryption"
constexpr int kSlotSecurityTitle = 84;
constexpr int kSlotEncryptionTitle = 85;
constexpr int kSlotInquiryTitle = 86;
constexpr int kSlotNewInquiry = 88;
constexpr int kSlotMaxResponseTitle = 89;
constexpr int kSlotNewMaxResponse = 91;
constexpr int kSlotPeerTitle = 92;            // then "1.Set by search", "2.Set by keyin"
constexpr int kSlotSearchTitle = 95;
constexpr int kSlotPleaseWaitSearch = 96;
constexpr int kSlotNoDevice = 97;
constexpr int kSlotKeyinTitle = 98;
constexpr int kSlotNewAddress = 100;
constexpr int kSlotAddressError = 101;
constexpr int kSlotTestTitle = 102;
constexpr int kSlotPleaseWaitTest = 103;
constexpr int kSlotLinkFail = 104;
constexpr int kSlotWaitForPair = 105;
constexpr int kSlotInfoTitle = 106;
constexpr int kSlotLocalAddress = 108;
constexpr int kSlotDeviceName = 109;
constexpr int kSlotLinkAddress = 110;

constexpr int kMaxInquiryTimeout = 48;
constexpr int kMaxResponses = 10;
constexpr size_t kMinPin = 4;
constexpr size_t kPeerDigits = 12;
constexpr int kSearchLines = 8;
// Together with kPollMs this bounds the power-up wait: 200 polls of 10 ms, about 2 seconds.
constexpr int kPowerWaitPolls = 200;
constexpr unsigned kPollMs = 10;
constexpr int kKeyEscape = 27;

// The test's echo area: rows 3..7, wrapping back to row 3 once the cursor reaches row 8.
constexpr int kEchoFirstRow = 3;
constexpr int kEchoEndRow = 8;

SMENU_SCROLL_ITEM Item(int slot, MenuFunction function) { return {PortText(slot), function, nullptr}; }

// The descriptor points into the caller's array, which must live until the menu returns; the
// callers pass a local array and block here. The zero after the start item keeps the menu open
// after an item has run, so it ends on ESC.
void RunMenu(int titleSlot, std::span<SMENU_SCROLL_ITEM> items)
{
    const int count = static_cast<int>(items.size());
    SMENU_SCROLL menu{count, 1, 0, PortText(titleSlot), 0, count, items.data()};
    Kernel_prc_menu_scroll(&menu);
}

// Starts the module with the port's settings and waits for its power-up (bounded).
void StartModule()
{
    Bt_Start();
    // The settings of the current port are applied after the start and before the wait, so the
    // power-up poll comes last.
    Bt_ApplyPortSetting(PortTarget_Get());
    // The loop ends early once power is on. Running out of polls is not reported, so callers learn
    // of a dead module from the inquiry or the open that follows.
    for (int i = 0; i < kPowerWaitPolls && Bt_GetPowerState() != kBtPowerOn; ++i) Kernel_SysDelay(kPollMs);
}

void StopModule()
{
    Bt_Close();
    Bt_Stop();
}

void DeviceName()
{
    PORT_SETTING work = PortTarget_Read();
    PortScreen_Begin(kSlotDeviceNameTitle);
    Screen_PrintAt(0, 1, PortText(kSlotCurrent));
    PortScreen_ShowField(2, work.bt.deviceName, sizeof work.bt.deviceName);
    Screen_PrintAt(0, 4, PortText(kSlotNewDeviceName));
    std::array<char, sizeof work.bt.deviceName> name{};
    if (!PortScreen_AskText(5, "%16s", name)) return;
    // The whole field is copied, not just the typed characters, so nothing of a longer old name is
    // left behind the new one.
    std::memcpy(work.bt.deviceName, name.data(), name.size());
    PortTarget_StoreBt(work, 7);
}

void PinCode()
{
    PORT_SETTING work = PortTarget_Read();
    PortScreen_Begin(kSlotPinTitle);
    Screen_PrintAt(0, 1, PortText(kSlotNewPin));
    std::array<char, sizeof work.bt.pinCode> pin{};
    // A PIN shorter than the module takes is dropped without a word, as the module would refuse it.
    if (!PortScreen_AskText(2, "%16s", pin) || std::strlen(pin.data()) < kMinPin) return;
    std::memcpy(work.bt.pinCode, pin.data(), pin.size());
    PortTarget_StoreBt(work, 4);
}

// The inquiry time-out and maximum responses: a typed number kept within 1..highest.
void NumberScreen(int titleSlot, int promptSlot, DWORD __BT_INFO::*field, int highest)
{
    // The field is chosen by a pointer to member, so one routine serves both settings. The current
    // value is shown from the same copy that is later stored.
    PORT_SETTING work = PortTarget_Read();
    PortScreen_Begin(titleSlot);
    Screen_PrintAt(0, 1, PortText(kSlotCurrent));
    Kernel_gotoxy(0, 2);
    Kernel_printf("%d", static_cast<int>(work.bt.*field));
    Screen_PrintAt(0, 3, PortText(promptSlot));
    int value = 0;
    if (!PortScreen_AskNumber(4, "%2d", value)) return;
    // Out-of-range input is corrected, not refused: for the inquiry time-out a typed 60 is stored
    // as 48 and a 0 as 1; for the maximum responses 25 becomes 10.
    work.bt.*field = static_cast<DWORD>(std::clamp(value, 1, highest));
    PortTarget_StoreBt(work, 6);
}

void InquiryTimeout() { NumberScreen(kSlotInquiryTitle, kSlotNewInquiry, &__BT_INFO::inquiryTimeout, kMaxInquiryTimeout); }
void MaxResponse() { NumberScreen(kSlotMaxResponseTitle, kSlotNewMaxResponse, &__BT_INFO::maxResponses, kMaxResponses); }

// Menu items take plain functions without arguments, so each flag value has its own small wrapper
// around this. The record is read again at the moment of the choice.
void StoreFlag(DWORD __BT_INFO::*field, DWORD value)
{
    PORT_SETTING work = PortTarget_Read();
    work.bt.*field = value;
    PortTarget_StoreBt(work, 1);
}

void SecurityOff() { StoreFlag(&__BT_INFO::security, 0); }
void SecurityOn() { StoreFlag(&__BT_INFO::security, 1); }
void EncryptionOff() { StoreFlag(&__BT_INFO::encryption, 0); }
void EncryptionOn() { StoreFlag(&__BT_INFO::encryption, 1); }

void Security()
{
    // The picker counts its items from 1: a stored 1 highlights Enable (item 2), and any other
    // value highlights Disable (item 1).
    ChangeThisPicker_Run(PortText(kSlotSecurityTitle), PortTarget_Read().bt.security == 1 ? 2 : 1, &SecurityOff, &SecurityOn);
}

void Encryption()
{
    ChangeThisPicker_Run(PortText(kSlotEncryptionTitle), PortTarget_Read().bt.encryption == 1 ? 2 : 1, &EncryptionOff,
                         &EncryptionOn);
}

void SecurityMode()
{
    std::array items{Item(kSlotSecurityModeTitle + 1, &Security), Item(kSlotSecurityModeTitle + 2, &Encryption)};
    RunMenu(kSlotSecurityModeTitle, items);
}

// Searches for devices, lists them by name and stores the chosen one's address as the peer. The
// list index ties the three arrays together: items[i], names[i] and list.entries[i] are the same
// device.
void SetBySearch()
{
    // Declared first so that it is released last, after StopModule has run on either way out.
    RealTimeLinkPause pause(kIfBluetooth);
    PortScreen_Begin(kSlotSearchTitle);
    Screen_PrintAt(0, 1, PortText(kSlotPleaseWaitSearch));
    BT_INQUIRY_LIST list{};
    PORT_SETTING work = PortTarget_Read();
    StartModule();
    Bt_Inquiry(&list, 1);
    // The reported count is capped at the array's capacity, since it bounds the loop and the menu
    // below.
    const int found = static_cast<int>(std::min<DWORD>(list.count, std::size(list.entries)));
    if (found == 0) {
        // Powered off again, so that the port can still be opened afterwards.
        StopModule();
        Screen_ClearRow(1);
        PortScreen_Message(0, 1, PortText(kSlotNoDevice));
        return;
    }
    Screen_ClearRow(1);
    // Owns the item texts. The items keep only c_str() pointers, so these strings must stay
    // unchanged until the menu has returned.
    std::array<std::string, std::size(list.entries)> names;
    std::array<SMENU_SCROLL_ITEM, std::size(list.entries)> items{};
    for (int i = 0; i < found; ++i) {
        const BT_INQUIRY_ENTRY& entry = list.entries[i];
        // The length is bounded by the field size, so a name that fills its field without a
        // terminator is still read correctly.
        names[i] = std::string(entry.name, strnlen(entry.name, sizeof entry.name));
        // A device that gave no name is listed by its address, so its line is not blank.
        if (names[i].empty()) names[i] = std::string(entry.address, strnlen(entry.address, sizeof entry.address));
        items[i] = SMENU_SCROLL_ITEM{names[i].c_str(), nullptr, nullptr};
    }
    // The items have no routines; the menu returns the chosen index after one choice. With 12
    // devices found, 8 lines show at a time; with 3 found, 3.
    SMENU_SCROLL menu{found, 1, 1, PortText(kSlotSearchTitle), 0, std::min(found, kSearchLines), items.data()};
    const int chosen = Kernel_prc_menu_scroll(&menu);
    // Stopped before the choice is examined, so leaving with ESC powers the module off too.
    StopModule();
    // ESC gives a negative result, which must not be used as an index.
    if (chosen < 0 || chosen >= found) return;
    PortScreen_SetField(work.bt.linkAddress, list.entries[chosen].address);
    PortTarget_StoreBt(work, 1);
}

bool PeerAddressValid(const char* text)
{
    // The length is checked first, so the scan below can read 12 characters without passing the
    // terminator. "00A1B2C3D4E5" passes; "00A1B2" fails here and "00A1B2C3D4EG" fails on its last
    // character.
    if (std::strlen(text) != kPeerDigits) return false;
    // The cast matters: isxdigit is undefined for a negative char.
    return std::all_of(text, text + kPeerDigits, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

void SetByKeyin()
{
    PORT_SETTING work = PortTarget_Read();
    PortScreen_Begin(kSlotKeyinTitle);
    Screen_PrintAt(0, 1, PortText(kSlotCurrent));
    PortScreen_ShowField(2, work.bt.linkAddress, sizeof work.bt.linkAddress);
    Screen_PrintAt(0, 3, PortText(kSlotNewAddress));
    std::array<char, sizeof work.bt.linkAddress> address{};
    if (!PortScreen_AskText(4, "%12s", address)) return;
    // Letters are stored in upper case, so a typed "00a1b2c3d4e5" becomes "00A1B2C3D4E5". Zero
    // bytes after the text are unchanged by toupper.
    for (char& c : address) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A bad address shows the error and leaves the stored one as it was; the user must open the
    // screen again to retry.
    if (!PeerAddressValid(address.data())) {
        PortScreen_Message(0, 6, PortText(kSlotAddressError));
        return;
    }
    std::memcpy(work.bt.linkAddress, address.data(), address.size());
    PortTarget_StoreBt(work, 6);
}

void PeerDevice()
{
    std::array items{Item(kSlotPeerTitle + 1, &SetBySearch), Item(kSlotPeerTitle + 2, &SetByKeyin)};
    RunMenu(kSlotPeerTitle, items);
}

// Shows a character of the link test in the echo area.
void Echo(char c)
{
    // The test comes before the character is drawn, so a full area stays readable until the next
    // character arrives, which then starts again at row 3.
    if (Kernel_wherex() == 0 && Kernel_wherey() >= kEchoEndRow) {
        for (int row = kEchoFirstRow; row < kEchoEndRow; ++row) Screen_ClearRow(row);
        Kernel_gotoxy(0, kEchoFirstRow);
    }
    Kernel_putchar(c);
}

// Waits for the pending connection: true once linked. ESC gives up.
bool AwaitPairing()
{
    for (;;) {
        const int state = Bt_WaitConnect();
        if (state == kBtLinkUp) return true;
        // Only the two in-between states keep the loop going; any other state counts as a failed
        // connection.
        if (state != kBtPending && state != kBtLinkState2) return false;
        Screen_ClearRow(1);
        Screen_PrintAt(0, 1, PortText(kSlotWaitForPair));
        // ESC returns false like a failure, so the caller ends on the link-fail screen in both
        // cases.
        if (Kernel_getchar() == kKeyEscape) return false;
    }
}

// Ends the test after a failure. The module is stopped before the key wait, so it does not stay
// powered while the message is up. Row 1 is used before the link is up; row 2 afterwards, above
// the echo area, so the exchanged text stays visible.
void LinkFailed(int row)
{
    Screen_ClearRow(row);
    Screen_PrintAt(0, row, PortText(kSlotLinkFail));
    StopModule();
    Screen_WaitKey();
}

}  // namespace

void BtScreens_Settings()
{
    // Item texts lie in the slots right after their title: 69 is the title and 70 to 75 are the
    // six items. The order here must therefore match the text table.
    std::array items{Item(kSlotSettingTitle + 1, &DeviceName),     Item(kSlotSettingTitle + 2, &PinCode),
                     Item(kSlotSettingTitle + 3, &SecurityMode),   Item(kSlotSettingTitle + 4, &InquiryTimeout),
                     Item(kSlotSettingTitle + 5, &MaxResponse),    Item(kSlotSettingTitle + 6, &PeerDevice)};
    RunMenu(kSlotSettingTitle, items);
}

// Opens the link, then sends typed characters and shows both these and the received ones in the
// echo area, until ESC or a failed read or write.
void BtScreens_Test()
{
    RealTimeLinkPause pause(kIfBluetooth);
    PortScreen_Begin(kSlotTestTitle);
    Screen_PrintAt(0, 1, PortText(kSlotPleaseWaitTest));
    StartModule();
    const int open = Bt_Open();
    // The open may finish at once or find the link already up; only a pending open goes on to wait
    // for pairing.
    const bool linked = open == kBtDone || open == kBtLinkUp || (open == kBtPending && AwaitPairing());
    if (!linked) {
        LinkFailed(1);
        return;
    }
    Screen_ClearRow(1);
    Kernel_gotoxy(0, kEchoFirstRow);
    for (;;) {
        const int key = Kernel_getchar();
        if (key == kKeyEscape) {
            StopModule();
            return;
        }
        int count = 0;
        // Only printable ASCII is echoed and sent. Other keys, and a turn without a key, fall
        // through to the read, so reception goes on while nobody types.
        if (key >= 32 && key <= 126) {
            Echo(static_cast<char>(key));
            const BYTE byte = static_cast<BYTE>(key);
            if (Bt_Write(&byte, 1, &count) != kBtDone) {
                LinkFailed(2);
                return;
            }
        }
        BYTE received = 0;
        if (Bt_Read(&received, 1, &count) != kBtDone) {
            LinkFailed(2);
            return;
        }
        // A count of 0 is a good read with nothing waiting, so nothing is drawn.
        if (count == 1) Echo(static_cast<char>(received));
        // Each turn handles at most one byte each way, so this pause limits the test to about 100
        // characters a second in each direction.
        Kernel_SysDelay(kPollMs);
    }
}

void BtScreens_Info()
{
    const PORT_SETTING record = PortTarget_Read();
    PortScreen_Begin(kSlotInfoTitle);
    // The running row lets the optional port line push the rest down: the three label and value
    // pairs take rows 1 to 6 for the remote port, and rows 2 to 7 for a linking port.
    int row = 1;
    if (!PortTarget_IsRemote()) {
        Kernel_gotoxy(0, row++);
        Kernel_printf("%s %d", "Linking port", PortTarget_Get());
    }
    Screen_PrintAt(0, row++, PortText(kSlotLocalAddress));
    PortScreen_ShowField(row++, record.bt.ownAddress, sizeof record.bt.ownAddress);
    Screen_PrintAt(0, row++, PortText(kSlotDeviceName));
    PortScreen_ShowField(row++, record.bt.deviceName, sizeof record.bt.deviceName);
    Screen_PrintAt(0, row++, PortText(kSlotLinkAddress));
    PortScreen_ShowField(row, record.bt.linkAddress, sizeof record.bt.linkAddress);
    Screen_WaitKey();
}

void BtScreens_Menu()
{
    std::array items{Item(kSlotBluetoothTitle + 1, &BtScreens_Settings), Item(kSlotBluetoothTitle + 2, &BtScreens_Test),
                     Item(kSlotBluetoothTitle + 3, &BtScreens_Info)};
    RunMenu(kSlotBluetoothTitle, items);
}
