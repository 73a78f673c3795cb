// The check of a firmware image received over the PC link: layout, byte sums, part markers, model code.
#pragma once

#include <cstddef>
#include <span>

#include "platform/types/types.h"

// The version data found behind a part's marker: two words, and for KNL a 16-bit word; KNL's ten
// bytes also read as a text (its first two bytes are the image's model code).
struct FW_PART_VERSION {
    DWORD version0 = 0;
    DWORD version1 = 0;
    WORD version2 = 0;
    char text[11] = {};
};

struct FW_PART_INFO {
    DWORD length = 0;
    DWORD sum = 0;
    DWORD position = 0;
    FW_PART_VERSION version;
};

// What the check found; cleared at each check.
struct FW_IMAGE_INFO {
    DWORD kind = 0;
    DWORD headerLength = 0;
    DWORD headerSum = 0;
    DWORD headerPosition = 0;
    FW_PART_INFO ipl;
    FW_PART_INFO boot;
    FW_PART_INFO knl;
};

enum FwImageResult : int {
    kFwImageGood = 1,
    kFwImageBad = 2,
    kFwImageIplTooLarge = 4,
    kFwImageBootTooLarge = 5,
    kFwImageKnlTooLarge = 6,
    kFwImageOtherModel1 = 7,  // the model code's first byte differs
    kFwImageOtherModel2 = 8,  // its second byte differs
};

enum FwPartKind : int { kFwPartNone = -1, kFwPartIpl = 0, kFwPartBoot = 1, kFwPartKnl = 2 };

inline constexpr DWORD kFwMaxIplLength = 32768;
inline constexpr DWORD kFwMaxBootLength = 0x80000;
inline constexpr DWORD kFwMaxKnlLength = 0x200000;
// Room for the largest image the check accepts: three parts at their limits and their length words.
inline constexpr size_t kFwImageBufferSize = 0x290000;

// Searches the part from its end for a marker; returns which part's marker came first (or none)
// and copies its version data. Only positions where the marker and its version data fit are tried.
int FwImage_FindPart(std::span<const BYTE> part, FW_PART_VERSION& record);

// Checks an image of exactly these bytes; never reads outside them.
int FwImage_CheckImage(std::span<const BYTE> image);

// The firmware receive buffer the PC link fills, and how many bytes of it were received.
std::span<BYTE> FwImage_Buffer();
void FwImage_SetReceivedSize(size_t size);
// Checks the received part of the receive buffer.
int FwImage_Check();
const FW_IMAGE_INFO& FwImage_Info();
