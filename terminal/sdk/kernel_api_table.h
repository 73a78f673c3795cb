// The kernel API table: the addresses of the kernel routines (and a few data words) behind the SDK
// calls, family by family at fixed places, as a native program finds them.
#pragma once

#include <cstdint>

// The table keeps the places of its 32-bit layout: slot n stands at byte offset 4 n. A slot is
// as wide as an address here, since an address does not fit in 32 bits on this machine.
inline constexpr int kApiTableBytes = 4880;
inline constexpr int kApiTableSlotBytes = 4;
inline constexpr int kApiTableSlots = kApiTableBytes / kApiTableSlotBytes;

// Clears every slot and fills the blocks of the families; slots that no family fills stay 0.
void ApiTable_Build();
// The slot at a byte offset of the layout; 0 for an offset outside the table or between slots.
std::uintptr_t ApiTable_Slot(int byteOffset);
