// The PC copies over the real volumes: whole files in and out, and the failures the drives give.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pc_files.h"
#include "devicewindow/device/device_state.h"
#include "terminal/kernel/device/device_texts.h"
#include "terminal/kernel/device/pc_file_copy.h"
#include "volumes_fixture.h"

namespace {

namespace fs = std::filesystem;

// Runs whole-file copies between a PC folder and the mounted terminal drives, checking content,
// the message shown on failure and what is left behind. The fixture makes a PC folder per process
// and registers an observer with the device, so a copy's failure is seen as message text, not as a
// return value. The tests write a file on one side, copy it, then read the other side back and
// compare the collected texts. Since those texts pile up in one list, it is cleared before a new
// failure is provoked.
struct Messages : mimbrel::DeviceObserver {
    std::vector<std::string> texts;
    void OnMessageBox(std::string_view, std::string_view text) override { texts.emplace_back(text); }
};

// Builds the expected message from the device's own text and the path. A result of 512 characters
// or more would be cut off by snprintf.
std::string Format(const char* format, const std::string& path)
{
    char text[512];
    std::snprintf(text, sizeof text, format, path.c_str());
    return text;
}

class PcCopyVolumesTest : public MountedVolumes {
protected:
    void SetUp() override
    {
        MountedVolumes::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("pc_copy_volumes_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        mimbrel::TheDevice().AddObserver(&messages);
    }
    void TearDown() override
    {
        // The device keeps a pointer to a member of this fixture, so it has to be taken back
        // before the fixture is destroyed.
        mimbrel::TheDevice().RemoveObserver(&messages);
        fs::remove_all(dir);
        MountedVolumes::TearDown();
    }
    std::string PcFile(const std::string& name, const std::string& content) const { return WritePcFile(dir, name, content); }
    static std::string Contents(const std::string& path) { return PcFileContents(path); }

    fs::path dir;
    Messages messages;
};

TEST_F(PcCopyVolumesTest, CopiesIntoEveryDriveAndBack)
{
    std::string content(70000, '\0');
    // Multiplying by 7 alone would repeat after 256 bytes; adding i / 300 shifts the pattern, so a
    // block written at a wrong offset shows. Byte 0 is 0, byte 256 is 0 again, but byte 512 is 1.
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 + i / 300);
    const std::string pc = PcFile("data.dat", content);
    for (const char* terminal : {"C:\\Data\\data.dat", "D:\\Lookup\\data.dat", "E:\\data.dat"}) {
        Kernel_CopyFileToTerminal(pc.c_str(), terminal);
        EXPECT_EQ(Get(terminal), content) << terminal;
        const std::string back = (dir / "back.dat").string();
        Kernel_BackupDataFiletoPC(terminal, back.c_str());
        EXPECT_EQ(Contents(back), content) << terminal;
    }
    // Copying again replaces the file; an empty PC file empties it.
    Kernel_CopyFileToTerminal(PcFile("empty.dat", "").c_str(), "C:\\Data\\data.dat");
    EXPECT_EQ(Get("C:\\Data\\data.dat"), "");
    EXPECT_TRUE(messages.texts.empty());
    // A sum of 0 over the three volumes shows that the copies closed their terminal files.
    EXPECT_EQ(Fat_VolumeHasOpenFile(0, 0) + Fat_VolumeHasOpenFile(1, 0) + Fat_VolumeHasOpenFile(2, 0), 0);
}

TEST_F(PcCopyVolumesTest, TerminalPathsTheVolumesRefuse)
{
    const std::string pc = PcFile("in.dat", "abc");
    for (const char* terminal : {"C:\\Nothing\\in.dat", "C:\\Data\\noextension", "Z:\\in.dat"}) {
        messages.texts.clear();
        Kernel_CopyFileToTerminal(pc.c_str(), terminal);
        EXPECT_EQ(messages.texts, std::vector<std::string>{Format(device_texts::kNotOpened, terminal)});
    }
    // A file another program holds open is not replaced.
    Put("C:\\Data\\held.dat", "held");
    FAT_FILE* held = Kernel_fopen("C:\\Data\\held.dat", "r+");
    ASSERT_NE(held, nullptr);
    messages.texts.clear();
    Kernel_CopyFileToTerminal(pc.c_str(), "C:\\Data\\held.dat");
    EXPECT_EQ(messages.texts, std::vector<std::string>{Format(device_texts::kNotOpened, "C:\\Data\\held.dat")});
    EXPECT_EQ(Kernel_fclose(held), 0);
    EXPECT_EQ(Get("C:\\Data\\held.dat"), "held");

    messages.texts.clear();
    // The PC target already has content, so this shows that a missing terminal source is noticed
    // before the target is emptied.
    const std::string keep = PcFile("keep.dat", "precious");
    Kernel_BackupDataFiletoPC("C:\\Data\\none.dat", keep.c_str());
    EXPECT_EQ(messages.texts, std::vector<std::string>{Format(device_texts::kNotOpened, "C:\\Data\\none.dat")});
    EXPECT_EQ(Contents(keep), "precious");
}

TEST_F(PcCopyVolumesTest, ACopyLargerThanTheDriveIsReportedAndTheOldFileStays)
{
    Put("E:\\early.dat", "early");
    Put("E:\\huge.dat", "the old huge file");
    // 5 << 20 is 5,242,880 bytes, more than drive E can take.
    const std::string pc = PcFile("huge.dat", std::string(5 << 20, 'h'));
    Kernel_CopyFileToTerminal(pc.c_str(), "E:\\huge.dat");
    EXPECT_EQ(messages.texts, std::vector<std::string>{Format(device_texts::kNotWritten, "E:\\huge.dat")});
    EXPECT_EQ(Get("E:\\early.dat"), "early");
    EXPECT_EQ(Get("E:\\huge.dat"), "the old huge file");
    // With no entry buffer the call just counts: early.dat and huge.dat make 2.
    EXPECT_EQ(Fat_ListDir("E:\\", nullptr, 0, kListFiles), 2);  // the half-made copy is gone
    // Skipped this late so that the checks above still run on a machine without the tool.
    if (!fattest::HaveTools()) GTEST_SKIP() << "fsck.fat missing";
    fattest::ImageFile image("pc_copy_full");
    EXPECT_EQ(FsckProblems(2, image), "");
}

}  // namespace
