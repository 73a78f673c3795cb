// Path mapping, parent paths, open modes and FAT time stamps of the volume layer.
#include <gtest/gtest.h>

#include <string>

#include "kernel_globals_fixture.h"
#include "terminal/kernel/storage/fat/fat.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

// Checks the volume layer's path, mode and time-stamp helpers as plain functions, with no volume
// mounted. Mapped turns one Fat_MapPath call into a comparable string, with a marker for a
// refusal, so accepted and refused paths share one table. The other tests call their helper
// directly and compare its result with a value worked out by hand.
std::string Mapped(const char* path)
{
    char out[kFatPathSize];
    // Non-zero filler means the end of the mapped string must be written by Fat_MapPath, not left
    // over from a cleared buffer.
    std::fill(std::begin(out), std::end(out), 'x');
    return Fat_MapPath(path, out) ? std::string(out) : std::string("<refused>");
}

TEST(VolumePathTest, MapsTerminalPathsToVolumePaths)
{
    const std::string longName = "C:\\" + std::string(252, 'a');  // maps to 255 characters
    const std::string tooLong = "C:\\" + std::string(253, 'a');   // would need 257 bytes
    struct Case {
        std::string path;
        const char* mapped;
    };
    const Case cases[] = {
        {"c:\\data\\a.txt", "0:/data/a.txt"},
        {"C:\\Data\\a.txt", "0:/Data/a.txt"},
        {"C:\\", "0:/"},
        {"D:\\Program\\", "1:/Program"},
        {"d:\\Fonts\\\\big.lft", "1:/Fonts/big.lft"},
        {"E:\\", "2:/"},
        {"e:\\x\\y.dat", "2:/x/y.dat"},
        {"X:\\a.txt", "<refused>"},
        {"C:a.txt", "<refused>"},
        {"\\a.txt", "<refused>"},          // nothing before the backslash to read
        {"data.txt", "<refused>"},
        {"xxC:\\a.txt", "<refused>"},      // the drive must come first
        {"", "<refused>"},
        {longName, nullptr},
        {tooLong, "<refused>"},
    };
    for (const Case& c : cases) {
        // A null mapped stands for the longest accepted path, whose result is built here: 3
        // characters of "0:/" plus 252 letters make 255, and the terminator the 256th byte.
        const std::string expected = c.mapped ? c.mapped : "0:/" + std::string(252, 'a');
        EXPECT_EQ(Mapped(c.path.c_str()), expected) << c.path;
    }
    EXPECT_EQ(Mapped(nullptr), "<refused>");
}

TEST(VolumePathTest, PathKeysCompareSpellingsOfOneFile)
{
    // Case, drive letter and doubled backslashes all drop out of the key: both sides become
    // 0:/DATA/A.TXT.
    EXPECT_EQ(Fat_PathKey("c:\\data\\A.txt"), Fat_PathKey("C:\\DATA\\\\a.TXT"));
    EXPECT_EQ(Fat_PathKey("D:\\Program\\"), "1:/PROGRAM");
    EXPECT_NE(Fat_PathKey("C:\\Data\\a.txt"), Fat_PathKey("D:\\Data\\a.txt"));
    // The trail byte of a double-byte character is not a letter to upper-case.
    EXPECT_EQ(Fat_PathKey("C:\\\xA4" "a.txt"), "0:/\xA4" "a.TXT");
    EXPECT_EQ(Fat_PathKey("Q:\\a.txt"), "");
}

TEST(VolumePathTest, ParentPathIsEverythingBeforeTheLastBackslash)
{
    char out[kFatPathSize] = {};
    // The parent comes back without its trailing backslash.
    ASSERT_EQ(Fat_GetParentPath("C:\\Data\\a.txt", out), 1);
    EXPECT_STREQ(out, "C:\\Data");
    EXPECT_EQ(Fat_GetParentPath("\\a.txt", out), 0);
    EXPECT_EQ(Fat_GetParentPath("a.txt", out), 0);
    EXPECT_EQ(Fat_GetParentPath(nullptr, out), 0);
}

TEST(VolumePathTest, ModesAreTestedInOrderAndOtherLettersRefused)
{
    const BYTE rw = fat::kModeRead | fat::kModeWrite;
    struct Case {
        const char* mode;
        WORD flags;
    };
    // Matching is by letters in sequence: "rw+" does not contain "r+", so it falls to "r" and
    // loses writing. "c" opens an existing file with neither read nor write, and capitals do not
    // match.
    const Case cases[] = {
        {"r+", rw | fat::kModeOpenExisting},
        {"r", fat::kModeRead | fat::kModeOpenExisting},
        {"rb", fat::kModeRead | fat::kModeOpenExisting},
        {"rw+", fat::kModeRead | fat::kModeOpenExisting},  // "r" comes before "w+"
        {"w+", rw | fat::kModeCreateAlways},
        {"wb", fat::kModeWrite | fat::kModeCreateAlways},
        {"a+", rw | fat::kModeOpenAlways},
        {"a", fat::kModeWrite | fat::kModeOpenAlways},
        {"e", rw | fat::kModeCreateAlways},
        {"c", fat::kModeOpenExisting},
        {"bt", kFatBadMode},
        {"x", kFatBadMode},
        {"R", kFatBadMode},
        {"", kFatBadMode},
    };
    for (const Case& c : cases) EXPECT_EQ(Fat_ParseMode(c.mode), c.flags) << c.mode;
    EXPECT_EQ(Fat_ParseMode(nullptr), kFatBadMode);
}

TEST(VolumePathTest, DateAndTimePackers)
{
    // Years count from 1980, so 2026 is 46 and the packed date is 23552 + 160 + 4 = 23716.
    EXPECT_EQ(Fat_PackDate(2026, 5, 4), (46 << 9) | (5 << 5) | 4);
    EXPECT_EQ(Fat_PackDate(1980, 1, 1), (1 << 5) | 1);
    // Seconds are stored in steps of two, so 59 becomes 29 and an odd second is lost.
    EXPECT_EQ(Fat_PackTime(23, 59, 59), (23 << 11) | (59 << 5) | 29);
}

}  // namespace
