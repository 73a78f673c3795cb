// A fixture with the imager fitted, its factory record in place and a scripted engine on the
// channel; the engine is not opened (no power-up wait) unless a test opens it.
#pragma once

#include <cstring>
#include <memory>

#include "terminal/kernel/storage/bios_setting.h"
#include "terminal/scan/imager_driver.h"
#include "terminal/scan/imager_params.h"
#include "terminal/scan/scan_state.h"
#include "terminal/scan/tests/scan_fixture.h"
#include "terminal/scan/tests/scripted_imager_engine.h"

class ImagerDriver : public KernelGlobals {
protected:
    void SetUp() override
    {
        KernelGlobals::SetUp();
        Flash_Init();
        Ident_SetDefaults();
        Bios_Load(1);
        SelectEngine('2');
        Scan_BootInit();
        Imager_SetDefaults(0);
        engine = std::make_unique<ScriptedImagerEngine>();
    }
    void TearDown() override
    {
        engine.reset();
        KernelGlobals::TearDown();
    }

    static IMAGER_SETTING& Record() { return *Imager_CurrentRecord(); }
    static void SetWord(int group, int param, std::int32_t value)
    {
        const IMAGER_PARAM* entry = Imager_FindParam(group, param);
        ASSERT_NE(entry, nullptr);
        std::memcpy(reinterpret_cast<BYTE*>(&Record()) + entry->offset, &value, 4);
    }
    static std::int32_t Word(int group, int param) { return Imager_Word(Record(), *Imager_FindParam(group, param)); }

    std::unique_ptr<ScriptedImagerEngine> engine;
};
