// Beeper tone sequences and the vibrator, stepped every 10 ms by the device poll task.
#pragma once

#include <array>

#include "platform/types/types.h"

// Up to 25 (tone, length) pairs; a (0, 0) pair ends the sequence; lengths count 10 ms ticks.
inline constexpr int kBeepWords = 50;

struct BEEPER_STATE {
    int playing = 0;
    int index = 0;     // 0, then twice the number of the pair being played plus 2
    int counter = 0;
    int reserved = 0;  // set to 73 by the reset; nothing reads it
    std::array<DWORD, kBeepWords> words{};
};

void Beeper_Reset();
// Copies pairs until a (0, 0) pair was copied or 25 pairs are copied, and starts playing.
void Kernel_on_beeper(const int* sequence);
void Kernel_off_beeper();
int Kernel_beeper_status();
// Levels outside 0..3 store 0.
void Kernel_SetBuzzerVol(int level);
int Kernel_GetBuzzerVol();
// One 10 ms step of the sequence player.
void Beeper_Tick();
BEEPER_STATE Beeper_GetState();

// The fixed sequences.
void Beeper_PlayShort();
void Beeper_PlayDouble();
void Beeper_PlayLowBattery();
void Beeper_PlayBatteryEmpty();

// A packed pattern through the PC speaker; blocks its caller for the whole pattern.
void PlayBeepPattern(DWORD pattern);
// Where a pattern's tones and waits go; tests put a recorder with its own clock here.
struct BeepPatternOutput {
    void (*toneOn)(DWORD hz) = nullptr;
    void (*toneOff)() = nullptr;
    void (*wait)(DWORD ms) = nullptr;
};
// An output with a null member restores the default (the PC speaker and the kernel delay).
void Beeper_SetPatternOutput(const BeepPatternOutput& output);

struct VIBRATOR_STATE {
    int countdown = 0;  // 10 ms ticks
    int running = 0;
};

void Vibrator_Reset();
void Vibrator_Start();
void Vibrator_Stop();
// The vibrator time (0..255, in 100 ms) of the settings record.
void Vibrator_SetTime(int t);
int Vibrator_GetTime();
void Vibrator_Tick();
VIBRATOR_STATE Vibrator_GetState();
