// The boot dispatcher: picks the boot mode from the keys held at power-on and runs its menu for good.
#include "terminal/menus/main_ui.h"

#include <cstdlib>
#include <cstring>

#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/boot/kernel_start.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/menus/boot_state.h"
#include "terminal/menus/factory_programs.h"
#include "terminal/menus/not_built_screen.h"

namespace {

// The serial number's digits from this character on seed the random numbers.
constexpr std::size_t kSeedOffset = 3;

// The supervisor menu is not part of this build: the
// terminal stays on a screen that says so, as that program never returns either.
[[noreturn]] void StayNotBuilt()
{
    for (;;) Menu_ShowNotBuilt();
}

void SeedRandom(const char* serial)
{
    if (serial && std::strlen(serial) > kSeedOffset) std::srand(static_cast<unsigned>(std::atoi(serial + kSeedOffset)));
}

}  // namespace

void MainUI_Start()
{
    const char* serial = Ident_GetSerialNumber();
    MainUI_SetAppStarted(1);
    if (MainUI_NoMenuForTests()) return;
    Kernel_lcd_backlit_Setlv(static_cast<int>(Bios_GetLcdBacklightLevel()));
    // The factory-test input is a board line that the simulated board never drives.
    SeedRandom(serial);

    const DWORD held = Boot_GetPowerOnKeyMask();
    switch (held) {
    case kComboRunInTest:
        MainUI_SetBootMode(kBootRunInTest);
        RunIn_Main();
    case kComboInspection:
        MainUI_SetBootMode(kBootInspection);
        inspect_main();
    case kComboHold:
        // The board hook does nothing here; the application task calls again after its delay.
        return;
    case kComboDefaults:
        Kernel_BIOS_SetDefault();
        break;
    case kComboSystemMenu:
        MainUI_SetBootMode(kBootSystemMenu);
        Menu_SetEnvironmentItems(0);
        Menu_SetRemoteLinkItems(0);
        Kernel_RemoteLink_RealTime(1);
        SystemMenu_Run();
        return;
    case kComboSupervisor:
        MainUI_SetBootMode(kBootSupervisor);
        Menu_SetEnvironmentItems(1);
        Menu_SetRemoteLinkItems(1);
        StayNotBuilt();
    default:
        break;
    }
    MainUI_SetBootMode(kBootUserMenu);
    Menu_SetRemoteLinkItems(0);
    Kernel_RemoteLink_RealTime(1);
    UserMenu_Run();
}
