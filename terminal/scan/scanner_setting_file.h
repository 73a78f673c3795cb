// The scanner settings file: kind, format number, the engine's records and a 16-bit byte sum.
#pragma once

#include <optional>
#include <span>

#include "platform/types/types.h"

inline constexpr DWORD kSettingFileKindCcd = 0x10;
inline constexpr DWORD kSettingFileKindLaser = 0x1000010;
inline constexpr DWORD kSettingFileKindImager = 0x2000010;
inline constexpr DWORD kSettingFileFormat = 65;
inline constexpr long kSettingFileMaxSize = 10240;
inline constexpr size_t kSettingFileHeadSize = 8;
inline constexpr size_t kSettingFileSumSize = 2;

struct ScannerSettingFile {
    DWORD kind = 0;
    std::span<const BYTE> records;  // the bytes between the head and the sum
};

// The unsigned 16-bit sum of the bytes.
WORD ScanSettingFile_Sum(std::span<const BYTE> bytes);
// The file's parts when its format number is 65 and its sum matches; else nothing.
std::optional<ScannerSettingFile> ScanSettingFile_Read(std::span<const BYTE> bytes);
