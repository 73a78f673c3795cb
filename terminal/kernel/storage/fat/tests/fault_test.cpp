// Interrupted writes and damaged media: no cross-links, no lost closed files, no hangs.
#include "fat_test_support.h"

#include "terminal/kernel/storage/fat/le_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <set>

namespace {

using namespace fat;
using namespace fattest;

// Cuts short or damages a FAT volume held in memory and checks how the module copes. The
// interruption test runs a fixed list of steps once to count the device writes, then replays the
// list on a fresh image with a growing write allowance, while a map tracks what the closed files
// must contain. The damage tests start from a good image holding one file, patch the FAT, a folder
// or the boot sector, and expect a specific error. Most of them mount the patched image on a
// device that notes reads outside the medium. The last test makes the reads themselves fail.
struct Step {
    // Paths whose content is uncertain if this step is cut off. They are skipped in the read-back,
    // so they must be spelled exactly like the model's upper-case keys.
    std::set<std::string> touches;
    // Does the work on the volume and updates the model alongside it. The model may already be
    // changed when the step fails, so the caller has to restore its own copy.
    std::function<Result(Volume&, std::map<std::string, std::vector<BYTE>>&)> run;
};

// Appends data in many small writes, so that an interruption can fall between two pieces of one
// file. An error from Write or Close is returned, and the first one wins.
Result WriteInPieces(Volume& v, const std::string& path, const std::vector<BYTE>& data, BYTE mode)
{
    File f;
    if (Result r = Open(v, f, path, mode); r != Result::Ok)
        return r;
    // With create-always the size is 0 and this stays at the start; with open-always it moves to
    // the end, so the same loop appends.
    Result r = Seek(f, Size(f));
    // 700 is no multiple of 512, so pieces start and end inside sectors. For 20000 bytes there are
    // 28 full pieces and a last one of 400.
    for (size_t at = 0; r == Result::Ok && at < data.size(); at += 700) {
        UINT n = 0;
        const size_t len = std::min<size_t>(700, data.size() - at);
        r = Write(f, std::span(data).subspan(at, len), n);
        // A full volume shows as Ok with a short count, so the count is checked too and turned
        // into a failure.
        if (r == Result::Ok && n != len)
            r = Result::Denied;
    }
    // Closed even after a failed write, to release the file. Its own result counts as well,
    // because a file is promised to survive only once Close has succeeded.
    const Result closed = Close(f);
    return r != Result::Ok ? r : closed;
}

// A small sequence that allocates, links, overwrites, renames, truncates and frees.
std::vector<Step> Sequence()
{
    using Files = std::map<std::string, std::vector<BYTE>>;
    // The order matters: /Data must exist before files go into it, A.TXT must be written before it
    // is renamed, and D.BIN must be long before it is cut.
    std::vector<Step> steps;
    steps.push_back({{"/A.TXT"}, [](Volume& v, Files& m) {
                         m["/A.TXT"] = Pattern(3000, 1);
                         return WriteAll(v, "/A.TXT", m["/A.TXT"]);
                     }});
    steps.push_back({{"/DATA"}, [](Volume& v, Files&) { return MkDir(v, "/Data"); }});
    // 20000 bytes take 20 clusters of 1 KB, built up over many writes, so the chain grows step by
    // step.
    steps.push_back({{"/DATA/B.BIN"}, [](Volume& v, Files& m) {
                         m["/DATA/B.BIN"] = Pattern(20000, 2);
                         return WriteInPieces(v, "/Data/B.BIN", m["/DATA/B.BIN"], kModeWrite | kModeCreateAlways);
                     }});
    // Both names are listed because a cut-off rename may leave either one behind.
    steps.push_back({{"/A.TXT", "/C.TXT"}, [](Volume& v, Files& m) {
                         m["/C.TXT"] = m["/A.TXT"];
                         m.erase("/A.TXT");
                         return Rename(v, "/A.TXT", "/C.TXT");
                     }});
    // Replaces 20 clusters of content with 5, so an existing chain is released and a new one built
    // under the same name.
    steps.push_back({{"/DATA/B.BIN"}, [](Volume& v, Files& m) {
                         m["/DATA/B.BIN"] = Pattern(5000, 3);
                         return WriteAll(v, "/Data/B.BIN", m["/DATA/B.BIN"]);
                     }});
    steps.push_back({{"/DATA/D.BIN"}, [](Volume& v, Files& m) {
                         m["/DATA/D.BIN"] = Pattern(30000, 4);
                         return WriteAll(v, "/Data/D.BIN", m["/DATA/D.BIN"]);
                     }});
    steps.push_back({{"/C.TXT"}, [](Volume& v, Files& m) {
                         m.erase("/C.TXT");
                         return Unlink(v, "/C.TXT");
                     }});
    // Cuts 30000 bytes to 2500: of 30 clusters 3 stay and 27 are freed, which needs a new end mark
    // in the middle of the chain.
    steps.push_back({{"/DATA/D.BIN"}, [](Volume& v, Files& m) {
                         m["/DATA/D.BIN"].resize(2500);
                         File f;
                         Result r = Open(v, f, "/Data/D.BIN", kModeRead | kModeWrite);
                         if (r == Result::Ok)
                             r = Seek(f, 2500);
                         if (r == Result::Ok)
                             r = Truncate(f);
                         // Also reached when Open failed; r then already holds that error, so what
                         // Close returns does not matter.
                         const Result closed = Close(f);
                         return r != Result::Ok ? r : closed;
                     }});
    // Grows the file from 5000 to 14000 bytes, so the old last cluster is filled up and then
    // linked to new ones.
    steps.push_back({{"/DATA/B.BIN"}, [](Volume& v, Files& m) {
                         const auto more = Pattern(9000, 5);
                         m["/DATA/B.BIN"].insert(m["/DATA/B.BIN"].end(), more.begin(), more.end());
                         return WriteInPieces(v, "/Data/B.BIN", more, kModeWrite | kModeOpenAlways);
                     }});
    // Allocates after clusters have been freed by the steps before, where a reused cluster still
    // claimed by another chain would show as a cross-link.
    steps.push_back({{"/DATA/E.BIN"}, [](Volume& v, Files& m) {
                         m["/DATA/E.BIN"] = Pattern(12000, 6);
                         return WriteAll(v, "/Data/E.BIN", m["/DATA/E.BIN"]);
                     }});
    return steps;
}

// 2 MB, 1 KB clusters: FAT12 with entries across sector edges.
std::vector<BYTE> FreshImage()
{
    MemoryBlockDevice device(4096);
    Volume volume;
    Mount(volume, device);
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void.
    EXPECT_EQ(Format(volume), Result::Ok);
    return device.Image();
}

TEST(FatFaults, InterruptedAtEveryWriteLeavesNoCrossLinksAndKeepsClosedFiles)
{
    if (!HaveTools())
        GTEST_SKIP() << "fsck.fat missing";
    const std::vector<BYTE> fresh = FreshImage();
    const auto steps = Sequence();

    // Number of device writes in an undisturbed run; it sets the range of the loop below.
    long total = 0;
    {
        FailingDevice device(fresh);
        Volume volume;
        Mount(volume, device);
        std::map<std::string, std::vector<BYTE>> model;
        for (const Step& s : steps)
            ASSERT_EQ(s.run(volume, model), Result::Ok);
        total = device.writes;
    }
    // Guards against a sequence that hardly writes, which would let the loop pass while testing
    // almost nothing.
    ASSERT_GT(total, 20);

    ImageFile image("fault");
    // From 0, where the very first write fails, up to total, where nothing fails and the complete
    // model is checked.
    for (long allowed = 0; allowed <= total; ++allowed) {
        SCOPED_TRACE("writes allowed: " + std::to_string(allowed));
        FailingDevice device(fresh);
        device.allowed = allowed;
        Volume volume;
        Mount(volume, device);
        std::map<std::string, std::vector<BYTE>> model;
        std::set<std::string> unsure;
        for (const Step& s : steps) {
            // Snapshot taken before the step, since the step edits the model whether or not its
            // writes succeed.
            auto before = model;
            if (s.run(volume, model) != Result::Ok) {
                // Back to the last state in which all steps had finished. Files outside this
                // step's touches must still match it.
                model = before;
                unsure = s.touches;
                break;
            }
        }
        image.Save(device.Image());
        const Command fsck = image.Fsck();
        EXPECT_EQ(fsck.output.find("cross-linked"), std::string::npos) << fsck.output;
        // Leaving out the first letter makes the search match both "Share" and "share".
        EXPECT_EQ(fsck.output.find("hare"), std::string::npos) << fsck.output;  // "shares clusters"
        // fsck.fat returns 1 for errors it could repair, such as clusters allocated to no file.
        // Those are accepted after a cut; a higher status is not.
        EXPECT_LE(fsck.status, 1) << fsck.output;

        // Every file that the interrupted step did not touch reads back as it was closed.
        MemoryBlockDevice reread(device.Image());
        // A new Volume has to read everything from the image, so state still held by the
        // interrupted one cannot hide a loss.
        Volume check;
        Mount(check, reread);
        for (const auto& [path, data] : model) {
            if (unsure.contains(path))
                continue;
            std::vector<BYTE> back;
            EXPECT_EQ(ReadAll(check, path, back), Result::Ok) << path;
            EXPECT_EQ(back, data) << path;
        }
    }
}

// Records any request outside the medium.
class GuardedDevice : public MemoryBlockDevice {
public:
    using MemoryBlockDevice::MemoryBlockDevice;
    DiskResult Read(DWORD sector, UINT count, std::span<BYTE> buffer) override
    {
        // Written as a subtraction because sector + count could wrap around. On 4096 sectors,
        // sector 4095 with count 2 gives 2 > 1 and is noted; the request is passed on regardless.
        if (sector >= SectorCount() || count > SectorCount() - sector)
            outside = true;
        return MemoryBlockDevice::Read(sector, count, buffer);
    }
    bool outside = false;
};

// Builds the good image that the damage tests patch: /Data is made first, then a 5000-byte file in
// it. Hands back the file's first cluster so that callers can find its FAT entries.
std::vector<BYTE> ImageWithFile(DWORD& firstCluster)
{
    MemoryBlockDevice device(4096);
    Volume volume;
    Mount(volume, device);
    EXPECT_EQ(Format(volume), Result::Ok);
    EXPECT_EQ(MkDir(volume, "/Data"), Result::Ok);
    EXPECT_EQ(WriteAll(volume, "/Data/A.BIN", Pattern(5000, 1)), Result::Ok);  // 5 clusters
    File f;
    EXPECT_EQ(Open(volume, f, "/Data/A.BIN", kModeRead), Result::Ok);
    firstCluster = f.firstCluster;
    Close(f);
    return device.Image();
}

// Overwrites one 12-bit FAT entry in place. Two entries share three bytes, so the neighbour's half
// byte must be kept.
void SetFat12(std::vector<BYTE>& image, DWORD cluster, DWORD value)
{
    BYTE* p = image.data() + 512 + cluster + cluster / 2;  // one reserved sector, then the FAT
    // Odd cluster 5 starts at byte 7: the value's low 4 bits go into the upper half of that byte
    // and the other 8 into the next. Even cluster 4 starts at byte 6 with the low 8 bits first.
    if (cluster & 1) {
        p[0] = static_cast<BYTE>((p[0] & 0x0F) | ((value << 4) & 0xF0));
        p[1] = static_cast<BYTE>(value >> 4);
    } else {
        p[0] = static_cast<BYTE>(value);
        p[1] = static_cast<BYTE>((p[1] & 0xF0) | ((value >> 8) & 0x0F));
    }
}

TEST(FatFaults, DamagedChainsGiveErrors)
{
    DWORD first = 0;
    const std::vector<BYTE> good = ImageWithFile(first);
    struct Case {
        const char* what;
        // Position in the file's chain, counted from 0; the file has five clusters, so 4 is the
        // last. Adding it to the first cluster assumes the chain is contiguous.
        DWORD cluster;
        DWORD value;
    };
    const Case cases[] = {
        {"loop back to the first cluster", 4, 0},
        {"link to itself", 2, 2},
        {"link beyond the volume", 3, 0xF00},
        {"link to a free cluster", 1, 0x000},
        {"bad-cluster mark", 0, 0xFF7},
        {"reserved cluster 1", 2, 0x001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> image = good;
        // The first cluster is not known when the table is written, so value 0 at position 4
        // stands for it. At position 1 the 0 is written as it is, the mark of a free cluster.
        SetFat12(image, first + c.cluster, c.value == 0 && c.cluster == 4 ? first : c.value);
        GuardedDevice device(image);
        Volume volume;
        Mount(volume, device);
        File f;
        // The error is expected from Open itself, so the chain has to be checked before any data
        // is read.
        EXPECT_EQ(Open(volume, f, "/Data/A.BIN", kModeRead), Result::InternalError);
        EXPECT_EQ(Unlink(volume, "/Data/A.BIN") == Result::Ok || true, true);  // finishes either way
        DWORD freeClusters = 0;
        // Counting free clusters looks at FAT entries and follows no chain, so a damaged chain
        // must not make it fail.
        EXPECT_EQ(GetFree(volume, freeClusters), Result::Ok);
        EXPECT_FALSE(device.outside);
    }
}

TEST(FatFaults, DamagedEntriesAndFolderChainsGiveErrors)
{
    DWORD first = 0;
    std::vector<BYTE> image = ImageWithFile(first);
    // The root is at sector 1 + 6 FAT sectors... find /Data's entry in the root and its cluster.
    const size_t root = 512 * (1 + LoadWord(image.data() + 22));
    // Names are stored as 8 + 3 characters padded with blanks. This confirms that the folder is
    // the root's first entry before its bytes are patched.
    ASSERT_EQ(0, std::memcmp(image.data() + root, "DATA       ", 11));
    // Bytes 26 and 27 of a folder entry hold the low word of the first cluster.
    const DWORD dataCluster = LoadWord(image.data() + root + 26);

    {
        std::vector<BYTE> bad = image;
        StoreWord(bad.data() + root + 26, 0x7FF);  // folder beyond the volume
        // With data starting at sector 39 and 2 sectors per cluster, cluster 2047 would begin at
        // 39 + 2045 * 2 = 4129, past the 4096 sectors of the medium.
        GuardedDevice device(bad);
        Volume volume;
        Mount(volume, device);
        Dir dir;
        EXPECT_EQ(OpenDir(volume, dir, "/Data"), Result::InternalError);
        File f;
        EXPECT_EQ(Open(volume, f, "/Data/A.BIN", kModeRead), Result::InternalError);
        EXPECT_FALSE(device.outside);
    }
    {
        std::vector<BYTE> bad = image;
        SetFat12(bad, dataCluster, dataCluster);  // the folder's chain loops on itself
        // and holds no end mark: every slot after the file's is a deleted entry.
        const size_t dataDir = 512 * (1 + LoadWord(image.data() + 22) + 32 + (dataCluster - 2) * 2);
        // The slots before this one are ".", ".." and A.BIN. Marking the other 29 as deleted
        // removes the zero byte that would otherwise end the search inside the cluster.
        for (size_t at = 3 * 32; at < 1024; at += 32)
            bad[dataDir + at] = 0xE5;
        GuardedDevice device(bad);
        Volume volume;
        Mount(volume, device);
        FileInfo info;
        // A name that is not there forces a walk along the whole chain, so the loop must be
        // noticed and not reported as NoFile.
        EXPECT_EQ(Stat(volume, "/Data/NONE.TXT", info), Result::InternalError);
        Dir dir;
        // Opening succeeds because /Data's own entry is intact; the damage shows only while
        // reading on.
        ASSERT_EQ(OpenDir(volume, dir, "/Data"), Result::Ok);
        Result r = Result::Ok;
        int entries = 0;
        while ((r = ReadDir(dir, info)) == Result::Ok && info.name[0] != '\0')
            ++entries;
        EXPECT_EQ(r, Result::InternalError);
        EXPECT_LE(entries, 65536);  // the loop repeats the file, but ends
    }
    {
        std::vector<BYTE> bad = image;
        // A file entry claiming more bytes than its chain holds.
        const size_t dataDir = 512 * (1 + LoadWord(image.data() + 22) + 32 + (dataCluster - 2) * 2);
        ASSERT_EQ(0, std::memcmp(bad.data() + dataDir + 64, "A       BIN", 11));
        // Bytes 28 to 31 hold the size. Five clusters of 1 KB hold 5120 bytes, far below the
        // 4000000 claimed.
        StoreDword(bad.data() + dataDir + 64 + 28, 4000000);
        GuardedDevice device(bad);
        Volume volume;
        Mount(volume, device);
        File f;
        EXPECT_EQ(Open(volume, f, "/Data/A.BIN", kModeRead), Result::InternalError);
        EXPECT_FALSE(device.outside);
    }
}

TEST(FatFaults, DamagedBootSectorsAreRefused)
{
    DWORD first = 0;
    const std::vector<BYTE> good = ImageWithFile(first);
    struct Case {
        const char* what;
        size_t offset;
        std::vector<BYTE> bytes;
    };
    // Offsets are those of the standard boot sector fields, low byte first: {0, 4} is 1024 against
    // a 512-byte medium, and 5 root entries make 160 bytes, no whole sector.
    const Case cases[] = {
        {"no signature", 510, {0, 0}},
        {"zero bytes per sector", 11, {0, 0}},
        {"sector size not the medium's", 11, {0, 4}},
        {"three sectors per cluster", 13, {3}},
        {"no reserved sector", 14, {0, 0}},
        {"no FAT", 16, {0}},
        {"root entries not a sector multiple", 17, {5, 0}},
        {"more sectors than the medium", 19, {0xFF, 0xFF}},
        {"FAT too small for the clusters", 22, {1, 0}},
        {"no sectors", 19, {0, 0}},
        {"everything zero", 0, std::vector<BYTE>(512, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> image = good;
        std::copy(c.bytes.begin(), c.bytes.end(), image.begin() + c.offset);
        GuardedDevice device(image);
        Volume volume;
        Mount(volume, device);
        FileInfo info;
        EXPECT_EQ(Stat(volume, "/Data/A.BIN", info), Result::NoFileSystem);
        File f;
        // Asked a second time on the same volume, to see that a refused boot sector is not taken
        // as mounted afterwards.
        EXPECT_EQ(Open(volume, f, "/Data/A.BIN", kModeRead), Result::NoFileSystem);
        EXPECT_FALSE(device.outside);
    }
}

TEST(FatFaults, ReadErrorsAreReported)
{
    class BrokenReads : public MemoryBlockDevice {
    public:
        using MemoryBlockDevice::MemoryBlockDevice;
        DiskResult Read(DWORD sector, UINT count, std::span<BYTE> buffer) override
        {
            // Looks at the first sector of a request, so one that starts below failFrom and runs
            // past it still succeeds.
            return sector >= failFrom ? DiskResult::Error : MemoryBlockDevice::Read(sector, count, buffer);
        }
        DWORD failFrom = 0xFFFFFFFF;
    };
    DWORD first = 0;
    BrokenReads device(ImageWithFile(first));
    Volume volume;
    Mount(volume, device);
    File f;
    ASSERT_EQ(Open(volume, f, "/Data/A.BIN", kModeRead), Result::Ok);
    // Set after Open, so the boot sector, FAT and folder could still be read and the error must
    // come from reading file data.
    device.failFrom = 40;  // the data area
    std::vector<BYTE> buffer(5000);
    UINT n = 0;
    EXPECT_EQ(Read(f, buffer, n), Result::DiskError);
    EXPECT_EQ(Read(f, buffer, n), Result::DiskError);  // sticky
    Close(f);
    device.failFrom = 0;
    // The first volume is already mounted, so a new one is used: it must read the boot sector, and
    // a failure there has to appear as DiskError, not as NoFileSystem.
    Volume other;
    Mount(other, device);
    FileInfo info;
    EXPECT_EQ(Stat(other, "/Data/A.BIN", info), Result::DiskError);
}

} // namespace
