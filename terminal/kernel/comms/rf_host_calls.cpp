// The RF host module's open, close and version calls. The module's start sequence and its replies
// belong to the driver: in the simulator no reply ever arrives, so the version text stays empty.
#include <atomic>
#include <cstring>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/comms/radio.h"

namespace {

constexpr int kRfClosed = 0;
constexpr int kRfStarting = 2;
constexpr int kRfVersionLength = 12;

std::atomic<int> rfState{kRfClosed};

void ResetRfState() { rfState = kRfClosed; }

}  // namespace

int RFHost_Open()
{
    int expected = kRfClosed;
    rfState.compare_exchange_strong(expected, kRfStarting);
    return rfState;
}

void RFHost_Close() { rfState = kRfClosed; }

// The driver fills the version text from the module's reply later.
int Kernel_RFHost_GetVersion(char* buffer)
{
    if (rfState == kRfClosed) return -1;
    if (buffer) std::memset(buffer, 0, kRfVersionLength);
    return 1;
}

void RfHostCalls_ResetGlobals()
{
    ResetRfState();
}
