// The download package (.prj): a short text header, one "[Info]" line per entry, then the
// entries' bytes in header order. The program entry is stored scrambled.
#pragma once

#include "platform/archive/cstring.h"
#include "platform/types/types.h"

#include <cstdint>
#include <span>
#include <vector>

namespace package {

inline constexpr const char* kVersionLine = "[Ver.]000002";
inline constexpr const char* kReaderPrefix = "[Reader]";
inline constexpr const char* kFirmwareLine = "[FW Sup.]A00-2.02";
inline constexpr const char* kInfoPrefix = "[Info]";
inline constexpr const char* kLineEnd = "\r\n";

}  // namespace package

struct PackageEntry {
    CString terminalPath;             // e.g. "D:\\Program\\DEMO.bas", "C:\\DEMO\\items.txt"
    std::vector<std::uint8_t> bytes;  // as stored: the program entry scrambled
};

struct DownloadPackage {
    CString readerCode;                // six digits; see ReaderCode
    std::vector<PackageEntry> entries; // the program entry first
    size_t headerLength = 0;           // read only: bytes up to the CR LF of the last "[Info]" line
};

// The reader code of the header from the start-up settings' reader type and RF module.
CString ReaderCode(DWORD readerType, BOOL rfModule);
// The terminal path of a project's program: "D:\Program\<project>.bas".
CString ProgramEntryPath(const CString& projectName);

// The project's program entry, found by its exact path; nullptr when the package has none.
const PackageEntry* FindProgramEntry(const DownloadPackage& package, const CString& projectName);

// The program text's scramble, in place; the key restarts at the first byte of the span.
void ScrambleProgramText(std::span<std::uint8_t> text);
void UnscrambleProgramText(std::span<std::uint8_t> text);

// The whole package file. Each header line carries the size of the bytes that follow for it.
std::vector<std::uint8_t> WriteDownloadPackage(const DownloadPackage& package);
// Reads a package; false when the bytes are not one whole package (no "[Info]" line, a
// malformed line, or entry sizes that do not add up to the data that follows).
bool ReadDownloadPackage(std::span<const std::uint8_t> bytes, DownloadPackage& package);
