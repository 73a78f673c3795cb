// The Bluetooth driver against a scripted module: power, settings, search, connection directly and
// by the connect task, bytes over the Bluetooth channel, the LED, and every result code.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "devicewindow/device/device_state.h"
#include "kernel_globals_fixture.h"
#include "link_test_host.h"
#include "radio_script.h"
#include "terminal/kernel/comms/bluetooth.h"
#include "terminal/kernel/comms/linking_port.h"
#include "terminal/kernel/comms/port_result.h"
#include "terminal/kernel/storage/settings.h"

namespace {

using Calls = std::vector<std::string>;

// Each test gets fresh kernel globals, factory settings and its own scripted module. Tests queue
// the module's results with Answer, call the driver, and compare the commands that Calls returns.
// Reading Calls also empties the record, so each comparison covers only what was sent since the
// last one.
class BluetoothDriver : public KernelGlobals {
protected:
    void SetUp() override
    {
        KernelGlobals::SetUp();
        Bios_SetFactoryDefaults();
        Radio_PlugBt(bt);
    }
    void StartQuietly()
    {
        // The start's own commands are thrown away here, so that a test's first comparison begins
        // after power-up.
        ASSERT_EQ(Bt_Start(), kBtDone);
        bt->Calls();
    }
    static __BT_INFO Info(const char* name, const char* pin, const char* peer, DWORD security = 0,
                          DWORD encryption = 0, DWORD timeout = 3, DWORD max = 10)
    {
        // The record starts zeroed and the copies stop one byte short of each field, so the text
        // stays terminated even when it is cut.
        __BT_INFO info{};
        std::strncpy(info.deviceName, name, sizeof info.deviceName - 1);
        std::strncpy(info.pinCode, pin, sizeof info.pinCode - 1);
        std::strncpy(info.linkAddress, peer, sizeof info.linkAddress - 1);
        info.security = security;
        info.encryption = encryption;
        info.inquiryTimeout = timeout;
        info.maxResponses = max;
        return info;
    }
    // Reads the stored settings afresh, so a test sees what the driver saved and not the record it
    // passed in.
    static BT_LOCAL_SETTING Local()
    {
        BT_LOCAL_SETTING local{};
        Bios_GetBtLocal(&local);
        return local;
    }
    std::shared_ptr<ScriptedBt> bt = std::make_shared<ScriptedBt>();
};

TEST_F(BluetoothDriver, PowerUpAndDownAnswerByState)
{
    BYTE byte = 0;
    int count = 0;
    __BT_INFO info = Info("Dock", "1234", "001122334455");
    BT_INQUIRY_LIST list{};
    // Before the start, the calls that need power answer kBtOff, even with valid arguments.
    EXPECT_EQ(Bt_Open(), kBtOff);
    EXPECT_EQ(Bt_Close(), kBtOff);
    EXPECT_EQ(Bt_Read(&byte, 1, &count), kBtOff);
    EXPECT_EQ(Bt_Write(&byte, 1, &count), kBtOff);
    EXPECT_EQ(Bt_Flush(), kBtOff);
    EXPECT_EQ(Bt_SetLocalSetting(&info), kBtOff);
    EXPECT_EQ(Bt_Inquiry(&list, 1), kBtOff);
    EXPECT_EQ(Bt_IconState(), 0);

    EXPECT_EQ(Bt_Start(), kBtDone);
    EXPECT_EQ(Bt_GetPowerState(), kBtPowerOn);
    EXPECT_TRUE(Uart_Channel(kUartBt).open);
    // A second start is told apart from the first and does not count as a failure; the second stop
    // below likewise answers kBtOff.
    EXPECT_EQ(Bt_Start(), kBtAlreadyOn);
    EXPECT_EQ(Bt_IconState(), 1);
    EXPECT_EQ(Bt_Stop(), kBtDone);
    EXPECT_EQ(Bt_Stop(), kBtOff);
    EXPECT_FALSE(Uart_Channel(kUartBt).open);
}

TEST_F(BluetoothDriver, WithoutTheModuleEveryCallAnswersNoModule)
{
    Bt_SetPresent(0);
    BYTE byte = 0;
    int count = 0;
    __BT_INFO info = Info("Dock", "1234", "001122334455");
    BT_INQUIRY_LIST list{};
    // The calls in the braces run in order, and the loop then compares their results. Valid
    // arguments are passed, so kBtNoModule can only come from the missing module.
    for (int result : {Bt_Start(), Bt_StartBackground(), Bt_Stop(), Bt_Open(), Bt_Close(), Bt_Read(&byte, 1, &count),
                       Bt_Write(&byte, 1, &count), Bt_Flush(), Bt_GetLocalSetting(&info), Bt_SetLocalSetting(&info),
                       Bt_Inquiry(&list, 0), Bt_ApplyPortSetting(1), Bt_GetAppliedPort(&count), Bt_RequestConnect()})
        EXPECT_EQ(result, kBtNoModule);
    // Set by hand, because Bt_Start refuses without a module; a tick that acted would move the
    // state on.
    Bt_SetPowerState(kBtPoweringUp);
    Bt_Tick();
    EXPECT_EQ(Bt_GetPowerState(), kBtPoweringUp) << "the tick does nothing without a module";
    EXPECT_TRUE(bt->Calls().empty());
}

TEST_F(BluetoothDriver, SettingsDialogueSendsWhatChangedAndStoresIt)
{
    StartQuietly();
    // Security and encryption are sent as one mode: 1 and 1 become SetSecurityMode 2, while 1 and
    // 0 further down become SetSecurityMode 1.
    const __BT_INFO info = Info("Dock-7", "4321", "00112233aabb", 1, 1, 20, 5);
    EXPECT_EQ(Bt_SetLocalSetting(&info), kBtDone);
    EXPECT_EQ(bt->Calls(), (Calls{"CloseLink", "SetName Dock-7", "SetPin 4321", "SetSecurityMode 2", "SetMode 3"}));
    const BT_LOCAL_SETTING local = Local();
    EXPECT_STREQ(local.deviceName, "Dock-7");
    EXPECT_STREQ(local.pinCode, "4321");
    EXPECT_STREQ(local.linkAddress, "00112233aabb") << "stored in the case it was given in";
    EXPECT_EQ(local.inquiryTimeout, 20u);
    EXPECT_EQ(local.maxResponses, 5u);
    // The device name reaches the records of ports 0 to 4, but the PIN only that of the applied
    // port.
    for (int port = 0; port <= 4; ++port) {
        PORT_SETTING record{};
        Bios_GetPort(&record, port);
        EXPECT_STREQ(record.bt.deviceName, "Dock-7") << port;
        // The port last applied (0 after the factory defaults) carries the peer and PIN as well.
        EXPECT_EQ(std::string(record.bt.pinCode) == "4321", port == 0) << port;
    }
    __BT_INFO back{};
    EXPECT_EQ(Bt_GetLocalSetting(&back), kBtDone);
    EXPECT_STREQ(back.ownAddress, "0A0B0C0D0E0F");
    EXPECT_STREQ(back.pinCode, "4321");
    EXPECT_EQ(back.security, 1u);

    // The same record again still closes the link and sets the mode; only the name, PIN and
    // security commands are left out.
    EXPECT_EQ(Bt_SetLocalSetting(&info), kBtDone);
    EXPECT_EQ(bt->Calls(), (Calls{"CloseLink", "SetMode 3"})) << "nothing changed, nothing sent";
    // Only encryption differs from the stored record, so the security mode is the one setting
    // sent, going from 2 to 1.
    const __BT_INFO securityOnly = Info("Dock-7", "4321", "00112233aabb", 1, 0, 20, 5);
    EXPECT_EQ(Bt_SetLocalSetting(&securityOnly), kBtDone);
    EXPECT_EQ(bt->Calls(), (Calls{"CloseLink", "SetSecurityMode 1", "SetMode 3"}));
}

TEST_F(BluetoothDriver, RefusedSettingsKeepWhatWasStored)
{
    StartQuietly();
    const BT_LOCAL_SETTING before = Local();
    // Each record breaks one rule. Those without a note have a search timeout of 49, a G among the
    // hex digits, an empty name, and a security value of 2.
    const __BT_INFO bad[] = {
        Info("Dock", "1234", "00112233AAB"),       // 11 digits
        Info("Dock", "123", "00112233AABB"),       // PIN of 3
        Info("Dock", "1234", "00112233AABB", 0, 0, 49),
        Info("Dock", "1234", "00112233AABG"),
        Info("", "1234", "00112233AABB"),
        Info("Dock", "1234", "00112233AABB", 2),
    };
    for (const __BT_INFO& info : bad) EXPECT_EQ(Bt_SetLocalSetting(&info), kBtBadParameter) << info.linkAddress;
    EXPECT_EQ(Bt_SetLocalSetting(nullptr), kBtBadParameter);
    // A PIN that fills its whole field, at the very end of the record, is read no further.
    auto full = std::make_unique<__BT_INFO>(Info("Dock", "1234", "00112233AABB"));
    // Overwrites the terminator that Info left, so the field holds nothing but digits.
    std::memset(full->pinCode, '7', sizeof full->pinCode);
    EXPECT_EQ(Bt_SetLocalSetting(full.get()), kBtBadParameter);
    // The bad records were refused before any command went out, so the module and the stored
    // settings cannot drift apart.
    EXPECT_TRUE(bt->Calls().empty());
    const BT_LOCAL_SETTING after = Local();
    // Compares the whole record, so a change to any field by a refused call would show.
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);

