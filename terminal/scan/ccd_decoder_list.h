// The list of decoders the settings enable, and the dispatch that offers widths to them.
#pragma once

#include <span>

#include "terminal/scan/ccd_widths.h"

inline constexpr int kCcdMaxDecoders = 21;

// Rebuilds the list from the working copy's read bytes (scan modes 7 and 8: the fixed list).
void decoder_list_build();
// The list as last built, without its terminating null.
std::span<const CcdDecoder> Ccd_DecoderList();
// Code-39, Code-128, EAN-13/UPC-A, EAN-8, UPC-E.
std::span<const CcdDecoder> Ccd_FixedDecoderList();

// Runs the list over n widths forward, then backward: 16 when a decoder decoded, a decoder's
// 85, 170, 17 or -2, else the last result (-1 when fewer than 8 widths).
int CcdDecodeDispatch(BYTE* widths, int n);
