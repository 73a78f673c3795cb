// The remote link and linking port screens as a user meets them: the remote port's interface
// choice and settings from the system menu, the Bluetooth and WIFI screens with their refusals and
// the simulated modules that never answer, the linking ports' menus and information pages.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "devicewindow/device/device_state.h"
#include "terminal/harness/headless_terminal.h"
#include "terminal/harness/keypad_typing.h"
#include "terminal/harness/waits.h"
#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/comms/bluetooth.h"
#include "terminal/kernel/comms/linking_port.h"
#include "terminal/kernel/comms/port_result.h"
#include "terminal/kernel/comms/remote_port.h"
#include "terminal/kernel/comms/wifi.h"
#include "terminal/kernel/device/radio_module.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/kernel/tests/radio_script.h"
#include "terminal/menus/bluetooth_screens.h"
#include "terminal/menus/boot_state.h"
#include "terminal/menus/linking_port_screens.h"
#include "terminal/menus/main_ui.h"
#include "terminal/menus/port_target.h"
#include "terminal/menus/wifi_screens.h"
#include "terminal/menus/tests/menu_screen_reads.h"

namespace {

using namespace std::chrono_literals;

// The hardware version strings used in these tests differ only in their tenth character: 0 here
// for no radio, 1 for Bluetooth only and 2 below for a terminal that offers Bluetooth and WIFI.
// Which items a menu shows follows from it.
constexpr const char* kRadioNone = "10000000000";
constexpr const char* kRadioWifi = "10000000020";

// Changes the radio option of a running terminal. The tests call it between screens, because a
// menu opened afterwards is built for the new option.
void SetRadio(const char* hw) { Ident_SetHwVersion(hw, static_cast<int>(std::strlen(hw))); }

// Reads the stored record afresh on every call, so a check made after a screen has closed sees
// what that screen stored. Port 0 is the remote port, the linking ports count from 1. The result
// is a temporary: copy a text out of it into a std::string to keep it beyond the statement.
PORT_SETTING Port(int port)
{
    PORT_SETTING record{};
    Bios_GetPort(&record, port);
    return record;
}

// Drives the screens in one of two ways. After BootToSystemMenu the terminal's own program runs
// the menus; after BootWithoutMenus a test hands a screen function to Run, which calls it on a
// second thread while the test thread presses keys and reads the display. A screen function blocks
// until it is left, so it cannot be called on the test thread.
class LinkScreensTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The screens must have returned before Shutdown, since their thread still reads keys and
        // draws on this terminal.
        LeaveAll();
        // Takes back the open mark that the linking port test puts on port 1, also when that test
        // stopped early at a failed assertion.
        PortOpenTable_Set(1, -1);
        terminal.Shutdown();
        // The flag is set outside the terminal object, so it is put back here for tests that boot
        // into the menus.
        MainUI_SetNoMenuForTests(0);
    }

    void BootToSystemMenu()
    {
        terminal.Boot("", '0', kComboSystemMenu);
        ASSERT_TRUE(WaitFor("  System Menu")) << Screen();
    }

    // The terminal without its menus, so that the screens run on a thread here.
    void BootWithoutMenus()
    {
        // Has to come before Boot, which starts the program that heeds the flag.
        MainUI_SetNoMenuForTests(1);
        terminal.Boot("", '0');
        // Screens started from here share display and keypad with the booting program, so wait
        // until it has finished its start.
        ASSERT_TRUE(WaitUntil([] { return MainUI_AppStarted() != 0; }));
    }

    // Runs screens on a thread of their own, as the menu item that opens them would.
    void Run(std::function<void()> screens, const std::string& shows)
    {
        // Assigning to a std::thread that is still joinable ends the process, so the previous
        // screens are left and joined first. This also lets a test call Run several times in a
        // row.
        LeaveAll();
        // Reset before the thread starts: a reset afterwards could wipe out the true of screens
        // that return at once, and a stale true would make LeaveAll join without pressing ESC and
        // wait forever.
        done = false;
        // The function is captured by copy because the parameter is gone once Run returns, while
        // the thread may still be inside it.
        runner = std::thread([this, screens] {
            screens();
            done = true;
        });
        // A failed assertion here leaves only Run, not the test that called it; the thread stays
        // joinable and is ended by the next LeaveAll.
        ASSERT_TRUE(WaitFor(shows)) << shows << "\n" << Screen();
    }

    // ESC until the screens have returned.
    void LeaveAll()
    {
        // Nothing to do when no screens were started or they were joined already, so tests may
        // call this before Run and TearDown do.
        if (!runner.joinable()) return;
        const auto end = std::chrono::steady_clock::now() + kGenerousWait;
        // How many menus deep a test stopped is not known here, so ESC is pressed one level at a
        // time. The short wait after each press lets the last screen return before another ESC is
        // sent.
        while (!done && std::chrono::steady_clock::now() < end) {
            Keys("ESC");
            WaitUntil([this] { return done.load(); }, 100ms);
        }
        // Joining screens that ignore ESC would hang the whole run, and destroying a joinable
        // thread ends the process, so after the time limit the thread is detached.
        if (done) runner.join();
        else runner.detach();
    }

    // Each key once the one before it was read and the screen has drawn what it asked.
    void Keys(const std::string& names) { ASSERT_TRUE(menu_test::PressEachKey(terminal, names)); }

    // Enters the text through the keypad as a user would and does not confirm it; the ENT that
    // follows is up to the test.
    void Type(const std::string& text)
    {
        std::string error;
        ASSERT_TRUE(TypeText(terminal, text, error)) << text << ": " << error;
    }

    // Returns as soon as the text is on the screen; the time is only the limit. Titles are waited
    // for with their two leading spaces and items with their number, which tells a screen from the
    // menu that lists it: "  Remote I/F Select" is the picker, "2.Remote I/F Select" the Remote
    // Link menu.
    bool WaitFor(const std::string& text, std::chrono::milliseconds most = 30s) const
    {
        return terminal.WaitForText(text, most);
    }

    std::string Row(int row) const
    {
        const auto rows = terminal.ScreenText();
        // A row outside the screen reads as empty text; a negative one becomes a huge number in
        // the cast and ends up there too. Row 0 holds the title, so in these menus item n stands
        // on row n.
        return static_cast<size_t>(row) < rows.size() ? rows[static_cast<size_t>(row)] : std::string();
    }
    // Waits until the row starts with the text: the menu engine draws the items after the title
    // a test waited for, and the echo of the last key may still be drawing.
    bool RowStarts(int row, const std::string& text) const
    {
        // With start position 0, rfind can only match at the very beginning, which makes this a
        // prefix test.
        return WaitUntil([&] { return Row(row).rfind(text, 0) == 0; });
    }
    std::string Screen() const { return terminal.ScreenDump(); }

    HeadlessTerminal terminal;
    std::thread runner;
    // Written by the screens' thread and polled by the test thread, hence atomic.
    std::atomic<bool> done{false};
};

