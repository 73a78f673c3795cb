// Whole-file reads and writes of the build commands.
#pragma once

#include "platform/archive/cstring.h"

#include <cstdint>
#include <span>
#include <vector>

enum class FileRead { Ok, CannotOpen, CannotRead };

// Reads the whole file into bytes; CannotRead when it opened but a read failed.
FileRead ReadWholeFile(const CString& path, std::vector<std::uint8_t>& bytes);
// Creates or truncates the file and writes the bytes; false on any failure.
bool WriteWholeFile(const CString& path, std::span<const std::uint8_t> bytes);
