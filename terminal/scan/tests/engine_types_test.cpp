// Dispatch by engine type, and the code names that set code type and code ID.
#include <chrono>
#include <cstring>
#include <thread>

#include "terminal/harness/waits.h"
#include "terminal/scan/code_types.h"
#include "scan_fixture.h"
#include "tervane.h"

namespace {

// Checks that the engine character in the identity decides how the scan entries behave, and that a
// code name selects the code type and ID. Two fixtures start the kernel with a laser or an imager
// fitted: the laser answers 0 throughout, the imager opens and decodes through the simulated
// engine. Both set the character after Bios_Load and before Scan_BootInit, so the engine they ask
// for is in place when scanning is set up.
TEST(ScanEngineTypeTest, DetectedFromTheIdentity)
{
    Terminal_StopAndReset();
    Ident_SetDefaults();
    const struct {
        char engine;
        int type;
    } cases[] = {{'0', kEngineCcd}, {'1', kEngineLaser}, {'2', kEngineImager}, {'7', kEngineCcd}};
    // The last row, '7', has no engine of its own and falls back to the CCD type.
    for (const auto& c : cases) {
        SelectEngine(c.engine);
        EXPECT_EQ(Scan_DetectEngineType(), c.type) << c.engine;
    }
    Terminal_StopAndReset();
}

class LaserEngine : public KernelGlobals {
protected:
    void SetUp() override
    {
        KernelGlobals::SetUp();
        Flash_Init();
        Ident_SetDefaults();
        Bios_Load(1);  // the factory defaults rewrite the identity
        SelectEngine('1');
        Scan_BootInit();
    }
};

TEST_F(LaserEngine, EveryEntryDoesNothingAndReportsZero)
{
    // Without this check the zeros below could come from some other engine that is merely closed.
    ASSERT_EQ(Scan_EngineType(), kEngineLaser);
    Scan_Init();
    EXPECT_EQ(fnScan_IsOpen(), 0);
    EXPECT_EQ(fnScan_SetBarcodeData(0, "1"), 0);
    EXPECT_EQ(Kernel_Decode(), 0);
    char value[24] = {};
    EXPECT_EQ(Scan_GetVersion(value), 0);
    EXPECT_EQ(Scan_ResetDefaults(), 0);
    Scan_ConfigStart();
    // Scan_ConfigStart has no effect for this engine, so config mode stays off.
    EXPECT_EQ(Scan_IsConfigMode(), 0);
    EXPECT_EQ(Kernel_SCAN_QueryStatus(5, 2, value), 0);
    EXPECT_EQ(Kernel_SCAN_SendCommand(5, 2, "\0"), 0);
    EXPECT_EQ(Scan_ScanKeyPress(1), 0);
}

class ImagerEngine : public KernelGlobals {
protected:
    void SetUp() override
    {
        KernelGlobals::SetUp();
        Flash_Init();
        Ident_SetDefaults();
        Bios_Load(1);  // the factory defaults rewrite the identity
        SelectEngine('2');
        Scan_BootInit();
    }
};

// The simulator's engine sends the window's barcode as decode data, read by the scanner task that
// opening the engine starts.
TEST_F(ImagerEngine, OpensAndDecodesTheWindowsBarcodeThroughTheSimulatedEngine)
{
    ASSERT_EQ(Scan_EngineType(), kEngineImager);
    EXPECT_EQ(fnScan_IsOpen(), 0);
    Scan_Init();
    EXPECT_EQ(fnScan_IsOpen(), 1);
    // A hand-over returns the text length, 3 here, while the imager's decode call below returns 1
    // for a barcode taken.
    EXPECT_EQ(fnScan_SetBarcodeData(0, "123"), 3);
    int decoded = 0;
    // The barcode arrives through another task, so the call is polled. The lambda keeps the result
    // because a decode is reported once, and asking again would give 0.
    EXPECT_TRUE(WaitUntil([&decoded] { return (decoded = Kernel_Decode()) != 0; }));
    EXPECT_EQ(decoded, 1);
    EXPECT_EQ(CodeBuf(), "123");
    EXPECT_EQ(CodeName(), "Code 128");
    EXPECT_EQ(Kernel_Decode(), 0) << "once";
    char version[24] = {};
    EXPECT_EQ(Scan_GetVersion(version), 1);
    EXPECT_STREQ(version, "PAABLS00-004-R02   F S");
    Scan_ConfigStart();
    // Cleared so that the tail of the longer text read before cannot stay behind the shorter one.
    std::memset(version, 0, sizeof version);
    EXPECT_EQ(Scan_GetVersion(version), 1) << "in config mode the engine is asked";
    EXPECT_STREQ(version, "PAABLS00-004-R02FS");
    Scan_ConfigEnd();
    EXPECT_EQ(Scan_IsOpened(), 1) << "started: config end keeps it open";
    Scan_Halt();
    EXPECT_EQ(fnScan_IsOpen(), 0);
    // Entering config mode opens a halted engine for as long as the configuration lasts.
    Scan_ConfigStart();
    EXPECT_EQ(Scan_IsOpened(), 1);
    Scan_ConfigEnd();
    EXPECT_EQ(Scan_IsOpened(), 0) << "not started: config end closes it";
}

TEST_F(ScanEngine, CodeNamesSetCodeTypeAndCodeId)
{
    Scan_ConfigStart();
    // X is the ID the "]C1" row expects; Code-128 text without that prefix keeps "#".
    ASSERT_EQ(Kernel_SCAN_SendCommand(13, 12, "X"), 1);
    const struct {
        const char* name;
        const char* text;
        DWORD type;
        const char* id;
    } cases[] = {
        {"Code-11", "1", 100, "O"},         {"Code-39", "1", 101, "*"},
        {"Code-128", "1", 103, "#"},        {"Code-128", "]C1 01", 103, "X"},
        {"EAN-8", "1", 105, "FF"},          {"MSI-Plessey", "1", 110, "@"},
        {"China-post", "1", 118, "t"},      {"Ita. Pharmacy", "1", 122, "p"},
        {" ", "1", 0, ""},                  {"code-39", "1", 0, ""},
    };
    for (const auto& c : cases) {
        // The last two rows expect type 0 and an empty ID, which must not be left over from the
        // row before. "code-39" is one of them: names match by exact case.
        Scan_ClearResult();
        std::strcpy(SDK_CodeName, c.name);
        Scan_MapCodeName(c.text);
        EXPECT_EQ(*SDK_CodeType, c.type) << c.name;
        EXPECT_EQ(CodeId(), c.id) << c.name;
    }
    EXPECT_EQ(Scan_CodeNames().size(), 21u);
}

}  // namespace
