// Whole-file reads and writes for the font generator's work files.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fontgen {

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);
bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);
// Replaces target with a copy of source; target keeps its old content when that fails.
bool ReplaceFileWith(const std::string& source, const std::string& target);

}  // namespace fontgen
