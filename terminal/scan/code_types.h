// CODE_TYPE numbers of the CCD engine and the code name lookup that sets code ID and type.
#pragma once

#include <span>
#include <string_view>

#include "platform/types/types.h"

struct CCD_CODE_NAME {
    const char* name;
    DWORD codeType;
    int group;  // the CCD group whose parameter 8 is the code ID
};

inline constexpr DWORD kCodeTypeUnknown = 0;

std::span<const CCD_CODE_NAME> Scan_CodeNames();
// Compares SDK_CodeName with the table in order; at the first equal name sets SDK_CodeType and
// reads the code ID (Code-128 with a "]C1" text: its UCC/EAN 128 ID). No match leaves both.
void Scan_MapCodeName(std::string_view decodedText);
// The code name of a CCD symbology group ("" for a group without one).
std::string_view Scan_CodeNameOfGroup(int group);
