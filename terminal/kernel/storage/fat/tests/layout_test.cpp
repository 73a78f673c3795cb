// Byte layouts of the boot sector, FSInfo and directory entries, and the 8.3 name rules.
#include "terminal/kernel/storage/fat/boot_sector.h"
#include "terminal/kernel/storage/fat/dir_entry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

using namespace fat;

// Pins the on-disk bytes of the boot sector, FSInfo sector and directory entry, and the conversion
// of names to and from the 11-byte stored form. Hand-made bytes stand beside the round trips
// because a writer and reader that share the same mistake would still agree with each other. The
// tests need no device or volume: they call the conversion functions on local buffers and keep no
// shared state.
std::string Text(const ShortName& n) { return std::string(n.begin(), n.end()); }

TEST(FatLayout, BootSectorMatchesHandMadeBytes)
{
    // Fields not set here keep the defaults of BootSector, and the expected bytes depend on those
    // too, such as 512 bytes per sector and 512 root entries.
    BootSector b;
    b.BPB_SecPerClus = 16;
    b.BPB_TotSec16 = 32768;
    b.BPB_FATSz16 = 95;
    b.BS_VolID = 0x12345678;
    std::array<BYTE, 512> s{};
    WriteBootSector(b, s);

    // Numbers are little-endian: 32768 is 0x8000 and is stored as 00 80. The array covers offsets
    // 0 to 61, up to the end of the file system type text.
    const BYTE head[] = {0xEB, 0xFE, 0x90, 'M', 'S', 'D', 'O', 'S', '5', '.', '0',
                         0x00, 0x02,  // bytes per sector
                         16,          // sectors per cluster
                         0x01, 0x00,  // reserved
                         1,           // FATs
                         0x00, 0x02,  // root entries 512
                         0x00, 0x80,  // total sectors 32768
                         0xF0,        // media
                         95, 0x00,    // sectors per FAT
                         63, 0x00, 0xFF, 0x00,    // sectors per track, heads
                         0, 0, 0, 0, 0, 0, 0, 0,  // hidden, total32
                         0x80, 0x00, 0x29, 0x78, 0x56, 0x34, 0x12,
                         'N', 'O', ' ', 'N', 'A', 'M', 'E', ' ', ' ', ' ', ' ',
                         'F', 'A', 'T', ' ', ' ', ' ', ' ', ' '};
    ASSERT_EQ(0, std::memcmp(s.data(), head, sizeof head));
    EXPECT_EQ(0x55, s[510]);
    EXPECT_EQ(0xAA, s[511]);
    // First byte after the fields; the buffer began as zeros, so another value means the writer
    // ran past them.
    EXPECT_EQ(0, s[62]);
}

TEST(FatLayout, BootSectorRoundTripBothLayouts)
{
    BootSector fat32;
    // FAT32 has no fixed root area: the entry count is 0 and the root is a cluster chain starting
    // at BPB_RootClus.
    fat32.BPB_RootEntCnt = 0;
    fat32.BPB_FATSz32 = 1153;
    fat32.BPB_RootClus = 2;
    fat32.BPB_FSInfo = 1;
    fat32.BPB_BkBootSec = 6;
    // Too large for the 16-bit sector count, so it must travel through the 32-bit field.
    fat32.BPB_TotSec32 = 9437184;
    fat32.BS_VolID = 0xCAFEF00D;
    fat32.BS_FilSysType = {'F', 'A', 'T', '3', '2', ' ', ' ', ' '};
    for (const BootSector& b : {BootSector{}, fat32}) {
        // Larger than 512 bytes, so both functions are also tried on a buffer for bigger sectors.
        std::array<BYTE, 2048> s{};
        WriteBootSector(b, s);
        const BootSector back = ReadBootSector(s);
        EXPECT_EQ(back.BPB_FATSz32, b.BPB_FATSz32);
        EXPECT_EQ(back.BPB_RootClus, b.BPB_RootClus);
        EXPECT_EQ(back.BS_VolID, b.BS_VolID);
        EXPECT_EQ(back.BS_FilSysType, b.BS_FilSysType);
        EXPECT_EQ(back.BS_VolLab, b.BS_VolLab);
        EXPECT_EQ(back.BPB_TotSec32, b.BPB_TotSec32);
        EXPECT_EQ(back.signature, 0xAA55);
    }
    std::array<BYTE, 512> s{};
    WriteBootSector(fat32, s);
    EXPECT_EQ(0, std::memcmp(s.data() + 82, "FAT32   ", 8));  // extended record at 64 for FAT32
    // The 0x29 mark sits 2 bytes into the extended record: at 38 in the short layout, at 66 here,
    // because the FAT32 fields push the record back by 28 bytes.
    EXPECT_EQ(0x29, s[66]);
}

TEST(FatLayout, FsInfoRoundTripAndBytes)
{
    FsInfo info;
    info.FSI_Free_Count = 1000;
    info.FSI_Nxt_Free = 7;
    std::array<BYTE, 512> s{};
    WriteFsInfo(info, s);
    EXPECT_EQ(0, std::memcmp(s.data(), "RRaA", 4));
    EXPECT_EQ(0, std::memcmp(s.data() + 484, "rrAa", 4));
    // 1000 is 0x03E8, low byte first.
    EXPECT_EQ(0xE8, s[488]);
    EXPECT_EQ(0x03, s[489]);
    EXPECT_EQ(0x55, s[510]);
    EXPECT_EQ(0xAA, s[511]);
    const FsInfo back = ReadFsInfo(s);
    EXPECT_TRUE(back.Valid());
    EXPECT_EQ(back.FSI_Free_Count, 1000u);
    EXPECT_EQ(back.FSI_Nxt_Free, 7u);
}

