// Images checked by fsck.fat and mtools both ways: written by the module and read by the tools,
// made by mkfs.fat, filled by mtools and read by the module.
#include "fat_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using namespace fat;
using namespace fattest;

// Exchanges FAT volumes between the module and outside tools, in both directions. WriteTree fills
// a mounted volume, and CheckWithTools regenerates the same patterns to compare with what mtools
// reads, so their sizes, seeds and file order must change together. Two tests run that pair, on
// volumes formatted by the module and on mkfs.fat images; the third lets mtools fill the image and
// reads it through the module. The module works on a MemoryBlockDevice and the tools on an image
// file, so the bytes are copied across with Save or Load whenever the other side takes over.
struct Content {
    std::string path;
    size_t size;
};

// Files of many sizes in the root, a standard folder and one level below it.
const Content kFiles[] = {
    {"/Data/EMPTY.TXT", 0},      {"/Data/ONE.TXT", 1},          {"/Data/SECTOR.BIN", 512},
    {"/Data/ODD.DAT", 12345},    {"/Data/Deep/LARGE.BIN", 300000}, {"/Program/MAIN.BAS", 9000},
    {"/README", 77},             {"/Data/\xE5KANJI.TXT", 33},
};

// Needs a freshly formatted volume, since MkDir must create all three folders. It has to return
// void because the ASSERT macros leave it with a plain return.
void WriteTree(Volume& volume)
{
    ASSERT_EQ(MkDir(volume, "/Data"), Result::Ok);
    ASSERT_EQ(MkDir(volume, "/Data/Deep"), Result::Ok);
    ASSERT_EQ(MkDir(volume, "/Program"), Result::Ok);
    // Seeds follow the position in kFiles, from 10 for EMPTY.TXT to 17 for the last entry, so
    // inserting a file shifts the contents of those after it.
    unsigned seed = 10;
    for (const Content& c : kFiles)
        ASSERT_EQ(WriteAll(volume, c.path, Pattern(c.size, seed++)), Result::Ok) << c.path;
    // Churn: a deleted file leaves a hole that a later file takes; a rename; an overwrite.
    ASSERT_EQ(WriteAll(volume, "/Data/GONE.TMP", Pattern(40000, 1)), Result::Ok);
    ASSERT_EQ(Unlink(volume, "/Data/GONE.TMP"), Result::Ok);
    ASSERT_EQ(WriteAll(volume, "/Data/OLDNAME.TXT", Pattern(5000, 2)), Result::Ok);
    ASSERT_EQ(Rename(volume, "/Data/OLDNAME.TXT", "/Data/NEWNAME.TXT"), Result::Ok);
    ASSERT_EQ(WriteAll(volume, "/Data/ODD.DAT", Pattern(12345, 13)), Result::Ok);
}

void CheckWithTools(const ImageFile& image)
{
    const Command fsck = image.Fsck();
    // fsck.fat exits with 0 when it finds nothing to repair, so any inconsistency fails here with
    // its output shown.
    EXPECT_EQ(fsck.status, 0) << fsck.output;
    const Command dir = image.Mdir("/Data");
    EXPECT_EQ(dir.status, 0) << dir.output;
    // mdir prints name and extension in separate columns, so the base name alone is searched. No
    // other file in /Data may contain GONE in its name.
    EXPECT_NE(dir.output.find("NEWNAME"), std::string::npos) << dir.output;
    EXPECT_EQ(dir.output.find("GONE"), std::string::npos) << dir.output;
    unsigned seed = 10;
    for (const Content& c : kFiles) {
        // Taken for each entry, used or not, to stay in step with the numbering in WriteTree.
        const unsigned s = seed++;
        // mtools converts names through its code page: the 0xE5 name is found by a wildcard.
        const std::string mpath = c.path.find('\xE5') != std::string::npos ? "/Data/*ANJI.TXT" : c.path;
        EXPECT_EQ(image.ReadWithMtools(mpath), Pattern(c.size, c.path == "/Data/ODD.DAT" ? 13 : s)) << c.path;
    }
    // The size and seed are those written under OLDNAME.TXT, which shows that the rename kept the
    // contents.
    EXPECT_EQ(image.ReadWithMtools("/Data/NEWNAME.TXT"), Pattern(5000, 2));
}

