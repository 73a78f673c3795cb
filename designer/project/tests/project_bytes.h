// Hand-made project files of every version, and file helpers for the document tests.
#pragma once

#include "byte_builder.h"
#include "designer/project/reader_settings.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::vector<std::uint8_t> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Items 1 to 31 of a project file of the given version, start-up values at their
// defaults but for the font face "Arial", start form 2, link port "Com2" at baud 3.
inline Bytes ProjectHeadBytes(FileVersion v, std::uint32_t headerFlag = 0)
{
    Bytes b;
    b.str("\x1A" "UNKE" "\x01").u32(headerFlag);
    if (headerFlag == 1) b.u32(77);
    b.u32(v.major).u32(v.minor).u32(v.build).u32(v.revision);
    b.u32(0).u32(0).u32(0).str("Arial").u8(0).u32(0).str("").str("");  // spare .. reserved
    b.u32(2).u32(1).words(3, 0).u32(21).u32(22).u32(23);                // start form .. key codes
    b.u32(0).u32(0).u32(0).u32(0).u32(30).u32(20).u32(0).u32(0);        // auto off .. click mode
    if (!v.AtLeast(1, 0, 1)) {
        b.u32(0).u32(1).u32(1);  // old indication: LED off, beeper on, vibrator on
    } else {
        if (v.AtLeast(1, 0, 2)) b.words(4, 0).u32(1);  // ports at program start, RF module
        b.u32(2);                                       // reader type
    }
    auto reader1D = Reader1DSettings::Defaults();
    b.v.insert(b.v.end(), reader1D.begin(), reader1D.end());
    if (v.AtLeast(1, 0, 1)) {
        auto reader2D = Reader2DSettings::Defaults();
        b.v.insert(b.v.end(), reader2D.begin(), reader2D.end());
    }
    b.str("Com2").u32(3);
    for (std::uint32_t slot = 1; slot <= 5; ++slot) b.u32(slot).u32(0).str("").u32(0);
    return b;
}
