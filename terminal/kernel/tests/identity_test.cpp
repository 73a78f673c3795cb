// The device identity: defaults, the engine and radio characters, the setters' length rule, the language.
#include <cstring>
#include <string>

#include "terminal/kernel/boot/identity.h"
#include "kernel_globals_fixture.h"

namespace {

// Exercises the device identity record through its setters and getters, looking at the stored
// fields where a getter does not show them. The hardware version text is the source of two derived
// values, the scanner engine and the radio option, so changing it changes both.
class IdentityTest : public KernelGlobals {};

TEST_F(IdentityTest, DefaultsWriteModelBlockAndHardwareVersion)
{
    Ident_SetDefaults();
    const DeviceIdentity& id = Ident_Record();
    // The elements not listed are zero, so memcmp also checks the gap after the model name and the
    // tail, which a string comparison would not reach.
    const char expectedModel[32] = {'Q', 'V', '-', '4', 'X', 0, 0, 0, '1', '2', '3', '4'};
    EXPECT_EQ(std::memcmp(id.modelBlock, expectedModel, sizeof expectedModel), 0);
    EXPECT_STREQ(Ident_GetHwVersion(), "10000000020");
    EXPECT_EQ(Ident_GetScannerEngine(), '0');
    EXPECT_EQ(Ident_GetRadioOption(), '2');
    EXPECT_STREQ(Ident_GetSerialNumber(), "12345678");
}

TEST_F(IdentityTest, EngineAndRadioCharactersSelectByTable)
{
    struct Case {
        const char* hw;
        char engine;
        char radio;
    };
    // The character at index 8 selects the engine and the one at index 9 the radio: "10000000240"
    // gives '2' and '4'. Characters without a table entry, such as '7', '9' or 'A', give '0'.
    const Case cases[] = {
        {"10000000020", '0', '2'}, {"10000000110", '1', '1'}, {"10000000240", '2', '4'},
        {"10000000230", '2', '3'}, {"10000000790", '0', '0'}, {"100000003A0", '0', '0'},
        {"1000", '0', '0'},  // too short: the characters are zero bytes
    };
    for (const Case& c : cases) {
        Ident_SetHwVersion(c.hw, static_cast<int>(std::strlen(c.hw)));
        EXPECT_EQ(Ident_GetScannerEngine(), c.engine) << c.hw;
        EXPECT_EQ(Ident_GetRadioOption(), c.radio) << c.hw;
    }
}

TEST_F(IdentityTest, SettersTakeUpTo32BytesAndIgnoreLongerTexts)
{
    Ident_SetPcbaVersion("PCBA-7", 6);
    EXPECT_STREQ(Ident_GetPcbaVersion(), "PCBA-7");
    const std::string long33(33, 'x');
    Ident_SetPcbaVersion(long33.c_str(), 33);
    // A text of 33 bytes is ignored as a whole and not cut to 32, so the earlier value survives.
    EXPECT_STREQ(Ident_GetPcbaVersion(), "PCBA-7");
    Ident_SetSerialNumber("987", 3);
    EXPECT_STREQ(Ident_Record().serialNumber, "987");
    Ident_SetSerialNumber(long33.c_str(), 33);
    EXPECT_STREQ(Ident_Record().serialNumber, "987");
    // The serial number text is fixed; the field is not read.
    EXPECT_STREQ(Ident_GetSerialNumber(), "12345678");
}

TEST_F(IdentityTest, DefaultLanguageAcceptsThreeValuesAndRepairsOthers)
{
    for (DWORD lcid : {1033u, 1028u, 2052u}) {
        Ident_SetDefaultLanguage(lcid);
        EXPECT_EQ(Ident_GetDefaultLanguage(), lcid);
    }
    Ident_SetDefaultLanguage(1045);
    EXPECT_EQ(Ident_GetDefaultLanguage(), 1033u);
    // The stored field holds the fallback as well, not just the getter's result.
    EXPECT_EQ(Ident_Record().defaultLanguage, 1033u);
}

}  // namespace
