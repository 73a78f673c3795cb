// The WIFI driver against a scripted module: power, settings, joining and connecting, direct
// transfers, and every result code.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "devicewindow/device/device_observer.h"
#include "devicewindow/device/device_state.h"
#include "kernel_globals_fixture.h"
#include "radio_script.h"
#include "terminal/kernel/comms/bluetooth.h"
#include "terminal/kernel/comms/wifi.h"
#include "terminal/kernel/device/serial_channels.h"
#include "terminal/kernel/storage/settings.h"

namespace {

using Calls = std::vector<std::string>;

// Tests the driver by its result codes and by the exact calls it makes to a scripted module. Info
// builds a valid settings record and Local reads back what was stored; a test changes one detail
// and looks at both sides. The fixture resets the settings and plugs in the script. A test then
// queues module answers, calls the driver and compares the log of calls, which is emptied each
// time it is read.
__WIFI_INFO Info(const char* ssid = "Dock-Net", const char* key = "k3y", const char* connectIp = "10.0.0.9",
                 DWORD connectPort = 9100)
{
    __WIFI_INFO info{};
    std::strcpy(info.ipAddress, "192.168.5.9");
    std::strcpy(info.subnetMask, "255.255.255.0");
    std::strcpy(info.gateway, "192.168.5.1");
    // The record starts zeroed and the last byte is never copied over, so each of these texts
    // stays terminated even when it is cut.
    std::strncpy(info.ssid, ssid, sizeof info.ssid - 1);
    std::strncpy(info.securityKey, key, sizeof info.securityKey - 1);
    std::strncpy(info.connectIp, connectIp, sizeof info.connectIp - 1);
    info.connectPort = connectPort;
    info.systemScale = 2;
    return info;
}

// Reads the stored record directly, so a test sees what was really kept and not just what
// Wifi_GetLocalSet reports.
WIFI_LOCAL_SETTING Local()
{
    WIFI_LOCAL_SETTING local{};
    Bios_GetWifiLocal(&local);
    return local;
}

// Gives each test a scripted module of its own and known settings. The script is shared with the
// driver, so answers queued after it is plugged in still take effect.
class WifiDriver : public KernelGlobals {
protected:
    void SetUp() override
    {
        KernelGlobals::SetUp();
        // Factory values come first, so no test depends on settings stored by another.
        Bios_SetFactoryDefaults();
        Radio_PlugWifi(wifi);
    }
    // Switches the driver on with valid local settings but no connection, then empties the call
    // log so that a test sees only the calls it causes itself.
    void StartQuietly()
    {
        ASSERT_EQ(Wifi_Start(), kWifiDone);
        const __WIFI_INFO info = Info();
        ASSERT_EQ(Wifi_SetLocalSet(&info), kWifiDone);
        wifi->Calls();
    }
    void Connect()
    {
        StartQuietly();
        ASSERT_EQ(Wifi_Open(), kWifiDone);
        wifi->Calls();
    }
    std::shared_ptr<ScriptedWifi> wifi = std::make_shared<ScriptedWifi>();
};

TEST_F(WifiDriver, StartAndStopAnswerByState)
{
    // Only the next Check gets this answer; later calls go back to the script's normal success,
    // which is what lets the tick finish the start.
    wifi->Answer("Check", {2});
    EXPECT_EQ(Wifi_Start(), kWifiNoAnswer);
    EXPECT_EQ(Wifi_GetPowerState(), 1) << "left starting";
    // State 1, still starting, already counts as on, so a second start is turned away and does not
    // begin again.
    EXPECT_EQ(Wifi_Start(), kWifiAlreadyOn);
    Wifi_Tick();
    EXPECT_EQ(Wifi_GetPowerState(), 2) << "the tick finishes the start";
    EXPECT_EQ(Wifi_Stop(), kWifiDone);
    EXPECT_EQ(Wifi_Stop(), kWifiOff);
    // Drops the calls of the first half, so the list below shows one complete start.
    wifi->Calls();

    EXPECT_EQ(Wifi_Start(), kWifiDone);
    EXPECT_EQ(Wifi_GetPowerState(), 2);
    EXPECT_EQ(Uart_Channel(kUartRadio).baud, 921600u);
    EXPECT_EQ(wifi->Calls(), (Calls{"EnterCommandMode 0", "Check"}));
    // The icon follows the state: 0 off, 1 on without a connection, 2 connected.
    EXPECT_EQ(Wifi_IconState(), 1);
    EXPECT_EQ(Wifi_Open(), kWifiDone);
    EXPECT_EQ(Wifi_IconState(), 2);
    // Stopping needs no close first: the connection is gone with the power.
    EXPECT_EQ(Wifi_Stop(), kWifiDone);
    EXPECT_EQ(Wifi_IsConnected(), 0);
    EXPECT_EQ(Wifi_IconState(), 0);
}

TEST_F(WifiDriver, TheSimulatedModuleNeverAnswersItsStart)
{
    Radio_PlugWifi(nullptr);
    EXPECT_EQ(Wifi_Start(), kWifiNoAnswer);
}

TEST_F(WifiDriver, WithoutTheModuleEveryCallAnswersNoModule)
{
    Wifi_SetPresent(0);
    // The record and buffers are valid, so the missing module is the only ground for a refusal.
    __WIFI_INFO info = Info();
    BYTE byte = 0;
    int count = 0;
    // The calls run from left to right while the list is built, before the first result is
    // compared.
    for (int result : {Wifi_Start(), Wifi_StartBackground(), Wifi_Stop(), Wifi_Open(), Wifi_Close(), Wifi_RequestConnect(),
                       Wifi_GetLocalSet(&info), Wifi_SetLocalSet(&info), Wifi_ApplyPortSettings(1),
                       Wifi_Send(&byte, 1, &count), Wifi_Receive(&byte, 1, &count), Wifi_SendViaTask(&byte, 1, &count),
                       Wifi_ReceiveViaTask(&byte, 1, &count), Wifi_FlushReceive()})
        EXPECT_EQ(result, kWifiNoModule);
    EXPECT_TRUE(wifi->Calls().empty());
}

TEST_F(WifiDriver, LocalSettingsAreCheckedBeforeAnythingIsStored)
{
    // 63 characters are the longest key that fits, as the 64-byte field needs one for the
    // terminator.
    const std::string key63(63, 'k');
    __WIFI_INFO info = Info("Dock-Net", key63.c_str());
    info.securityMode = 2;
    info.optionWord = 1;
    ASSERT_EQ(Wifi_SetLocalSet(&info), kWifiDone);
    EXPECT_EQ(std::string(Local().key64), key63);

    const WIFI_LOCAL_SETTING before = Local();
    // The bad records use another network name, so even a partly stored one would change the
    // settings and show in the comparison below.
    __WIFI_INFO longKey = Info("Other-Net");
    std::memset(longKey.securityKey, 'x', sizeof longKey.securityKey);  // 64 characters, no terminator
    __WIFI_INFO longIp = Info("Other-Net");
    // All 16 characters are copied without the literal's terminator, one more than the longest
    // dotted address has.
    std::memcpy(longIp.connectIp, "192.168.100.1001", 16);
    __WIFI_INFO longGateway = Info("Other-Net");
    std::memcpy(longGateway.gateway, "192.168.100.1001", 16);
    for (__WIFI_INFO* bad : {&longKey, &longIp, &longGateway}) EXPECT_EQ(Wifi_SetLocalSet(bad), kWifiRefused);
    // Ports 1 and 65535 are refused along with 0 and a value beyond 16 bits.
    for (DWORD port : {0u, 1u, 65535u, 70000u}) {
        const __WIFI_INFO badPort = Info("Other-Net", "k", "10.0.0.9", port);
        EXPECT_EQ(Wifi_SetLocalSet(&badPort), kWifiRefused) << port;
    }
    const WIFI_LOCAL_SETTING after = Local();
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << "a refused record changes nothing";

    // With DHCP the fixed addresses stay as they were, and their width is not asked about.
    longGateway.dhcp = 1;
    // The same overlong gateway that was refused above passes once DHCP is on. It is skipped
    // rather than stored, while the network name from the same record is taken.
    EXPECT_EQ(Wifi_SetLocalSet(&longGateway), kWifiDone);
    EXPECT_STREQ(Local().gateway, before.gateway);
    EXPECT_STREQ(Local().ssid, "Other-Net");

    __WIFI_INFO back{};
    EXPECT_EQ(Wifi_GetLocalSet(&back), kWifiDone);
    // The record just stored left the security mode at 0. Storing the first one again below shows
    // that mode and network type survive the way into the settings and back.
    EXPECT_EQ(back.securityMode, 0u);
    info.networkType = 1;
    ASSERT_EQ(Wifi_SetLocalSet(&info), kWifiDone);
    EXPECT_EQ(Wifi_GetLocalSet(&back), kWifiDone);
    EXPECT_EQ(back.securityMode, 2u);
    EXPECT_EQ(back.networkType, 1u);
    EXPECT_EQ(back.connectPort, 9100u);
    EXPECT_EQ(std::string(back.securityKey), key63);
}

TEST_F(WifiDriver, PortRecordsAreTakenInWhenTheyFit)
{
    PORT_SETTING record{};
    // The record is read first so that its fields outside the WIFI part keep their values when it
    // is written back.
    Bios_GetPort(&record, 2);
    record.wifi = Info("Port-2-Net", "port2key", "10.2.2.2", 4002);
    record.wifi.securityMode = 1;
    record.wifi.networkType = 1;
    Bios_SetPort(&record, 2);
    EXPECT_EQ(Wifi_ApplyPortSettings(5), kWifiRefused) << "only records 0..4 are ports";
    // Applying a port copies its record into the local settings and notes the port's number there.
    EXPECT_EQ(Wifi_ApplyPortSettings(2), kWifiDone);
    WIFI_LOCAL_SETTING local = Local();
    EXPECT_EQ(local.appliedPort, 2u);
    EXPECT_STREQ(local.ssid, "Port-2-Net");
    EXPECT_STREQ(local.key64, "port2key");
    EXPECT_EQ(local.connectPort, 4002u);
    // Security mode 1 must set its own flag and leave that of mode 2 clear; network type 1 sets
    // the ad hoc flag.
    EXPECT_EQ(local.flags & (kWifiFlagSecurity1 | kWifiFlagSecurity2 | kWifiFlagAdHoc), kWifiFlagSecurity1 | kWifiFlagAdHoc);

    std::memset(record.wifi.securityKey, 'x', sizeof record.wifi.securityKey);
    Bios_SetPort(&record, 3);
    EXPECT_EQ(Wifi_ApplyPortSettings(3), kWifiRefused);
    EXPECT_STREQ(Local().key64, "port2key") << "a key without room for its end is not taken";
}

TEST_F(WifiDriver, OpenJoinsTheStoredNetworkAndConnects)
{
    EXPECT_EQ(Wifi_Open(), kWifiOff);
    StartQuietly();
    wifi->cipher = 2;
    EXPECT_EQ(Wifi_Open(), kWifiDone);
    // The order is part of the check: the network is found first, security and key are set before
    // joining, and addresses before the connection is opened.
    EXPECT_EQ(wifi->Calls(), (Calls{"Scan 0 Dock-Net", "SetSecurity 0,0,0", "SetCipher 3", "SetKey k3y", "Join Dock-Net 0 2",
                                    "SetAddresses fixed", "OpenConnection 10.0.0.9:9100 from 2000"}));
    EXPECT_EQ(Wifi_Open(), kWifiConnected);
    EXPECT_EQ(Wifi_Close(), kWifiDone);
    // This list also covers the second open above: it answered that a connection exists and sent
    // nothing to the module.
    EXPECT_EQ(wifi->Calls(), (Calls{"CloseConnection 7"}));
    // Close still asks the module when the connection is already closed, so a refusal reaches the
    // caller.
    wifi->Answer("CloseConnection", {2});
    EXPECT_EQ(Wifi_Close(), kWifiRefused);

    struct Case {
        std::vector<std::pair<std::string, int>> answers;
        int result;
    };
    // The same module answer can end differently. 14 to OpenConnection is a refusal after a fresh
    // join, but counts as success when Scan answered 20. Join 9 is accepted as well. Steps that a
    // row does not name succeed.
    const Case cases[] = {
        {{{"Scan", 6}}, kWifiNotFound},
        {{{"Scan", 3}}, kWifiNoAnswer},
        {{{"Join", 5}}, kWifiJoinRefused},
        {{{"SetAddresses", 2}}, kWifiAddressRefused},
        {{{"OpenConnection", 3}}, kWifiTcpRefused},
        {{{"OpenConnection", 14}}, kWifiTcpRefused},
        {{{"Join", 9}}, kWifiDone},
        {{{"Scan", 20}, {"OpenConnection", 14}}, kWifiDone},  // already joined, connection kept
    };
    for (const Case& c : cases) {
        // Each row has to start unconnected, or the open would stop at once with kWifiConnected.
        // The result does not matter, as a failed row leaves nothing to close.
        Wifi_Close();
        wifi->Calls();
        for (const auto& [op, answer] : c.answers) wifi->Answer(op, {answer});
        EXPECT_EQ(Wifi_Open(), c.result) << c.answers[0].first << " " << c.answers[0].second;
    }
}

TEST_F(WifiDriver, DirectSendGoesOutInPiecesAndGivesUpAfterFiveRefusals)
{
    BYTE byte = 0;
    int count = 0;
    StartQuietly();
    // Power alone is not enough: both directions need an open connection.
    EXPECT_EQ(Wifi_Send(&byte, 1, &count), kWifiNoConnection);
    EXPECT_EQ(Wifi_Receive(&byte, 1, &count), kWifiNoConnection);
    ASSERT_EQ(Wifi_Open(), kWifiDone);
    wifi->Calls();

    const std::string data(3000, 'd');
    const auto* bytes = reinterpret_cast<const BYTE*>(data.data());
    EXPECT_EQ(Wifi_Send(bytes, 3000, &count), kWifiDone);
    EXPECT_EQ(count, 3000);
    // 3000 bytes go out as 1420 + 1420 + 160, and the joined pieces must equal the original data.
    EXPECT_EQ(wifi->Calls(), (Calls{"Send 1420", "Send 1420", "Send 160"}));
    EXPECT_EQ(wifi->Sent(), data);

    // Ten bytes fit in one piece, so each queued answer is one try at it. Four refusals followed
    // by an acceptance still succeed; five in a row give up.
    wifi->Answer("Send", {2, 2, 2, 2, 1});
    EXPECT_EQ(Wifi_Send(bytes, 10, &count), kWifiDone) << "an accepted piece ends the refusals";
    wifi->Answer("Send", {2, 2, 2, 2, 2});
    EXPECT_EQ(Wifi_Send(bytes, 10, &count), kWifiRefused);
    // 17 means the connection is lost and is not tried again: a second try would have met the
    // script's normal success.
    wifi->Answer("Send", {17});
    EXPECT_EQ(Wifi_Send(bytes, 10, &count), kWifiNoConnection);
}

TEST_F(WifiDriver, DirectReceiveDeliversWhatTheModuleHolds)
{
    StartQuietly();
    ASSERT_EQ(Wifi_Open(), kWifiDone);
    wifi->Hold("HELLO WORLD");
    BYTE buffer[100] = {};
    // A start value of -1 shows that the call itself sets the count to 0.
    int count = -1;
    // Asking for nothing succeeds and takes nothing: the next read still begins with the H.
    EXPECT_EQ(Wifi_Receive(buffer, 0, &count), kWifiDone);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Wifi_Receive(buffer, 5, &count), kWifiDone);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 5), "HELLO");
    // The 6 bytes left by the short read are kept for this one. Getting fewer than asked for is
    // not an error; the count tells how many are valid.
    EXPECT_EQ(Wifi_Receive(buffer, 100, &count), kWifiDone);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), static_cast<size_t>(count)), " WORLD");
    wifi->Hold("LATE");
    // Two of the four bytes are taken, so the flush has a remainder to discard.
    EXPECT_EQ(Wifi_Receive(buffer, 2, &count), kWifiDone);
    EXPECT_EQ(Wifi_FlushReceive(), kWifiDone);
    EXPECT_EQ(Wifi_Receive(buffer, 100, &count), kWifiDone);
    EXPECT_EQ(count, 0) << "flushed";
    {
        // The script's receive answers are guarded by this mutex. The inner block releases it
        // before Wifi_Receive runs, since that call leads back into the script.
        std::lock_guard lock(wifi->bytesMutex);
        wifi->receiveAnswers.push_back(23);
    }
    EXPECT_EQ(Wifi_Receive(buffer, 1, &count), kWifiNoConnection);
}

}  // namespace

