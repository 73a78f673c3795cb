// The SDK layer's reset functions, run by the terminal's reset list.
#pragma once

void KernelApiTable_ResetGlobals();
void SdkData_ResetGlobals();
