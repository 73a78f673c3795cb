// The Test menu's linking port echo test and scanner test, and the user menu's Scanner(HID).
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/comms/linking_port.h"
#include "terminal/kernel/comms/port_result.h"
#include "terminal/kernel/comms/remote_port.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/display/text_output.h"
#include "terminal/menus/menu_engine.h"
#include "terminal/menus/menu_texts.h"
#include "terminal/menus/screen_io.h"
#include "terminal/menus/system_screens.h"
#include "terminal/scan/scan_engine.h"
#include "terminal/scan/scan_result.h"

namespace {

// Runs three interactive screens: an echo test for a linking port picked from a scroll menu, a
// loop that shows each decoded barcode, and a line entry that sends each text through the remote
// port. Each repeats until Escape and then shuts down what it used, by closing the port or halting
// the scanner. The echo test also ends on a link error, through LinkFail, which closes the port
// itself. Labels are looked up by slot number when a screen is drawn, so the constants must follow
// the order of the menu text tables.
constexpr int kSlotPortTestTitle = 293;
// First of four consecutive slots, 294 to 297, which SysMenu_LinkingPortTest reaches by adding 0
// to 3.
constexpr int kSlotPortFirst = 294;
constexpr int kSlotNone = 298;
constexpr int kSlotBluetooth = 299;
constexpr int kSlotLinkFail = 300;
constexpr int kSlotScannerTitle = 301;
constexpr int kSlotCodeType = 302;
constexpr int kSlotCodeLen = 303;
constexpr int kSlotFullCode = 304;
constexpr int kSlotHidTitle = 238;
constexpr int kSlotSendData = 239;
constexpr int kSlotSending = 240;
constexpr int kSlotSent = 241;
constexpr int kSlotSendFail = 242;

constexpr int kEchoFirstRow = 3;
// Exclusive end: the echo area is rows 3 to 7, and reaching row 8 is the sign that it is full.
constexpr int kEchoEndRow = 8;
// Counts the bytes produced for the screen, not the bytes of the code, so a control byte shown as
// "(0xA)" uses up five.
constexpr std::size_t kShownCodeBytes = 33;
// Has to exceed the 100 characters that the "%100s" entry format allows by at least one byte for
// the terminator; change the two together.
constexpr int kHidLineBytes = 104;
constexpr int kHidResultRow = 8;
constexpr int kHidWaits = 90;
constexpr unsigned kHidWaitMs = 5;

const char* T(int slot) { return MenuText_Slot(slot); }

// Common end of a failed open, read or write. It closes the port and holds the message until a key
// is pressed, so callers have to return at once and must not use or close the port again.
void LinkFail(int port)
{
    Screen_PrintAt(0, 2, T(kSlotLinkFail));
    Kernel_LinkingPort_Close(port);
    Screen_WaitKey();
}

// Shows the port's selected interface, opens the port and then passes typed characters out and
// received bytes to the screen until Escape or a link error. Every way out after the open attempt
// closes the port, either at the end of this function or in LinkFail.
void PortTest(int port)
{
    Kernel_clr_scr();
    Kernel_gotoxy(0, 0);
    Kernel_printf("  Linking port %d", port);
    const int interface = Kernel_LinkingPort_GetSelectIF(port);
    // Indexed by interface number, so the order matters. The null entries belong to the none and
    // Bluetooth cases, whose names come from the menu texts instead.
    static constexpr const char* kInterfaceNames[] = {nullptr, "COM", "USB", nullptr, "WIFI"};
    // Bluetooth is tested first and the range is checked before indexing, so neither a null entry
    // nor an index outside the array is used as the name. Any number out of range is shown as
    // none.
    const char* name = interface == kIfBluetooth ? T(kSlotBluetooth)
                       : interface > kIfNone && interface <= kIfWifi ? kInterfaceNames[interface]
                                                                    : T(kSlotNone);
    Kernel_gotoxy(0, 1);
    Kernel_printf("I/F : %s", name);
    // Same range as for the name above: without a usable interface there is nothing to open, so
    // the screen only waits for a key.
    if (interface <= kIfNone || interface > kIfWifi) {
        Screen_WaitKey();
        return;
    }
    if (Kernel_LinkingPort_Open(port) != kPortDone) {
        LinkFail(port);
        return;
    }
    Kernel_gotoxy(0, kEchoFirstRow);
    // Each pass handles at most one key and one received byte, so neither direction can hold up
    // the other for a long run of data.
    for (;;) {
        const int key = Kernel_getchar();
        if (key == 27) break;
        // Only printable ASCII is sent; other keys are ignored. The character is shown before it
        // is written, so if the far end echoes it, typing A puts two of them on the screen.
        if (key >= 32 && key <= 126) {
            const char byte = static_cast<char>(key);
            Kernel_putchar(byte);
            if (Kernel_LinkingPort_Write(port, &byte, 1) != 1) {
                LinkFail(port);
                return;
            }
        }
        char received = 0;
        const int read = Kernel_LinkingPort_Read(port, &received, 1);
        // A negative count is a link error, while zero only means that nothing has arrived yet and
        // the loop goes on.
        if (read < 0) {
            LinkFail(port);
            return;
        }
        if (read > 0) Kernel_putchar(received);
        // Column 0 of row 8 is where the cursor lands once row 7 has been filled. The echo area is
        // then wiped and writing starts again at row 3, which leaves the heading on rows 0 and 1
        // in place.
        if (Kernel_wherex() == 0 && Kernel_wherey() >= kEchoEndRow) {
            for (int row = kEchoFirstRow; row < kEchoEndRow; ++row) Screen_ClearRow(row);
            Kernel_gotoxy(0, kEchoFirstRow);
        }
    }
    // Reached only through Escape, since the error paths have already closed the port in LinkFail.
    Kernel_LinkingPort_Close(port);
}

// Menu items call a function without arguments, so each port number needs a wrapper of its own.
void Port1() { PortTest(1); }
void Port2() { PortTest(2); }
void Port3() { PortTest(3); }
void Port4() { PortTest(4); }

// The decoded text for the screen: control bytes as "(0x..)", cut after 33 bytes with "...".
std::string ShownCode(const char* text)
{
    std::string shown;
    for (const char* c = text; *c; ++c) {
        // Tested before a byte is added, so 33 plain characters appear whole and a 34th is
        // replaced by the dots. A control byte met at length 32 is still written in full, which
        // takes the text to 38 bytes before the cut.
        if (shown.size() >= kShownCodeBytes) {
            shown += "...";
            break;
        }
        // Made unsigned before the comparison: where char is signed, bytes from 128 up, as in
        // Chinese text, would be negative and be taken for control bytes.
        const auto byte = static_cast<unsigned char>(*c);
        if (byte < 32 || byte == 127) {
            // The longest form, such as "(0x1F)", takes six characters and a terminator, which
            // fits in eight bytes.
            char hex[8];
            std::snprintf(hex, sizeof hex, "(0x%X)", byte);
            shown += hex;
        } else {
            shown.push_back(static_cast<char>(byte));
        }
    }
    return shown;
}

}  // namespace

