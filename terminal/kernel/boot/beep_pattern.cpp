// PlayBeepPattern: a packed pattern of three tones, a gap and a repetition count, played blocking.
#include <atomic>

#include "platform/os/tone.h"
#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/boot/sys_delay.h"

namespace {

constexpr DWORD kPatternToneHz = 3000;
constexpr DWORD kUnitMs = 100;

void DefaultToneOn(DWORD hz) { os::StartTone(hz); }
void DefaultToneOff() { os::StopTone(); }
void DefaultWait(DWORD ms) { Kernel_SysDelay(ms); }

std::atomic<void (*)(DWORD)> toneOn{&DefaultToneOn};
std::atomic<void (*)()> toneOff{&DefaultToneOff};
std::atomic<void (*)(DWORD)> waitMs{&DefaultWait};

// Each field is two bits wide, so it yields 0 to 3; tone lengths and the gap become 0 to 300 ms.
DWORD Field(DWORD pattern, int shift) { return (pattern >> shift) & 3u; }

}  // namespace

void Beeper_SetPatternOutput(const BeepPatternOutput& output)
{
    // The three functions are replaced together or not at all, so a recorder's tones are not timed
    // by the kernel delay.
    const bool complete = output.toneOn && output.toneOff && output.wait;
    toneOn.store(complete ? output.toneOn : &DefaultToneOn);
    toneOff.store(complete ? output.toneOff : &DefaultToneOff);
    waitMs.store(complete ? output.wait : &DefaultWait);
}

// Pattern 0x249 has the fields 1, 2, 0, 1, 2 from the lowest bits up: tones of 100 and 200 ms, a
// silent third, a 100 ms gap and two rounds. A round lasts 600 ms, as the gap also follows the
// silent tone and the last one. With 0 repetitions nothing plays.
void PlayBeepPattern(DWORD pattern)
{
    const DWORD lengths[3] = {Field(pattern, 0) * kUnitMs, Field(pattern, 2) * kUnitMs, Field(pattern, 4) * kUnitMs};
    const DWORD gap = Field(pattern, 6) * kUnitMs;
    const DWORD repetitions = Field(pattern, 8);
    for (DWORD r = 0; r < repetitions; ++r) {
        for (DWORD length : lengths) {
            // A length of 0 sounds nothing.
            if (length > 0) {
                toneOn.load()(kPatternToneHz);
                waitMs.load()(length);
                toneOff.load()();
            }
            if (gap > 0) waitMs.load()(gap);
        }
    }
}
