// Loading a shared library by name and finding its entries.
#pragma once

#include <string>

namespace os {

// One loaded library. Closed by the destructor unless Keep() was called: a library whose code
// may still run on other threads must stay loaded for the rest of the process.
class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;

    // A name without '/' is searched on the library search path; a path is taken as it is.
    // False (with the loader's reason in error) when it cannot be loaded.
    bool Open(const std::string& name, std::string* error = nullptr);
    bool IsOpen() const { return handle_ != nullptr; }
    // The entry's address; nullptr when the library has no such entry.
    void* Symbol(const char* name) const;
    void Close();
    void Keep() { kept_ = true; }

private:
    void* handle_ = nullptr;
    bool kept_ = false;
};

// The folder of the loaded program or library that holds address; empty when unknown.
std::string FolderOfLoadedObject(const void* address);

}  // namespace os
