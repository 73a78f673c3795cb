// The linking-port functions as programs use them: open and close results, the port settings, data
// in and out, and the Bluetooth and WIFI records of a port filled field by field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "case_table.h"
#include "terminal/kernel/storage/bios_setting.h"
#include "terminal/kernel/storage/settings.h"

namespace {

class LinkPortTest : public CaseTableTest {
protected:
    void SetUp() override
    {
        CaseTableTest::SetUp();
        // The radio records as a new terminal has them: the module's own address, the peer.
        Bios_SetFactoryDefaults();
    }
};

// The start-up block of a generated program opens its ports this way and shows what failed.
constexpr const char kGeneratedHead[] =
    "LinkPort1% = LINKPORT_OPEN(1)\n"
    "IF LinkPort1% = -1 THEN\n"
    "Msg$ = \"open\"\n"
    "ELSE IF LinkPort1% = -2 THEN\n"
    "Msg$ = \"Linking port 1 is using!\"\n"
    "ELSE IF LinkPort1% = -3 THEN\n"
    "Msg$ = \"Linking port 1 - Port is using by other connection!\"\n"
    "ELSE IF LinkPort1% = -7 THEN\n"
    "Msg$ = \"Linking port 1 is empty!\"\n"
    "ELSE\n"
    "Msg$ = \"Linking port 1 unknow error:\" + STR$(LinkPort1%)\n"
    "END IF\n"
    "Temp1% = LINKPORT_CLOSE(1)\n";

TEST_F(LinkPortTest, GeneratedProgramHeadOpensAndClosesItsPorts)
{
    // Factory records have no interface.
    RunResult r = Run(kGeneratedHead, {"Msg$", "Temp1%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("Msg$"), "Linking port 1 is empty!");
    EXPECT_EQ(r.values.at("Temp1%"), "-6");

    r = Run(std::string("S% = LINKPORT_SELECTIF(1, 2)\n") + kGeneratedHead, {"S%", "Msg$", "Temp1%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("S%"), "-1");
    EXPECT_EQ(r.values.at("Msg$"), "open");
    EXPECT_EQ(r.values.at("Temp1%"), "-1");

    r = Run(std::string("S% = LINKPORT_SELECTIF(1, 1): S% = LINKPORT_SELECTIF(2, 1): P% = LINKPORT_OPEN(2)\n") + kGeneratedHead,
            {"Msg$"});
    EXPECT_EQ(r.values.at("Msg$"), "Linking port 1 - Port is using by other connection!");
}

TEST_F(LinkPortTest, PortResults)
{
    // Ports stay open from one program to the next here, so the closed-port cases come first.
    static const Case kCases[] = {
        {"R% = LINKPORT_OPEN(0)", "R%", "-4"},
        {"R% = LINKPORT_OPEN(5)", "R%", "-4"},
        {"R% = LINKPORT_CLOSE(3)", "R%", "-6"},
        {"R% = LINKPORT_WRITE(3, \"ABC\", 3)", "R%", "-6"},
        {"R% = LINKPORT_FLUSH 1 + 1", "R%", "-6"},
        {"R% = LINKPORT_SELECTIF(1, 5)", "R%", "-4"},
        {"R% = LINKPORT_SELECTIF(1, 1): R% = LINKPORT_GETIF(1)", "R%", "1"},
        {"R% = LINKPORT_SETCOM(1, 6)", "R%", "-4"},
        {"R% = LINKPORT_SETCOM(4, 5): R% = LINKPORT_GETCOM(4)", "R%", "5"},
        // An open port's settings are locked; a second open is refused; a closed one frees COM.
        {"R% = LINKPORT_SELECTIF(1, 1): R% = LINKPORT_OPEN(1): R% = LINKPORT_SETCOM(1, 3)", "R%", "-2"},
        {"R% = LINKPORT_OPEN(1)", "R%", "-2"},
        {"R% = LINKPORT_SELECTIF(2, 1): R% = LINKPORT_OPEN(2)", "R%", "-3"},
        {"R% = LINKPORT_CLOSE(1): R% = LINKPORT_OPEN(2)", "R%", "-1"},
        // Data: a write answers its length (kept inside the work buffer), a read gets nothing.
        {"R% = LINKPORT_SELECTIF(3, 2): R% = LINKPORT_OPEN(3): R% = LINKPORT_WRITE(3, \"ABC\", 3)", "R%", "3"},
        {"R% = LINKPORT_WRITE_N(3, \"ABC\", 9999)", "R%", "2052"},
        {"R$ = LINKPORT_READ$(3, 5000) + \"|\"", "R$", "|"},
        {"R$ = LINKPORT_READ_N$(3, 5) + \"|\"", "R$", "|"},
        {"R% = LINKPORT_FLUSH 3", "R%", "-1"},
    };
    RunCases(std::begin(kCases), std::end(kCases));
}

__BT_INFO BtFrom(const std::string& text)
{
    __BT_INFO info{};
    EXPECT_EQ(text.size(), sizeof info);
    std::memcpy(&info, text.data(), std::min(text.size(), sizeof info));
    return info;
}

__WIFI_INFO WifiFrom(const std::string& text)
{
    __WIFI_INFO info{};
    EXPECT_EQ(text.size(), sizeof info);
    std::memcpy(&info, text.data(), std::min(text.size(), sizeof info));
    return info;
}

TEST_F(LinkPortTest, BluetoothRecordIsFilledFieldByField)
{
    BT_LOCAL_SETTING applied{};
    Bios_GetBtLocal(&applied);
    applied.appliedPort = 2;
    Bios_SetBtLocal(&applied);
    const RunResult r = Run(
        "R% = LINKPORT_SETBT(2, \"Scanner7\", 1, 0, 20, 5, \"00112233aabb\", \"123456\")\n"
        "B$ = LINKPORT_GETBT$ 2\n"
        "Bad% = LINKPORT_SETBT(2, \"Scanner7\", 1, 0, 20, 5, \"00112233aabb\", \"123\")\n"
        "Other$ = LINKPORT_GETBT$ 3\n",
        {"R%", "B$", "Bad%", "Other$"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("R%"), "-1");
    EXPECT_EQ(r.values.at("Bad%"), "-4");  // a PIN needs 4 characters
    const __BT_INFO bt = BtFrom(r.values.at("B$"));
    EXPECT_STREQ(bt.deviceName, "Scanner7");
    EXPECT_EQ(bt.security, 1u);
    EXPECT_EQ(bt.encryption, 0u);
    EXPECT_EQ(bt.inquiryTimeout, 20u);
    EXPECT_EQ(bt.maxResponses, 5u);
    EXPECT_STREQ(bt.linkAddress, "00112233aabb");
    EXPECT_STREQ(bt.pinCode, "123456");
    EXPECT_EQ(std::string(bt.ownAddress), "0A0B0C0D0E0F");
    // The module has one name for every port, and takes the new settings at its next use.
    EXPECT_STREQ(BtFrom(r.values.at("Other$")).deviceName, "Scanner7");
    BT_LOCAL_SETTING local{};
    Bios_GetBtLocal(&local);
    EXPECT_EQ(local.appliedPort, static_cast<DWORD>(-1));
}

TEST_F(LinkPortTest, WifiRecordIsFilledFieldByField)
{
    const RunResult r = Run(
        "R% = LINKPORT_SETWIFI(4, 0, \"192.168.1.20\", \"255.255.255.0\", \"192.168.1.1\", \"Warehouse\", 1, 2, "
        "\"10.0.0.5\", 9100, \"secret-key\")\n"
        "W$ = LINKPORT_GETWIFI$ 4\n"
        "Bad% = LINKPORT_SETWIFI(4, 0, \"192.168.1\", \"255.255.255.0\", \"192.168.1.1\", \"X\", 1, 2, \"10.0.0.5\", 1, \"k\")\n",
        {"R%", "W$", "Bad%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("R%"), "-1");
    EXPECT_EQ(r.values.at("Bad%"), "-4");  // an address needs three dots
    const __WIFI_INFO w = WifiFrom(r.values.at("W$"));
    EXPECT_EQ(w.dhcp, 0u);
    EXPECT_STREQ(w.ipAddress, "192.168.1.20");
    EXPECT_STREQ(w.subnetMask, "255.255.255.0");
    EXPECT_STREQ(w.gateway, "192.168.1.1");
    EXPECT_STREQ(w.ssid, "Warehouse");
    EXPECT_EQ(w.systemScale, 1u);
    EXPECT_EQ(w.optionWord, 0u);
    EXPECT_EQ(w.securityMode, 2u);
    EXPECT_STREQ(w.connectIp, "10.0.0.5");
    EXPECT_EQ(w.connectPort, 9100u);
    EXPECT_STREQ(w.securityKey, "secret-key");
    EXPECT_EQ(w.networkType, 0u);
}

}  // namespace
