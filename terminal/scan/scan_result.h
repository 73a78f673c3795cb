// The published decode result: the code buffers, length, type, code ID, name and the CCD affixes.
#pragma once

#include "platform/types/types.h"

inline constexpr int kCodeBufSize = 6144;  // a text keeps its terminator: at most 6143 characters
inline constexpr int kCodeIdSize = 4;
inline constexpr int kCodeNameSize = 40;
inline constexpr int kAffixSize = 12;

struct SCAN_RESULT {
    char codeBuf[kCodeBufSize] = {};      // the decoded text, terminated
    char fullCodeBuf[kCodeBufSize] = {};  // the text to be transmitted
    DWORD codeLen = 0;
    DWORD codeType = 0;  // CODE_TYPE, 0 when the symbology is not known
    char codeId[kCodeIdSize] = {};
    char codeName[kCodeNameSize] = {};
    char prefix[kAffixSize] = {};  // the affixes may fill all 12 bytes, without a terminator
    char suffix[kAffixSize] = {};
    char preamble[kAffixSize] = {};
    char postamble[kAffixSize] = {};
};

// The one result record; written by decode calls on the application task (and the imager's
// scanner task), read by programs and screens.
SCAN_RESULT& Scan_Result();
// Clears both code buffers, code ID, code name, the affixes, length and type.
void Scan_ClearResult();
// Zeroes the four affix buffers and reads them from the CCD parameters (8, 1) .. (8, 4).
void Scan_LoadAffixes();

// The exported data: each is a pointer to its buffer in Scan_Result().
extern "C" {
extern char* const SDK_CodeBuf;
extern char* const SDK_FullCodeBuf;
extern DWORD* const SDK_CodeLen;
extern DWORD* const SDK_CodeType;
extern char* const SDK_CodeID;
extern char* const SDK_CodeName;
extern char* const SDK_Prefix;
extern char* const SDK_Suffix;
extern char* const SDK_Preamble;
extern char* const SDK_Postamble;
}