// Sizes are in 512-byte sectors: 32768 is 16 MiB, 40960 is 20 MiB and 8192 is 4 MiB.
struct DriveCase {
    const char* name;
    DWORD sectors;
    DWORD block;
};

TEST(FatInterop, ModuleWrittenDrivesPassFsckAndReadBackWithMtools)
{
    if (!HaveTools())
        GTEST_SKIP() << "fsck.fat or mtools missing";
    for (const DriveCase& c : {DriveCase{"C", 32768, 128}, DriveCase{"D", 40960, 128}, DriveCase{"E", 8192, 512}}) {
        SCOPED_TRACE(c.name);
        MemoryBlockDevice device(c.sectors, 512, c.block);
        Volume volume;
        Mount(volume, device);
        ASSERT_EQ(Format(volume), Result::Ok);
        WriteTree(volume);
        ImageFile image(std::string("drive") + c.name);
        // No sync or unmount comes between WriteTree and this copy, so the check passes only if
        // the module's operations have reached the device by the time they return.
        image.Save(device.Image());
        CheckWithTools(image);
    }
}

// An image made by mkfs.fat of a drive's size, with the FAT type forced.
std::vector<BYTE> MakeImage(const ImageFile& image, const std::string& options, DWORD sectors)
{
    // truncate keeps the bytes of an existing file, so the old image is removed first and the new
    // one starts as zeros.
    Shell("rm -f '" + image.path() + "'");
    // The ull suffix makes the byte count 64 bits wide; in 32 bits it would wrap from 8388608
    // sectors on.
    const Command made = Shell("truncate -s " + std::to_string(sectors * 512ull) + " '" + image.path() +
                             "' && mkfs.fat " + options + " '" + image.path() + "'");
    // EXPECT, not ASSERT, because this function returns a value.
    EXPECT_EQ(made.status, 0) << made.output;
    return image.Load();
}

struct ForeignCase {
    const char* name;
    const char* options;
    DWORD sectors;
    FatType type;
};

// The FAT type follows from the cluster count. One sector per cluster puts 131072 sectors above
// the 65525 clusters FAT32 needs, while 40960 sectors stay below that and remain FAT16.
const ForeignCase kForeign[] = {
    {"fat12", "-F 12", 32768, FatType::Fat12},
    {"fat16", "-F 16", 32768, FatType::Fat16},
    {"fat16d", "-F 16 -s 1", 40960, FatType::Fat16},
    {"fat32", "-F 32 -s 1", 131072, FatType::Fat32},
};

TEST(FatInterop, ModuleWritesIntoMkfsImages)
{
    if (!HaveTools())
        GTEST_SKIP() << "fsck.fat or mtools missing";
    for (const ForeignCase& c : kForeign) {
        SCOPED_TRACE(c.name);
        ImageFile image(std::string("mkfs-w-") + c.name);
        MemoryBlockDevice device(MakeImage(image, c.options, c.sectors));
        Volume volume;
        Mount(volume, device);
        Geometry g;
        ASSERT_EQ(GetGeometry(volume, g), Result::Ok);
        // Checked before anything is written, so a misjudged type shows up by itself ahead of the
        // damage it would cause.
        EXPECT_EQ(g.type, c.type);
        WriteTree(volume);
        image.Save(device.Image());
        CheckWithTools(image);
    }
}

