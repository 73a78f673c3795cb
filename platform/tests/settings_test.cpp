// The settings file and the recent-file list: round trip, order, limits, bad lines.
#include "platform/os/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Names a folder after the running test and deletes what an earlier run left there. It does not
// create the folder: the save test needs it absent to show that Save makes it, and the junk-line
// test creates it itself.
std::filesystem::path freshFolder()
{
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto folder = std::filesystem::path(QV_BINARY_DIR) / "test-tmp" / (std::string("settings.") + info->name());
    std::filesystem::remove_all(folder);
    return folder;
}

TEST(RecentFileList, NewestFirstWithoutDuplicatesAndAtMostFour)
{
    platform::RecentFileList list;
    for (const char* path : {"/a.dvp", "/b.dvp", "/c.dvp", "/a.dvp", "/d.dvp", "/e.dvp"}) list.Add(path);
    // Adding /a.dvp again moves it to the front, giving a, c, b. Then d makes four entries, and e
    // pushes out b, the oldest.
    EXPECT_EQ(list.Files(), (std::vector<std::string>{"/e.dvp", "/d.dvp", "/a.dvp", "/c.dvp"}));
    // Positions count from 0, so this takes out /d.dvp.
    list.Remove(1);
    list.Remove(7);  // out of range: ignored
    EXPECT_EQ(list.Files(), (std::vector<std::string>{"/e.dvp", "/a.dvp", "/c.dvp"}));
}

TEST(RecentFileList, SurvivesASaveAndReadThroughTheSettingsFile)
{
    auto folder = freshFolder();
    const auto path = (folder / "nested" / "Bramblex.ini").string();  // the folder is made on save
    platform::RecentFileList list;
    list.Add("/home/u/Documents/Bramblex/Project/SHOP.dvp");
    // A path with = in it survives only if a line is split at its first =.
    list.Add("/tmp/with = sign.dvp");
    platform::SettingsFile settings(path);
    settings.Set("Other", "Key", "two\nlines");
    list.WriteTo(settings);
    std::string error;
    ASSERT_TRUE(settings.Save(&error)) << error;

    platform::SettingsFile reread(path);
    platform::RecentFileList back;
    back.ReadFrom(reread);
    EXPECT_EQ(back.Files(), list.Files());
    EXPECT_EQ(reread.Get("Other", "Key"), "two lines");

    // Fewer entries later: the stale keys go.
    platform::RecentFileList shorter;
    shorter.Add("/only.dvp");
    // reread still holds both entries of the longer list. WriteTo has to drop the second, or it
    // would come back in again.
    shorter.WriteTo(reread);
    ASSERT_TRUE(reread.Save());
    platform::RecentFileList again;
    again.ReadFrom(platform::SettingsFile(path));
    EXPECT_EQ(again.Files(), std::vector<std::string>{"/only.dvp"});
}

TEST(SettingsFile, MissingFileIsEmptyAndJunkLinesAreSkipped)
{
    auto folder = freshFolder();
    EXPECT_EQ(platform::SettingsFile((folder / "none.ini").string()).Get("S", "K", "dflt"), "dflt");
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read. The closing \r\n checks that no carriage return stays on the path.
    std::ofstream((folder / "junk.ini").string()) << "no equals here\n=novalue\n[Recent File List]\nFile1=/x.dvp\r\n";
    platform::RecentFileList list;
    list.ReadFrom(platform::SettingsFile((folder / "junk.ini").string()));
    EXPECT_EQ(list.Files(), std::vector<std::string>{"/x.dvp"});
}

TEST(SettingsFile, PathFollowsXdgConfigHome)
{
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(platform::SettingsPath("Bramblex"), "/cfg/Bramblex/Bramblex.ini");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(platform::SettingsPath("Bramblex"), "/home/u/.config/Bramblex/Bramblex.ini");
}

}  // namespace
