// The CCD widths list that width extraction fills and the decoders read, and the decoder interface.
#pragma once

#include <span>

#include "platform/types/types.h"

// One byte per element width in half samples, bars and whites alternating. The list opens with
// the white before the first bar, so a decoder may read the element before its start, and ends
// with the white after the last bar and kCcdWidthEnd.
inline constexpr int kCcdMaxWidths = 1536;
inline constexpr BYTE kCcdWidthMax = 250;    // a longer element is cut to this
inline constexpr BYTE kCcdWidthQuiet = 200;  // a white that reaches the end of the line
inline constexpr BYTE kCcdWidthEnd = 255;

// Decoder results.
inline constexpr int kCcdDecoded = 1;
inline constexpr int kCcdNotFound = -1;
inline constexpr int kCcdTryNext = -3;
inline constexpr int kCcdNoFurtherLine = 85;  // a symbol spread over lines found no further line
// Dispatch results.
inline constexpr int kCcdDispatchDecoded = 16;
inline constexpr int kCcdDispatchHeld = 170;

// A decoder: widths[0] is a bar (widths[-1] the white before it is readable), n the widths left
// before kCcdWidthEnd.
using CcdDecoder = int (*)(const BYTE* widths, int n);

// Whether a white is wide enough to be a quiet zone of the given width (widths of 200 and more
// are whites that run to the end of the line or beyond what a width can hold).
constexpr bool Ccd_IsQuiet(int white, int needed) { return white >= kCcdWidthQuiet || white >= needed; }

// Fills widths (room for kCcdMaxWidths + 1) from the work line: pass 1 and 2 edge slope, 4 and
// 6 to 8 level crossings; 3 and 5 are the reader's own widths, which this board never delivers.
// The number of widths before kCcdWidthEnd, 0 when none.
int Ccd_ExtractWidths(BYTE* widths, int start, int end, int pass);
// Copies n widths in reverse order (the end marker stays last): a backward scan.
void Ccd_ReverseWidths(BYTE* out, const BYTE* in, int n);
