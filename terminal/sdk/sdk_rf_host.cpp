// The RF host family of the SDK.
#include <cstring>

#include "terminal/kernel/comms/radio.h"
#include "terminal/sdk/sdk_runtime.h"

namespace {

constexpr int kBadAddress = -2;
constexpr int kModuleClosed = -1;
constexpr int kDone = 1;
constexpr std::size_t kMaxHexDigits = 8;
constexpr int kVersionBytes = 12;

bool IsHexAddress(const char* text)
{
    if (text == nullptr) return false;
    const std::size_t length = strnlen(text, kMaxHexDigits + 1);
    if (length == 0 || length > kMaxHexDigits) return false;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

extern "C" {

int SDK_RFHost_Open(void) { return SdkGuard(0, [] { return RFHost_Open(); }); }
void SDK_RFHost_Close(void) { SdkGuard([] { RFHost_Close(); }); }
int SDK_RFHost_GetVersion(char* buffer) { return SdkGuard(kModuleClosed, [=] { return Kernel_RFHost_GetVersion(buffer); }); }

// The driver has no tag call yet: the address text is checked, and the module's state is read
// through the version call, which answers -1 while it is closed. In the simulator the module never
// answers a tag call, so an open module has nothing more to report.
int SDK_RFHost_CallTagID(char* address, short)
{
    if (!IsHexAddress(address)) return kBadAddress;
    return SdkGuard(kModuleClosed, [] {
        char version[kVersionBytes];
        return Kernel_RFHost_GetVersion(version) == kModuleClosed ? kModuleClosed : kDone;
    });
}

}  // extern "C"
