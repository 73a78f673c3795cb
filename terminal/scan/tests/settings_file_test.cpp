// Loading scanner settings files: the hand-made file format, refusals, and what a load saves.
#include <cstring>

#include "terminal/kernel/tests/volumes_fixture.h"
#include "terminal/scan/ccd_settings.h"
#include "terminal/scan/scanner_setting_file.h"
#include "scan_fixture.h"

namespace {

// Builds scanner settings files byte by byte, puts them on a mounted volume and loads them by
// path. A load that succeeds must show in the live settings, and then either in the flash image
// or, in edit mode, only in the edit copy. A refused load must return 0 and leave the live CCD
// record as it was. The file builder is separate from the loader, so the format is checked against
// bytes worked out by hand.
constexpr const char* kPath = "C:\\reader.set";

// Writes the low byte first whatever the host's byte order: 65 becomes 41 00 00 00.
void PutDword(std::string& bytes, DWORD value)
{
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

// A settings file byte by byte: kind, format number, body, and the 16-bit sum little-endian.
std::string SettingFile(DWORD kind, DWORD format, const std::string& body)
{
    std::string bytes;
    PutDword(bytes, kind);
    PutDword(bytes, format);
    bytes += body;
    WORD sum = 0;
    // The sum covers the two header words as well as the body and wraps at 16 bits. Going through
    // BYTE keeps characters of 0x80 and above from being added as negative numbers.
    for (char c : bytes) sum = static_cast<WORD>(sum + static_cast<BYTE>(c));
    bytes.push_back(static_cast<char>(sum & 0xFF));
    bytes.push_back(static_cast<char>(sum >> 8));
    return bytes;
}

std::string WithWrongSum(std::string bytes)
{
    // Flips the lowest bit of the sum's high byte, which puts the sum off by 256 while header and
    // body stay intact. The text must not be empty.
    bytes.back() ^= 1;
    return bytes;
}

// The factory CCD records with the good-read LED off and a prefix.
std::string CcdBody()
{
    CCD_WORK_COPY records = Ccd_FactoryRecords();
    records.a.general[65] = 0;
    std::memcpy(records.a.prefix, "PRE", 3);
    return std::string(reinterpret_cast<const char*>(&records), sizeof records);
}

class ScannerSettingFileTest : public MountedVolumes {
protected:
    // The volumes are mounted first, and the identity and settings are loaded before the scan boot
    // runs.
    void SetUp() override
    {
        MountedVolumes::SetUp();
        Ident_SetDefaults();
        Bios_Load(1);
        Scan_BootInit();
    }
};

// Needs no fixture, since the reader is given a span of bytes and no volume.
TEST(ScannerSettingFileFormat, AHandMadeFileIsReadAndItsSumChecked)
{
    const std::string body = "\x01\x02\x03";
    const std::string file = SettingFile(0x10, 65, body);
    // The sum is 0x10 + 0x41 + 1 + 2 + 3 = 0x57. The length 13 is given explicitly because the
    // zero bytes would otherwise end the text early.
    ASSERT_EQ(file, std::string("\x10\0\0\0\x41\0\0\0\x01\x02\x03\x57\x00", 13));
    const auto parsed = ScanSettingFile_Read(std::span(reinterpret_cast<const BYTE*>(file.data()), file.size()));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->kind, kSettingFileKindCcd);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(parsed->records.data()), parsed->records.size()), body);

    std::string badSum = file;
    badSum.back() = 1;
    EXPECT_FALSE(ScanSettingFile_Read(std::span(reinterpret_cast<const BYTE*>(badSum.data()), badSum.size())));
    // Five bytes cannot even hold the two header words, so the reader must refuse before it looks
    // for a sum.
    EXPECT_FALSE(ScanSettingFile_Read(std::span(reinterpret_cast<const BYTE*>(file.data()), 5)));
}

TEST_F(ScannerSettingFileTest, ACcdFileIsLoadedAndSavedSoTheNextOpenKeepsIt)
{
    Put(kPath, SettingFile(kSettingFileKindCcd, 65, CcdBody()));
    EXPECT_EQ(Kernel_ScannerSetFromFile(kPath), 1);
    EXPECT_EQ(Bios_LiveCopy().ccdA.general[65], 0);
    EXPECT_EQ(Ccd_WorkCopy().a.general[65], 0);
    EXPECT_EQ(std::string(SDK_Prefix, 3), "PRE");
    EXPECT_EQ(Scan_IsConfigMode(), 0) << "config mode ends as it was";
    EXPECT_EQ(Bios_FlashImage().ccdA.general[65], 0) << "saved";

    Scan_Init();
    EXPECT_EQ(Bios_LiveCopy().ccdA.general[65], 0) << "not taken for damage at the next open";
    // 9 is neither on nor off, so a query that wrote nothing would not pass for a 0.
    char led = 9;
    ASSERT_EQ(Kernel_SCAN_QueryStatus(5, 2, &led), 1);
    EXPECT_EQ(led, 0);
}

TEST_F(ScannerSettingFileTest, InEditModeALoadWaitsForTheCommit)
{
    // The edit copy is selected and config mode started before the load. The flash image must then
    // keep the factory 1 while the edit copy already holds 0.
    Bios_SelectCopy(1);
    Put(kPath, SettingFile(kSettingFileKindCcd, 65, CcdBody()));
    Scan_ConfigStart();
    EXPECT_EQ(Kernel_ScannerSetFromFile(kPath), 1);
    EXPECT_EQ(Scan_IsConfigMode(), 1) << "left on as the caller had it";
    EXPECT_EQ(Bios_EditCopy().ccdA.general[65], 0);
    EXPECT_EQ(Bios_FlashImage().ccdA.general[65], 1);
}

TEST_F(ScannerSettingFileTest, BadFilesAreRefusedAndChangeNothing)
{
    const std::string good = CcdBody();
    // The header and sum add 4 + 4 + 2 = 10 bytes, so this body makes the file exactly one byte
    // over the limit.
    std::string tooLong(kSettingFileMaxSize + 1 - 10, '\0');
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"wrong sum", WithWrongSum(SettingFile(kSettingFileKindCcd, 65, good))},
        {"format 64", SettingFile(kSettingFileKindCcd, 64, good)},
        {"imager file on the CCD engine", SettingFile(kSettingFileKindImager, 65, std::string(860, '\0'))},
        {"laser file", SettingFile(kSettingFileKindLaser, 65, good)},
        {"body shorter than the records", SettingFile(kSettingFileKindCcd, 65, good.substr(0, 100))},
        {"longer than 10240 bytes", SettingFile(kSettingFileKindCcd, 65, tooLong)},
        {"empty", ""},
    };
    // A copy, not a reference, so that each load can be compared with the state before the first
    // one.
    const CCD_SETTING_A before = Bios_LiveCopy().ccdA;
    for (const auto& c : cases) {
        Put(kPath, c.bytes);
        EXPECT_EQ(Kernel_ScannerSetFromFile(kPath), 0) << c.what;
        EXPECT_EQ(std::memcmp(&before, &Bios_LiveCopy().ccdA, sizeof before), 0) << c.what;
    }
    EXPECT_EQ(Kernel_ScannerSetFromFile("C:\\missing.set"), 0);
    EXPECT_EQ(Kernel_ScannerSetFromFile(nullptr), 0);
}

}  // namespace
