// A fixture with the factory settings record loaded and the scan engine started, no tasks running.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/kernel/tests/kernel_globals_fixture.h"
#include "terminal/scan/scan_engine.h"

inline void StartScanEngine()
{
    Flash_Init();
    Ident_SetDefaults();
    Bios_Load(1);
    Scan_BootInit();
}

// The 9th character of the hardware version selects the engine.
inline void SelectEngine(char engine)
{
    std::string hw = Ident_GetHwVersion();
    hw.resize(std::max<size_t>(hw.size(), 9), '0');
    hw[8] = engine;
    Ident_SetHwVersion(hw.c_str(), static_cast<int>(hw.size()));
}

class ScanEngine : public KernelGlobals {
protected:
    void SetUp() override
    {
        KernelGlobals::SetUp();
        StartScanEngine();
    }
};

inline std::string CodeBuf() { return SDK_CodeBuf; }
inline std::string FullCodeBuf() { return SDK_FullCodeBuf; }
inline std::string CodeName() { return SDK_CodeName; }
inline std::string CodeId() { return std::string(SDK_CodeID, strnlen(SDK_CodeID, kCodeIdSize)); }
