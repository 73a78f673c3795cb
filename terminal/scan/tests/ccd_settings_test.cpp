// CCD records against flash: saving accepted writes, edit mode, the check at open, factory values.
#include <cstring>

#include "terminal/scan/ccd_settings.h"
#include "scan_fixture.h"

namespace {

// Sends settings to the CCD engine through the command entry and compares the copies of the
// record: live, edit, flash and the decoders' work copy. Tests that send commands enter config
// mode with Scan_ConfigStart first, then look at which copies took the value. The contrast field
// is a tracer for saves: it is changed by hand in the live record and reaches flash only when the
// whole record is written. The tests of opening and of factory values touch the live record
// directly.
int Send(int group, int param, int value)
{
    const char byte = static_cast<char>(value);
    return Kernel_SCAN_SendCommand(group, param, &byte);
}

// A change to the live record that no CCD write saves by itself: seeing it in the flash image
// tells that the record was saved.
void MarkUnsavedContrast() { Bios_LiveCopy().lcdContrast = 9; }
// Tells of a save only if flash held another contrast before; the first test confirms that with
// its EXPECT_FALSE.
bool Saved() { return Bios_FlashImage().lcdContrast == 9; }

class CcdSettings : public ScanEngine {};

TEST_F(CcdSettings, AChangingWriteSavesTheRecordAndAnEqualOneDoesNot)
{
    Scan_ConfigStart();
    MarkUnsavedContrast();
    ASSERT_EQ(Send(7, 2, 6), 1) << "the factory value again";
    EXPECT_FALSE(Saved());
    ASSERT_EQ(Send(7, 2, 30), 1);
    EXPECT_TRUE(Saved());
    // Group 7, parameter 2 lands in general[97] of the A record.
    EXPECT_EQ(Bios_FlashImage().ccdA.general[97], 30);
    EXPECT_EQ(Ccd_WorkCopy().a.general[97], 30) << "the decoders' copy follows";
}

TEST_F(CcdSettings, InEditModeWritesWaitForTheCommit)
{
    // Copy 1 is the edit copy: from here accepted writes go there, and flash keeps its 1 until
    // Bios_CommitEditCopy.
    Bios_SelectCopy(1);
    Scan_ConfigStart();
    ASSERT_EQ(Send(11, 1, 0), 1);
    EXPECT_EQ(Bios_EditCopy().ccdB.symbology[1].readEnable, 0);
    EXPECT_EQ(Bios_FlashImage().ccdB.symbology[1].readEnable, 1) << "not saved";
    // The work copy follows at once, so decoding uses the edited value before any commit.
    EXPECT_EQ(Ccd_WorkCopy().b.symbology[1].readEnable, 0);

    Scan_Init();  // differs from flash, but in edit mode that is no damage
    EXPECT_EQ(Bios_EditCopy().ccdB.symbology[1].readEnable, 0);
    Bios_CommitEditCopy();
    EXPECT_EQ(Bios_FlashImage().ccdB.symbology[1].readEnable, 0);
}

TEST_F(CcdSettings, OpeningRestoresFactorySettingsChangedWithoutASave)
{
    Bios_LiveCopy().ccdB.symbology[1].readEnable = 0;  // Code-39 off, not saved
    Scan_Init();
    EXPECT_EQ(Bios_LiveCopy().ccdB.symbology[1].readEnable, 1);
    EXPECT_EQ(Bios_FlashImage().ccdB.symbology[1].readEnable, 1);
    EXPECT_EQ(Scan_IsOpened(), 1);
}

TEST_F(CcdSettings, FactoryRecordsHoldTheFixedBytes)
{
    const CCD_SETTING_A& a = Bios_LiveCopy().ccdA;
    const struct {
        int offset;
        int value;
    } fixed[] = {{0, 4},  {18, 3}, {19, 1}, {21, 1},  {22, 1}, {23, 2},  {24, 16}, {35, 32}, {36, 9},
                 {64, 1}, {67, 7}, {68, 64}, {69, 8}, {98, 80}, {100, 5}, {110, 32}, {1, 0},  {111, 0}};
    // Offsets count bytes from the start of the record, so a moved or resized field fails here.
    for (const auto& f : fixed) EXPECT_EQ(reinterpret_cast<const BYTE*>(&a)[f.offset], f.value) << f.offset;
    EXPECT_STREQ(a.groupName[0], "GROUP1");
    EXPECT_STREQ(a.groupName[9], "GROUP10");
    EXPECT_STREQ(a.idText, "ID");
    EXPECT_EQ(a.byte284, 'G');
    for (BYTE b : a.reserved) EXPECT_EQ(b, 0xFF);
    const CCD_SETTING_B& b = Bios_LiveCopy().ccdB;
    const struct {
        int group;
        const char* aim;
    } aims[] = {{26, "L0"}, {27, "K0"}, {33, "L0"}, {34, "B0"}, {35, "e0"}};
    // Groups of the B record start at 10, so group 26 is symbology[16]. The ID is compared as
    // exactly two bytes and needs no terminator.
    for (const auto& x : aims) EXPECT_EQ(std::string(b.symbology[x.group - 10].aimId, 2), x.aim) << x.group;
}

TEST_F(CcdSettings, ResetDefaultsRestoresAndSaves)
{
    Scan_ConfigStart();
    ASSERT_EQ(Send(5, 2, 0), 1);
    Bios_LiveCopy().ccdA.general[65] = 0;
    // Set after the command, because a changing write saves the record itself and would carry the
    // marker to flash before the reset.
    MarkUnsavedContrast();
    EXPECT_EQ(Scan_ResetDefaults(), 1);
    EXPECT_EQ(Bios_LiveCopy().ccdA.general[65], 1);
    EXPECT_TRUE(Saved());
    EXPECT_EQ(Bios_FlashImage().ccdA.general[65], 1);
}

TEST_F(CcdSettings, VersionIsSevenCharactersWithoutTerminator)
{
    char out[10];
    // The fill shows where writing stops: the eighth character must still be '#'.
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(Scan_GetVersion(out), 1);
    EXPECT_EQ(std::string(out, 8), "S-01.00#");
}

}  // namespace
