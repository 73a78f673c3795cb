// The three built-in fonts as constant font file images (generated at build time).
#pragma once

#include <span>

#include "platform/types/types.h"

// One-byte 8 x 16 font of 0x20..0xFF.
std::span<const BYTE> BuiltinFont_English();
// One-byte plus two-byte 16 x 16 fonts with the menu texts' characters, in Big5 and GBK.
std::span<const BYTE> BuiltinFont_Big5();
std::span<const BYTE> BuiltinFont_Gbk();
