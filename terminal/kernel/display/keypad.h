// The keypad: key codes, the key ring, alpha modes with multi-tap letters, FN and the P keys, and
// the system key task that turns key scan words into key events.
#pragma once

#include <string_view>

#include "platform/types/types.h"

// KEY_CODE values.
inline constexpr WORD kKeyPoint = 10;
inline constexpr WORD kKeyEsc = 11;
inline constexpr WORD kKeyEnt = 12;
inline constexpr WORD kKeyUp = 13;
inline constexpr WORD kKeyDown = 14;
inline constexpr WORD kKeyLeft = 15;
inline constexpr WORD kKeyRight = 16;
inline constexpr WORD kKeyP1 = 20;
inline constexpr WORD kKeyP2 = 21;
inline constexpr WORD kKeyP3 = 22;
inline constexpr WORD kKeyBs = 23;
inline constexpr WORD kKeyUnused = 24;
inline constexpr WORD kKeyFn = 25;
inline constexpr WORD kKeyNone = 255;
inline constexpr WORD kKeyPChar = 596;  // a character sent by a programmable key

inline constexpr int kKeyRingSize = 100;
inline constexpr int kFnUserFunctions = 10;
inline constexpr int kFnSlotIdle = 255;
inline constexpr int kAlphaNumeric = 0;
inline constexpr int kAlphaLower = 1;
inline constexpr int kAlphaUpper = 2;
// Idle passes of the key task (50 ms each) after which a multi-tap character is committed.
inline constexpr int kMultiTapIdlePasses = 17;
inline constexpr int kPKeyTextMax = 12;

struct KEY_EVENT {
    WORD code = kKeyNone;
    WORD character = 0;
    // The event as one 32-bit value, code in the low half.
    constexpr DWORD Value() const { return static_cast<DWORD>(code) | (static_cast<DWORD>(character) << 16); }
    bool operator==(const KEY_EVENT&) const = default;
};

// One row of a KEY_CHAR_TABLE: the key code and its 1..4 characters.
struct KEY_CHAR_ROW {
    WORD code;
    BYTE count;
    BYTE chars[4];
};
inline constexpr int kKeyCharRows = 23;
// Table 0 numeric, 1 lower case, 2 upper case (the alpha modes' numbers).
const KEY_CHAR_ROW& Key_CharRow(int table, int row);

// The key ring. It keeps at most 99 unread events; a push into a full ring is dropped.
void Key_Push(WORD code, WORD character);
KEY_EVENT Key_Pop();
// The event at the read index without taking it; (255, 0) when the ring is empty.
KEY_EVENT Key_PeekEvent();
void Key_Flush();
int Key_RingIsEmpty();
// Start-up: empty ring, alpha enabled in numeric mode, nothing pending, FN user functions cleared.
void Key_InitRing();

// Alpha state and multi-tap.
void Key_InitAlpha();
int Key_GetAlphaMode();
int Key_GetAlphaEnable();
void Key_SetAlphaMode(int mode);
void Key_CycleAlphaMode();
void Key_EnableAlpha();
void Key_DisableAlpha();
void Key_MultiTap(int row);
void Key_CommitPending();
void Key_EndPending();
// One idle pass of the key task: counts towards committing a pending character.
void Key_IdlePass();
// 1 while a multi-tap character waits to be committed.
int Key_HasPending();
// Pushes the event of a character that a programmable key sends.
void Key_MapChar(int character);

// FN state, the ten FN user functions and the FN-task slot.
using KeyUserFn = void (*)();
int Key_GetFnState();
void Key_SetFnState(int state);
bool Key_SetUserFn(int index, KeyUserFn function);
KeyUserFn Key_GetUserFn(int index);
void Key_RunUserFn(int index);
void Key_ResetFnKeys();
// The digit whose user function the FN task runs; 255 when idle.
int Key_GetFnTaskSlot();
void Key_SetFnTaskSlot(int digit);

// Programmable keys P1..P3 (key numbers 21..23): default, one character or a text of up to 12.
void Key_DefinePChar(int key, int character);
void Key_DefinePText(int key, std::string_view text);
void Key_DefinePDefault(int key);
// Sends P key index 0..2 as its definition says.
void Key_SendPKey(int index);

// The system key task (priority 20): one pass, and the body that repeats it for ever.
void SysKey_Pass();
void SysKey_Task();
// How many scan words the key task has acted on, for callers that wait until a key took effect.
unsigned SysKey_ScanWordsTaken();
// Where the key task's waits (50 ms per pass, 200 ms after a commit) go. Tests pass a recorder
// with a clock of their own; null restores the task delay.
void Key_SetWait(void (*wait)(DWORD ms));
void Key_Wait(DWORD ms);
