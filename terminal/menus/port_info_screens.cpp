// The linking ports' information pages: one page a port with its interface and that interface's
// settings.
#include <array>
#include <string>
#include <cstring>

#include "terminal/kernel/comms/port_result.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/menus/linking_port_screens.h"
#include "terminal/menus/port_screen_io.h"
#include "terminal/menus/screen_io.h"

namespace {

// Shows up to four pages in turn, one for each linking port. For every port a new record is filled
// by Bios_GetPort, the title and port number are drawn, and InterfaceRows adds the rows that suit
// the record's interface. A key press then moves to the next page, or leaves if it is Escape. The
// labels are picked by slot number, so these constants have to follow the order of the menu text
// tables.
constexpr int kSlotInfoTitle = 376;   // "  LinkingPort info."
constexpr int kSlotPort = 377;        // "Port :"
constexpr int kSlotInterface = 378;   // "Interface:"
constexpr int kSlotNone = 379;
constexpr int kSlotBaudRate = 380;
constexpr int kSlotBt = 381;
constexpr int kSlotLocalAddress = 108;
constexpr int kSlotDeviceName = 109;
constexpr int kSlotLinkAddress = 110;
constexpr int kKeyEscape = 27;
// Indexed by the record's comBaudIndex, so the order is fixed: 0 gives 115200 and 5 gives 4800. It
// is the same order as the baud rate items in menu text slots 59 to 64.
constexpr std::array<const char*, 6> kBaudTexts{"115200", "57600", "38400", "19200", "9600", "4800"};

// Takes the array by reference so that its size N is known at compile time; a plain pointer does
// not compile here.
template <size_t N>
std::string Field(const char (&field)[N])
{
    // strnlen stops at the terminator or after N bytes, so a field filled to its last byte without
    // a terminator is still read within its bounds.
    return std::string(field, strnlen(field, N));
}

void PrintLine(int row, const std::string& text) { Screen_PrintAt(0, row, text.c_str()); }

// Draws from row 2 downwards and leaves the rows above to the caller. The interface name is
// written straight after its label, without moving the cursor, so each case has to print the name
// before it positions anything else.
void InterfaceRows(const PORT_SETTING& record)
{
    Kernel_gotoxy(0, 2);
    Kernel_puts(PortText(kSlotInterface));
    switch (record.interface) {
    case kIfNone: Kernel_puts(PortText(kSlotNone)); break;
    case kIfCom:
        Kernel_puts("COM");
        Screen_PrintAt(0, 3, PortText(kSlotBaudRate));
        // Index 2 prints "38400"; an index of 6 or more prints an empty line instead of reading
        // past the table.
        PrintLine(4, record.comBaudIndex < kBaudTexts.size() ? kBaudTexts[record.comBaudIndex] : "");
        break;
    case kIfUsb: Kernel_puts("USB"); break;
    // Labels take rows 3, 5 and 7, and each value has the row below its label to itself.
    case kIfBluetooth:
        Kernel_puts(PortText(kSlotBt));
        Screen_PrintAt(0, 3, PortText(kSlotLocalAddress));
        PrintLine(4, Field(record.bt.ownAddress));
        Screen_PrintAt(0, 5, PortText(kSlotDeviceName));
        PrintLine(6, Field(record.bt.deviceName));
        Screen_PrintAt(0, 7, PortText(kSlotLinkAddress));
        PrintLine(8, Field(record.bt.linkAddress));
        break;
    case kIfWifi: {
        const __WIFI_INFO& wifi = record.wifi;
        Kernel_puts("WIFI");
        PrintLine(3, "MAC: " + Field(wifi.macText));
        Kernel_gotoxy(0, 4);
        // Only the value 1 counts as enabled; any other value shows "Disable" and adds the
        // address, mask and gateway rows.
        if (wifi.dhcp == 1) {
            Kernel_puts("DHCP: Enable");
        } else {
            Kernel_puts("DHCP: Disable");
            Kernel_printf("\r\nIP: %s", Field(wifi.ipAddress).c_str());
            Kernel_printf("\r\nMK: %s", Field(wifi.subnetMask).c_str());
            Kernel_printf("\r\nGW: %s", Field(wifi.gateway).c_str());
        }
        // The line breaks continue from wherever the DHCP branch ended: this row is 5 with DHCP
        // enabled, and 8 after the three address rows otherwise.
        Kernel_printf("\r\nrIP: %s", Field(wifi.connectIp).c_str());
        Kernel_printf("\r\nrPort: %d", static_cast<int>(wifi.connectPort));
        break;
    }
    // An interface number not handled above leaves the label without a value.
    default: break;
    }
}

}  // namespace

// Walks through ports 1 to 4 without wrapping round, so after the page of port 4 any key returns
// to the caller.
void LinkingPort_InfoPages()
{
    for (int port = 1; port <= 4; ++port) {
        // Declared inside the loop so that each page starts from an empty record and cannot show
        // values left from the previous port.
        PORT_SETTING record{};
        Bios_GetPort(&record, port);
        PortScreen_Begin(kSlotInfoTitle);
        Kernel_gotoxy(0, 1);
        Kernel_printf("%s %d", PortText(kSlotPort), port);
        InterfaceRows(record);
        // Drops keys pressed before the page was complete; otherwise one of them would turn the
        // page before it could be read.
        Kernel_clr_kb();
        if (Screen_WaitKey() == kKeyEscape) return;
    }
}
