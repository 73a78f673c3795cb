// Plain accessors of the published decode result, for the kernel's line input.
#include "terminal/kernel/display/scan_calls.h"
#include "terminal/scan/scan_result.h"

const char* Scan_CodeText() { return SDK_CodeBuf; }
DWORD Scan_CodeType() { return *SDK_CodeType; }
