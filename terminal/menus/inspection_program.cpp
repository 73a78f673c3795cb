// The inspection program: its preparation of the terminal, its screens and its service loop.
#include <cstdio>
#include <cstring>

#include "terminal/kernel/boot/clock.h"
#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/device/serial_channels.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/storage/disk_layer.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/menus/factory_programs.h"
#include "terminal/menus/factory_texts.h"
#include "terminal/scan/scan_engine.h"

namespace {

constexpr int kTitleBlock = 1;
constexpr int kIdentityBlock = 3;
constexpr int kFontSlot = 0;
constexpr int kColumns = 20;
constexpr int kTitleRows = 4;
constexpr int kIdentityRows = 5;
constexpr int kIdentityTop = 64;
constexpr DWORD kComBaud = 115200;
constexpr unsigned kLoopWaitMs = 10;
constexpr const char* kStartClock = "20140101000000";
constexpr DWORD kLangPolish = 1045;

// The clock line is held off while a screen is drawn, then set back as it was.
class ClockHeldOff {
public:
    ClockHeldOff() { Inspect_SetClockLine(0); }
    // Turns the line on whatever it was before, so the first screen drawn also starts the clock.
    // Holders may nest: inspect_screen_init calls inspect_show_identity last, so the inner one
    // turns the clock on only after the drawing is done.
    ~ClockHeldOff() { Inspect_SetClockLine(1); }
    ClockHeldOff(const ClockHeldOff&) = delete;
    ClockHeldOff& operator=(const ClockHeldOff&) = delete;
};

// Leaves the new block current and cleared, so the block defined last is the one that later output
// goes to.
void DefineBlock(int id, int rows, int y)
{
    unsigned int colour = 0;
    Kernel_DefineTextBlock(id, kFontSlot, kBlockModeNormal, &colour, kColumns, rows, 0, y);
    Kernel_SetTextBlock(id, 0);
    Kernel_SwitchTextBlock(id);
    Kernel_clr_scr();
}

// C: is 16 MB or 32 MB, D: 20 MB or 60 MB; the FAT's own space makes the counted size smaller.
int SizeMb(int kilobytes)
{
    // Rounds up to whole megabytes: 15900 KB counts as 16. Zero or a negative size gives 0.
    return kilobytes <= 0 ? 0 : (kilobytes + 1023) / 1024;
}

void PrintDriveLine()
{
    int cMb = 0;
    int dMb = 0;
    Inspect_MemorySizes(cMb, dMb);
    Kernel_printf("C:%dM D:%dM", cMb, dMb);
    // Asked before the size, so E: is measured only with a card in place.
    if (!Disk_SdCardPresent()) {
        Kernel_printf(" E:No");
        return;
    }
    const int eMb = SizeMb(Kernel_DiskE_totalsize());
    // From 1000 MB on, the size is shown in gigabytes, rounded up: 7580 MB becomes "8G". This
    // keeps the drive line short.
    if (eMb >= 1000) Kernel_printf(" E:%dG", (eMb + 1023) / 1024);
    else Kernel_printf(" E:%dM", eMb);
}

}  // namespace

const char* Inspect_LanguageCode(DWORD lcid)
{
    switch (lcid) {
    case kLangTraditionalChinese: return "CT";
    case kLangSimplifiedChinese: return "SC";
    case kLangPolish: return "PL";
    default: return "EN";
    }
}

DWORD Inspect_StoredLanguage()
{
    // The identity's reader knows no Polish and would store English over it.
    const DWORD stored = Ident_Record().defaultLanguage;
    return stored == kLangPolish ? stored : Ident_GetDefaultLanguage();
}

void Inspect_MemorySizes(int& cMb, int& dMb)
{
    // The counted size is snapped to the fitted one: up to 16 MB reads as 16 and anything above as
    // 32, so 16385 KB, which rounds to 17, already gives 32. D: works the same way with 20 and 60.
    cMb = SizeMb(Kernel_DiskC_totalsize()) <= 16 ? 16 : 32;
    dMb = SizeMb(Kernel_DiskD_totalsize()) <= 20 ? 20 : 60;
}

// The title block is defined last so that it is current when inspect_show_identity notes the block
// to go back to.
void inspect_screen_init()
{
    ClockHeldOff held;
    DefineBlock(kIdentityBlock, kIdentityRows, kIdentityTop);
    DefineBlock(kTitleBlock, kTitleRows, 0);
    Kernel_gotoxy(0, 0);
    inspect_show_identity();
}

