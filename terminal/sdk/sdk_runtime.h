// What every file of the SDK exports includes: the runtime's own records under the names the
// public header uses, the public header itself, and the guard that keeps exceptions inside.
#pragma once

#include "platform/types/types.h"
#include "terminal/kernel/database/dbms.h"
#include "terminal/kernel/storage/bios_setting.h"
#include "terminal/menus/menu_engine.h"

using tagPOINT = POINT;

#define TERVANE_SDK_RUNTIME 1
#include "tervane_sdk.h"

// A stream of the public interface is the address of one of the runtime's file objects; the
// kernel checks it against the pool before use.
struct FAT_FILE;
inline FAT_FILE* SdkStream(unsigned long* stream) { return reinterpret_cast<FAT_FILE*>(stream); }

// Runs the kernel routine behind an SDK call. An exception never crosses the C interface: it ends
// here, and the call answers its failure result.
template <typename Result, typename Body>
Result SdkGuard(Result failure, Body&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

template <typename Body>
void SdkGuard(Body&& body) noexcept
{
    try {
        body();
    } catch (...) {
    }
}
