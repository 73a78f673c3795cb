// dlopen of the runtime beside the device window's library or on the search path, and its entries.
#include "devicewindow/window/runtime_loader.h"

#include <cstdio>

#include "devicewindow/window/window_texts.h"
#include "platform/os/shared_library.h"

namespace mimbrel {
namespace {

// Opens the runtime's shared library and looks up its entry points, giving back either the full
// set or the text of the first failure. The name to load sits in one function-local static that
// the getter and the setter share. LoadRuntimeLibrary takes its name as a parameter and does not
// read that static itself.
std::string& ConfiguredName()
{
    static std::string name = kRuntimeLibraryName;
    return name;
}

bool OpenRuntime(os::SharedLibrary& library, const std::string& name)
{
    std::string error;
    // A name with a slash is a path, which dlopen also takes without searching, so the folder step
    // is skipped.
    if (name.find('/') == std::string::npos) {
        // The address of a function in this library identifies the file whose folder is wanted.
        const std::string folder = os::FolderOfLoadedObject(reinterpret_cast<const void*>(&LoadRuntimeLibrary));
        if (!folder.empty() && library.Open(folder + "/" + name, &error)) return true;
    }
    if (library.Open(name, &error)) return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}

}  // namespace

const std::string& RuntimeLibraryName()
{
    return ConfiguredName();
}

void SetRuntimeLibraryName(std::string name)
{
    ConfiguredName() = std::move(name);
}

RuntimeLoad LoadRuntimeLibrary(const std::string& name)
{
    RuntimeLoad load;
    os::SharedLibrary library;
    if (!OpenRuntime(library, name)) {
        load.failure = texts::kLoadLibraryFailed;
        return load;
    }
    // Filled here and copied to load only when complete, so an early return leaves load.entries as
    // it was constructed.
    RuntimeEntries entries;
    entries.fnTervane = reinterpret_cast<decltype(entries.fnTervane)>(library.Symbol("fnTervane"));
    if (!entries.fnTervane) {
        load.failure = texts::kLoadFnTervaneFailed;
        return load;
    }
    entries.fnScan_IsOpen = reinterpret_cast<decltype(entries.fnScan_IsOpen)>(library.Symbol("fnScan_IsOpen"));
    if (!entries.fnScan_IsOpen) {
        load.failure = texts::kLoadFnScanIsOpenFailed;
        return load;
    }
    entries.fnScan_SetBarcodeData =
        reinterpret_cast<decltype(entries.fnScan_SetBarcodeData)>(library.Symbol("fnScan_SetBarcodeData"));
    if (!entries.fnScan_SetBarcodeData) {
        load.failure = texts::kLoadFnScanSetBarcodeDataFailed;
        return load;
    }
    // The function pointers outlive this local object, so the library must stay loaded from here
    // on.
    library.Keep();
    load.entries = entries;
    return load;
}

}  // namespace mimbrel
