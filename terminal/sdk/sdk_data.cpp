// The runtime's exported integer; the other data items live beside the storage they point at.
#include "terminal/sdk/sdk_resets.h"
#include "terminal/sdk/sdk_runtime.h"

extern "C" {

int nTervane = 0;

}  // extern "C"

void SdkData_ResetGlobals()
{
    nTervane = 0;
}
