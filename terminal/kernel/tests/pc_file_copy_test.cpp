// Copies between PC files and terminal files, against an in-memory stand-in for the volumes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "pc_files.h"
#include "devicewindow/device/device_state.h"
#include "terminal/kernel/device/device_texts.h"
#include "terminal/kernel/device/pc_file_copy.h"
#include "terminal/kernel/device/terminal_files.h"

namespace {

namespace fs = std::filesystem;

// Terminal files held in memory; failures can be switched on one by one.
class FakeVolumes : public TerminalFiles {
public:
    // For reading, data is a copy taken at the open. Writes go straight to `files`, so data stays
    // empty in a file opened for writing.
    struct OpenFile {
        std::string path;
        std::string data;
        bool writing = false;
    };
    std::map<std::string, std::string> files;
    bool failOpen = false;
    bool shortWrite = false;
    bool shortRead = false;
    bool failClose = false;
    // Counts attempts, failed ones included, so 0 proves that the terminal side was never asked.
    int opens = 0;

    // Only the exact mode "w" writes; any other mode reads and needs an existing file.
    void* Open(const char* path, const char* mode) override
    {
        ++opens;
        if (failOpen) return nullptr;
        const bool writing = std::string(mode) == "w";
        if (!writing && !files.count(path)) return nullptr;
        // The caller owns the handle until Close deletes it.
        auto* file = new OpenFile{path, writing ? std::string() : files[path], writing};
        if (writing) files[path].clear();  // created or emptied
        return file;
    }
    long Length(void* file) override { return static_cast<long>(static_cast<OpenFile*>(file)->data.size()); }
    // Keeps no position: every call reads from the start of the file, so a whole file has to be
    // fetched in one call. With shortRead it returns one byte less than it could, which is -1 for
    // an empty file; the copy size is therefore held at 0 or more.
    long Read(void* buffer, long size, void* file) override
    {
        auto* open = static_cast<OpenFile*>(file);
        const long n = std::min<long>(size, static_cast<long>(open->data.size())) - (shortRead ? 1 : 0);
        std::memcpy(buffer, open->data.data(), static_cast<size_t>(std::max(n, 0L)));
        return n;
    }
    long Write(const void* buffer, long size, void* file) override
    {
        auto* open = static_cast<OpenFile*>(file);
        // With shortWrite, 6 bytes asked for store 3 and return 3, so the damaged content really
        // is in the map.
        const long n = shortWrite ? size / 2 : size;
        files[open->path].append(static_cast<const char*>(buffer), static_cast<size_t>(n));
        return n;
    }
    // The handle is freed even when failure is reported, and what was written stays in `files`.
    // The caller must not use or close it again.
    int Close(void* file) override
    {
        delete static_cast<OpenFile*>(file);
        return failClose ? -1 : 0;
    }
    bool Exists(const char* path) override { return files.count(path) != 0; }
    int Remove(const char* path) override { return files.erase(path) == 1 ? 0 : -1; }
    // Refuses an existing target, so a copy made under another name can take the old file's place
    // only after that one is removed or renamed.
    int Rename(const char* oldPath, const char* newPath) override
    {
        if (!files.count(oldPath) || files.count(newPath)) return -1;
        files[newPath] = files[oldPath];
        files.erase(oldPath);
        return 0;
    }
};

// Records message texts in order of arrival. The view is copied into a string, as it need not
// outlive the call.
struct Messages : mimbrel::DeviceObserver {
    std::vector<std::string> texts;
    void OnMessageBox(std::string_view, std::string_view text) override { texts.emplace_back(text); }
};

// Builds the expected message from the same format the kernel's texts provide. The format must
// take one string; results over 511 characters are cut.
std::string Format(const char* format, const std::string& path)
{
    char text[512];
    std::snprintf(text, sizeof text, format, path.c_str());
    return text;
}

class PcFileCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("pc_copy_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        PcCopy_SetTerminalFiles(&volumes);
        mimbrel::TheDevice().AddObserver(&messages);
    }
    void TearDown() override
    {
        // The device and the copy code outlive the fixture, so both must let go of its members
        // before these are destroyed.
        mimbrel::TheDevice().RemoveObserver(&messages);
        PcCopy_SetTerminalFiles(nullptr);
        fs::remove_all(dir);
    }
    std::string PcFile(const std::string& name, const std::string& content) const { return WritePcFile(dir, name, content); }
    static std::string Contents(const std::string& path) { return PcFileContents(path); }

    fs::path dir;
    FakeVolumes volumes;
    Messages messages;
};

TEST_F(PcFileCopyTest, CopiesAWholePcFileIntoTheTerminalAndBack)
{
    // 70000 does not fit in 16 bits. As 7 is odd, i * 7 runs through all 256 byte values, zero
    // included, so a copy that stops at a terminator or changes line ends would show.
    std::string content(70000, '\0');
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
    const std::string pc = PcFile("data.dat", content);
    Kernel_CopyFileToTerminal(pc.c_str(), "C:\\Data\\data.dat");
    EXPECT_EQ(volumes.files["C:\\Data\\data.dat"], content);

    const std::string back = (dir / "back.dat").string();
    Kernel_BackupDataFiletoPC("C:\\Data\\data.dat", back.c_str());
    EXPECT_EQ(Contents(back), content);
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_FALSE(fs::exists(back + ".part"));
}

