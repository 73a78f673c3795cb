// The CCD engine's life cycle: open, halt, suspend, resume and version.
#pragma once

void Ccd_Init();
void Ccd_Halt();
void Ccd_Suspend();
void Ccd_Resume();
// The seven characters "S-01.00", no terminator; 1.
int Ccd_GetVersion(char* out);
