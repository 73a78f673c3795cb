// The RAM menu text table and the language switch that fills it from a constant language table.
#include "terminal/menus/menu_texts.h"

#include <cstring>

#include "terminal/menus/menu_resets.h"
#include "terminal/kernel/display/text_output.h"
#include "terminal/menus/menu_text_tables.h"

namespace {

// Zeroed at start: nothing shows until a language has been loaded.
char ramTable[kMenuTextSlots][kMenuTextSlotSize] = {};

void ResetMenuTexts() { std::memset(ramTable, 0, sizeof ramTable); }


const MenuTextTable* TableOf(DWORD lcid)
{
    switch (lcid) {
    case kLangEnglish: return &kMenuTextsEnglish;
    case kLangTraditionalChinese: return &kMenuTextsBig5;
    case kLangSimplifiedChinese: return &kMenuTextsGbk;
    default: return nullptr;
    }
}

}  // namespace

const char* MenuText_Slot(int slot)
{
    if (slot < 0 || slot >= kMenuTextSlots) return "";
    return ramTable[slot];
}

void MenuText_Load(DWORD lcid)
{
    const MenuTextTable* table = TableOf(lcid);
    if (!table) return;
    std::memcpy(ramTable, *table, sizeof ramTable);
    // Every slot stays zero-terminated whatever the constant data holds.
    for (auto& slot : ramTable) slot[kMenuTextSlotSize - 1] = 0;
}

void MenuText_ApplyLanguage(DWORD lcid)
{
    MenuText_Load(lcid);
    Lcd_ReloadSystemFont();
}

void MenuTexts_ResetGlobals()
{
    ResetMenuTexts();
}
