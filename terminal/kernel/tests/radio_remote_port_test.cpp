// The remote port over Bluetooth and WIFI in the running terminal: the connect task and the WIFI
// task bring the link up when the port is used, carry its bytes, and bring it back after it fell.
#include <gtest/gtest.h>

#include <cstring>

#include "boot_fixture.h"
#include "terminal/kernel/boot/task_set.h"
#include "link_test_host.h"
#include "radio_script.h"
#include "terminal/kernel/comms/port_result.h"
#include "terminal/kernel/comms/radio.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/comms/remote_port.h"
#include "terminal/kernel/comms/remote_port_io.h"
#include "terminal/kernel/storage/settings.h"

namespace {

class RadioRemotePort : public BootedTerminal {
protected:
    void SetUp() override
    {
        Boot();
        // The application task loads the settings (the factory defaults start and stop the
        // Bluetooth module) before the ports are used.
        ASSERT_TRUE(WaitFor([] { return Bios_LiveMagic() == kBiosMagic && !Bios_LoadInProgress(); }));
        // The user menu starts the PC link's background session on the remote port; it gives the
        // port up for these tests.
        ASSERT_TRUE(WaitFor([] { return Task_RemoteLinkRunning() == 1; }));
        Kernel_RemoteLink_RealTime(0);
    }
    void TearDown() override
    {
        RemotePort_Close();
        BootedTerminal::TearDown();
    }
    static void UseInterface(int interface)
    {
        PORT_SETTING record{};
        Bios_GetPort(&record, 0);
        record.interface = static_cast<DWORD>(interface);
        std::strcpy(record.bt.linkAddress, "00112233AABB");
        std::strcpy(record.wifi.ssid, "Dock-Net");
        std::strcpy(record.wifi.connectIp, "10.0.0.9");
        record.wifi.connectPort = 9100;
        Bios_SetPort(&record, 0);
    }
    static std::string Read(int n)
    {
        std::vector<BYTE> buffer(static_cast<size_t>(n));
        const int got = RemotePort_Read(buffer.data(), n);
        return got < 0 ? "error " + std::to_string(got) : std::string(buffer.begin(), buffer.begin() + got);
    }
};

TEST_F(RadioRemotePort, BluetoothLinkComesUpWhenThePortIsUsedAndAgainAfterItFell)
{
    auto bt = std::make_shared<ScriptedBt>();
    auto pipe = std::make_shared<BytePipe>();
    Radio_PlugBt(bt);
    Uart_Bind(kUartBt, pipe);
    UseInterface(kIfBluetooth);
    ASSERT_EQ(RemotePort_Open(), kPortDone);
    ASSERT_TRUE(WaitFor([] { return Bt_GetPowerState() == kBtPowerOn; }));

    EXPECT_EQ(RemotePort_Write(reinterpret_cast<const BYTE*>("HI"), 2), 2);
    const auto out = pipe->HostReceive(500);
    EXPECT_EQ(std::string(out.begin(), out.end()), "HI");
    const auto calls = bt->Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Connect 00112233AABB"), calls.end());
    EXPECT_TRUE(WaitFor([] { return mimbrel::TheDevice().LedFrame(2) != 0; })) << "the radio LED shows the link";

    // The link falls; the next read asks for it again and gets what the peer sent.
    bt->linkUp = false;
    EXPECT_EQ(Read(10), "");
    EXPECT_EQ(Bt_LinkIsUp(), 1);
    pipe->HostSend(std::vector<BYTE>{'O', 'K'});
    EXPECT_EQ(Read(10), "OK");
    EXPECT_EQ(RemotePort_Close(), kPortDone);
    EXPECT_EQ(Bt_GetPowerState(), kBtPowerOff);

    // A module that never links: the port reports the failed link.
    bt->Answer("Connect", {4, 4, 4});
    ASSERT_EQ(RemotePort_Open(), kPortDone);
    EXPECT_EQ(Read(10), "error -5");
}

TEST_F(RadioRemotePort, WifiConnectionIsSetUpByTheTaskAndRebuiltAfterAFailedSend)
{
    auto wifi = std::make_shared<ScriptedWifi>();
    Radio_PlugWifi(wifi);
    UseInterface(kIfWifi);
    ASSERT_EQ(RemotePort_Open(), kPortDone);
    EXPECT_EQ(RemotePort_Open(), kPortAlreadyOpen);

    const auto* ping = reinterpret_cast<const BYTE*>("PING");
    // The first use asks the task for the connection, which it opens once it has joined.
    ASSERT_TRUE(WaitFor([&] {
        RemotePort_Write(ping, 4);
        return Wifi_IsConnected() == 1;
    }));
    wifi->Sent();
    EXPECT_EQ(RemotePort_Write(ping, 4), 4);
    EXPECT_TRUE(WaitFor([&] { return wifi->Sent().find("PING") != std::string::npos; }));
    wifi->Hold("PONG");
    EXPECT_EQ(Read(10), "PONG");
    auto calls = wifi->Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "OpenConnection 10.0.0.9:9100 from 1500"), calls.end());

    // The module loses the connection during a send: the port fails, the driver stops the module
    // and starts it again, and the next uses connect again.
    wifi->Answer("Send", {23});
    EXPECT_EQ(RemotePort_Write(ping, 4), kPortLinkFailed);
    EXPECT_TRUE(WaitFor([] { return Wifi_IsConnected() == 0; }));
    EXPECT_TRUE(WaitFor([&] {
        RemotePort_Write(ping, 4);
        return Wifi_IsConnected() == 1;
    }));
    calls = wifi->Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "CloseConnection 7"), calls.end());
    EXPECT_GE(std::count(calls.begin(), calls.end(), "EnterCommandMode 0"), 1);

    EXPECT_EQ(RemotePort_Close(), kPortDone);
    EXPECT_EQ(Wifi_GetPowerState(), 0);
}

}  // namespace