namespace {

// The key and the PIN go to the module and into the settings record, and nowhere else: nothing
// the drivers do writes them to the terminal's output or its message boxes.
struct MessageBoxes : mimbrel::DeviceObserver {
    // Keeps caption and text of each message box, so the test can require that none appeared.
    std::vector<std::string> texts;
    void OnMessageBox(std::string_view caption, std::string_view text) override
    {
        texts.emplace_back(std::string(caption) + " " + std::string(text));
    }
};

// Takes both drivers through accepted and refused settings while standard output, standard error
// and message boxes are recorded, then searches what was written for the two values.
TEST_F(WifiDriver, KeyAndPinAreNeverWrittenOut)
{
    MessageBoxes boxes;
    mimbrel::TheDevice().AddObserver(&boxes);
    auto bt = std::make_shared<ScriptedBt>();
    Radio_PlugBt(bt);
    const std::string key = "wifi-secret-4711";
    const std::string pin = "80953317";
    // Capture starts before the first driver call, so output from starting up is searched too.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    StartQuietly();
    const __WIFI_INFO info = Info("Dock-Net", key.c_str());
    EXPECT_EQ(Wifi_SetLocalSet(&info), kWifiDone);
    EXPECT_EQ(Wifi_Open(), kWifiDone);
    // Port 0 makes this record fail while it carries the same key, which covers the refusal path
    // as well.
    __WIFI_INFO refused = Info("Dock-Net", key.c_str(), "10.0.0.9", 0);
    EXPECT_EQ(Wifi_SetLocalSet(&refused), kWifiRefused);
    ASSERT_EQ(Bt_Start(), kBtDone);
    __BT_INFO bluetooth{};
    std::strcpy(bluetooth.deviceName, "Dock");
    std::strcpy(bluetooth.pinCode, pin.c_str());
    std::strcpy(bluetooth.linkAddress, "00112233AABB");
    bluetooth.inquiryTimeout = 3;
    bluetooth.maxResponses = 10;
    EXPECT_EQ(Bt_SetLocalSetting(&bluetooth), kBtDone);
    // Here the module itself turns the setting down, a different way to fail from the record check
    // above.
    bt->Answer("SetPin", {2});
    std::strcpy(bluetooth.pinCode, "1234");
    EXPECT_EQ(Bt_SetLocalSetting(&bluetooth), kBtRefused);
    const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.find(key), std::string::npos);
    EXPECT_EQ(out.find(pin), std::string::npos);
    // The device holds a pointer to this local object, so it has to be removed before the test
    // ends.
    mimbrel::TheDevice().RemoveObserver(&boxes);
    EXPECT_TRUE(boxes.texts.empty());
}

}  // namespace
