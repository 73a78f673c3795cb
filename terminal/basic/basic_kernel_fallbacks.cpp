// Weak stand-ins for kernel calls whose modules are being finished elsewhere; the real
// definitions replace them at link time.
#include "terminal/basic/basic_kernel_calls.h"

#include <cstring>

__attribute__((weak)) KEY_EVENT Key_Pop() { return KEY_EVENT{}; }
__attribute__((weak)) void Key_Flush() {}
__attribute__((weak)) KEY_EVENT Key_PeekEvent() { return KEY_EVENT{}; }
__attribute__((weak)) void Key_EnableAlpha() {}
__attribute__((weak)) void Key_ResetFnKeys() {}
__attribute__((weak)) int Kernel_getchar() { return 0; }
__attribute__((weak)) void Kernel_Def_PKey(int, int) {}
__attribute__((weak)) void Kernel_set_alpha_mode_state(int) {}
__attribute__((weak)) int Kernel_GetKernelVer(char* out)
{
    if (out) out[0] = '\0';
    return 0;
}
__attribute__((weak)) void Kernel_RemoteLink_RealTime(int) {}
__attribute__((weak)) int Kernel_Close_Search(void*) { return 0; }
