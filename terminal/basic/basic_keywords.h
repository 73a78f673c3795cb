// The dialect's keyword table and the token codes the interpreter dispatches on.
#pragma once

#include <cstdint>
#include <span>

struct BasicKeyword {
    const char* name;  // upper case; may hold a blank and end in "(" or "$"
    int length;
    int minimum;       // shortest abbreviation
    uint8_t prefix;    // 0x00, or 0xFF for the extended codes
    uint8_t token;
    uint32_t flags;
};

inline constexpr uint32_t kKwLineNumberFollows = 0x100;

std::span<const BasicKeyword> bas_keywords();  // in table order, the closing "ZZ" row excluded
// The first row of a letter 'A'..'Z', or 0xFF when no keyword begins with it.
int bas_keyword_index(char upperLetter);
// The row of a token (statement table, prefix 0 or 0xFF), or nullptr.
const BasicKeyword* bas_keyword_for_token(uint8_t prefix, uint8_t token);

// Token codes the interpreter itself looks at.
namespace tok {
inline constexpr uint8_t kEndOfLine = 0x00;
inline constexpr uint8_t kVarUnresolved = 0x01;
inline constexpr uint8_t kStaticVar = 0x02;
inline constexpr uint8_t kIntVar = 0x03;
inline constexpr uint8_t kFloatVar = 0x04;
inline constexpr uint8_t kStringVar = 0x05;
inline constexpr uint8_t kWholeArray = 0x06;
inline constexpr uint8_t kArrayElement = 0x07;
inline constexpr uint8_t kArrayElement2 = 0x08;
inline constexpr uint8_t kIntVarIndirect = 0x09;
inline constexpr uint8_t kFloatVarIndirect = 0x0A;
inline constexpr uint8_t kStaticIndirect = 0x0B;
inline constexpr uint8_t kGosubName = 0x0C;
inline constexpr uint8_t kGosubNameResolved = 0x0D;
inline constexpr uint8_t kInt0 = 0x10;
inline constexpr uint8_t kInt1 = 0x11;
inline constexpr uint8_t kIntSmall = 0x12;
inline constexpr uint8_t kInt32 = 0x13;
inline constexpr uint8_t kFloat0 = 0x14;
inline constexpr uint8_t kFloat1 = 0x15;
inline constexpr uint8_t kFloat = 0x16;
inline constexpr uint8_t kString = 0x17;
inline constexpr uint8_t kStringQuotes = 0x18;
inline constexpr uint8_t kCursorX = 0x1A;
inline constexpr uint8_t kCursorY = 0x1B;
inline constexpr uint8_t kLineRef = 0x1E;
inline constexpr uint8_t kLineRefResolved = 0x1F;
inline constexpr uint8_t kAnd = 0x80;
inline constexpr uint8_t kShiftRight = 0x81;
inline constexpr uint8_t kXor = 0x83;
inline constexpr uint8_t kGreaterEqual = 0x84;
inline constexpr uint8_t kLessEqual = 0x85;
inline constexpr uint8_t kShiftLeft = 0x86;
inline constexpr uint8_t kShiftRightLogical = 0x87;
inline constexpr uint8_t kMinusAssign = 0x88;
inline constexpr uint8_t kMod = 0x89;
inline constexpr uint8_t kNotEqual = 0x8A;
inline constexpr uint8_t kOr = 0x8B;
inline constexpr uint8_t kPlusAssign = 0x8C;
inline constexpr uint8_t kSub = 0x9A;
inline constexpr uint8_t kDim = 0x9B;
inline constexpr uint8_t kExit = 0x9E;
inline constexpr uint8_t kElse = 0x9F;
inline constexpr uint8_t kElseResolved = 0xA0;
inline constexpr uint8_t kElseBlock = 0xA1;
inline constexpr uint8_t kElseBlockResolved = 0xA2;
inline constexpr uint8_t kEnd = 0xA3;
inline constexpr uint8_t kEndIf = 0xA5;
inline constexpr uint8_t kWend = 0xA7;
inline constexpr uint8_t kFor = 0xAE;
inline constexpr uint8_t kGoto = 0xB1;
inline constexpr uint8_t kIf = 0xB2;
inline constexpr uint8_t kIfBlock = 0xB3;
inline constexpr uint8_t kIfLine = 0xB4;
inline constexpr uint8_t kLabel = 0xB6;
inline constexpr uint8_t kNext = 0xBE;
inline constexpr uint8_t kNot = 0xBF;
inline constexpr uint8_t kOn = 0xC2;
inline constexpr uint8_t kPrint = 0xCC;
inline constexpr uint8_t kGosub = 0xCD;
inline constexpr uint8_t kRem = 0xD1;
inline constexpr uint8_t kReturn = 0xD5;
inline constexpr uint8_t kStar = 0xD8;
inline constexpr uint8_t kStep = 0xD9;
inline constexpr uint8_t kSysSuspend = 0xDD;
inline constexpr uint8_t kThen = 0xDF;
inline constexpr uint8_t kTo = 0xE1;
inline constexpr uint8_t kWait = 0xE8;
inline constexpr uint8_t kWhile = 0xEB;
inline constexpr uint8_t kWhileResolved = 0xEC;
inline constexpr uint8_t kFailedLine = 0xFD;  // also RESTART at statement start in a clean line
inline constexpr uint8_t kRestart = 0xFD;
inline constexpr uint8_t kNameRef = 0xFE;
inline constexpr uint8_t kExtended = 0xFF;
inline constexpr uint8_t kExtQuery = 0xBF;  // "?" after 0xFF
}  // namespace tok