TEST_F(LinkScreensTest, RemoteInterfaceSelectIsSizedByTheRadioOptionAndStoresTheChoice)
{
    BootToSystemMenu();
    Keys("1 ENT");
    ASSERT_TRUE(WaitFor("  Remote Link")) << Screen();
    EXPECT_TRUE(RowStarts(1, "1.Connect")) << Screen();
    EXPECT_FALSE(terminal.ScreenShows("3.Remote I/F Set")) << "the set-up item is the supervisor's";
    Keys("2 ENT");
    ASSERT_TRUE(WaitFor("  Remote I/F Select")) << Screen();
    EXPECT_TRUE(RowStarts(4, "4.WIFI")) << Screen();
    Keys("3 ENT");
    // Choosing an item closes the picker, so seeing the parent menu again means the choice has
    // been made and can be read.
    ASSERT_TRUE(WaitFor("2.Remote I/F Select")) << Screen();
    EXPECT_EQ(Kernel_RemotePort_GetSelectIF(), kIfBluetooth);

    // Without radio: COM port and USB only, and a stored WIFI starts on the first item.
    ASSERT_EQ(Kernel_RemotePort_SelectIF(kIfWifi), kPortDone);
    // The Remote Link menu is still open at this point; the picker opened next is the one that
    // must shrink to two items.
    SetRadio(kRadioNone);
    Keys("2 ENT");
    ASSERT_TRUE(WaitFor("  Remote I/F Select")) << Screen();
    EXPECT_TRUE(RowStarts(2, "2.USB")) << Screen();
    EXPECT_FALSE(terminal.ScreenShows("3.Bluetooth")) << Screen();
    // The stored WIFI was item 4 of the full list and has no row in the short one, so the
    // highlight falls back to item 1.
    EXPECT_TRUE(menu_test::WaitHighlighted(1));
    Keys("2 ENT");
    ASSERT_TRUE(WaitFor("2.Remote I/F Select")) << Screen();
    EXPECT_EQ(Kernel_RemotePort_GetSelectIF(), kIfUsb);
}

