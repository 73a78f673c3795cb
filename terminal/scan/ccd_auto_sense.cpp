// Auto-sense: holds the reader awake while the scene keeps changing or codes are read.
#include "terminal/scan/ccd_auto_sense.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>

#include "terminal/scan/scan_resets.h"
#include "terminal/scan/ccd_capture.h"
#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/ccd_widths.h"
#include "terminal/scan/scan_engine.h"

namespace {

// Keeps a hold countdown that a decode starts and that a brightness jump or a changed scene
// reloads. Ccd_AutoSense does the deciding from the brightness and samples of the line last taken,
// so it has to run after Ccd_TakeLine, while Ccd_IdleTimerTick only counts down. The two meet in
// the atomic countdown; the rest of the state is plain data without a lock.
constexpr int kTicksPerSecond = 100;
constexpr int kMinTicksBetweenCompares = 31;
constexpr int kSmallDifference = 30;
constexpr int kLargeDifference = 200;
constexpr int kDarkScene = 3500;
constexpr int kModeSenseOff = 4;

struct AutoSense {
    int lastReload = 0;  // the countdown value last loaded
    int lastBrightness = 0;
    int previousBrightness = 0;
    bool active = false;
    bool referenceValid = false;
    std::array<uint16_t, kCcdSenseSamples> reference{};
};

AutoSense sense;
// Ticked down by the device poll task, reloaded by the scan step.
std::atomic<int> holdCountdown{0};

void ResetAutoSense()
{
    sense = {};
    holdCountdown = 0;
}

// Storing the value twice lets Ccd_AutoSense get the elapsed ticks as lastReload minus the
// countdown.
void Reload(int ticks)
{
    holdCountdown = ticks;
    sense.lastReload = ticks;
}

// Whether the samples moved away from the reference enough to call the scene changed.
bool SceneChanged(int brightness)
{
    const auto samples = Ccd_SenseSamples();
    int rising = 0;
    int falling = 0;
    int large = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const int d = samples[i] - sense.reference[i];
        if (d > kSmallDifference) ++rising;
        if (-d > kSmallDifference) ++falling;
        if (std::abs(d) > kLargeDifference) ++large;
    }
    // At brightness 6000 the limit is 18, so 19 samples off by more than 200 count as a change, as
    // do 19 rising together with 19 falling by more than 30. A lighting shift that moves every
    // sample up by 100 leaves falling at 0 and is ignored.
    const int limit = brightness < 5000 ? 12 : brightness <= 8000 ? 18 : 30;
    return large > limit || std::min(rising, falling) > limit;
}

}  // namespace

int Ccd_HoldCountdown() { return holdCountdown.load(); }
bool Ccd_SenseActive() { return sense.active; }

void Ccd_ClearAutoSense() { ResetAutoSense(); }

void Ccd_IdleTimerTick()
{
    int value = holdCountdown.load();
    // A failed exchange refreshes value, so a reload that lands between load and store is not
    // overwritten, and the count stops at 0.
    while (value > 0 && !holdCountdown.compare_exchange_weak(value, value - 1)) {
    }
}

int Ccd_AutoSense(int result)
{
    const int hold = Ccd_HoldSeconds();
    const int brightness = Ccd_LineBrightness();
    sense.previousBrightness = sense.lastBrightness;
    sense.lastBrightness = brightness;
    int held = 0;
    if (sense.active) {
        const int previous = sense.previousBrightness;
        // After a line of 4000, anything below 2800 or above 5200 reloads at once, without
        // comparing samples.
        if (brightness * 10 < previous * 7 || brightness * 10 > previous * 13) {
            Reload(hold * kTicksPerSecond);
        } else if (sense.lastReload - holdCountdown.load() >= kMinTicksBetweenCompares) {
            if (sense.referenceValid && SceneChanged(brightness)) Reload(hold * kTicksPerSecond);
            const auto samples = Ccd_SenseSamples();
            std::copy(samples.begin(), samples.end(), sense.reference.begin());
            sense.referenceValid = true;
        }
    } else if (result == kCcdDispatchDecoded) {
        Reload(hold * kTicksPerSecond);
        sense.active = true;
        held = hold * 5;
    }
    // Runs after the comparison, so a reference just stored from a dark line is dropped too and
    // the next comparison only stores a new one.
    if (result != kCcdDispatchHeld && brightness < kDarkScene) {
        sense.referenceValid = false;
        sense.reference.fill(0);
    }
    // Outside mode 4 a timeout starts the next hold and sensing stays active.
    if (sense.active && holdCountdown.load() == 0 && held == 0) {
        if (Ccd_ScanMode() == kModeSenseOff) {
            sense.active = false;
        } else {
            Reload(hold * kTicksPerSecond);
            held = hold * 5;
        }
    }
    return held;
}

void CcdAutoSense_ResetGlobals()
{
    ResetAutoSense();
}