TEST(FatInterop, MtoolsFilledImagesReadThroughTheModule)
{
    if (!HaveTools())
        GTEST_SKIP() << "fsck.fat or mtools missing";
    for (const ForeignCase& c : kForeign) {
        SCOPED_TRACE(c.name);
        ImageFile image(std::string("mkfs-r-") + c.name);
        // The returned bytes are dropped: mtools still has to change the file, and the device is
        // loaded from it afterwards.
        MakeImage(image, c.options, c.sectors);
        const std::string dir = image.path() + ".src";
        Shell("rm -rf '" + dir + "' && mkdir -p '" + dir + "'");
        const auto big = Pattern(200000, 21);
        const auto small = Pattern(700, 22);
        // Each stream is a temporary that closes at the end of its statement, so the data is in
        // the file before mcopy runs.
        std::ofstream(dir + "/big.bin", std::ios::binary).write(reinterpret_cast<const char*>(big.data()), big.size());
        std::ofstream(dir + "/small.txt", std::ios::binary)
            .write(reinterpret_cast<const char*>(small.data()), small.size());
        std::ofstream(dir + "/A long file name.txt", std::ios::binary)
            .write(reinterpret_cast<const char*>(small.data()), small.size());
        const std::string i = " -i '" + image.path() + "' ";
        ASSERT_EQ(Shell("mmd" + i + "::/Data ::/Data/Sub").status, 0);
        ASSERT_EQ(Shell("mcopy" + i + "'" + dir + "/big.bin' ::/Data/Sub/BIG.BIN").status, 0);
        ASSERT_EQ(Shell("mcopy" + i + "'" + dir + "/small.txt' ::/Data/small.txt").status, 0);
        ASSERT_EQ(Shell("mcopy" + i + "'" + dir + "/small.txt' ::/Data/TEMP.TXT").status, 0);
        ASSERT_EQ(Shell("mcopy" + i + "'" + dir + "/A long file name.txt' '::/Data/A long file name.txt'").status, 0);
        // Leaves a deleted entry in the folder, which lookup and listing must step over.
        ASSERT_EQ(Shell("mdel" + i + "::/Data/TEMP.TXT").status, 0);
        Shell("rm -rf '" + dir + "'");

        MemoryBlockDevice device(image.Load());
        Volume volume;
        Mount(volume, device);
        std::vector<BYTE> back;
        // The case differs from the names given to mtools, so this also covers case-insensitive
        // lookup in every path component.
        ASSERT_EQ(ReadAll(volume, "/data/sub/big.bin", back), Result::Ok);
        EXPECT_EQ(back, big);
        ASSERT_EQ(ReadAll(volume, "/DATA/SMALL.TXT", back), Result::Ok);
        EXPECT_EQ(back, small);
        FileInfo info;
        EXPECT_EQ(Stat(volume, "/Data/TEMP.TXT", info), Result::NoFile);

        // The long name shows as its short alias; removing it takes its long-name parts along.
        Dir listing;
        ASSERT_EQ(OpenDir(volume, listing, "/Data"), Result::Ok);
        std::string alias;
        int count = 0;
        // The end of the listing is reported as Ok with an empty name, not as an error.
        while (ReadDir(listing, info) == Result::Ok && info.name[0] != '\0') {
            ++count;
            // Only the prefix is compared because mtools picks the rest of the alias.
            if (std::string(info.name).starts_with("ALONGF"))
                alias = info.name;
        }
        EXPECT_EQ(count, 3);  // SUB, SMALL.TXT and the alias
        ASSERT_FALSE(alias.empty());
        ASSERT_EQ(Unlink(volume, "/Data/" + alias), Result::Ok);
        ASSERT_EQ(Rename(volume, "/Data/SMALL.TXT", "/Data/SMALL2.TXT"), Result::Ok);
        ASSERT_EQ(WriteAll(volume, "/Data/Sub/MORE.BIN", Pattern(50000, 23)), Result::Ok);
        image.Save(device.Image());
        // Long-name parts left without their short entry would be reported here.
        const Command fsck = image.Fsck();
        EXPECT_EQ(fsck.status, 0) << fsck.output;
        EXPECT_EQ(image.ReadWithMtools("/Data/Sub/MORE.BIN"), Pattern(50000, 23));
        EXPECT_EQ(image.ReadWithMtools("/Data/SMALL2.TXT"), small);
    }
}

} // namespace
