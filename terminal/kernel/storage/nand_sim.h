// The simulated NAND medium: whole pages and blocks in memory, with faults that tests inject.
#pragma once

#include "platform/types/types.h"

// Makes the zero-filled medium; one that exists already (made at an earlier start-up) is kept.
void NandSimInit(int poolSize);
void NandSimFree();
int NandSimIsReady();
// 1 done, 0 when an injected fault makes the medium fail.
int NandSimEraseBlock(int block);
int NandSimReadPage(int block, int page, BYTE* buffer);
int NandSimWritePage(int block, int page, const BYTE* data);

// Faults of one physical block, for tests; they last until cleared or the next reset.
enum NandFault : unsigned {
    kNandFailErase = 1,
    kNandFailWrite = 2,
    kNandFailRead = 4,
};
void NandSim_SetFaults(int block, unsigned faults);
void NandSim_ClearFaults();

struct NAND_SIM_COUNTS {
    unsigned long reads = 0;
    unsigned long writes = 0;
    unsigned long erases = 0;
};
NAND_SIM_COUNTS NandSim_Counts();
