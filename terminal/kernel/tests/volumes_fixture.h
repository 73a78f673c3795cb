// A fixture with the three volumes mounted and freshly formatted, as every start leaves them,
// and helpers to check a volume image with fsck.fat and mtools.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "kernel_globals_fixture.h"
#include "terminal/kernel/boot/clock.h"
#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/storage/fat/tests/fat_test_support.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/storage/volume_image.h"
#include "terminal/kernel/storage/volumes.h"

// 2026-05-04 10:20:30, local time.
inline std::tm FixedVolumeTime()
{
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 4;
    t.tm_mday = 4;
    t.tm_hour = 10;
    t.tm_min = 20;
    t.tm_sec = 30;
    t.tm_wday = 1;
    return t;
}

class MountedVolumes : public KernelGlobals {
protected:
    void SetUp() override
    {
        KernelGlobals::SetUp();
        Clock_SetSource(FixedVolumeTime);
        Heap_ClearTable();
        Flash_Init();
        Fat_ResetPool();
        ASSERT_EQ(Fat_MountAll(), 1);
        Disk_LoadCacheD();
        for (int volume = 0; volume < kFatVolumes; ++volume) ASSERT_EQ(Fat_FormatVolume(volume), 1) << volume;
    }
    void TearDown() override
    {
        Kernel_fcloseAll();
        Clock_SetSource(nullptr);
        KernelGlobals::TearDown();
    }

    // Creates or empties a terminal file and writes data into it.
    static void Put(const char* path, const std::string& data)
    {
        FAT_FILE* file = Kernel_fopen(path, "w");
        ASSERT_NE(file, nullptr) << path;
        if (!data.empty()) {
            ASSERT_EQ(Kernel_fwrite(data.data(), 1, static_cast<UINT>(data.size()), file), static_cast<int>(data.size()));
        }
        ASSERT_EQ(Kernel_fclose(file), 0);
    }

    static std::string Get(const char* path) { return Volume_ReadFile(path).value_or("<missing>"); }

    // fsck.fat -n over the volume's image: its output, empty when the check passed.
    static std::string FsckProblems(int volume, fattest::ImageFile& image)
    {
        image.Save(Volume_Image(volume));
        const fattest::Command fsck = image.Fsck();
        return fsck.status == 0 ? std::string() : fsck.output + " (status " + std::to_string(fsck.status) + ")";
    }
};
