// Placeholder until the beeper and vibrator land.
#include "terminal/kernel/boot/beeper.h"

void Beeper_Reset() {}
void Beeper_Tick() {}
void Vibrator_Reset() {}
void Vibrator_Tick() {}
