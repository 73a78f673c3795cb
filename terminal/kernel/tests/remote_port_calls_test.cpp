// The remote port's open and WIFI setter, the linking ports' whole records, and the logs' wrap.
#include <gtest/gtest.h>

#include <cstring>

#include "kernel_globals_fixture.h"
#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/comms/file_tran_log.h"
#include "terminal/kernel/comms/linking_port.h"
#include "terminal/kernel/comms/remote_link_internal.h"
#include "terminal/kernel/comms/remote_port.h"
#include "terminal/kernel/comms/remote_port_io.h"
#include "terminal/kernel/storage/settings.h"

namespace {

// Each test starts from the factory settings record, because the defaults are applied after the
// base class has set up the kernel's globals.
class RemotePortCalls : public KernelGlobals {
protected:
    void SetUp() override
    {
        KernelGlobals::SetUp();
        Bios_SetFactoryDefaults();
    }

    // Reads the record of port 0, changes its interface and writes it back whole, so the other
    // fields keep their factory values.
    static void SelectRemote(int interface)
    {
        PORT_SETTING port{};
        Bios_GetPort(&port, 0);
        port.interface = static_cast<DWORD>(interface);
        Bios_SetPort(&port, 0);
    }

    // A record both WIFI setters accept. Its networkType is 1 so the tests can tell a setter that
    // keeps the value from one that replaces it.
    static __WIFI_INFO GoodWifi()
    {
        __WIFI_INFO info{};
        std::strcpy(info.ipAddress, "10.0.0.5");
        std::strcpy(info.subnetMask, "255.255.255.0");
        std::strcpy(info.gateway, "10.0.0.1");
        std::strcpy(info.connectIp, "10.0.0.9");
        std::strcpy(info.ssid, "Store");
        info.networkType = 1;
        return info;
    }
};

TEST_F(RemotePortCalls, OpenWithoutAnInterfaceIsNotAnOpenPort)
{
    // Interface 0 is refused with -7 and the open table keeps -1, so the close that follows finds
    // no open port and answers -6.
    SelectRemote(0);
    EXPECT_EQ(RemotePort_Open(), -7);
    EXPECT_EQ(PortOpenTable_Get(0), -1);
    EXPECT_EQ(RemotePort_Close(), -6);

    SelectRemote(1);
    ASSERT_EQ(RemotePort_Open(), -1);
    EXPECT_EQ(RemotePort_Open(), -2);
    // Selecting COM for linking port 1 is allowed while port 0 holds it; the conflict shows at the
    // open, as -3. Once the remote port closes, the same open succeeds and the owner of interface
    // 1 changes from 0 to 1.
    EXPECT_EQ(Kernel_LinkingPort_SetSelectIF(1, 1), -1);
    EXPECT_EQ(Kernel_LinkingPort_Open(1), -3) << "COM is the remote port's";
    EXPECT_EQ(LinkingPort_PortOfInterface(1), 0);
    EXPECT_EQ(RemotePort_Close(), -1);
    EXPECT_EQ(Kernel_LinkingPort_Open(1), -1);
    EXPECT_EQ(LinkingPort_PortOfInterface(1), 1);
}

TEST_F(RemotePortCalls, WifiSetterChecksFieldsAndLeavesTheCallersRecord)
{
    const char wifiModel[] = "1000000002";
    Ident_SetHwVersion(wifiModel, sizeof wifiModel - 1);
    __WIFI_INFO info = GoodWifi();
    ASSERT_EQ(Kernel_RemotePort_SetWIFI(&info), -1);
    EXPECT_EQ(info.networkType, 1u) << "the caller's record was changed";
    __WIFI_INFO stored{};
    ASSERT_EQ(Kernel_RemotePort_GetWIFI(&stored), -1);
    // The setter stores 0 for the 1 it was given, working on its own copy of the record.
    EXPECT_EQ(stored.networkType, 0u);
    EXPECT_STREQ(stored.ssid, "Store");

    __WIFI_INFO bad = GoodWifi();
    // An address of three parts is refused with -4, and the record stored before stays in place.
    std::strcpy(bad.ipAddress, "10.0.5");
    EXPECT_EQ(Kernel_RemotePort_SetWIFI(&bad), -4);
    ASSERT_EQ(Kernel_RemotePort_GetWIFI(&stored), -1);
    EXPECT_STREQ(stored.ipAddress, "10.0.0.5");
}

TEST_F(RemotePortCalls, LinkingPortRecordsAreSetWhole)
{
    PORT_SETTING record{};
    ASSERT_EQ(LinkingPort_GetSetting(2, &record), -1);
    // Interface and baud index are valid and the three-part gateway is not, so the refusal comes
    // after the first two are stored. A caller that gets -4 can't assume the port is unchanged.
    record.interface = 2;
    record.comBaudIndex = 4;
    record.wifi = GoodWifi();
    std::strcpy(record.wifi.gateway, "10.0.0");
    EXPECT_EQ(LinkingPort_SetSetting(2, &record), -4) << "the WIFI record is checked last";
    EXPECT_EQ(Kernel_LinkingPort_GetSelectIF(2), 2) << "the setters before the refusal took effect";
    EXPECT_EQ(Kernel_LinkingPort_GetCOM(2), 4);
    record.wifi = GoodWifi();
    EXPECT_EQ(LinkingPort_SetSetting(2, &record), -1);
    __WIFI_INFO stored{};
    ASSERT_EQ(Kernel_LinkingPort_GetWIFI(2, &stored), -1);
    // Unlike the remote port's setter, this one keeps networkType as given.
    EXPECT_EQ(stored.networkType, 1u);
    ASSERT_EQ(Kernel_LinkingPort_Open(2), -1);
    // An open port refuses even a valid record with -2, while port number 5 gives -4.
    EXPECT_EQ(LinkingPort_SetSetting(2, &record), -2);
    EXPECT_EQ(LinkingPort_SetSetting(5, &record), -4);
}

TEST_F(RemotePortCalls, TwentyFirstCopyReplacesTheOldestLogEntry)
{
    RemoteLink_SetRealTimeFlag(1);
    // The log holds 20 entries, so of F0 to F20 the first is dropped. Index 0 then reads F1, the
    // oldest left, and index 19 reads F20.
    for (int i = 0; i < 21; ++i) FileTranLog_Append(1, "C:\\Data\\F" + std::to_string(i) + ".TXT");
    EXPECT_EQ(FileTranLog_SuccessCount(1), 20);
    EXPECT_EQ(FileTranLog_SuccessCount(2), 0);
    EXPECT_EQ(FileTranLog_SuccessCount(3), -2);
    char folder[24], name[16], time[16];
    ASSERT_EQ(FileTranLog_GetInfo(1, 0, folder, name, time), 1);
    EXPECT_STREQ(name, "F1.TXT");
    ASSERT_EQ(FileTranLog_GetInfo(1, 19, folder, name, time), 1);
    EXPECT_STREQ(name, "F20.TXT");
    // Index 20 is answered with 0, as no entry, while 21 counts as a bad argument and gives -2.
    EXPECT_EQ(FileTranLog_GetInfo(1, 20, folder, name, time), 0);
    EXPECT_EQ(FileTranLog_GetInfo(1, 21, folder, name, time), -2);
    EXPECT_EQ(FileTranLog_GetInfo(1, 0, nullptr, name, time), -2);
    RemoteLink_SetRealTimeFlag(0);
    EXPECT_EQ(FileTranLog_GetInfo(1, 0, folder, name, time), -1);
}

}  // namespace
