// The Supervisor Menu's tree: remote link, disk formatting, the supervisor's settings and versions.
#include "terminal/menus/supervisor_menu.h"

#include <array>

#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/menus/linking_port_screens.h"
#include "terminal/menus/main_ui.h"
#include "terminal/menus/menu_engine.h"
#include "terminal/menus/menu_texts.h"
#include "terminal/menus/scanner_settings_screens.h"

namespace {

constexpr int kSlotSupervisorTitle = 305;
constexpr int kSlotSupervisorFirst = 306;  // "1.Remote Link" .. "4.Information"
constexpr int kSlotSettingTitle = 326;
constexpr int kSlotSettingFirst = 327;  // "1.Equipment ID" .. "8.Freq. set"
constexpr int kSettingItems = 8;
constexpr int kSettingItemsWithoutRf = 7;
constexpr char kRadioRf = '4';

const char* T(int slot) { return MenuText_Slot(slot); }

}  // namespace

void SupervisorMenuMain()
{
    SupervisorPasswordPrompt();
    Kernel_RemoteLink_RealTime(1);

    // Held here rather than as globals: this loop never returns, and the texts are slot
    // addresses, so a language switch shows in every menu at once.
    std::array<SMENU_SCROLL_ITEM, kSettingItems> settingItems{{
        {T(kSlotSettingFirst), &SetEquipmentId, nullptr},
        {T(kSlotSettingFirst + 1), &SetBiosPassword, nullptr},
        {T(kSlotSettingFirst + 2), &SupMenu_FactoryDefaults, nullptr},
        {T(kSlotSettingFirst + 3), nullptr, &Menu_EnvironmentMenu()},
        {T(kSlotSettingFirst + 4), &SupMenu_Scanner, nullptr},
        {T(kSlotSettingFirst + 5), &SupMenu_Language, nullptr},
        {T(kSlotSettingFirst + 6), &SupMenu_LinkingPort, nullptr},
        {T(kSlotSettingFirst + 7), &SupMenu_FreqSet, nullptr},
    }};
    // "8.Freq. set" is the RF module's region: only terminals with one offer it.
    const int settings = Ident_GetRadioOption() == kRadioRf ? kSettingItems : kSettingItemsWithoutRf;
    SMENU_SCROLL settingMenu{settings, 1, 0, T(kSlotSettingTitle), 0, settings, settingItems.data()};

    std::array<SMENU_SCROLL_ITEM, 4> supervisorItems{{
        {T(kSlotSupervisorFirst), nullptr, &Menu_RemoteLinkMenu()},
        {T(kSlotSupervisorFirst + 1), &SupMenu_FormatDisk, nullptr},
        {T(kSlotSupervisorFirst + 2), nullptr, &settingMenu},
        {T(kSlotSupervisorFirst + 3), &ShowVersionInfo, nullptr},
    }};
    SMENU_SCROLL supervisorMenu{4, 1, 0, T(kSlotSupervisorTitle), 0, 4, supervisorItems.data()};
    for (;;) Kernel_prc_menu_scroll(&supervisorMenu);
}