// The menu holds a pointer to the local items array, which stays valid because
// Kernel_prc_menu_scroll is called before this function returns. The labels are looked up on every
// call, so they follow a language change.
void SysMenu_LinkingPortTest()
{
    std::array<SMENU_SCROLL_ITEM, 4> items{{{T(kSlotPortFirst), &Port1, nullptr},
                                            {T(kSlotPortFirst + 1), &Port2, nullptr},
                                            {T(kSlotPortFirst + 2), &Port3, nullptr},
                                            {T(kSlotPortFirst + 3), &Port4, nullptr}}};
    SMENU_SCROLL menu{4, 1, 0, T(kSlotPortTestTitle), 0, 4, items.data()};
    Kernel_prc_menu_scroll(&menu);
}

// Shows each decoded code until Escape. Config mode is left for the length of the test if it was
// on, and started again before the scanner is halted.
void SysMenu_ScannerTest()
{
    Kernel_clr_scr();
    Screen_PrintAt(0, 0, T(kSlotScannerTitle));
    Scan_Init();
    const bool wasConfig = Scan_IsConfigMode() != 0;
    if (wasConfig) Scan_ConfigEnd();
    // The labels become part of the format string, so a percent sign in any of them would be read
    // as a conversion. The three conversions must stay in the order of the arguments passed below:
    // code name, length, shown text. In English the length line comes out as "Code Len.:13" for a
    // 13-character code.
    const std::string format = std::string(T(kSlotScannerTitle)) + "\n" + T(kSlotCodeType) + "\n%s\n" +
                               T(kSlotCodeLen) + "%d\n" + T(kSlotFullCode) + "\n%s";
    for (;;) {
        if (Kernel_getchar() == 27) break;
        if (!Kernel_Decode()) continue;
        // Only this engine type gets a vibration from here after a decode.
        if (Scan_EngineType() == kEngineCcd) Vibrator_Start();
        Kernel_clr_scr();
        const SCAN_RESULT& result = Scan_Result();
        // Changes only what is displayed: the length printed below comes from the scan result, so
        // it can differ from the number of characters on the screen.
        const std::string shown = ShownCode(result.fullCodeBuf);
        Kernel_gotoxy(0, 0);
        Kernel_printf(format.c_str(), result.codeName, static_cast<int>(result.codeLen), shown.c_str());
    }
    if (wasConfig) Scan_ConfigStart();
    Scan_Halt();
}

