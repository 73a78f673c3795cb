// The system and heap families of the SDK.
#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/sdk/sdk_runtime.h"

extern "C" {

// With no failure value given, the guard's void overload is chosen: an exception is dropped and
// the caller gets no sign of it.
void SDK_SysDelay(unsigned int ms) { SdkGuard([=] { Kernel_SysDelay(ms); }); }
void SDK_SysSuspend(void) { SdkGuard([] { Kernel_SysSuspend(); }); }
void SDK_SetPowerOnState(int on) { SdkGuard([=] { Kernel_SetPowerOnState(on); }); }
int SDK_GetPowerOnState(void) { return SdkGuard(0, [] { return Kernel_GetPowerOnState(); }); }
void SDK_SetAutoPWOff(int seconds) { SdkGuard([=] { Kernel_SetAutoPWOff(seconds); }); }
int SDK_GetAutoPWOff(void) { return SdkGuard(0, [] { return Kernel_GetAutoPWOff(); }); }
void SDK_SetStatusBAR(int on) { SdkGuard([=] { Kernel_SetStatusBAR(on); }); }
int SDK_GetStatusBAR(void) { return SdkGuard(0, [] { return Kernel_GetStatusBAR(); }); }
// No length goes with the pointer, so the caller must supply a buffer large enough for the whole
// text.
void SDK_SN_Get(char* buffer) { SdkGuard([=] { Kernel_SN_Get(buffer); }); }
void SDK_BIOS_SetDefault(void) { SdkGuard([] { Kernel_BIOS_SetDefault(); }); }
void SDK_BIOS_Setting_SaveToKernel(void) { SdkGuard([] { Bios_CommitEditCopy(); }); }
void SDK_GetKernelVer(char* buffer) { SdkGuard([=] { Kernel_GetKernelVer(buffer); }); }
void SDK_SetDCIn_AlwaysOn(int on) { SdkGuard([=] { Bios_SetDcInAlwaysOn(on); }); }

unsigned int SDK_GetDCIn_AlwaysOn(void)
{
    // The 0U makes the guard's Result unsigned, and the cast gives the body the same type as the
    // public call.
    return SdkGuard(0U, [] { return static_cast<unsigned int>(Bios_GetDcInAlwaysOn()); });
}

void SDK_Tfree(void* block) { SdkGuard([=] { Kernel_Tfree(block); }); }
// The cast gives the guard the type void*, so an exception inside the allocator reaches the caller
// as a null block.
void* SDK_Tmalloc(unsigned int size) { return SdkGuard(static_cast<void*>(nullptr), [=] { return Kernel_Tmalloc(size); }); }
// The three size calls count in kilobytes, not bytes: the whole heap is 10240, and a held block of
// 65536 bytes adds 64 to the used size.
int SDK_TotalHeapSize(void) { return SdkGuard(0, [] { return Kernel_TotalHeapSize(); }); }
int SDK_UsedHeapSize(void) { return SdkGuard(0, [] { return Kernel_UsedHeapSize(); }); }
int SDK_FreeHeapSize(void) { return SdkGuard(0, [] { return Kernel_FreeHeapSize(); }); }

}  // extern "C"
