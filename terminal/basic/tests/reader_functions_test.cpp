// The reader keywords on the CCD engine: a handed-over barcode read back, settings sent and
// queried, the engine-type-1 keywords, and READ_COM$( over the receive ring.
#include <gtest/gtest.h>

#include <string_view>

#include "basic_fixture.h"
#include "terminal/basic/basic_com_ring.h"
#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/scan/scan_engine.h"
#include "tervane.h"

namespace {

// Runs BASIC programs against the CCD engine and checks the values their variables hold
// afterwards. Barcodes and received bytes are put in place from C++ before a run, since the
// program only collects them; reader settings are both written and read back within one program.
class ReaderFunctionsTest : public BasicTest {
protected:
    void SetUp() override
    {
        BasicTest::SetUp();
        Flash_Init();
        Ident_SetDefaults();
        Bios_Load(1);
        Scan_BootInit();
        // A fatal failure here skips the test body, so the expected values below are only compared
        // when the CCD engine is active.
        ASSERT_EQ(Scan_EngineType(), kEngineCcd);
    }
};

TEST_F(ReaderFunctionsTest, AHandedOverBarcodeIsDecodedAndRead)
{
    Scan_Init();
    // The call returns the number of characters handed over, 7 for "4711ABC", the same number the
    // first DECODE reports.
    ASSERT_EQ(fnScan_SetBarcodeData(0, "4711ABC"), 7);
    RunResult r = Run("N% = DECODE : N2% = DECODE\n"
                      "D$ = GET_READER_DATA$(1, 0) : F$ = GET_READER_DATA$(1, 2) : C$ = GET_READER_DATA$(1, 1)\n"
                      "L% = GET_READER_DATALEN : T% = GET_READER_CODETYPE : E% = GET_READER_TYPE\n",
                      {"N%", "N2%", "D$", "F$", "C$", "L%", "T%", "E%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values["N%"], "7");
    // The second DECODE finds nothing new, yet the program reads the data, length and type after
    // it. An empty DECODE must therefore leave the last barcode readable.
    EXPECT_EQ(r.values["N2%"], "0") << "taken once";
    EXPECT_EQ(r.values["D$"], "4711ABC");
    EXPECT_EQ(r.values["F$"], "4711ABC");
    EXPECT_EQ(r.values["C$"], " ");
    EXPECT_EQ(r.values["L%"], "7");
    EXPECT_EQ(r.values["T%"], "0");
    EXPECT_EQ(r.values["E%"], "0");
}

TEST_F(ReaderFunctionsTest, SettingsAreSentAndQueried)
{
    // The order matters: the same command is sent before and after READER_CONFIG_START, and each
    // query follows the command whose stored value it checks.
    RunResult r = Run("B% = READER_SENDCMD(8, 1, \"PRE\")\n"
                      "READER_CONFIG_START\n"
                      "W1% = READER_SENDCMD(8, 1, \"PRE\") : Q1$ = READER_QUERY$(8, 1)\n"
                      "W2% = READER_SENDCMD(8, 1, \"\") : Q2$ = \"[\" + READER_QUERY$(8, 1) + \"]\"\n"
                      "W3% = READER_SENDCMD(7, 2, \"\") : W4% = READER_SENDCMD(7, 2, CHR$(9))\n"
                      "Q4% = ASC(READER_QUERY$(7, 2))\n"
                      "W5% = READER_SENDCMD(6, 7, CHR$(0)) : Q5$ = READER_QUERY$(6, 7)\n"
                      "W6% = READER_SENDCMD_2D(7, 2, \"12\") : Q6% = ASC(READER_QUERY$(7, 2))\n"
                      "Q7$ = \"[\" + READER_QUERY$(40, 1) + \"]\"\n"
                      "READER_CONFIG_END\n"
                      "S% = READER_SENDCMD_S(Q1$) : F% = READER_SETFROMFILE(\"C:\\none.set\")\n"
                      "P% = GET_SCANKEYPWON + 1 : X$ = READER_QUERY_LASER$(1, 2) + \"x\"\n"
                      "Y% = READER_SENDCMD_LASER(1, 2, \"a\") + 2\n",
                      {"B%", "W1%", "Q1$", "W2%", "Q2$", "W3%", "W4%", "Q4%", "W5%", "Q5$", "W6%", "Q6%", "Q7$", "S%",
                       "F%", "P%", "X$", "Y%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values["B%"], "0") << "outside config mode";
    EXPECT_EQ(r.values["W1%"], "1");
    EXPECT_EQ(r.values["Q1$"], "PRE");
    EXPECT_EQ(r.values["W2%"], "1") << "group 8 sends an empty text";
    EXPECT_EQ(r.values["Q2$"], "[]");
    EXPECT_EQ(r.values["W3%"], "0") << "an empty value is not sent to group 7";
    EXPECT_EQ(r.values["W4%"], "1");
    EXPECT_EQ(r.values["Q4%"], "9");
    EXPECT_EQ(r.values["W5%"], "1");
    // The expected text is built with an explicit length because a "\0" literal would convert to
    // an empty string.
    EXPECT_EQ(r.values["Q5$"], std::string(1, '\0')) << "a zero setting comes back as one character";
    EXPECT_EQ(r.values["W6%"], "1");
    // The 2D form turns the digits "12" into the number 12 and stores that as one character; the
    // plain form above took CHR$(9) as it was.
    EXPECT_EQ(r.values["Q6%"], "12");
    EXPECT_EQ(r.values["Q7$"], "[]");
    EXPECT_EQ(r.values["S%"], "0");
    EXPECT_EQ(r.values["F%"], "0");
    // The call returned 0; adding a constant, here and for X$ and Y%, makes a zero or empty result
    // visible.
    EXPECT_EQ(r.values["P%"], "1");
    EXPECT_EQ(r.values["X$"], "x");
    EXPECT_EQ(r.values["Y%"], "2");
}

TEST_F(ReaderFunctionsTest, ReadComTakesOneDelimitedRecordAtATime)
{
    // Six bytes go straight into the ring at its write position, wrapping at the end. They form
    // two records, each closed by a carriage return.
    for (char c : std::string_view("AB\rCD\r")) {
        gBasComRing.data[static_cast<size_t>(gBasComRing.write)] = static_cast<BYTE>(c);
        gBasComRing.write = (gBasComRing.write + 1) % BasicComRing::kSize;
    }
    RunResult r = Run("A$ = READ_COM$(1) : B$ = READ_COM$(1) : C$ = \"[\" + READ_COM$(1) + \"]\" : T% = GET_CTS(1)\n",
                      {"A$", "B$", "C$", "T%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values["A$"], "AB");
    EXPECT_EQ(r.values["B$"], "CD");
    // Both records are used up, so a third read returns an empty text instead of waiting; the
    // earlier reads dropped the carriage return.
    EXPECT_EQ(r.values["C$"], "[]");
    EXPECT_EQ(r.values["T%"], "1");
}

}  // namespace