TEST(FatLayout, DirEntryMatchesHandMadeBytesAndRoundTrips)
{
    const BYTE bytes[32] = {'R', 'E', 'A', 'D', 'M', 'E', ' ', ' ', 'T', 'X', 'T',
                            0x20, 0x00, 0x00,
                            0x00, 0x60,  // created 12:00:00
                            0x84, 0x5C,  // created 2026-04-04
                            0x84, 0x5C,  // accessed
                            0x01, 0x00,  // cluster high
                            0x21, 0x60,  // written 12:01:02
                            0x84, 0x5C,  // written
                            0x05, 0x00,  // cluster low
                            0x10, 0x27, 0x00, 0x00};
    // Worked values: cluster high 1 and low 5 give 0x10005, and size 0x2710 is 10000. Time 0x6021
    // is 12 << 11 | 1 << 5 | 1, with seconds stored halved. Date 0x5C84 is 46 << 9 | 4 << 5 | 4,
    // with years counted from 1980.
    const DirEntry e = ReadDirEntry(std::span<const BYTE, 32>(bytes));
    EXPECT_EQ(Text(e.DIR_Name), "README  TXT");
    EXPECT_EQ(e.DIR_Attr, kAttrArchive);
    EXPECT_EQ(e.FirstCluster(), 0x10005u);
    EXPECT_EQ(e.DIR_FileSize, 10000u);
    EXPECT_EQ(e.DIR_WrtTime, 0x6021);
    std::array<BYTE, 32> out{};
    WriteDirEntry(e, out);
    // Comparing all 32 bytes also covers the fields not checked one by one, such as the creation
    // and access stamps.
    EXPECT_EQ(0, std::memcmp(out.data(), bytes, 32));
}

TEST(FatLayout, ShortNames)
{
    // stored is the 11-byte form, blank-padded and without the dot; it is compared only when
    // result is Ok.
    struct Case {
        std::string input;
        Result result;
        std::string stored;
    };
    // Blanks are accepted inside a part but not at its start or end. ABCDEFGH.IJK fills both parts
    // exactly, and one more character in either is refused, not cut off.
    const Case cases[] = {
        {"readme.txt", Result::Ok, "README  TXT"},
        {"Program", Result::Ok, "PROGRAM    "},
        {"ABCDEFGH.IJK", Result::Ok, "ABCDEFGHIJK"},
        {"a.b", Result::Ok, "A       B  "},
        {"a b.txt", Result::Ok, "A B     TXT"},
        {"\xE5x.txt", Result::Ok, "\x05x      TXT"},             // 0xE5 lead stored as 0x05, its trail kept
        {"\xA4\x61.txt", Result::Ok, "\xA4\x61      TXT"},        // Big5 trail byte kept as it is
        {"\xA4\x5C.dat", Result::Ok, "\xA4\x5C      DAT"},        // trail byte 0x5C is no separator
        {"abcdefgh\xA4\x61", Result::InvalidName, ""},             // double byte cut at the 8th
        {"ABCDEFGHI.TXT", Result::InvalidName, ""},
        {"A.TEXT", Result::InvalidName, ""},
        {"A.B.C", Result::InvalidName, ""},
        {".TXT", Result::InvalidName, ""},
        {"", Result::InvalidName, ""},
        {"A.", Result::InvalidName, ""},
        {" A.TXT", Result::InvalidName, ""},
        {"A .TXT", Result::InvalidName, ""},
        {"A*.TXT", Result::InvalidName, ""},
        {"A+B", Result::InvalidName, ""},
        {"A\\B", Result::InvalidName, ""},
        {"A\x01", Result::InvalidName, ""},
    };
    for (const Case& c : cases) {
        ShortName n{};
        EXPECT_EQ(MakeShortName(c.input, n), c.result) << c.input;
        if (c.result == Result::Ok) {
            EXPECT_EQ(Text(n), c.stored) << c.input;
        }
    }
}

TEST(FatLayout, ShortNameMatchingAndText)
{
    ShortName key{};
    ASSERT_EQ(MakeShortName("readme.txt", key), Result::Ok);
    const BYTE lower[] = "readme  txt";
    // The key is already upper case, so the match shows that the stored name is folded during the
    // comparison.
    EXPECT_TRUE(SameShortName(lower, key));
    const BYTE other[] = "README  TXS";
    EXPECT_FALSE(SameShortName(other, key));

    // A trail byte that looks like a lower-case letter is not folded.
    ASSERT_EQ(MakeShortName("\xA4\x61.txt", key), Result::Ok);
    // 0x41 is what 0x61 would become if folded. The two must differ, as they belong to different
    // double-byte characters.
    const BYTE folded[] = "\xA4\x41      TXT";
    EXPECT_FALSE(SameShortName(folded, key));

    // Room for 8 characters, the dot, 3 more and the terminating zero.
    char text[13];
    const BYTE kanji[] = "\x05X      TXT";
    ShortNameText(kanji, text);
    // The stored 0x05 turns back into 0xE5, which as a first byte on disk would mark a deleted
    // entry.
    EXPECT_STREQ(text, "\xE5X.TXT");
    const BYTE noExt[] = "PROGRAM    ";
    ShortNameText(noExt, text);
    // A blank extension gives no dot.
    EXPECT_STREQ(text, "PROGRAM");
    // Only trailing blanks are padding: a name made with a blank inside reads back whole.
    ASSERT_EQ(MakeShortName("MY PROG.B S", key), Result::Ok);
    ShortNameText(key.data(), text);
    EXPECT_STREQ(text, "MY PROG.B S");
}

} // namespace
