// The supervisor's "6.Language" and "8.Freq. set" pickers: each item stores its value and returns.
#include <algorithm>
#include <array>
#include <iterator>

#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/comms/rf_host.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/menus/menu_engine.h"
#include "terminal/menus/menu_texts.h"
#include "terminal/menus/supervisor_menu.h"

namespace {

constexpr int kSlotLanguageTitle = 350;
constexpr int kSlotLanguageFirst = 351;  // "1.English", "2.TC", "3.SC"
constexpr int kSlotFreqTitle = 1060;
constexpr int kSlotFreqFirst = 1061;  // "1.868", "2.920"
constexpr int kLanguageItems = 3;
constexpr int kRegion868 = 1;
constexpr int kRegion920 = 2;

// The language identifiers by picker position; a stored 1045 has no item of its own.
constexpr std::array<DWORD, 9> kLanguageIds = {kLangEnglish, kLangTraditionalChinese, kLangSimplifiedChinese, 1045};

const char* T(int slot) { return MenuText_Slot(slot); }

// Storing the language reloads the menu texts and the font, so the menus redraw in it.
void PickEnglish() { Bios_SetLanguage(static_cast<int>(kLangEnglish)); }
void PickTraditional() { Bios_SetLanguage(static_cast<int>(kLangTraditionalChinese)); }
void PickSimplified() { Bios_SetLanguage(static_cast<int>(kLangSimplifiedChinese)); }

void Pick868() { RFHost_SetRegion(kRegion868); }
void Pick920() { RFHost_SetRegion(kRegion920); }

// The stored language's item, 1-based; the first item for a language without one.
int LanguageStart()
{
    const DWORD stored = Bios_GetLanguage();
    const auto at = std::find(kLanguageIds.begin(), kLanguageIds.end(), stored);
    const auto position = static_cast<int>(std::distance(kLanguageIds.begin(), at)) + 1;
    return position <= kLanguageItems ? position : 1;
}

}  // namespace

void SupMenu_Language()
{
    std::array<SMENU_SCROLL_ITEM, kLanguageItems> items{{{T(kSlotLanguageFirst), &PickEnglish, nullptr},
                                                         {T(kSlotLanguageFirst + 1), &PickTraditional, nullptr},
                                                         {T(kSlotLanguageFirst + 2), &PickSimplified, nullptr}}};
    SMENU_SCROLL menu{kLanguageItems, LanguageStart(), 1, T(kSlotLanguageTitle), 0, kLanguageItems, items.data()};
    Kernel_prc_menu_scroll(&menu);
}

void SupMenu_FreqSet()
{
    std::array<SMENU_SCROLL_ITEM, 2> items{
        {{T(kSlotFreqFirst), &Pick868, nullptr}, {T(kSlotFreqFirst + 1), &Pick920, nullptr}}};
    const int start = std::clamp(static_cast<int>(Bios_GetRfRegion()), kRegion868, kRegion920);
    SMENU_SCROLL menu{2, start, 1, T(kSlotFreqTitle), 0, 2, items.data()};
    Kernel_prc_menu_scroll(&menu);
}
