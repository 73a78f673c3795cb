// The 1D CCD reader configuration block of the program head: the project's Reader1DSettings
// sent to the terminal as command texts and affix strings at every program start.
#pragma once

#include "designer/generator/build_context.h"
#include "designer/generator/program_writer.h"
#include "designer/project/reader_settings.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// A stored number that does not fit the two decimal digits of its command field.
struct CcdOversizedValue {
    std::string_view page;     // the settings page that edits it
    std::string_view setting;  // its label on that page
    DWORD value;
};

// The command texts without quotes, in the order the block sends them: the Setup commands
// 5, 6, 7, then the symbology commands A to P and S to W. A number above 99 is sent as 99
// and listed in oversized.
std::vector<std::string> CcdSetupCommandTexts(const Reader1DSettings& settings,
                                              std::vector<CcdOversizedValue>& oversized);
std::vector<std::string> CcdSymbologyCommandTexts(const Reader1DSettings& settings,
                                                  std::vector<CcdOversizedValue>& oversized);

// The BASIC expression of an affix field: CHR$ terms up to its first zero byte, or "".
std::string CcdAffixExpression(std::span<const BYTE> field);

// Writes the whole block ("READER_CONFIG_START" to "READER_CONFIG_END") and reports every
// oversized number as an error.
void GenerateCcdReaderConfig(ProgramWriter& out, BuildContext& ctx);
