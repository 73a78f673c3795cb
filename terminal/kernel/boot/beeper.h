// Beeper and vibrator state, stepped by the device poll task.
#pragma once

void Beeper_Reset();
void Beeper_Tick();
void Vibrator_Reset();
void Vibrator_Tick();
