// Placeholder until Rodu Duvor lands: no setup can be loaded, so every run reports none loaded.
#include "terminal/kernel/display/data_magic_calls.h"

int Kernel_DataMagic_Run(const char*, int, short, char*) { return -10; }