TEST_F(LinkScreensTest, RemoteInterfaceSetStoresTheBaudRateAndOffersOnlyComWithoutRadio)
{
    BootToSystemMenu();
    // Must precede opening Remote Link: this adds the third item, which the test above finds
    // absent without the call.
    Menu_SetRemoteLinkItems(1);
    Keys("1 ENT");
    ASSERT_TRUE(WaitFor("3.Remote I/F Set")) << Screen();
    Keys("3 ENT");
    ASSERT_TRUE(WaitFor("  Remote I/F Set")) << Screen();
    EXPECT_TRUE(RowStarts(3, "3.WIFI")) << Screen();
    Keys("1 ENT");
    ASSERT_TRUE(WaitFor("  Baud Rate")) << Screen();
    EXPECT_TRUE(menu_test::WaitHighlighted(1)) << "starts on the stored 115200";
    Keys("5 ENT");
    ASSERT_TRUE(WaitFor("  Remote I/F Set")) << Screen();
    // Items count from 1 but the stored rate index from 0, so item 5 is stored as 4.
    EXPECT_EQ(Kernel_RemotePort_GetCOM(), 4);
    Keys("ESC");
    ASSERT_TRUE(WaitFor("3.Remote I/F Set")) << Screen();

    SetRadio(kRadioNone);
    Keys("3 ENT");
    ASSERT_TRUE(WaitFor("  Remote I/F Set")) << Screen();
    EXPECT_TRUE(RowStarts(1, "1.COM port")) << Screen();
    EXPECT_FALSE(terminal.ScreenShows("2.Bluetooth")) << Screen();
}

