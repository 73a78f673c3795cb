// The 2D reader configuration block of the program head: every word of the project's
// Reader2DSettings sent to the terminal's imager at each program start.
#pragma once

#include <array>
#include <string>

#include "designer/generator/build_context.h"
#include "designer/generator/program_writer.h"
#include "designer/project/reader_settings.h"

// The reader parameter a word of Reader2DSettings is sent as.
struct Reader2DAddress {
    int group;
    int parameter;
};

// The address of every word, in word order.
const std::array<Reader2DAddress, Reader2DSettings::kWords>& Reader2DAddresses();

// One parameter line without its line end: Temp1%=READER_SENDCMD_2D(<group>, <parameter>, "<value>").
std::string Reader2DCommandLine(Reader2DAddress address, LONG value);

// Writes the whole block: "READER_CONFIG_START", a line per word, "READER_CONFIG_END".
void GenerateImagerReaderConfig(ProgramWriter& out, BuildContext& ctx);
