// The supervisor's "4.Information": board, kernel, scanner and identity versions, and the RF module's.

#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/comms/rf_host.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/scan/scan_engine.h"
#include "terminal/menus/screen_io.h"
#include "terminal/menus/supervisor_menu.h"

namespace {

// Gathers the terminal's version details and shows them as pages, each held until a key is
// pressed. ShowVersionInfo reads the kernel and scanner texts first, then chooses the pages by
// engine. An imager gets the common page without a scanner line, then a page for its scanner text.
// Other engines get the line on the common page, followed by the radio page when the radio option
// is '4'.
constexpr const char* kTitle = "  Version Info.";
// The simulated board's boot loaders.
constexpr const char* kIplVersion = "1.00";
constexpr const char* kBootVersion = "1.00";
constexpr char kRadioRf = '4';
constexpr char kEngineCharImager = '2';
constexpr int kRfVersionTries = 40;
constexpr unsigned kRfVersionWaitMs = 30;
constexpr DWORD kLangPolish = 1045;
constexpr int kRfRegion920 = 2;

const char* LanguageTag(DWORD lcid)
{
    switch (lcid) {
    case kLangTraditionalChinese: return "CT";
    case kLangSimplifiedChinese: return "SC";
    case kLangPolish: return "PL";
    // An identifier without a case also reads as English, so a new language needs its own case
    // here.
    default: return "EN";
    }
}

void Line(int row, const char* label, const char* value)
{
    Kernel_gotoxy(0, row);
    Kernel_printf("%s%s", label, value);
}

// The first page; the scanner's line only when its version fits on one line.
void ShowFirstPage(const char* kernel, const char* scanner, bool scannerLine)
{
    Kernel_clr_scr();
    Screen_PrintAt(0, 0, kTitle);
    int row = 1;
    Line(row++, "IPL    :", kIplVersion);
    Line(row++, "BOOT   :", kBootVersion);
    Line(row++, "Kernel :", kernel);
    // Without this line the rows below move up one: the serial number goes from row 5 to row 4.
    if (scannerLine) Line(row++, "Scanner:", scanner);
    Line(row++, "SN     :", Ident_GetSerialNumber());
    Line(row++, "HW Ver.:", Ident_GetPcbaVersion());
    Line(row++, "HW Int.:", Ident_GetHwVersion());
    Line(row, "DefLang:", LanguageTag(Ident_GetDefaultLanguage()));
    Screen_WaitKey();
}

void ShowRfPage()
{
    Kernel_clr_scr();
    Screen_PrintAt(0, 0, kTitle);
    char version[kRfVersionLength + 1] = {};
    // Asks until the module answers with 1, waiting at most 40 x 30 ms, about 1.2 seconds, before
    // the page is drawn anyway.
    for (int attempt = 0; attempt < kRfVersionTries; ++attempt) {
        if (Kernel_RFHost_GetVersion(version) == 1) break;
        Kernel_SysDelay(kRfVersionWaitMs);
    }
    Kernel_gotoxy(0, 1);
    Kernel_printf("R-4060 :%s-%s", version, Bios_GetRfRegion() == kRfRegion920 ? "920" : "868");
    RFHost_Close();
    Screen_WaitKey();
}

}  // namespace

void ShowVersionInfo()
{
    char kernel[32] = {};
    Kernel_GetKernelVer(kernel);
    char scanner[128] = {};
    Scan_GetVersion(scanner);
    if (Ident_GetScannerEngine() != kEngineCharImager) {
        const bool rf = Ident_GetRadioOption() == kRadioRf;
        // Opened before the first page; ShowRfPage closes it, so both must stay under the same
        // condition.
        if (rf) RFHost_Open();
        ShowFirstPage(kernel, scanner, true);
        if (rf) ShowRfPage();
        return;
    }
    // The imager's revision text is long: it gets a page of its own.
    ShowFirstPage(kernel, scanner, false);
    Kernel_clr_scr();
    Screen_PrintAt(0, 0, kTitle);
    Kernel_gotoxy(0, 1);
    Kernel_printf("Scanner:\n  %s", scanner);
    Screen_WaitKey();
}
