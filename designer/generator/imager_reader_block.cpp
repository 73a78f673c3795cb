// Writes the 2D reader configuration block: config mode, one parameter line per word of the
// project's 2D reader settings, end of config mode. The words hold the terminal's values as
// they are, so nothing is converted.
#include "designer/generator/imager_reader_block.h"

#include "designer/project/document.h"

namespace {

// Turns the project's 2D reader settings into a block of READER_SENDCMD_2D lines. The table gives
// each settings word its group and parameter by position alone, and the generator pairs entry and
// word by the same index, so moving a pair sends a value to another parameter. Too many pairs fail
// to compile, while too few leave trailing {0, 0} addresses that would still be sent.
constexpr std::array<Reader2DAddress, Reader2DSettings::kWords> kAddresses = {{
    {5, 2}, {5, 3}, {5, 4}, {6, 8}, {7, 17}, {7, 20}, {7, 21}, {7, 22},
    {7, 23}, {7, 27}, {7, 28}, {7, 29}, {7, 32}, {10, 1}, {10, 2}, {10, 3},
    {10, 4}, {10, 5}, {11, 1}, {11, 2}, {11, 3}, {11, 4}, {11, 5}, {11, 10},
    {11, 19}, {11, 20}, {11, 21}, {12, 1}, {12, 4}, {12, 5}, {13, 1}, {13, 4},
    {13, 5}, {13, 14}, {13, 15}, {13, 19}, {13, 20}, {13, 21}, {14, 1}, {14, 4},
    {14, 5}, {14, 14}, {14, 15}, {15, 1}, {15, 20}, {16, 1}, {18, 1}, {18, 2},
    {18, 3}, {18, 4}, {18, 5}, {18, 9}, {20, 1}, {20, 2}, {20, 3}, {20, 4},
    {20, 5}, {20, 9}, {23, 1}, {23, 3}, {23, 20}, {24, 1}, {24, 3}, {24, 13},
    {24, 14}, {24, 20}, {24, 21}, {24, 22}, {24, 23}, {25, 1}, {25, 2}, {25, 3},
    {25, 4}, {25, 5}, {26, 1}, {33, 1}, {33, 11}, {35, 1}, {35, 2}, {35, 3},
    {35, 5}, {35, 6}, {35, 7}, {35, 8}, {35, 9}, {35, 10}, {35, 11}, {45, 1},
    {45, 2}, {48, 1}, {49, 1}, {51, 1}, {52, 1}, {53, 1}, {53, 10}, {54, 1},
    {54, 6}, {55, 1}, {58, 1}, {58, 2}, {58, 3}, {58, 4}, {58, 5}, {58, 6},
    {58, 7}, {58, 8}, {58, 9}, {59, 1}, {59, 4}, {59, 5}, {60, 1}, {61, 1},
    {61, 2}, {61, 3}, {61, 4}, {61, 5}, {62, 1}, {63, 1}, {63, 2}, {63, 3},
    {63, 4}, {63, 5}, {64, 1}, {64, 2}, {64, 3}, {64, 4}, {64, 5}, {65, 1},
    {65, 2}, {66, 1}, {68, 1}, {68, 2}, {68, 3},
}};

}  // namespace

const std::array<Reader2DAddress, Reader2DSettings::kWords>& Reader2DAddresses() { return kAddresses; }

std::string Reader2DCommandLine(Reader2DAddress address, LONG value)
{
    // The value goes out as quoted decimal text: address {5, 2} with value 1 gives
    // Temp1%=READER_SENDCMD_2D(5, 2, "1").
    return "Temp1%=READER_SENDCMD_2D(" + std::to_string(address.group) + ", " + std::to_string(address.parameter) +
           ", \"" + std::to_string(value) + "\")";
}

void GenerateImagerReaderConfig(ProgramWriter& out, BuildContext& ctx)
{
    const Reader2DSettings& settings = ctx.doc.m_Reader2D;
    out.Line("READER_CONFIG_START");
    // No word is skipped for its value, so a setting of 0 gets its line like the others.
    for (std::size_t word = 0; word < kAddresses.size(); ++word)
        out.Line(Reader2DCommandLine(kAddresses[word], settings.Word(word)));
    out.Line("READER_CONFIG_END");
}