// Runs each case through the settings menu from the top and then reads the record. The cases build
// on one another: the name stored by the first is still expected on port 3 after the last.
TEST_F(LinkScreensTest, BluetoothSettingScreensStoreWhatTheirRulesAllow)
{
    BootWithoutMenus();
    PortTarget_Set(kRemotePortTarget);
    struct Case {
        const char* title;
        const char* keys;    // from the "  Bluetooth setting" menu
        const char* typed;   // typed text, then ENT ("" for none)
        std::function<bool(const __BT_INFO&)> stored;
        const char* what;
    };
    // Two kinds of rule appear. A PIN of three digits is dropped and the old one stays, while
    // numbers are pulled into range: a timeout of 60 becomes 48 and 0 becomes 1, and 25 responses
    // become 10.
    const Case cases[] = {
        {"  Device name", "1 ENT", "Dock7", [](const __BT_INFO& b) { return std::string(b.deviceName) == "Dock7"; }, "name"},
        {"  PIN code", "2 ENT", "123", [](const __BT_INFO& b) { return std::string(b.pinCode) != "123"; }, "short PIN dropped"},
        {"  PIN code", "2 ENT", "98765", [](const __BT_INFO& b) { return std::string(b.pinCode) == "98765"; }, "PIN"},
        {"  Inquiry timeout", "4 ENT", "60", [](const __BT_INFO& b) { return b.inquiryTimeout == 48; }, "timeout capped"},
        {"  Inquiry timeout", "4 ENT", "0", [](const __BT_INFO& b) { return b.inquiryTimeout == 1; }, "timeout raised"},
        {"  Max. response", "5 ENT", "25", [](const __BT_INFO& b) { return b.maxResponses == 10; }, "responses capped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(&BtScreens_Settings, "  Bluetooth setting");
        Keys(c.keys);
        ASSERT_TRUE(WaitFor(c.title)) << Screen();
        Type(c.typed);
        Keys("ENT");
        // This item belongs to the settings menu, so the entry screen has closed and finished
        // storing before the record is read.
        ASSERT_TRUE(WaitFor("6.Set peer device")) << Screen();
        EXPECT_TRUE(c.stored(Port(0).bt)) << Screen();
        LeaveAll();
    }
    EXPECT_EQ(std::string(Port(3).bt.deviceName), "Dock7") << "the module's name is shared by every port";

    // Security: the Disable/Enable picker starts on the stored flag.
    Run(&BtScreens_Settings, "  Bluetooth setting");
    Keys("3 ENT");
    ASSERT_TRUE(WaitFor("  Security mode")) << Screen();
    Keys("1 ENT");
    ASSERT_TRUE(WaitFor("  Security")) << Screen();
    // Item 2 is Enable, which is stored as 1.
    Keys("2 ENT");
    ASSERT_TRUE(WaitFor("  Security mode")) << Screen();
    EXPECT_EQ(Port(0).bt.security, 1u);
}

TEST_F(LinkScreensTest, PeerAddressKeyInIsCheckedAndUpperCased)
{
    BootWithoutMenus();
    PortTarget_Set(2);
    const std::string before = Port(2).bt.linkAddress;
    // One address has eleven digits, one too few; the other has the right twelve characters but
    // ends in G, which is no hex digit.
    for (const char* bad : {"0A0B0C0D0E0", "0A0B0C0D0E0G"}) {
        Run(&BtScreens_Settings, "  Bluetooth setting");
        Keys("6 ENT");
        ASSERT_TRUE(WaitFor("  Set peer device")) << Screen();
        Keys("2 ENT");
        ASSERT_TRUE(WaitFor("New Address:")) << Screen();
        EXPECT_TRUE(RowStarts(2, before)) << Screen();
        Type(bad);
        Keys("ENT");
        EXPECT_TRUE(WaitFor("Address Error!!")) << bad << "\n" << Screen();
        // Checked while the error still shows: the refused address must not have reached the
        // record even for a moment.
        EXPECT_EQ(std::string(Port(2).bt.linkAddress), before);
        LeaveAll();
    }
    Run(&BtScreens_Settings, "  Bluetooth setting");
    Keys("6 ENT 2 ENT");
    ASSERT_TRUE(WaitFor("New Address:")) << Screen();
    Type("00a0b1c2d3e4");
    Keys("ENT");
    ASSERT_TRUE(WaitFor("  Set peer device")) << Screen();
    EXPECT_EQ(std::string(Port(2).bt.linkAddress), "00A0B1C2D3E4");
}

TEST_F(LinkScreensTest, SimulatedBluetoothModuleEndsTheSearchAndTheTestWithTheirFailureTexts)
{
    BootWithoutMenus();
    PortTarget_Set(kRemotePortTarget);
    Run(&BtScreens_Test, "  Bluetooth test");
    ASSERT_TRUE(WaitFor("Link fail..", 10s)) << Screen();
    Keys("ENT");
    // Checked before LeaveAll, whose ESC presses could otherwise end a test screen that had
    // ignored ENT.
    EXPECT_TRUE(WaitUntil([this] { return done.load(); })) << "the test returned after the key";
    LeaveAll();
    // Read only after the thread was joined, so the screens have finished switching the module
    // off.
    EXPECT_EQ(Bt_GetPowerState(), kBtPowerOff);

    Run(&BtScreens_Settings, "  Bluetooth setting");
    Keys("6 ENT 1 ENT");
    ASSERT_TRUE(WaitFor("No device...", 10s)) << Screen();
    // Here the notice is still on the screen, so the module must go off before the user answers
    // it, not on leaving the menu.
    EXPECT_EQ(Bt_GetPowerState(), kBtPowerOff) << "the module is not left on";
    Keys("ENT");
    ASSERT_TRUE(WaitFor("  Set peer device")) << Screen();

    Run(&BtScreens_Info, "  Bluetooth info.");
    EXPECT_TRUE(RowStarts(1, "Local address:")) << Screen();
    EXPECT_TRUE(RowStarts(6, Port(0).bt.linkAddress)) << Screen();
}

TEST_F(LinkScreensTest, SimulatedWifiModuleEndsTheSearchAndTheTcpTestWithTheirFailureTexts)
{
    BootWithoutMenus();
    PortTarget_Set(kRemotePortTarget);
    Run(&WifiScreens_Settings, "  Setting");
    Keys("1 ENT 1 ENT");
    ASSERT_TRUE(WaitFor("Initial Fail..", 20s)) << Screen();
    Keys("ENT");
    ASSERT_TRUE(WaitFor("  WIFI SSID")) << Screen();
    LeaveAll();
    // LeaveAll has joined the screens, so this is the final state and not one in the middle of
    // switching off.
    EXPECT_EQ(Wifi_GetPowerState(), 0);

    Run(&WifiScreens_TcpTest, "  TCP test");
    ASSERT_TRUE(WaitFor("Connect fail.", 20s)) << Screen();
    // The address tried stays on the screen beside the failure text.
    EXPECT_TRUE(terminal.ScreenShows(Port(0).wifi.connectIp)) << Screen();
    LeaveAll();
    EXPECT_EQ(Wifi_GetPowerState(), 0);

    SetRadio("10000000010");  // Bluetooth only
    Run(&WifiScreens_TcpTest, "No WIFI Module.");
    LeaveAll();
    Run(&WifiScreens_Settings, "  Setting");
    Keys("1 ENT 1 ENT");
    // The search ends its refusal with two dots and the TCP test with one. LeaveAll has run in
    // between, so the text seen here cannot be left over from the TCP test.
    EXPECT_TRUE(WaitFor("No WIFI Module..")) << Screen();
    SetRadio(kRadioWifi);
}

TEST_F(LinkScreensTest, WifiKeyInMasksTheKeyAndLeavesTheInterface)
{
    BootWithoutMenus();
    // The interface is set to COM first so that the check further down can prove that entering
    // WIFI values does not switch the port to WIFI.
    ASSERT_EQ(Kernel_LinkingPort_SetSelectIF(3, kIfCom), kPortDone);
    PortTarget_Set(3);
    const std::string oldKey = Port(3).wifi.securityKey;
    // The check that the old key is not displayed needs a key to look for.
    ASSERT_FALSE(oldKey.empty());
    Run(&WifiScreens_Settings, "  Setting");
    Keys("1 ENT 2 ENT");
    ASSERT_TRUE(WaitFor("New SSID:")) << Screen();
    Type("Shop4");
    Keys("ENT");
    ASSERT_TRUE(WaitFor("New key:")) << Screen();
    EXPECT_TRUE(RowStarts(6, "********")) << Screen();
    EXPECT_FALSE(terminal.ScreenShows(oldKey)) << Screen();
    Type("4711");
    // Row 8 echoes one star for each character typed, four for 4711, while row 6 above masks the
    // stored key.
    EXPECT_TRUE(RowStarts(8, "****")) << "typed with the echo masked\n" << Screen();
    EXPECT_FALSE(terminal.ScreenShows("4711")) << Screen();
    Keys("ENT");
    ASSERT_TRUE(WaitFor("  WIFI SSID")) << Screen();
    EXPECT_EQ(std::string(Port(3).wifi.ssid), "Shop4");
    EXPECT_EQ(std::string(Port(3).wifi.securityKey), "4711");
    EXPECT_EQ(Port(3).interface, static_cast<DWORD>(kIfCom));

    // ESC in the key input stores nothing, not even the SSID typed before it.
    Keys("2 ENT");
    ASSERT_TRUE(WaitFor("New SSID:")) << Screen();
    Type("Other");
    Keys("ENT");
    ASSERT_TRUE(WaitFor("New key:")) << Screen();
    Keys("ESC");
    ASSERT_TRUE(WaitFor("  WIFI SSID")) << Screen();
    // SSID and key are stored together after the key is confirmed, so the earlier Shop4 is still
    // there.
    EXPECT_EQ(std::string(Port(3).wifi.ssid), "Shop4");
}

TEST_F(LinkScreensTest, AddressScreensConfirmOnlyWhatWasStored)
{
    BootWithoutMenus();
    PortTarget_Set(kRemotePortTarget);
    // The test relies on DHCP being on at the start, because the address item must first refuse
    // and then open once DHCP is off.
    ASSERT_EQ(Port(0).wifi.dhcp, 1u);
    Run(&WifiScreens_Settings, "  Setting");
    Keys("2 ENT");
    ASSERT_TRUE(WaitFor("  Network")) << Screen();
    EXPECT_FALSE(terminal.ScreenShows("5.Network Type")) << "the remote port has no network type";
    Keys("2 ENT");
    ASSERT_TRUE(WaitFor("DHCP is enable now.")) << Screen();
    Keys("ENT");
    ASSERT_TRUE(WaitFor("  Network")) << Screen();
    Keys("1 ENT");
    ASSERT_TRUE(WaitFor("  DHCP")) << Screen();
    Keys("1 ENT");
    ASSERT_TRUE(WaitFor("  Network")) << Screen();
    // Item 1 of the DHCP screen switches it off, stored as 0; from here on item 2 asks for an
    // address.
    ASSERT_EQ(Port(0).wifi.dhcp, 0u);

    const std::string before = Port(0).wifi.ipAddress;
    struct Case {
        const char* typed;
        const char* shows;
        const char* stored;
    };
    // The pointers into the saved address stay valid because that string outlives the table. The
    // second entry has 16 characters, one more than the longest dotted address, such as
    // 192.168.100.100.
    const Case cases[] = {
        {"10.0.7", "Value refused.", before.c_str()},                  // not three dots: the setter refuses
        {"192.168.100.1001", "Value refused.", before.c_str()},        // longer than the field
        {"10.0.0.7", "IP setting success.", "10.0.0.7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Keys("2 ENT");
        ASSERT_TRUE(WaitFor("New IP Address:")) << Screen();
        Type(c.typed);
        Keys("ENT");
        ASSERT_TRUE(WaitFor(c.shows)) << Screen();
        // A refused value must not be reported as stored as well. The refusal is already
        // displayed, so the screen can be checked without waiting.
        if (std::string(c.shows) != "IP setting success.") {
            EXPECT_FALSE(terminal.ScreenShows("success")) << Screen();
        }
        Keys("ENT");
        // All cases share one run of the screens, so each has to end on the Network menu, where
        // the next one presses item 2.
        ASSERT_TRUE(WaitFor("  Network")) << Screen();
        EXPECT_EQ(std::string(Port(0).wifi.ipAddress), c.stored);
    }
}

TEST_F(LinkScreensTest, ConnectSettingRetriesBadEntriesAndShowsARefusedPort)
{
    BootWithoutMenus();
    PortTarget_Set(1);
    Run(&WifiScreens_Settings, "  Setting");
    Keys("3 ENT");
    ASSERT_TRUE(WaitFor("  Connect Setting")) << Screen();
    // Has the three dots of an address but an empty second part, so counting dots alone would let
    // it through.
    Type("10..1.2");
    Keys("ENT");
    // The format error shows for a moment, then the address is asked again.
    ASSERT_TRUE(WaitFor("Connect IP:")) << Screen();
    Type("10.1.2.3");
    Keys("ENT");
    ASSERT_TRUE(WaitFor("New Port:")) << Screen();
    // Beyond 65535, the highest port number, so the editor itself refuses it and asks again.
    Type("70000");
    Keys("ENT");
    // The refusal shows for a moment; then the editor asks again and empties the key ring first.
    Key_Push(kKeyUnused, 0);
    // The key pushed above is a marker. Once the ring is empty, the editor has done its clearing,
    // and digits typed from now on are not thrown away with it.
    ASSERT_TRUE(WaitUntil([] { return Key_RingIsEmpty() != 0; })) << Screen();
    Type("65535");  // below 65536, but outside what the port record keeps
    Keys("ENT");
    ASSERT_TRUE(WaitFor("Value refused.")) << Screen();
    Keys("ENT");
    ASSERT_TRUE(WaitFor("4.System  Scale")) << Screen();
    // Address and port go into the record together, so the refused port also keeps the valid
    // address out.
    EXPECT_NE(std::string(Port(1).wifi.connectIp), "10.1.2.3") << "nothing of a refused record is stored";

    Keys("3 ENT");
    ASSERT_TRUE(WaitFor("New IP:")) << Screen();
    Type("10.1.2.3");
    Keys("ENT");
    ASSERT_TRUE(WaitFor("New Port:")) << Screen();
    Type("9100");
    Keys("ENT");
    ASSERT_TRUE(WaitFor("4.System  Scale")) << Screen();
    EXPECT_EQ(std::string(Port(1).wifi.connectIp), "10.1.2.3");
    EXPECT_EQ(Port(1).wifi.connectPort, 9100u);
}

// Walks both branches of the menu, choosing an interface and setting one up, with the radio and
// then without it.
TEST_F(LinkScreensTest, LinkingPortMenusChooseAndSetUpEachPort)
{
    BootWithoutMenus();
    Run(&SupMenu_LinkingPort, "  Linking Port");
    Keys("1 ENT");
    ASSERT_TRUE(WaitFor("  Port IF select")) << Screen();
    Keys("2 ENT");
    ASSERT_TRUE(WaitFor("  Linking port 2")) << Screen();
    EXPECT_TRUE(RowStarts(5, "5.WIFI")) << Screen();
    Keys("4 ENT");
    ASSERT_TRUE(WaitFor("  Port IF select")) << Screen();
    // For linking ports the full list has five items with Bluetooth fourth; without a radio it
    // ends at item 3, USB.
    EXPECT_EQ(Kernel_LinkingPort_GetSelectIF(2), kIfBluetooth);

    SetRadio(kRadioNone);
    Keys("1 ENT");
    ASSERT_TRUE(WaitFor("  Linking port 1")) << Screen();
    EXPECT_TRUE(RowStarts(3, "3.USB")) << Screen();
    EXPECT_FALSE(terminal.ScreenShows("4.Bluetooth")) << Screen();
    // The first ESC leaves the list of interfaces, the second the list of ports.
    Keys("ESC ESC");
    ASSERT_TRUE(WaitFor("  Linking Port")) << Screen();
    Keys("2 ENT 1 ENT");
    ASSERT_TRUE(WaitFor("  Linking port 1")) << Screen();
    EXPECT_TRUE(RowStarts(1, "1.COM")) << Screen();
    EXPECT_FALSE(terminal.ScreenShows("2.Bluetooth")) << Screen();
    Keys("1 ENT");
    ASSERT_TRUE(WaitFor("  Baud Rate")) << Screen();
    Keys("6 ENT");
    ASSERT_TRUE(WaitFor("  Linking port 1")) << Screen();
    // Item 6 is stored as index 5, one less than its number, as on the remote port.
    EXPECT_EQ(Kernel_LinkingPort_GetCOM(1), 5);

    // An open port refuses the change, and the screen says so.
    PortOpenTable_Set(1, kIfCom);
    Keys("1 ENT");
    ASSERT_TRUE(WaitFor("  Baud Rate")) << Screen();
    Keys("2 ENT");
    ASSERT_TRUE(WaitFor("Port is open.")) << Screen();
    Keys("ENT");
    ASSERT_TRUE(WaitFor("  Linking port 1")) << Screen();
    // Item 2 would have been stored as 1; the 5 from before shows that the refusal came ahead of
    // any change.
    EXPECT_EQ(Kernel_LinkingPort_GetCOM(1), 5);
    SetRadio(kRadioWifi);
}

TEST_F(LinkScreensTest, PortInformationPagesShowEachPortsInterface)
{
    BootWithoutMenus();
    // Each port gets a different interface, so a page that read the wrong port's record would show
    // the wrong name.
    ASSERT_EQ(Kernel_LinkingPort_SetSelectIF(1, kIfCom), kPortDone);
    ASSERT_EQ(Kernel_LinkingPort_SetCOM(1, 5), kPortDone);
    ASSERT_EQ(Kernel_LinkingPort_SetSelectIF(2, kIfBluetooth), kPortDone);
    ASSERT_EQ(Kernel_LinkingPort_SetSelectIF(3, kIfWifi), kPortDone);
    ASSERT_EQ(Kernel_LinkingPort_SetSelectIF(4, kIfNone), kPortDone);
    Run(&SupMenu_LinkingPort, "  Linking Port");
    Keys("3 ENT");
    ASSERT_TRUE(WaitFor("  LinkingPort info.")) << Screen();
    EXPECT_TRUE(RowStarts(1, "Port : 1")) << Screen();
    EXPECT_TRUE(RowStarts(2, "Interface:COM")) << Screen();
    // The rate index 5 set above is shown as its speed, 4800.
    EXPECT_TRUE(RowStarts(4, "4800")) << Screen();
    Keys("ENT");
    ASSERT_TRUE(WaitFor("Port : 2")) << Screen();
    EXPECT_TRUE(RowStarts(2, "Interface:BT")) << Screen();
    EXPECT_TRUE(RowStarts(8, Port(2).bt.linkAddress)) << Screen();
    Keys("ENT");
    ASSERT_TRUE(WaitFor("Port : 3")) << Screen();
    EXPECT_TRUE(RowStarts(3, "MAC: ")) << Screen();
    EXPECT_TRUE(RowStarts(4, "DHCP: Enable")) << Screen();
    EXPECT_TRUE(terminal.ScreenShows("rPort: ")) << Screen();
    Keys("ESC");
    ASSERT_TRUE(WaitFor("3.Port info.")) << "ESC leaves the pages\n" << Screen();
}

// A WIFI module whose scan finds the access points the test lists.
class ScanningWifi : public ScriptedWifi {
public:
    struct AccessPoint {
        std::string ssid;
        BYTE security;
        signed char rssi;
    };
    // Filled by the test before the module is plugged in; the order here is the order in which the
    // search lists the names.
    std::vector<AccessPoint> found;

    int ScanAccessPoints(WIFI_AP_LIST& list) override
    {
        // Clears the caller's list, so the count starts at 0 and nothing of an earlier scan
        // remains.
        list = {};
        for (const AccessPoint& ap : found) {
            // The count serves as index into the three parallel arrays and is raised only after
            // all of them are filled. At most 35 characters of a name are copied, and shorter ones
            // are padded with zeros.
            std::strncpy(list.ssid[list.count], ap.ssid.c_str(), 35);
            list.security[list.count] = ap.security;
            list.rssi[list.count] = ap.rssi;
            ++list.count;
        }
        return 1;
    }
};

TEST_F(LinkScreensTest, WifiSearchListsAccessPointsAndAsksASecuredOnesKeyMasked)
{
    char line[32];
    WifiScreens_AccessPointLine("Depot", 0, -40, line);
    // The signal strength starts at column 16 in both lines. A long name is cut to ten characters
    // with two dots after it, and a security other than 0 adds (*): 10 + 2 + 3 characters and a
    // space make the same 16.
    EXPECT_STREQ(line, "Depot           -40");
    WifiScreens_AccessPointLine("WarehouseNorth", 2, -71, line);
    EXPECT_STREQ(line, "WarehouseN..(*) -71");

    BootWithoutMenus();
    auto module = std::make_shared<ScanningWifi>();
    module->found = {{"Depot", 0, -40}, {"WarehouseNorth", 3, -71}};
    // Replaces the simulated module that does not answer, so it has to happen before the search
    // switches the radio on.
    Radio_PlugWifi(module);
    PortTarget_Set(2);
    Run(&WifiScreens_Settings, "  Setting");
    Keys("1 ENT 1 ENT");
    ASSERT_TRUE(WaitFor("[SSID]", 10s)) << Screen();
    EXPECT_TRUE(RowStarts(2, "WarehouseN..(*)")) << Screen();
    EXPECT_EQ(Wifi_GetPowerState(), 0) << "the module is off while the list is shown";
    Keys("1 ENT");
    ASSERT_TRUE(WaitFor("Set SSID OK.")) << Screen();
    EXPECT_EQ(std::string(Port(2).wifi.ssid), "Depot");
    // The open access point is stored straight away with mode 0, without asking for a key.
    EXPECT_EQ(Port(2).wifi.securityMode, 0u);
    Keys("ENT");
    ASSERT_TRUE(WaitFor("  WIFI SSID")) << Screen();

    Keys("1 ENT");
    ASSERT_TRUE(WaitFor("[SSID]", 10s)) << Screen();
    Keys("2 ENT");
    ASSERT_TRUE(WaitFor("Input new key:")) << Screen();
    EXPECT_TRUE(RowStarts(2, "********")) << Screen();
    Type("12345");
    EXPECT_TRUE(RowStarts(4, "*****")) << Screen();
    Keys("ENT");
    ASSERT_TRUE(WaitFor("Set Key OK.")) << Screen();
    EXPECT_EQ(std::string(Port(2).wifi.ssid), "WarehouseNorth");
    EXPECT_EQ(std::string(Port(2).wifi.securityKey), "12345");
    // The scan reported security 3, but the record keeps 1: only whether a key is needed is
    // stored, not the kind of security.
    EXPECT_EQ(Port(2).wifi.securityMode, 1u);
    Keys("ENT");
    ASSERT_TRUE(WaitFor("  WIFI SSID")) << Screen();
}

TEST_F(LinkScreensTest, BluetoothSearchListsDevicesByNameAndStoresTheChosenPeer)
{
    BootWithoutMenus();
    auto module = std::make_shared<ScriptedBt>();
    module->devices = {"001122334455", "66778899AABB"};
    // The names belong to the addresses in the list above; the search must show the names but
    // store the address.
    module->names = {{"001122334455", "Printer"}, {"66778899AABB", "Scale"}};
    Radio_PlugBt(module);
    PortTarget_Set(kRemotePortTarget);
    Run(&BtScreens_Settings, "  Bluetooth setting");
    Keys("6 ENT 1 ENT");
    // Scale is the second device, so once it shows the first should be listed too.
    ASSERT_TRUE(WaitFor("Scale", 10s)) << Screen();
    EXPECT_TRUE(RowStarts(1, "Printer")) << Screen();
    Keys("2 ENT");
    ASSERT_TRUE(WaitFor("  Set peer device")) << Screen();
    // Item 2 was Scale, whose address is the second in the module's list.
    EXPECT_EQ(std::string(Port(0).bt.linkAddress), "66778899AABB");
    EXPECT_EQ(Bt_GetPowerState(), kBtPowerOff);
}

}  // namespace
