// The beeper's sequence player and its fixed sequences.
#include "terminal/kernel/boot/beeper.h"

#include <mutex>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/storage/settings.h"

namespace {

constexpr int kMaxPairs = kBeepWords / 2;
constexpr int kResetMarker = 73;
constexpr int kMaxBuzzerVolume = 3;

// The device poll task steps the player while other tasks start and stop sequences.
std::mutex beeperMutex;
BEEPER_STATE beeper;

void ResetBeeperState()
{
    std::lock_guard lock(beeperMutex);
    beeper = BEEPER_STATE{};
}


// The array is zeroed and two words longer than the player's, so a list of up to 50 words is still
// followed by the (0, 0) pair that ends it. The copy has no bound of its own: longer lists must
// not be passed.
void Play(std::initializer_list<int> pairs)
{
    int sequence[kBeepWords + 2] = {};
    int i = 0;
    for (int word : pairs) sequence[i++] = word;
    Kernel_on_beeper(sequence);
}

}  // namespace

// Sets the fields one by one and leaves the marker in reserved, whereas ResetBeeperState puts back
// the defaults.
void Beeper_Reset()
{
    std::lock_guard lock(beeperMutex);
    beeper.playing = 0;
    beeper.index = 0;
    beeper.counter = 0;
    beeper.reserved = kResetMarker;
    beeper.words.fill(0);
}

void Kernel_on_beeper(const int* sequence)
{
    std::lock_guard lock(beeperMutex);
    // Clearing first keeps the tail of a longer earlier sequence from following the new one.
    beeper.words.fill(0);
    if (sequence) {
        for (int pair = 0; pair < kMaxPairs; ++pair) {
            const int tone = sequence[2 * pair];
            // A sequence with fewer than 25 pairs must end in (0, 0), or this reads past its end.
            const int length = sequence[2 * pair + 1];
            beeper.words[2 * pair] = static_cast<DWORD>(tone);
            beeper.words[2 * pair + 1] = static_cast<DWORD>(length);
            if (tone == 0 && length == 0) break;
        }
    }
    // Index 0 tells Beeper_Tick to start from the first pair; it also clears the counter then, so
    // a running sequence can be replaced at any point.
    beeper.index = 0;
    beeper.playing = 1;
}

void Kernel_off_beeper()
{
    std::lock_guard lock(beeperMutex);
    beeper.playing = 0;
    beeper.index = 0;
    beeper.words.fill(0);
}

int Kernel_beeper_status()
{
    std::lock_guard lock(beeperMutex);
    return beeper.playing;
}

void Kernel_SetBuzzerVol(int level)
{
    // An outside level is not clamped to the nearest one: 4 gives 0, not 3.
    Bios_SetBuzzerVolume(level >= 0 && level <= kMaxBuzzerVolume ? level : 0);
}

int Kernel_GetBuzzerVol()
{
    return static_cast<int>(Bios_GetBuzzerVolume());
}

// A pair takes its length plus 2 ticks, because the counter runs from 0 through the length and one
// more tick moves on. For {28, 8} the counter is 0 to 8 on ticks 1 to 9; on tick 10 it is 9, the
// next pair is (0, 0) and playing stops.
void Beeper_Tick()
{
    const DWORD volume = Bios_GetBuzzerVolume();
    std::lock_guard lock(beeperMutex);
    if (beeper.playing != 1) return;
    // Volume 0 ends the sequence instead of pausing it, so raising the volume later doesn't resume
    // it.
    if (beeper.index >= kBeepWords || volume == 0) {
        beeper.playing = 0;
        return;
    }
    if (beeper.index == 0) {
        if (beeper.words[0] == 0 && beeper.words[1] == 0) return;
        beeper.index = 2;
        beeper.counter = 0;
    }
    // The pair being played ends just before the index; its tone goes to the board's tone
    // generator, which the simulated board does not have.
    const int length = static_cast<int>(beeper.words[beeper.index - 1]);
    const int counter = beeper.counter++;
    if (counter <= length) return;
    if (beeper.index + 1 >= kBeepWords ||
        (beeper.words[beeper.index] == 0 && beeper.words[beeper.index + 1] == 0)) {
        beeper.playing = 0;
        return;
    }
    beeper.index += 2;
    beeper.counter = 0;
}

BEEPER_STATE Beeper_GetState()
{
    std::lock_guard lock(beeperMutex);
    return beeper;
}

void Beeper_PlayShort() { Play({28, 8}); }
// The middle pair (0, 5) doesn't end the sequence, since only a pair with both words 0 does. The
// three pairs take 10, 7 and 10 ticks.
void Beeper_PlayDouble() { Play({28, 8, 0, 5, 28, 8}); }
void Beeper_PlayLowBattery() { Play({33, 5, 0, 5, 33, 5}); }
void Beeper_PlayBatteryEmpty() { Play({33, 5, 0, 5, 33, 5, 0, 5, 33, 5, 0, 5, 33, 5, 0, 5}); }

void Beeper_ResetGlobals()
{
    ResetBeeperState();
}
