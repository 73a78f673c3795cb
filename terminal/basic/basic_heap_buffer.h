// A zero-filled work buffer taken from the kernel heap for one call and returned at scope end.
// `data` is null when the heap has no block of that size free.
#pragma once

#include <cstring>

#include "terminal/kernel/boot/heap.h"

class BasHeapBuffer {
public:
    explicit BasHeapBuffer(DWORD size) : data_(static_cast<char*>(Kernel_Tmalloc(size)))
    {
        if (data_) std::memset(data_, 0, size);
    }
    ~BasHeapBuffer()
    {
        if (data_) Kernel_Tfree(data_);
    }
    BasHeapBuffer(const BasHeapBuffer&) = delete;
    BasHeapBuffer& operator=(const BasHeapBuffer&) = delete;

    char* data() const { return data_; }
    explicit operator bool() const { return data_ != nullptr; }

private:
    char* data_;
};
