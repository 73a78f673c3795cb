// The published decode result record and its exported buffer pointers.
#include "terminal/scan/scan_result.h"

#include "terminal/scan/scan_resets.h"
#include "terminal/scan/ccd_params.h"

namespace {

// Holds the one decode result record and exports constant pointers into it. The pointers are set
// once, so a clear has to overwrite the record in place; holders of a pointer then see later
// decodes without fetching it again.
SCAN_RESULT result;


}  // namespace

extern "C" {
char* const SDK_CodeBuf = result.codeBuf;
char* const SDK_FullCodeBuf = result.fullCodeBuf;
DWORD* const SDK_CodeLen = &result.codeLen;
DWORD* const SDK_CodeType = &result.codeType;
char* const SDK_CodeID = result.codeId;
char* const SDK_CodeName = result.codeName;
char* const SDK_Prefix = result.prefix;
char* const SDK_Suffix = result.suffix;
char* const SDK_Preamble = result.preamble;
char* const SDK_Postamble = result.postamble;
}

SCAN_RESULT& Scan_Result() { return result; }

void Scan_ClearResult() { result = {}; }

void Scan_LoadAffixes()
{
    char* const affixes[] = {result.prefix, result.suffix, result.preamble, result.postamble};
    for (int i = 0; i < 4; ++i) {
        // Zeroed first so that a short affix is followed by zeroes, not by the tail of the
        // previous one.
        std::fill_n(affixes[i], kAffixSize, '\0');
        Ccd_GetParam(8, i + 1, affixes[i]);
    }
}

void ScanResult_ResetGlobals()
{
    Scan_ClearResult();
}
