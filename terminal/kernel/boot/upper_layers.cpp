// The hand-over of the upper layers' entries to the kernel, and the kernel's calls through it.
#include "terminal/kernel/boot/upper_layers.h"

#include <atomic>

namespace {

// Gives the kernel a way to call code above it through one table of function pointers, without
// linking to that code. Kernel_SetUpperLayers copies the table and then raises a flag; the Upper_
// functions go through Call or Run, which test the flag and the entry before calling. Start-up has
// to hand the table over before the tasks run.
KernelUpperLayers upperLayers;
// Written once before the tasks start, read by them: published with release/acquire.
std::atomic<bool> published{false};

template <typename Result, typename Entry, typename... Args>
Result Call(Entry entry, Result none, Args... args)
{
    // A missing table and an empty entry both give `none`, so a 0 from Upper_BootMode may also
    // mean that nobody answered.
    if (!published.load(std::memory_order_acquire) || entry == nullptr) return none;
    return entry(args...);
}

template <typename Entry, typename... Args>
void Run(Entry entry, Args... args)
{
    if (published.load(std::memory_order_acquire) && entry != nullptr) entry(args...);
}

}  // namespace

void Kernel_SetUpperLayers(const KernelUpperLayers& layers)
{
    upperLayers = layers;
    published.store(true, std::memory_order_release);
}

const KernelUpperLayers& Kernel_UpperLayers()
{
    // No check of the flag here: callers must test an entry for null before calling it.
    return upperLayers;
}

void Upper_CcdRecords(CCD_SETTING_A* current, CCD_SETTING_B* currentB, CCD_SETTING_A* image, CCD_SETTING_B* imageB)
{
    Run(upperLayers.ccdRecords, current, currentB, image, imageB);
}
void Upper_ImagerRecords(IMAGER_SETTING* live, IMAGER_SETTING* edit) { Run(upperLayers.imagerRecords, live, edit); }
int Upper_CcdDefaults() { return Call(upperLayers.ccdDefaults, 0); }
int Upper_ImagerDefaults() { return Call(upperLayers.imagerDefaults, 0); }
int Upper_ScannerVersion(char* out) { return Call(upperLayers.scannerVersion, 0, out); }
// Result is deduced from the fallback, so a bare nullptr would make it std::nullptr_t and the
// entry's pointer could not be returned.
const char* Upper_MenuTextSlot(int slot) { return Call(upperLayers.menuTextSlot, static_cast<const char*>(nullptr), slot); }
void Upper_MenuTextLoad(DWORD lcid) { Run(upperLayers.menuTextLoad, lcid); }
void Upper_MenuTextApplyLanguage(DWORD lcid) { Run(upperLayers.menuTextApplyLanguage, lcid); }
int Upper_BootMode() { return Call(upperLayers.bootMode, 0); }
int Upper_AppStarted() { return Call(upperLayers.appStarted, 0); }
int Upper_RemoteSetupAllowed() { return Call(upperLayers.remoteSetupAllowed, 0); }