TEST_F(PcFileCopyTest, AnEmptyPcFileMakesAnEmptyTerminalFile)
{
    // Old content makes sure that the file is really emptied, not just left alone.
    volumes.files["D:\\Lookup\\e.txt"] = "old";
    const std::string pc = PcFile("e.txt", "");
    Kernel_CopyFileToTerminal(pc.c_str(), "D:\\Lookup\\e.txt");
    // Checked before the lookup below, because operator[] would create a missing entry as an empty
    // string and let the test pass.
    ASSERT_TRUE(volumes.files.count("D:\\Lookup\\e.txt"));
    EXPECT_EQ(volumes.files["D:\\Lookup\\e.txt"], "");
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(PcFileCopyTest, AMissingPcFileIsReportedAndTheTerminalIsLeftUntouched)
{
    const std::string missing = (dir / "nothing.dat").string();
    Kernel_CopyFileToTerminal(missing.c_str(), "C:\\Data\\x.dat");
    EXPECT_EQ(messages.texts, std::vector<std::string>{Format(device_texts::kNotOpened, missing)});
    // The PC file is tried first; when it is missing, no terminal file is opened.
    EXPECT_EQ(volumes.opens, 0);
}

TEST_F(PcFileCopyTest, TerminalFailuresOnTheWayInAreReportedAndKeepTheOldFile)
{
    const std::string pc = PcFile("in.dat", "abcdef");
    volumes.files["C:\\in.dat"] = "old";
    struct Case {
        bool failOpen, shortWrite, failClose;
        const char* message;
    };
    const Case cases[] = {
        {true, false, false, device_texts::kNotOpened},
        {false, true, false, device_texts::kNotWritten},
        {false, false, true, device_texts::kNotClosed},
    };
    // All three switches are set anew in each round, so one failure acts at a time. Each round
    // must leave the map as it was, since the next starts from it.
    for (const Case& c : cases) {
        messages.texts.clear();
        volumes.failOpen = c.failOpen;
        volumes.shortWrite = c.shortWrite;
        volumes.failClose = c.failClose;
        Kernel_CopyFileToTerminal(pc.c_str(), "C:\\in.dat");
        EXPECT_EQ(messages.texts, std::vector<std::string>{Format(c.message, "C:\\in.dat")}) << c.message;
        // Neither emptied nor cut short, and no half-made copy beside it.
        EXPECT_EQ(volumes.files, (std::map<std::string, std::string>{{"C:\\in.dat", "old"}})) << c.message;
    }
}

TEST_F(PcFileCopyTest, AnEmptyTerminalFileBacksUpAsAnEmptyPcFile)
{
    volumes.files["C:\\Data\\empty.dat"] = "";
    // The PC file begins with content, so an empty backup has to replace it and not merely skip
    // the write.
    const std::string pc = PcFile("empty.dat", "old contents");
    Kernel_BackupDataFiletoPC("C:\\Data\\empty.dat", pc.c_str());
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_TRUE(fs::exists(pc));
    EXPECT_EQ(Contents(pc), "");
    EXPECT_FALSE(fs::exists(pc + ".part"));
}

TEST_F(PcFileCopyTest, ABackupThatCannotReadTheTerminalFileLeavesThePcFileAsItWas)
{
    // The same PC file goes through a failed open, a short read and a failed close, and must
    // survive each.
    const std::string pc = PcFile("keep.dat", "precious");
    Kernel_BackupDataFiletoPC("C:\\Data\\none.dat", pc.c_str());
    EXPECT_EQ(messages.texts, std::vector<std::string>{Format(device_texts::kNotOpened, "C:\\Data\\none.dat")});
    EXPECT_EQ(Contents(pc), "precious");

    messages.texts.clear();
    volumes.files["C:\\Data\\short.dat"] = "0123456789";
    // Read now returns 9 of the 10 bytes.
    volumes.shortRead = true;
    Kernel_BackupDataFiletoPC("C:\\Data\\short.dat", pc.c_str());
    EXPECT_EQ(messages.texts, std::vector<std::string>{Format(device_texts::kNotRead, "C:\\Data\\short.dat")});
    EXPECT_EQ(Contents(pc), "precious");

    messages.texts.clear();
    volumes.shortRead = false;
    // All 10 bytes arrive this time and only the close fails; even so the old PC file must not be
    // replaced.
    volumes.failClose = true;
    Kernel_BackupDataFiletoPC("C:\\Data\\short.dat", pc.c_str());
    EXPECT_EQ(messages.texts, std::vector<std::string>{Format(device_texts::kNotClosed, "C:\\Data\\short.dat")});
    EXPECT_EQ(Contents(pc), "precious");
}

TEST_F(PcFileCopyTest, APcFileThatCannotBeWrittenIsReported)
{
    volumes.files["C:\\a.dat"] = "abc";
    // The folder is never created, so nothing can be opened in it. The message must name the PC
    // path, not the terminal's.
    const std::string pc = (dir / "no_such_folder" / "a.dat").string();
    Kernel_BackupDataFiletoPC("C:\\a.dat", pc.c_str());
    EXPECT_EQ(messages.texts, std::vector<std::string>{Format(device_texts::kNotOpened, pc)});
    EXPECT_FALSE(fs::exists(pc));
}

TEST_F(PcFileCopyTest, WithoutVolumesTheTerminalFileCannotBeOpened)
{
    // Undoes what SetUp installed. The copy must then report the terminal path with the same text
    // as a failed open.
    PcCopy_SetTerminalFiles(nullptr);
    const std::string pc = PcFile("p.dat", "x");
    Kernel_CopyFileToTerminal(pc.c_str(), "C:\\p.dat");
    EXPECT_EQ(messages.texts, std::vector<std::string>{Format(device_texts::kNotOpened, "C:\\p.dat")});
}

}  // namespace