// Leaves the title block current and empty below row 0. The tests start with this call, since
// Inspect_ShowName and Inspect_ShowOutcome write to whichever block is current.
void inspect_show_title()
{
    ClockHeldOff held;
    Kernel_SwitchTextBlock(kTitleBlock);
    Kernel_clr_scr();
    Kernel_gotoxy(0, 0);
    Kernel_printf(kTextInspectTitle, kInspectVersion);
    Kernel_gotoxy(0, 1);
}

void inspect_show_identity()
{
    ClockHeldOff held;
    // Block and cursor are noted before the switch and handed back at the end, because this is
    // also called between a write's name and its outcome.
    const int block = TextBlock_GetCurrent();
    const POINT cursor = Kernel_GetTextBlockCur(block);
    // The identity defaults are written when the program starts and before every identity write,
    // not here: redrawing must not undo the hardware version the station has just written.
    Kernel_SwitchTextBlock(kIdentityBlock);
    Kernel_clr_scr();
    Kernel_gotoxy(0, 0);
    Kernel_printf("SN     :%s", Ident_GetSerialNumber());
    Kernel_gotoxy(0, 1);
    Kernel_printf("PCBA   :%s", Ident_GetPcbaVersion());
    Kernel_gotoxy(0, 2);
    Kernel_printf("HW.Int :%s", Ident_GetHwVersion());
    Kernel_gotoxy(0, 3);
    Kernel_printf("DefLang:%s", Inspect_LanguageCode(Inspect_StoredLanguage()));
    Kernel_gotoxy(0, 4);
    PrintDriveLine();
    Kernel_SetTextBlockCur(block, cursor.x, cursor.y);
}

void Inspect_ShowName(const char* name)
{
    Kernel_gotoxy(0, 1);
    // Clearing to the end of the row removes the tail of a longer text shown there before.
    Kernel_clr_eol();
    Kernel_puts(name);
}

void Inspect_ShowOutcome(const char* outcome)
{
    Kernel_gotoxy(0, 2);
    Kernel_clr_eol();
    Kernel_puts(outcome);
}

// The status bar, backlight timer and auto power-off are set after the factory settings are
// loaded, so that the load can't replace them. The blocks are built again before the title is
// drawn into one of them.
void Inspect_PrepareTerminal()
{
    Kernel_BIOS_SetDefault();
    Bios_MarkForDefaults();
    Kernel_SetStatusBAR(0);
    inspect_screen_init();
    inspect_show_title();
    Kernel_lcd_backlit_SetTimer(0);
    Kernel_SetAutoPWOff(0);
}

void inspect_key_tests()
{
    const DWORD held = Factory_BoardKeyMask();
    // Compared as a whole mask, so exactly these two keys must be held. FN + P1 with the trigger
    // pulled as well matches nothing.
    if (held == kInspectKeyDof) {
        if (Scan_EngineType() == kEngineImager) Imager_DofTest();
        else Ccd_DofTest();
    } else if (held == kInspectKeyScanLine) {
        Scan_ScanLineTest();
    }
}

void inspect_main()
{
    Kernel_set_time(kStartClock);
    Kernel_SetStatusBAR(0);
    inspect_screen_init();
    inspect_show_title();
    Inspect_IdentityDefaults();
    Kernel_lcd_backlit_SetTimer(0);
    Kernel_SetAutoPWOff(0);
    Key_DisableAlpha();
    // Each start of the program formats both drives, so no file on C: or D: outlives it.
    Kernel_DiskC_format();
    Kernel_DiskD_format();
    Bios_MarkForDefaults();
    // Drawn a second time because inspect_screen_init showed the identity before the defaults were
    // written and the drives formatted.
    inspect_show_identity();
    Kernel_USB_Open();
    Uart_OpenCom(kComBaud, 1, 0, 0, 3);
    UartRingResetHost();
    // One pass reads the keys once and runs at most one command. A command runs to its end first,
    // so during a long test neither the key combinations nor further commands are looked at.
    for (;;) {
        inspect_key_tests();
        inspect_dispatch();
        Factory_Wait(kLoopWaitMs);
    }
}
