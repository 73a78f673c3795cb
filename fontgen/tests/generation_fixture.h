// A scratch folder, font headers as the designer hands them over, and file helpers for tests.
#pragma once

#include "fontgen/font_files.h"
#include "fontgen/font_generator.h"
#include "fontgen/font_head.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fontgen::testing {

class ScratchFolder {
public:
    ScratchFolder()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("glyfor-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    // The folder as the generator takes it: file names are appended directly.
    std::string Prefix() const { return path.string() + "/"; }
    std::string File(const std::string& name) const { return (path / name).string(); }
    void Write(const std::string& name, std::string_view text) const
    {
        ASSERT_TRUE(WriteWholeFile(File(name), {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
    }
    std::vector<std::uint8_t> Read(const std::string& name) const
    {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(ReadWholeFile(File(name), bytes)) << name;
        return bytes;
    }

    std::filesystem::path path;
};

// The header the designer's build hands to ModifyFont.
inline std::array<std::uint8_t, 100> DesignerHead(int kind, int sizeIndex, const char* face, int charSet = 136)
{
    FONTFILEHEAD head{};
    head.signature = 0x46;
    head.version = 12;
    head.kind = static_cast<std::uint8_t>(kind);
    head.fontId = 16;
    head.charCount = 224;
    head.indexFlag = kind != 0 ? 1 : 0;
    CopyFaceName(head.faceName, face);
    head.charSet = static_cast<std::uint8_t>(charSet);
    head.sizeIndex = static_cast<std::uint8_t>(sizeIndex);
    return WriteFontHead(head);
}

}  // namespace fontgen::testing