    // The module refuses the PIN: the name sent before it stays stored, the PIN does not.
    bt->Answer("SetPin", {2});
    const __BT_INFO info = Info("Dock-9", "9999", "00112233AABB");
    EXPECT_EQ(Bt_SetLocalSetting(&info), kBtRefused);
    EXPECT_STREQ(Local().deviceName, "Dock-9");
    EXPECT_STREQ(Local().pinCode, before.pinCode);
    // SetMode is the last command of the sequence, and its refusal also makes the whole call
    // answer kBtRefused.
    bt->Answer("SetMode", {2});
    EXPECT_EQ(Bt_SetLocalSetting(&info), kBtRefused);

    // With a link up the settings are refused outright, so a running connection is not closed by a
    // change of name or PIN.
    bt->linkUp = true;
    EXPECT_EQ(Bt_SetLocalSetting(&info), kBtLinkUp);
}

TEST_F(BluetoothDriver, SearchListsTheDevicesThatAnswer)
{
    StartQuietly();
    bt->devices = {"001122334455", "AABBCCDDEEFF", "0A0A0A0A0A0A"};
    // The middle device has no name here, so its name query is refused.
    bt->names = {{"001122334455", "Printer"}, {"0A0A0A0A0A0A", "Scale"}};
    BT_INQUIRY_LIST list{};
    // With 1 as the second argument, a name is asked for each device found: three answer the
    // search and two stay in the list.
    EXPECT_EQ(Bt_Inquiry(&list, 1), kBtDone);
    EXPECT_EQ(bt->Calls(), (Calls{"CloseLink", "Inquiry 10", "DeviceName 001122334455", "DeviceName AABBCCDDEEFF",
                                  "DeviceName 0A0A0A0A0A0A", "SetMode 3"}));
    ASSERT_EQ(list.count, 2u) << "a device whose name query is refused is dropped";
    EXPECT_STREQ(list.entries[0].address, "001122334455");
    EXPECT_STREQ(list.entries[0].name, "Printer");
    EXPECT_STREQ(list.entries[1].name, "Scale");

    // With 0 the devices are listed without needing a name, so all three count.
    EXPECT_EQ(Bt_Inquiry(&list, 0), kBtDone);
    EXPECT_EQ(list.count, 3u);
    BT_LOCAL_SETTING local = Local();
    // The stored limit goes out with the Inquiry command and also bounds the list: 2 of the 3
    // devices are returned.
    local.maxResponses = 2;
    Bios_SetBtLocal(&local);
    // Empties the record of the search before, so that index 1 below is the new search's second
    // command, after CloseLink.
    bt->Calls();
    EXPECT_EQ(Bt_Inquiry(&list, 0), kBtDone);
    EXPECT_EQ(list.count, 2u);
    EXPECT_EQ(bt->Calls()[1], "Inquiry 2");
    // The search ends by setting the mode again, and a refusal there fails the call although
    // devices were found.
    bt->Answer("SetMode", {2});
    EXPECT_EQ(Bt_Inquiry(&list, 0), kBtRefused);
    EXPECT_EQ(Bt_Inquiry(nullptr, 0), kBtBadParameter);
    bt->linkUp = true;
    EXPECT_EQ(Bt_Inquiry(&list, 0), kBtLinkUp);
}

