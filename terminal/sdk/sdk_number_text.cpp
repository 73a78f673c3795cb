// The number text family of the SDK.
#include "terminal/kernel/comms/number_text.h"
#include "terminal/sdk/sdk_runtime.h"

extern "C" {

char* SDK_itoa(int value, char* buffer, int radix) { return Kernel_itoa(value, buffer, radix); }
char* SDK_ltoa(long value, char* buffer, int radix) { return Kernel_ltoa(value, buffer, radix); }
char* SDK_ultoa(unsigned long value, char* buffer, int radix) { return Kernel_ultoa(value, buffer, radix); }

}  // extern "C"
