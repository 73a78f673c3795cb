// The CCD capture ring, the work line taken from it and the board's side of capturing a line.
#pragma once

#include <cstdint>
#include <span>

inline constexpr int kCcdRingLines = 5;
inline constexpr int kCcdLineSamples = 2546;
inline constexpr int kCcdSampleMax = 1023;
// Every tenth sample of a line is what auto-sense compares between lines.
inline constexpr int kCcdSenseSamples = 254;
inline constexpr int kCcdSenseStride = 10;

// Whether a captured line waits (capture and processed counters differ modulo the ring).
bool Ccd_LineWaiting();
// Lines captured since the ring was last cleared.
int Ccd_CaptureCount();
// Copies the newest captured line into the work line, reversed and inverted (bars high), clears
// its buffer and marks the ring processed. False when no line waits.
bool Ccd_TakeLine();
// The first call after the engine opened clears the ring and the sample stores.
void Ccd_ClearCapture();
// Arms Ccd_ClearCapture again (the engine opened).
void Ccd_ArmClearCapture();
// Whether that clearing is still to come.
bool Ccd_ClearArmed();
// Clears the ring, the work line and the stores.
void Ccd_ResetCapture();

// The work line and the alternate sample store the level passes 6 to 8 read (the board fills
// both from one exposure).
std::span<const uint16_t, kCcdLineSamples> Ccd_WorkLine();
std::span<const uint16_t, kCcdLineSamples> Ccd_AlternateStore();
// The brightness of the line last taken: ten times its mean sample (0 to 10230).
int Ccd_LineBrightness();
// Every tenth sample of the line last taken, as captured.
std::span<const uint16_t, kCcdSenseSamples> Ccd_SenseSamples();

// The board: a trigger pull that captures one line of samples (values 0 to 1023, shorter lines
// are padded with the last sample). Arms the reader again after a single read, and keeps the
// ring from being cleared as stale when reading starts.
void Ccd_BoardCaptureLine(std::span<const uint16_t> samples);