TEST_F(BluetoothDriver, OpenConnectsToTheStoredPeer)
{
    StartQuietly();
    // The address has 14 characters; the Connect commands below carry only the first 12, in the
    // case they were given in.
    const __BT_INFO info = Info("Dock", "1234", "00112233aabbCC");
    ASSERT_EQ(Bt_SetLocalSetting(&info), kBtDone);
    bt->Calls();
    // One answer for each of the next three opens: 4 is reported as refused, 11 as pending and 1
    // as connected.
    bt->Answer("Connect", {4, 11, 1});
    EXPECT_EQ(Bt_Open(), kBtRefused);
    EXPECT_EQ(Bt_Open(), kBtPending);
    EXPECT_EQ(Bt_Open(), kBtDone);
    // Every attempt closes the link first, also after a refused or pending one.
    EXPECT_EQ(bt->Calls(), (Calls{"CloseLink", "Connect 00112233aabb", "CloseLink", "Connect 00112233aabb", "CloseLink",
                                  "Connect 00112233aabb"}));
    // The third attempt left the link up, so a further open reports that and does not connect
    // again.
    EXPECT_EQ(Bt_Open(), kBtLinkUp);
    EXPECT_EQ(Bt_IconState(), 2);
    EXPECT_EQ(Bt_Close(), kBtDone);
    EXPECT_EQ(Bt_Close(), kBtDone) << "the link is down already";
    // The link is raised again because closing a link that is down answers kBtDone without testing
    // a refusal.
    bt->linkUp = true;
    bt->Answer("CloseLink", {2});
    EXPECT_EQ(Bt_Close(), kBtRefused);

    // Each row gives the link states the module reports and the result expected from the wait.
    // State 0 does not end it: in the last row two zeros are passed over before 4 reports the
    // link.
    struct {
        std::initializer_list<int> states;
        int result;
    } const waits[] = {{{4}, kBtLinkUp}, {{3}, kBtPending}, {{2}, kBtLinkState2}, {{1}, kBtRefused},
                       {{5}, kBtRefused}, {{0, 0, 4}, kBtLinkUp}};
    for (const auto& w : waits) {
        bt->Answer("LinkState", w.states);
        EXPECT_EQ(Bt_WaitConnect(), w.result) << *w.states.begin();
    }
}

