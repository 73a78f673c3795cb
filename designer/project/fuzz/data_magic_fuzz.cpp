// Fuzzes the Rodu Duvor reader: every profile, rule and action it finds is walked.
#include "designer/project/data_magic_file.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    CDataMagicFile reader;
    reader.LoadBytes(std::span<const std::uint8_t>(data, size));
    DWORD header[9];
    reader.GetHeader(header);
    for (int p = 0; p <= 8; ++p) {
        if (!reader.SelectProfile(p)) continue;
        for (int r = 0; r <= 8; ++r) {
            if (!reader.SelectRule(r)) continue;
            for (int a = 0; a <= 8; ++a) reader.GetRuleAction(a);
        }
    }
    reader.SelectProfile(0x7FFFFFFF);
    reader.GetRuleAction(0x7FFFFFFF);
    return 0;
}
