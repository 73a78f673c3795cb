// The file API's one error word, shared by all tasks (SDK_fErrorCode points at it).
#include "terminal/kernel/storage/file_errors.h"

#include <atomic>

#include "terminal/kernel/boot/kernel_reset.h"

namespace {

// A plain int, because programs read it through a pointer; the kernel reaches it atomically.
alignas(std::atomic_ref<int>::required_alignment) int errorWord = 0;

void ResetErrorWord()
{
    std::atomic_ref<int>(errorWord).store(0);
}


}  // namespace

int* const SDK_fErrorCode = &errorWord;

void File_SetError(int code)
{
    std::atomic_ref<int>(errorWord).store(code);
}

int* File_ErrorWord()
{
    return &errorWord;
}

int Kernel_read_error_code()
{
    return std::atomic_ref<int>(errorWord).load();
}

void FileErrors_ResetGlobals()
{
    ResetErrorWord();
}
