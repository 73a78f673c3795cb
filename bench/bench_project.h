// The 200-form project that the generator and bramblex-compile benchmarks build.
#pragma once

#include <filesystem>

class CDravikDoc;

// Fills doc with the project; its data file is written into documents/Data.
void FillBenchProject(CDravikDoc& doc, const std::filesystem::path& documents);