TEST_F(BluetoothDriver, BytesMoveOverTheBluetoothChannelWhileTheLinkIsUp)
{
    auto pipe = std::make_shared<BytePipe>();
    // The pipe stands in for the far end of the channel: HostReceive takes what the driver wrote,
    // and HostSend supplies what it will read.
    Uart_Bind(kUartBt, pipe);
    StartQuietly();
    BYTE buffer[10] = {};
    int count = -1;
    // The module is on, but without a link the transfers are refused with kBtLinkDown, not kBtOff.
    EXPECT_EQ(Bt_Write(reinterpret_cast<const BYTE*>("HELLO"), 5, &count), kBtLinkDown);
    EXPECT_EQ(Bt_Read(buffer, 10, &count), kBtLinkDown);
    EXPECT_EQ(Bt_Flush(), kBtLinkDown);

    bt->linkUp = true;
    EXPECT_EQ(Bt_Write(reinterpret_cast<const BYTE*>("HELLO"), 5, &count), kBtDone);
    EXPECT_EQ(count, 5);
    const auto out = pipe->HostReceive(100);
    EXPECT_EQ(std::string(out.begin(), out.end()), "HELLO");
    pipe->HostSend(std::vector<BYTE>{'O', 'K'});
    // Ten bytes are asked for and two are waiting; the short read is still kBtDone, so callers
    // must look at the count.
    EXPECT_EQ(Bt_Read(buffer, 10, &count), kBtDone) << "it gives up after 30 empty reads with what it has";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), static_cast<size_t>(count)), "OK");
    EXPECT_EQ(Bt_Read(nullptr, 10, &count), kBtBadParameter);
    EXPECT_EQ(Bt_Read(buffer, -1, &count), kBtBadParameter);
    EXPECT_EQ(Bt_Write(buffer, 1, nullptr), kBtBadParameter);
    // The flush must drop this waiting byte: the read after it succeeds with a count of 0.
    pipe->HostSend(std::vector<BYTE>{'X'});
    EXPECT_EQ(Bt_Flush(), kBtDone);
    EXPECT_EQ(Bt_Read(buffer, 10, &count), kBtDone);
    EXPECT_EQ(count, 0);
}

