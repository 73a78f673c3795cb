// CCD command strings: where each field lands, what is refused, short texts, and saving.
#include <cstring>
#include <string>

#include "terminal/scan/ccd_command_string.h"
#include "terminal/scan/ccd_settings.h"
#include "scan_fixture.h"

namespace {

// Checks how a command string changes the CCD settings and when that change reaches flash. The
// fixture opens config mode on a started engine, and the tests then send a string and look at the
// current records, the flash image, the edit copy or the decoders' working copy. The return value
// matters throughout: 1 means that something was saved, 0 that nothing was. Later tests cover the
// edit mode, closed config mode and other engines, where a string must not reach flash.
class CcdCommandString : public ScanEngine {
protected:
    void SetUp() override
    {
        ScanEngine::SetUp();
        Scan_ConfigStart();
    }
    CCD_SETTING_A& A() { return *Ccd_CurrentA(); }
    // The letter picks the record by its distance from 'A', so 'C' is symbology[2], the index used
    // on the flash image below.
    CCD_SYMBOLOGY& Record(char command) { return Ccd_CurrentB()->symbology[command - 'A']; }
};

// The explicit length keeps a zero second byte in the comparison, which a plain C string would
// lose.
std::string CodeIdOf(const CCD_SYMBOLOGY& record) { return std::string(record.codeId, 2); }

TEST_F(CcdCommandString, ACode11TextSetsEveryCarriedField)
{
    // Two characters make a field: 01 02 00 20 04 00 00 4F 00. Field 3 is the maximum length 20,
    // field 4 the minimum 4, and field 7 is the code ID in hexadecimal, 4F for 'O'.
    ASSERT_EQ(bas_reader_command("A#010200200400004F00"), 1);
    const CCD_SYMBOLOGY& code11 = Record('A');
    EXPECT_EQ(code11.readEnable, 1);
    EXPECT_EQ(code11.checkDigitMode, 2);
    EXPECT_EQ(code11.maxLength, 20);
    EXPECT_EQ(code11.minLength, 4);
    EXPECT_EQ(code11.cutStart, 0);
    EXPECT_EQ(code11.cutEnd, 0);
    EXPECT_EQ(CodeIdOf(code11), std::string("O\0", 2));
    EXPECT_EQ(Bios_FlashImage().ccdB.symbology[0].maxLength, 20) << "saved at once";
}

TEST_F(CcdCommandString, LowerCaseTextWorksAndTheCallersTextStaysAsItWas)
{
    // An array rather than a literal, so that the last check can notice a conversion to upper case
    // done in place.
    char text[] = "a#010200200400004f00";
    ASSERT_EQ(bas_reader_command(text), 1);
    EXPECT_EQ(Record('A').maxLength, 20);
    EXPECT_EQ(CodeIdOf(Record('A')), std::string("O\0", 2));
    EXPECT_STREQ(text, "a#010200200400004f00");
}

// The fields after the code ID stand where the designer writes them: field k at 2 + 2k.
TEST_F(CcdCommandString, FieldsAfterTheCodeIdAreReadAtTheDesignersPositions)
{
    // Field 9 (a placeholder) holds 99 here: a reader one field off would take it as Format.
    ASSERT_EQ(bas_reader_command("B#0102000000000041429901000001"), 1);
    // Field k from 10 on lands in extras[k - 10]; field 9 is skipped, so its 99 must not show up
    // here.
    EXPECT_EQ(Record('B').zero9, 0);
    EXPECT_EQ(Record('B').extras[0], 1) << "Format, from field 10";
    EXPECT_EQ(Record('B').extras[3], 1) << "Start/Stop trans., from field 13";

    ASSERT_EQ(bas_reader_command("E#0000000000000025000003010000"), 1);
    EXPECT_EQ(Record('E').extras[0], 3) << "Start/Stop type";
    EXPECT_EQ(Record('E').extras[1], 1) << "Start/Stop trans.";

    ASSERT_EQ(bas_reader_command("O#01010000000000450000070301" "01"), 1);
    EXPECT_EQ(Record('O').extras[0], 7);
    EXPECT_EQ(Record('O').extras[1], 3);
    EXPECT_EQ(Record('O').extras[2], 1);
    EXPECT_EQ(Record('O').extras[3], 1);
}

TEST_F(CcdCommandString, Code128CharactersAreHexadecimalAndTheIdGoesToRecordA)
{
    ASSERT_EQ(bas_reader_command("D#01010000010000230000010041FF"), 1);
    EXPECT_EQ(Record('D').extras[0], 1) << "Format";
    // Read as decimal, field 12 would give 41 instead of 0x41, and the FF of field 13 would give
    // 0.
    EXPECT_EQ(A().uccEanId, 0x41);
    EXPECT_EQ(Record('D').extras[2], 0) << "field 12 does not touch record B";
    EXPECT_EQ(Record('D').extras[3], 0xFF) << "concatenation code read as hex";
}

TEST_F(CcdCommandString, SetupCommandsSetTheirParametersAndLeaveTheHoldTimeAlone)
{
    ASSERT_EQ(bas_reader_command("5#000000"), 1);
    EXPECT_EQ(A().general[65], 0);
    EXPECT_EQ(A().general[66], 0);

    // Field k goes to general[80 + k]. The 99s in fields 2 to 5 make a wrongly read placeholder
    // visible, since the expected bytes there are 0.
    ASSERT_EQ(bas_reader_command("6#0101999999990102010102"), 1);
    const BYTE expected6[] = {1, 1, 0, 0, 0, 0, 1, 2, 1, 1, 2};
    EXPECT_EQ(std::memcmp(A().general + 80, expected6, sizeof expected6), 0) << "placeholders 2..5 not read";

    // Here field k goes to general[96 + k]; fields 1 and 2 carry 99, but the stored 6 and 80 must
    // survive.
    ASSERT_EQ(bas_reader_command("7#0599990700123401"), 1);
    EXPECT_EQ(A().general[96], 5) << "scan mode";
    EXPECT_EQ(A().general[97], 6) << "hold time unchanged";
    EXPECT_EQ(A().general[98], 80) << "third constant not read";
    EXPECT_EQ(A().general[99], 7);
    EXPECT_EQ(A().general[101], 12);
    EXPECT_EQ(A().general[102], 34);
    EXPECT_EQ(A().general[103], 1);
}

TEST_F(CcdCommandString, NumbersAreStoredAsReadAndCodeIdsByTheirHexBytes)
{
    struct Case {
        const char* text;
        // Equals the field number in the text: 0 is read enable, 7 and 8 are the two code ID
        // bytes.
        int offset;  // in the Code 11 record
        int expected;
    } cases[] = {
        {"A#990100000000004F00", 0, 99},  // no range check
        {"A#000100000000002A00", 7, '*'},  {"A#000100000000002A00", 8, 0},
        {"A#00010000000000C834", 7, 0xC8}, {"A#00010000000000C834", 8, '4'},
        {"A#0X0100000000004F00", 0, 0},    // no digit: 0
        {"A#3X0100000000004F00", 0, 3},    // stops at the first non-digit
    };
    for (const Case& c : cases) {
        // The result is not checked, as it depends on whether the text changes anything against
        // flash.
        bas_reader_command(c.text);
        EXPECT_EQ(reinterpret_cast<BYTE*>(&Record('A'))[c.offset], c.expected) << c.text;
    }
}

TEST_F(CcdCommandString, FieldsMissingAtTheEndOfTheTextAreNotCarried)
{
    const CCD_SYMBOLOGY before = Record('A');
    // Splits into 01, 02, 05 and a lone 2; that 2 is half of field 3, the maximum length, which
    // therefore keeps its old value.
    ASSERT_EQ(bas_reader_command("A#0102052"), 1);
    EXPECT_EQ(Record('A').readEnable, 1);
    EXPECT_EQ(Record('A').checkDigitMode, 2);
    EXPECT_EQ(Record('A').maxLength, before.maxLength) << "a field cut in half is not read";
    EXPECT_EQ(CodeIdOf(Record('A')), CodeIdOf(before));

    // Whole records are copied so that a refused text which still changed a single byte would be
    // caught.
    const CCD_SETTING_B b = *Ccd_CurrentB();
    const CCD_SETTING_A a = A();
    for (const char* text : {"", "A", "A#", "Q#0101010101010101010101", "R#01", "Z#01", "A+010200200400004F00"})
        EXPECT_EQ(bas_reader_command(text), 0) << '"' << text << '"';
    EXPECT_EQ(std::memcmp(&b, Ccd_CurrentB(), sizeof b), 0);
    EXPECT_EQ(std::memcmp(&a, &A(), sizeof a), 0);
}

TEST_F(CcdCommandString, AnUnchangedTextSavesNothingButAnEarlierChangeIsStillSaved)
{
    ASSERT_EQ(bas_reader_command("A#010200200400004F00"), 1);
    EXPECT_EQ(bas_reader_command("A#010200200400004F00"), 0) << "nothing differs from flash";

    // Written straight into the current record, so it differs from flash until the next commit.
    Record('C').maxLength = 33;  // changed without a save
    EXPECT_EQ(bas_reader_command("C010200200400004F00"), 1) << "no '#': nothing applied, but committed";
    EXPECT_EQ(Bios_FlashImage().ccdB.symbology[2].maxLength, 33);
}

TEST_F(CcdCommandString, InEditModeTheRecordsChangeWithoutASave)
{
    Bios_SelectCopy(1);
    EXPECT_EQ(bas_reader_command("A#010200200400004F00"), 0);
    // Selecting the edit copy redirects the current records there, which is why the flash image
    // still holds 0 at the end.
    EXPECT_EQ(Bios_EditCopy().ccdB.symbology[0].maxLength, 20);
    EXPECT_EQ(Ccd_WorkCopy().b.symbology[0].maxLength, 20) << "the decoders' copy follows";
    EXPECT_EQ(Bios_FlashImage().ccdB.symbology[0].maxLength, 0);
}

TEST_F(CcdCommandString, OutsideConfigModeNothingChanges)
{
    Scan_ConfigEnd();
    EXPECT_EQ(bas_reader_command("A#010200200400004F00"), 0);
    EXPECT_EQ(Record('A').maxLength, 0);
}

// Built on KernelGlobals because the test selects the engine itself before it boots the scanner.
class CcdCommandStringOtherEngine : public KernelGlobals {};

TEST_F(CcdCommandStringOtherEngine, OnlyTheCcdEngineTakesCommandStrings)
{
    for (char engine : {'1', '2'}) {
        // A full restart per engine, so the second pass does not inherit records or state from the
        // first.
        Terminal_StopAndReset();
        Flash_Init();
        Ident_SetDefaults();
        Bios_Load(1);
        SelectEngine(engine);
        Scan_BootInit();
        Scan_ConfigStart();
        EXPECT_EQ(bas_reader_command("A#010200200400004F00"), 0) << engine;
        EXPECT_EQ(Bios_LiveCopy().ccdB.symbology[0].maxLength, 0) << engine;
    }
}

TEST(CcdFieldReaders, DecimalAndHexadecimal)
{
    EXPECT_EQ(Scan_ParseDecimal("42", 2), 42);
    EXPECT_EQ(Scan_ParseDecimal("427", 2), 42);
    EXPECT_EQ(Scan_ParseDecimal("4", 2), 4);
    EXPECT_EQ(Scan_ParseDecimal("", 2), 0);
    // The decimal reader stops at the first character that is no digit, so the 1 is not reached;
    // the hexadecimal reader below passes over such a character and goes on.
    EXPECT_EQ(Scan_ParseDecimal("-1", 2), 0);
    EXPECT_EQ(Scan_ParseHexByte("2A"), 0x2A);
    EXPECT_EQ(Scan_ParseHexByte("FF"), 0xFF);
    EXPECT_EQ(Scan_ParseHexByte("1D"), 0x1D);
    EXPECT_EQ(Scan_ParseHexByte("-4"), 4) << "other characters are skipped";
}

}  // namespace
