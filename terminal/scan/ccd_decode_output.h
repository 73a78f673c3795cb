// The decoders' output buffer and what every decoder does with a decoded text before it.
#pragma once

#include <string>
#include <string_view>

#include "platform/types/types.h"

struct CCD_SYMBOLOGY;

inline constexpr int kCcdOutputSize = 256;
inline constexpr BYTE kCcdOutputEnd[2] = {0xAA, 0x55};

struct CCD_DECODE_OUTPUT {
    BYTE buffer[kCcdOutputSize] = {};  // the text, then 0xAA 0x55
    int end = 0;                       // index of the 0xAA
    char aim[2] = {};                  // AIM letter and modifier when the code ID transmission is 2
    int group = 0;                     // the symbology group that decoded
};

CCD_DECODE_OUTPUT& Ccd_Output();
std::string_view Ccd_OutputText();

// The decoders' view of the settings (the working copy).
CCD_SYMBOLOGY Ccd_Symbology(int group);
bool Ccd_ReadEnabled(int group);
int Ccd_CheckMode(int group);
int Ccd_ScanMode();
int Ccd_CodeIdTransmission();
bool Ccd_InvertImage();
int Ccd_HoldSeconds();

// Finishes a decode of group: the length limits (0: none), the characters cut at start and
// end, the output buffer and its end bytes, the AIM identifier (modifier 0: the record's own).
// kCcdDecoded, or kCcdNotFound when the text is refused or nothing is left to send.
int Ccd_Emit(int group, std::string_view text, char aimModifier = 0);

// Helpers for check characters: a weighted sum of digits from the right (weights cycle).
int Ccd_WeightedDigitSum(std::string_view digits, std::initializer_list<int> weightsFromRight);
// The mod 10 check digit with weights 3 and 1 (3 on the digit next to the check).
char Ccd_Mod10Weight31(std::string_view digits);
