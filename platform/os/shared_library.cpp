// dlopen, dlsym and dladdr behind SharedLibrary.
#include "platform/os/shared_library.h"

#include <dlfcn.h>

#include <utility>

namespace os {

SharedLibrary::~SharedLibrary()
{
    if (!kept_) Close();
}

// The source is left without a handle and not kept, so its destructor has nothing to close and the
// library has one owner.
SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), kept_(std::exchange(other.kept_, false))
{
}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept
{
    if (this != &other) {
        // A kept library is not closed here; its handle is merely forgotten and it stays loaded.
        if (!kept_) Close();
        handle_ = std::exchange(other.handle_, nullptr);
        kept_ = std::exchange(other.kept_, false);
    }
    return *this;
}

bool SharedLibrary::Open(const std::string& name, std::string* error)
{
    if (!kept_) Close();
    kept_ = false;
    // RTLD_NOW resolves undefined functions during the load, so a missing one fails here and not
    // at its first call. RTLD_GLOBAL offers this library's symbols to libraries loaded later.
    handle_ = dlopen(name.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (handle_ == nullptr && error) {
        const char* reason = dlerror();
        *error = reason ? reason : "cannot load " + name;
    }
    return handle_ != nullptr;
}

void* SharedLibrary::Symbol(const char* name) const
{
    return handle_ ? dlsym(handle_, name) : nullptr;
}

// Does not look at kept_: an explicit call closes even a kept library. Clearing the handle makes a
// second call harmless.
void SharedLibrary::Close()
{
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
}

std::string FolderOfLoadedObject(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
    std::string path = info.dli_fname;
    const auto slash = path.rfind('/');
    // "/opt/app/lib.so" gives "/opt/app"; a file name without a slash gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace os
