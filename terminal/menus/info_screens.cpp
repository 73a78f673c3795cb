// The version screens of the system menu ("6.System Info.") and the user menu ("4.Information").
#include <cstdio>
#include <cstring>

#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/comms/radio.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/scan/scan_engine.h"
#include "terminal/menus/screen_io.h"
#include "terminal/menus/system_screens.h"

namespace {

constexpr const char* kIplVersion = "1.00";
constexpr const char* kBootVersion = "1.00";
constexpr char kRadioRf = '4';
// With the 30 ms pause after each miss, a silent RF host holds the screen for about 1.2 seconds
// before its version line is given up.
constexpr int kRfVersionTries = 40;
constexpr unsigned kRfVersionWaitMs = 30;
constexpr int kScannerEngineCcd = 0;

// English is the fallback, so a language id without a case of its own also shows as "EN".
const char* LanguageTag(DWORD lcid)
{
    switch (lcid) {
    case kLangTraditionalChinese: return "CT";
    case kLangSimplifiedChinese: return "SC";
    case 1045: return "PL";
    default: return "EN";
    }
}

void ShowVersions(const char* title, bool userMenu)
{
    // The RF host is opened only for radio option '4', and the same flag guards the version query
    // and the close, so the two calls stay paired.
    const bool rf = Ident_GetRadioOption() == kRadioRf;
    if (rf) RFHost_Open();
    char kernel[32] = {};
    Kernel_GetKernelVer(kernel);
    const char* serial = Ident_GetSerialNumber();
    // The user menu's screen writes the identity defaults afresh each time it is shown.
    if (userMenu) Ident_SetDefaults();
    char scanner[128] = {};
    Scan_GetVersion(scanner);

    Kernel_clr_scr();
    Screen_PrintAt(0, 0, title);
    Kernel_gotoxy(0, 1);
    Kernel_printf("IPL    :%s", kIplVersion);
    Kernel_gotoxy(0, 2);
    Kernel_printf("BOOT   :%s", kBootVersion);
    Kernel_gotoxy(0, 3);
    Kernel_printf("Kernel :%s", kernel);
    Kernel_gotoxy(0, 4);
    Kernel_printf("SN     :%s", serial);
    Kernel_gotoxy(0, 5);
    Kernel_printf("DefLang:%s", LanguageTag(Ident_GetDefaultLanguage()));
    Kernel_gotoxy(0, 6);
    // A CCD version fits behind the label, while other engines get a row of their own, indented by
    // two. Both forms end in a newline, so the RF version starts on a fresh row.
    if (Scan_EngineType() == kScannerEngineCcd) Kernel_printf("Scanner:%s\n", scanner);
    else Kernel_printf("Scanner:\n  %s\n", scanner);
    if (rf) {
        char version[16] = {};
        // The first answer ends the loop. After 40 misses the RF line is simply left out.
        for (int attempt = 0; attempt < kRfVersionTries; ++attempt) {
            if (Kernel_RFHost_GetVersion(version) == 1) {
                Kernel_printf("R-4060 :%s-%s", version, Bios_GetRfRegion() == 2 ? "920" : "868");
                break;
            }
            Kernel_SysDelay(kRfVersionWaitMs);
        }
        // Closed before the key wait, which lasts as long as the user looks at the screen.
        RFHost_Close();
    }
    Screen_WaitKey();
}

}  // namespace

void SysMenu_VersionInfo() { ShowVersions("  Version Info.", false); }
void UserMenu_Information() { ShowVersions("  Version info.", true); }
