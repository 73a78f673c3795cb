// Kernel calls the interpreter needs whose modules are still being finished (keypad, record
// database, remote link); declared here by their kernel names until their headers land.
#pragma once

#include <cstdint>

struct KEY_EVENT {
    uint16_t code = 255;
    uint16_t character = 0;
};

inline constexpr int kKeyNone = 255;
inline constexpr int kKeyEsc = 11;
inline constexpr int kKeyPKeyChar = 596;

KEY_EVENT Key_Pop();
void Key_Flush();
// The event at the ring's read index without taking it; (255, 0) when the ring is empty.
KEY_EVENT Key_PeekEvent();
void Key_EnableAlpha();
void Key_ResetFnKeys();
int Kernel_getchar();
void Kernel_Def_PKey(int key, int character);
void Kernel_set_alpha_mode_state(int mode);
int Kernel_GetKernelVer(char* out);
void Kernel_RemoteLink_RealTime(int on);
int Kernel_Close_Search(void* context);
