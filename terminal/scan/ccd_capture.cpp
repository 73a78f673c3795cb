// The CCD capture ring: lines the board captured wait here until the scan step takes them.
#include "terminal/scan/ccd_capture.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "terminal/scan/scan_resets.h"
#include "terminal/scan/scan_state.h"

namespace {

using Line = std::array<uint16_t, kCcdLineSamples>;

// Passes lines from the board to the scan step through a ring with two running counters.
// Ccd_BoardCaptureLine fills a slot and raises captured; Ccd_TakeLine turns the newest slot into
// the work line, sense samples and brightness, then sets processed equal to captured, which drops
// older waiting lines. The mutex guards the ring and counters, while the read accessors at the end
// return the results of the last take without locking.
struct CcdCapture {
    std::array<Line, kCcdRingLines> ring{};
    int captured = 0;   // lines filled
    int processed = 0;  // lines taken
    Line workLine{};
    Line alternate{};
    std::array<uint16_t, kCcdSenseSamples> sense{};
    int brightness = 0;
    bool clearArmed = true;
};

// The board captures on the caller's thread, the scan step takes lines on the scanner task.
std::mutex captureMutex;
CcdCapture capture;

void ResetCaptureState()
{
    std::lock_guard lock(captureMutex);
    capture = {};
}

// The caller must already hold captureMutex, which is not recursive. Both counters go to 0
// together so that no line appears to wait.
void ClearRing()
{
    for (Line& line : capture.ring) line.fill(0);
    capture.captured = 0;
    capture.processed = 0;
}

}  // namespace

bool Ccd_LineWaiting()
{
    std::lock_guard lock(captureMutex);
    // The raw counters are compared, not their slots: five untaken lines map back to slot 0 yet
    // still count as waiting.
    return capture.captured != capture.processed;
}

int Ccd_CaptureCount()
{
    std::lock_guard lock(captureMutex);
    return capture.captured;
}

bool Ccd_TakeLine()
{
    std::lock_guard lock(captureMutex);
    if (capture.captured == capture.processed) return false;
    // With captured at 7 this gives (7 + 4) % 5 = 1, the slot the seventh line was written to.
    Line& newest = capture.ring[static_cast<size_t>((capture.captured + kCcdRingLines - 1) % kCcdRingLines)];
    long sum = 0;
    for (int i = 0; i < kCcdLineSamples; ++i) {
        const uint16_t sample = newest[static_cast<size_t>(i)];
        sum += sample;
        // A sample of 1023 at index 0 becomes 0 at index 2545.
        capture.workLine[static_cast<size_t>(kCcdLineSamples - 1 - i)] = static_cast<uint16_t>(kCcdSampleMax - sample);
    }
    for (int i = 0; i < kCcdSenseSamples; ++i) capture.sense[static_cast<size_t>(i)] = newest[static_cast<size_t>(i * kCcdSenseStride)];
    capture.brightness = static_cast<int>(sum * 10 / kCcdLineSamples);
    capture.alternate = capture.workLine;
    newest.fill(0);
    capture.processed = capture.captured;
    return true;
}

void Ccd_ClearCapture()
{
    std::lock_guard lock(captureMutex);
    // One clearing per arming: later calls return here and leave waiting lines alone.
    if (!capture.clearArmed) return;
    capture.clearArmed = false;
    ClearRing();
    capture.alternate.fill(0);
}

void Ccd_ArmClearCapture()
{
    std::lock_guard lock(captureMutex);
    capture.clearArmed = true;
}

bool Ccd_ClearArmed()
{
    std::lock_guard lock(captureMutex);
    return capture.clearArmed;
}

void Ccd_ResetCapture()
{
    std::lock_guard lock(captureMutex);
    ClearRing();
    capture.workLine.fill(0);
    capture.alternate.fill(0);
}

// The spans are views of the shared state, so the next Ccd_TakeLine changes what they show.
std::span<const uint16_t, kCcdLineSamples> Ccd_WorkLine() { return capture.workLine; }
std::span<const uint16_t, kCcdLineSamples> Ccd_AlternateStore() { return capture.alternate; }
int Ccd_LineBrightness() { return capture.brightness; }
std::span<const uint16_t, kCcdSenseSamples> Ccd_SenseSamples() { return capture.sense; }

void Ccd_BoardCaptureLine(std::span<const uint16_t> samples)
{
    {
        std::lock_guard lock(captureMutex);
        Line& line = capture.ring[static_cast<size_t>(capture.captured % kCcdRingLines)];
        const size_t n = std::min(samples.size(), line.size());
        // The cap keeps the inversion in Ccd_TakeLine from going below 0.
        for (size_t i = 0; i < n; ++i) line[i] = std::min<uint16_t>(samples[i], kCcdSampleMax);
        // An empty input has no last sample to repeat and gives a line of 1023 throughout, which
        // is 0 throughout once inverted.
        std::fill(line.begin() + static_cast<long>(n), line.end(), n ? line[n - 1] : uint16_t{kCcdSampleMax});
        ++capture.captured;
        capture.clearArmed = false;  // a line captured after the engine opened is no stale one
    }
    Scan_State().ccdFirstRead = 0;
}

void CcdCapture_ResetGlobals()
{
    ResetCaptureState();
}