TEST_F(BluetoothDriver, PortRecordsArePushedToTheModuleOnce)
{
    PORT_SETTING record{};
    Bios_GetPort(&record, 2);
    // Each record has its own name, PIN and address, so the command log and the stored settings
    // show which one was applied.
    record.bt = Info("Port-2", "2222", "222222222222", 1, 0);
    Bios_SetPort(&record, 2);
    Bios_GetPort(&record, 3);
    record.bt = Info("Port-3", "3333", "333333333333");
    Bios_SetPort(&record, 3);

    EXPECT_EQ(Bt_ApplyPortSetting(5), kBtBadParameter) << "only records 0..4 are ports";
    EXPECT_EQ(Bt_ApplyPortSetting(-1), kBtBadParameter);
    // Off: the record is taken in and sent when the module starts.
    EXPECT_EQ(Bt_ApplyPortSetting(3), kBtDone);
    EXPECT_TRUE(bt->Calls().empty());
    // Starts at -1, which is no port, so the 3 below must have come from the call.
    int port = -1;
    EXPECT_EQ(Bt_GetAppliedPort(&port), kBtDone);
    EXPECT_EQ(port, 3);
    EXPECT_STREQ(Local().linkAddress, "333333333333");
    ASSERT_EQ(Bt_Start(), kBtDone);
    // Record 3 has security 0, as Info sets by default, and no security command is sent. Record 2
    // below has security 1 without encryption, which adds SetSecurityMode 1.
    EXPECT_EQ(bt->Calls(), (Calls{"CloseLink", "SetName Port-3", "SetPin 3333", "SetMode 3"}));

    // The module has one name for every port: pushing record 3 gave it to all of them.
    EXPECT_EQ(Bt_ApplyPortSetting(2), kBtDone);
    EXPECT_EQ(bt->Calls(), (Calls{"CloseLink", "SetPin 2222", "SetSecurityMode 1", "SetMode 3"}));
    EXPECT_EQ(Bt_ApplyPortSetting(2), kBtDone);
    EXPECT_TRUE(bt->Calls().empty()) << "the module carries that port already";
    EXPECT_STREQ(Local().pinCode, "2222");
    // The link check applies to a change of port too: record 3 is refused while the link is up.
    bt->linkUp = true;
    EXPECT_EQ(Bt_ApplyPortSetting(3), kBtLinkUp);
}

