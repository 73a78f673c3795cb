// PC-side files of the copy tests: written into a test's folder and read back whole.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::string WritePcFile(const std::filesystem::path& dir, const std::string& name, const std::string& content)
{
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

inline std::string PcFileContents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}