// Takes one line at a time and sends it through the remote port, redrawing the whole screen for
// each entry. Escape during the entry is the only way out, and it leads to the clean-up below the
// loop.
void UserMenu_ScannerHid()
{
    Kernel_scanf_ctrl_ScannerStatus(1);
    Kernel_scanf_ctrl_AlphaKey(1);
    Kernel_scanf_ctrl_AlphaKey_Mode(0);
    Kernel_scanf_ctrl_password(0);
    Kernel_scanf_ctrl_KeypadLock(0);
    Kernel_scanf_ctrl_Vibrate(1);
    Kernel_scanf_ctrl_ScanWithENT(1);
    Kernel_scanf_ctrl_ScannerSleep(1);
    Kernel_Set_Cursor(kCursorBlock);
    std::array<char, kHidLineBytes> line{};
    for (;;) {
        Kernel_clr_scr();
        Screen_PrintAt(0, 0, T(kSlotHidTitle));
        Screen_PrintAt(0, 1, T(kSlotSendData));
        Kernel_gotoxy(0, 2);
        // Clears the previous entry, so that the empty-line test below cannot mistake old text for
        // a new one.
        line.fill(0);
        const int result = Kernel_scanf("%100s", line.data());
        if (result == kScanfEsc) break;
        // An empty entry is not sent; the screen is drawn again and the entry restarts.
        if (result == kScanfNothing || line[0] == 0) continue;
        Screen_PrintAt(0, kHidResultRow, T(kSlotSending));
        const int length = static_cast<int>(std::strlen(line.data()));
        // Only a return value of 1 counts as sent; every other value shows the failure text.
        const bool sent = Kernel_RemotePort_SendBarcode(line.data(), length, nullptr) == 1;
        // Without this, a result text shorter than the "Sending" text would leave the end of it on
        // the row.
        Screen_ClearRow(kHidResultRow);
        Screen_PrintAt(0, kHidResultRow, T(sent ? kSlotSent : kSlotSendFail));
        // Keys pressed during the send are dropped first, as they would otherwise end the wait
        // below at once.
        Kernel_clr_kb();
        // Keeps the result readable for up to 90 waits of 5 ms, 450 ms in all, before the next
        // pass clears the screen. A key press ends the wait early; the loop only looks at the key
        // ring and does not take the key out.
        for (int wait = 0; wait < kHidWaits && Key_RingIsEmpty(); ++wait) Kernel_SysDelay(kHidWaitMs);
    }
    Kernel_Set_Cursor(kCursorHidden);
    Kernel_scanf_ctrl_ScannerSleep(0);
    Scan_Halt();
}
