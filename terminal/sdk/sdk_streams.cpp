// The file stream and folder families of the SDK.
#include "terminal/kernel/storage/file_api.h"
#include "terminal/sdk/sdk_runtime.h"

extern "C" {

void SDK_fcloseAll(void) { SdkGuard([] { Kernel_fcloseAll(); }); }

unsigned long* SDK_fopen(const char* path, const char* mode)
{
    // Result is deduced from the first argument, so the null is cast: with a bare nullptr the
    // guard would return nullptr_t, and the stream pointer could not be returned through it.
    return SdkGuard(static_cast<unsigned long*>(nullptr),
                    [=] { return reinterpret_cast<unsigned long*>(Kernel_fopen(path, mode)); });
}

int SDK_fclose(unsigned long* stream) { return SdkGuard(-1, [=] { return Kernel_fclose(SdkStream(stream)); }); }

int SDK_fseek(unsigned long* stream, long offset, int origin)
{
    return SdkGuard(-1, [=] { return Kernel_fseek(SdkStream(stream), offset, origin); });
}

unsigned int SDK_filelength_stream(unsigned long* stream)
{
    // The failure answer is the unsigned form of -1, 4294967295, because 0 is the true length of
    // an empty stream.
    return SdkGuard(static_cast<unsigned int>(-1),
                    [=] { return static_cast<unsigned int>(Kernel_filelength(SdkStream(stream))); });
}

unsigned int SDK_fread(void* buffer, unsigned int size, unsigned int count, unsigned long* stream)
{
    // An exception is answered as no items transferred, in the same unsigned count that a normal
    // call answers.
    return SdkGuard(0U, [=] { return static_cast<unsigned int>(Kernel_fread(buffer, size, count, SdkStream(stream))); });
}

unsigned int SDK_fwrite(const void* buffer, unsigned int size, unsigned int count, unsigned long* stream)
{
    return SdkGuard(0U, [=] { return static_cast<unsigned int>(Kernel_fwrite(buffer, size, count, SdkStream(stream))); });
}

// The folder calls answer 0 when an exception ends them, unlike SDK_fclose and SDK_fseek, where 0
// is success and -1 the failure.
int SDK_CreateDIR(const char* path) { return SdkGuard(0, [=] { return Kernel_CreateDIR(path); }); }
int SDK_DeleteDIR(const char* path) { return SdkGuard(0, [=] { return Kernel_DeleteDIR(path); }); }

}  // extern "C"
