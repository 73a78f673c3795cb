// Byte layout of the Rodu Duvor rule file (".dmf"), shared by the designer's reader and the
// terminal's loader. Little-endian; offsets are from the start of the file, a profile, a rule or
// an action.
#pragma once

#include <cstddef>

namespace dmf {

// Header.
inline constexpr std::size_t kHeaderBytes = 36;
inline constexpr std::size_t kHeaderWords = 9;
inline constexpr std::size_t kChecksumAt = 0;       // sum of the bytes from offset 4 to the end
inline constexpr std::size_t kCountAt = 4;          // must not exceed kMaxCount
inline constexpr std::size_t kModelAt = 12;         // model text, zero-terminated
inline constexpr std::size_t kModelBytes = 16;
inline constexpr std::size_t kEnabledAt = 28;       // must not be 0
inline constexpr std::size_t kProfileCountAt = 32;
inline constexpr unsigned kMaxCount = 49;
inline constexpr const char* kModelCcd = "QV-40";
inline constexpr const char* kModelImager = "QV-42";

// Profile head; its rules follow.
inline constexpr std::size_t kProfileHeadBytes = 32;
inline constexpr std::size_t kProfileSizeAt = 0;    // bytes of the whole profile
inline constexpr std::size_t kRuleCountAt = 4;
inline constexpr std::size_t kProfileNameAt = 8;
inline constexpr std::size_t kProfileNameBytes = 24;

// Rule head; its actions follow.
inline constexpr std::size_t kRuleHeadBytes = 428;
inline constexpr std::size_t kRuleLengthAt = 0;     // 0: any data length
inline constexpr std::size_t kCodeTypeCountAt = 4;  // 0: any code type
inline constexpr std::size_t kCodeTypesAt = 8;      // 16-bit code types
inline constexpr std::size_t kTextFlagAt = 224;
inline constexpr std::size_t kTextPositionAt = 228;
inline constexpr unsigned kTextAnywhere = 0xFFFFFFFFu;
inline constexpr std::size_t kCheckTextAt = 232;
inline constexpr std::size_t kTextBytes = 128;
inline constexpr std::size_t kRuleNameAt = 360;
inline constexpr std::size_t kRuleNameBytes = 24;
inline constexpr std::size_t kActionCountAt = 384;
inline constexpr std::size_t kMaxCodeTypes = (kTextFlagAt - kCodeTypesAt) / 2;

// Action.
inline constexpr std::size_t kActionBytes = 524;
inline constexpr std::size_t kActionTypeAt = 0;
inline constexpr std::size_t kActionPosAt = 4;      // Pos, or the Qty of a Replace
inline constexpr std::size_t kActionLenAt = 6;      // Len, or the source of a Paste or Replace
inline constexpr std::size_t kActionFirstAt = 12;   // paste or compare string
inline constexpr std::size_t kActionSecondAt = 140; // replacement string
inline constexpr unsigned kPasteAtEnd = 0xFFFF;

enum ActionType : unsigned { kCut = 1, kPaste = 2, kCopy = 3, kDelete = 4, kReplace = 5 };

}  // namespace dmf
