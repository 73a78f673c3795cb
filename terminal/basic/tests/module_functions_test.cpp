// The Bluetooth, WIFI and RF host statements, the RF host, Rodu Duvor and USB functions, and what
// every buffer-taking function and statement does when the kernel heap has no block left.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "case_table.h"
#include "terminal/basic/basic_com_ring.h"
#include "terminal/basic/basic_run.h"
#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/storage/bios_setting.h"
#include "terminal/kernel/storage/settings.h"

namespace {

class ModuleFunctionTest : public CaseTableTest {
protected:
    void SetUp() override
    {
        CaseTableTest::SetUp();
        Bios_SetFactoryDefaults();
    }
};

TEST_F(ModuleFunctionTest, WifiLocalSettingsAreStoredFieldByField)
{
    const RunResult r = Run(
        "WIFI_SETLOCALSET(0, \"192.168.5.9\", \"255.255.0.0\", \"192.168.5.1\", \"Dock-Net\", 1, 2, \"192.168.5.200\", 5000, "
        "\"passphrase\")\n"
        "WIFI_OPEN: WIFI_START: WIFI_STOP: A% = 1\n",
        {"A%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    WIFI_LOCAL_SETTING local{};
    Bios_GetWifiLocal(&local);
    EXPECT_EQ(local.dhcp, 0u);
    EXPECT_STREQ(local.ipAddress, "192.168.5.9");
    EXPECT_STREQ(local.subnetMask, "255.255.0.0");
    EXPECT_STREQ(local.gateway, "192.168.5.1");
    EXPECT_STREQ(local.ssid, "Dock-Net");
    EXPECT_EQ(local.systemScale, 1u);
    EXPECT_EQ(local.flags & (kWifiFlagSecurity1 | kWifiFlagSecurity2), kWifiFlagSecurity2);
    EXPECT_EQ(local.flags & kWifiFlagOption, 0u);  // the option word is 0
    EXPECT_EQ(local.flags & kWifiFlagAdHoc, 0u);
    EXPECT_STREQ(local.connectIp, "192.168.5.200");
    EXPECT_EQ(local.connectPort, 5000u);
    EXPECT_STREQ(local.key64, "passphrase");
}

// A key must leave room for its terminator: 64 characters are refused and the stored key stays.
TEST_F(ModuleFunctionTest, WifiKeyOfSixtyFourCharactersIsRefused)
{
    WIFI_LOCAL_SETTING before{};
    Bios_GetWifiLocal(&before);
    const std::string head = "WIFI_SETLOCALSET(1, \"1.2.3.4\", \"255.0.0.0\", \"1.2.3.1\", \"Net\", 1, 1, \"1.2.3.9\", 5000, \"";
    ASSERT_EQ(Run(head + std::string(64, 'k') + "\")\n").error, 0);
    WIFI_LOCAL_SETTING local{};
    Bios_GetWifiLocal(&local);
    EXPECT_EQ(std::memcmp(&before, &local, sizeof local), 0);
    ASSERT_EQ(Run(head + std::string(63, 'k') + "\")\n").error, 0);
    Bios_GetWifiLocal(&local);
    EXPECT_EQ(std::string(local.key64), std::string(63, 'k'));
    EXPECT_STREQ(local.ssid, "Net");
}

TEST_F(ModuleFunctionTest, RadioStatementsRunWithoutReportingResults)
{
    static const Case kCases[] = {
        {"BT_START: BT_OPEN: BT_CLOSE: BT_STOP: A% = 1", "A%", "1"},
        {"BT_SETLOCALSET(\"T\", 0, 0, 3, 10, \"0A0B0C0D0E0F\", \"1234\"): A% = 1", "A%", "1"},
        {"BT_SETLOCALSET(\"T\", 0, 0, 3, 10, \"0A0B0C0D0E0F\", 1234)", "A%", nullptr, 64},
        {"RFHOST_CLOSE: A% = 1", "A%", "1"},
    };
    RunCases(std::begin(kCases), std::end(kCases));
}

TEST_F(ModuleFunctionTest, RfHostDataMagicAndUsb)
{
    static const Case kCases[] = {
        {"O% = RFHOST_OPEN", "O%", "2"},
        {"RFHOST_CLOSE: V$ = RFHOST_GETVER$ + \"|\"", "V$", "|"},
        {"O% = RFHOST_OPEN: V$ = RFHOST_GETVER$ + \"|\"", "V$", "HS000000|"},
        {"T% = RFHOST_CALLTAG(\"E200-0001\", 3)", "T%", "0"},
        {"T% = RFHOST_CALLTAG(1, 3)", "T%", nullptr, 64},
        // Without a rule file the data comes back unchanged and the status tells why.
        {"D$ = DATAMAGIC_RUN$(\"Profile\", 0, 0, \"ABC123\")", "D$", "ABC123"},
        {"D$ = DATAMAGIC_RUN$(\"Profile\", 0, 0, \"ABC123\"): S% = DATAMAGIC_STA", "S%", "-10"},
        {"S% = DATAMAGIC_SET(\"D:\\Lookup\\none.dmf\")", "S%", "-1"},
        {"S% = DATAMAGIC_SET(\"D:\\Lookup\\aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.dmf\")", "S%", "-1"},
        {"U$ = USB_READ$(10) + \"|\"", "U$", "|"},
    };
    RunCases(std::begin(kCases), std::end(kCases));
}

// The heap taken up to what the run itself needs, so that no work buffer can be had inside it.
class NoHeapTest : public ModuleFunctionTest {
protected:
    static RunResult RunWithFullHeap(const std::string& program, const std::vector<std::string>& names)
    {
        static DWORD usedInRun = 0;
        bas_set_run_end_hook([] { usedInRun = Heap_GetUsedBytes(); });
        const DWORD before = Heap_GetUsedBytes();
        bas_run_text(program);
        const DWORD needed = usedInRun - before;
        void* filler = Kernel_Tmalloc(Heap_GetFreeBytes() - needed);
        EXPECT_NE(filler, nullptr);
        gFileTransResult = 42;
        const RunResult r = Run(program, names);
        Kernel_Tfree(filler);
        return r;
    }
};

TEST_F(NoHeapTest, EveryCallReadsItsArgumentsAndLeavesOneValue)
{
    const RunResult r = RunWithFullHeap(
        "R$ = LINKPORT_READ$(1, 10) + \"|\": W% = 5: W% = LINKPORT_WRITE(1, \"AB\", 2)\n"
        "B$ = FILE_TRANS_READBARCODE$ + \"|\": D$ = DATAMAGIC_RUN$(\"P\", 0, 0, \"ABC\") + \"|\"\n"
        "U$ = USB_READ$(5) + \"|\": FILE_TRANS_SENDBARCODE(\"1\", 1, \"\"): E% = GET_FILETRANS_ERROR\n"
        "USB_WRITE(\"AB\", 2): Z% = 7\n",
        {"R$", "W%", "B$", "D$", "U$", "E%", "Z%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("R$"), "|");
    EXPECT_EQ(r.values.at("W%"), "0");  // not -6: the port was never asked
    EXPECT_EQ(r.values.at("B$"), "|");
    EXPECT_EQ(r.values.at("D$"), "|");  // not the data: the rules never ran
    EXPECT_EQ(r.values.at("U$"), "|");
    EXPECT_EQ(r.values.at("E%"), "42");  // the barcode was not sent: the result word keeps its value
    EXPECT_EQ(r.values.at("Z%"), "7");
}

}  // namespace
