// The RF host family of the SDK.
#include <cstring>

#include "terminal/kernel/comms/radio.h"
#include "terminal/sdk/sdk_runtime.h"

namespace {

constexpr int kBadAddress = -2;
constexpr int kModuleClosed = -1;
constexpr std::size_t kMaxHexDigits = 8;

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

int SDK_RFHost_CallTagID(char* address, short number)
{
    if (!IsHexAddress(address)) return kBadAddress;
    return SdkGuard(kModuleClosed, [=] { return Kernel_RFHost_CallTagID(address, number); });
}

}  // extern "C"
