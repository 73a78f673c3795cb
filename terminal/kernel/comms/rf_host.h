// The RF host driver: the UHF RFID reader module on the radio channel, its start sequence for the
// stored frequency region, its command frames and their replies.
#pragma once

#include <span>
#include <vector>

#include "platform/types/types.h"

// RF_STATE
inline constexpr int kRfClosed = 0;
inline constexpr int kRfOpen = 1;
inline constexpr int kRfStarting = 2;

// Replies of the module.
inline constexpr int kRfAck = 6;
inline constexpr int kRfRefused = 7;
inline constexpr int kRfAckMore = 8;

inline constexpr int kRfVersionLength = 12;

// The CRC-16 of a frame (polynomial 0x1021, start 0xFFFF, no final inversion).
WORD RfFrame_Crc(std::span<const BYTE> bytes);
// One command frame of 1..16 data bytes, its CRC low byte first.
std::vector<BYTE> RfFrame_Build(int command, DWORD address, std::span<const BYTE> data);

// Returns the state after the call: 2 starting, or 1 when it was open.
int RFHost_Open();
void RFHost_Close();
// 1; -2 when the tag address is not 1..8 hexadecimal digits; -1 while the module is closed.
int Kernel_RFHost_CallTagID(const char* tag, int number);
// The 12-byte version text: 1, or -1 while the module is closed.
int Kernel_RFHost_GetVersion(char* buffer);
int RFHost_SetRegion(int region);
int RFHost_GetRegion();
int RFHost_GetState();
// 1 when the module acknowledged, else 0; -1 while closed.
int RFHost_SetTransmit(int on);
// Sends a command in frames of 16 data bytes: the last reply (6 or 8), 7 refused, 0 for a command
// it does not let through, no data or no or a wrong reply.
int RFHost_Command(int command, DWORD address, const BYTE* data, int length);
// The last reply words of command 25 and the reply byte of command 55.
DWORD RFHost_TagReplyWord(int index);
int RFHost_Reply55();
int RFHost_Write(const BYTE* data, int n, int* count);
int RFHost_Read(BYTE* buffer, int n, int* count);
void RFHost_Flush();
void RFHost_Suspend();
void RFHost_Resume();
// Every 20 ms from the housekeeping task: the start sequence.
void RFHost_Tick();