TEST_F(BluetoothDriver, ConnectTaskConnectsThePortThatHasBluetoothOpen)
{
    PORT_SETTING record{};
    Bios_GetPort(&record, 1);
    record.bt = Info("Port-1", "1111", "111111111111");
    Bios_SetPort(&record, 1);
    EXPECT_EQ(Bt_ConnectState(), kBtNotRequested);
    Bt_ConnectStep();  // the first step powers the module up
    EXPECT_EQ(Bt_GetPowerState(), kBtPowerOn);
    EXPECT_EQ(bt->Calls(), (Calls{"SetMode 3"}));
    // Being powered is not enough: without a request the step sends nothing.
    Bt_ConnectStep();
    EXPECT_TRUE(bt->Calls().empty()) << "nothing asked for";

    EXPECT_EQ(Bt_RequestConnect(), kBtDone);
    Bt_ConnectStep();
    EXPECT_TRUE(bt->Calls().empty()) << "no port has Bluetooth open";
    // The step takes the port from the open table, so with port 1 entered it uses record 1.
    PortOpenTable_Set(1, kIfBluetooth);
    bt->Answer("Connect", {4});
    Bt_ConnectStep();
    // One step does both parts: it pushes the port's settings, ending with SetMode, and then
    // closes the link and connects to the peer.
    EXPECT_EQ(bt->Calls(), (Calls{"CloseLink", "SetName Port-1", "SetPin 1111", "SetMode 3", "CloseLink",
                                  "Connect 111111111111"}));
    EXPECT_EQ(Bt_ConnectState(), kBtLinkDown) << "the attempt failed";

    // Asked again, it tries again: the module is pending, then linked.
    EXPECT_EQ(Bt_RequestConnect(), kBtDone);
    // The new request replaces the failed result with kBtPending even before the next step runs.
    EXPECT_EQ(Bt_ConnectState(), kBtPending);
    bt->Answer("Connect", {11});
    // Connect answers pending, and the same step then follows the link state through 3 and 3 to 4,
    // so one call ends with the link up.
    bt->Answer("LinkState", {3, 3, 4});
    Bt_ConnectStep();
    EXPECT_EQ(Bt_ConnectState(), kBtLinkUp);
    EXPECT_EQ(Bt_RequestConnect(), kBtLinkUp);
    EXPECT_EQ(Bt_Close(), kBtDone);
    // Closing also clears the request, so the state returns to kBtNotRequested and not to
    // kBtLinkDown.
    EXPECT_EQ(Bt_ConnectState(), kBtNotRequested);
}

TEST_F(BluetoothDriver, RadioLedBlinksWhileTheLinkIsDownAndStaysLitWhileItIsUp)
{
    StartQuietly();
    constexpr int kRadioLed = 2;
    int litTicks = 0;
    // 314 ticks of 10 ms make one full blink period, in which 15 lit ticks are 150 ms.
    for (int tick = 0; tick < 314; ++tick) {
        Bt_Tick();
        // The comparison adds 1 for a lit tick and 0 for a dark one.
        litTicks += mimbrel::TheDevice().LedFrame(kRadioLed) != 0;
    }
    EXPECT_EQ(litTicks, 15) << "150 ms on in every 3.14 s";
    bt->linkUp = true;
    // 400 ticks are longer than the 314 of a blink period, so a dark phase left over from blinking
    // would be caught.
    for (int tick = 0; tick < 400; ++tick) {
        Bt_Tick();
        ASSERT_NE(mimbrel::TheDevice().LedFrame(kRadioLed), 0);
    }
    // Stopping must turn the LED off itself, since no tick follows before the check.
    Bt_Stop();
    EXPECT_EQ(mimbrel::TheDevice().LedFrame(kRadioLed), 0);
}

}  // namespace
