// Run Program: copy the start program into the program folder, list bas and bin files, run the
// chosen BASIC program and put the terminal back into its known state afterwards.
#include "terminal/boot/program_manager.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "terminal/basic/basic_run.h"
#include "terminal/boot/boot_resets.h"
#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/boot/kernel_start.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/datamagic/data_magic.h"
#include "terminal/kernel/device/pc_file_copy.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/display/lcd.h"
#include "terminal/kernel/display/lcd_store.h"
#include "terminal/kernel/display/line_input.h"
#include "terminal/kernel/display/scan_calls.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/display/text_output.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/kernel/storage/volumes.h"
#include "terminal/menus/menu_engine.h"
#include "terminal/menus/menu_slots.h"
#include "terminal/menus/menu_texts.h"
#include "terminal/sdk/kernel_api_table.h"

namespace {

// Offers the programs of kProgramFolder in a menu, runs the chosen one and puts the terminal back.
// SysMenu_RunProgram first copies the start program in, so that it can appear in the list, then
// builds the entries, shows them and hands the choice to RunChosen. That switches to the second
// settings copy before anything runs, and each way out of it switches back and restores the flag
// read before the menu. programRan is the state kept between calls: it is set after a BASIC run
// and decides whether choosing a bin file ends in the full clean-up.
constexpr std::size_t kMinStartPath = 5;
constexpr int kMaxMenuLines = 8;
constexpr std::size_t kNameChars = 8;
constexpr std::size_t kExtChars = 3;

std::atomic<int> programRan{0};

void ResetProgramManager() { programRan = 0; }


void ShowAndWait(int slot)
{
    Lcd_ClearScreen();
    Lcd_GotoXY(0, 0);
    Lcd_Puts(MenuText_Slot(slot), 0, 1);
    Menu_WaitKey();
}

void CopyStartProgram()
{
    const char* startPath = Boot_GetStartPath();
    if (!startPath || std::strlen(startPath) < kMinStartPath) return;
    const std::string name(ProgramManager_FileNameOf(startPath));
    const std::string target = std::string(kProgramFolder) + name;
    Kernel_CopyFileToTerminal(startPath, target.c_str());
}

// Never looks past the given number of characters, so a name that fills its whole field needs no
// zero behind it.
std::size_t Bounded(const char* text, std::size_t most)
{
    std::size_t n = 0;
    while (n < most && text[n] != '\0') ++n;
    return n;
}

// The bas and bin files of the program folder, in directory order.
int ListPrograms(std::unique_ptr<PROGRAM_ENTRY[]>& programs)
{
    const int found = Fat_ListDir(kProgramFolder, nullptr, 0, kListFiles);
    if (found <= 0) return 0;
    std::unique_ptr<FAT_DIR_ENTRY[]> entries(new (std::nothrow) FAT_DIR_ENTRY[static_cast<std::size_t>(found)]);
    programs.reset(new (std::nothrow) PROGRAM_ENTRY[static_cast<std::size_t>(found)]);
    if (!entries || !programs) return 0;
    // The first call only counted. The folder is read again to fill the array, and the loop is
    // held to both counts because the arrays have room for just the number found first.
    const int listed = Fat_ListDir(kProgramFolder, entries.get(), found, kListFiles);
    int count = 0;
    for (int i = 0; i < listed && i < found; ++i) {
        FAT_DIR_ENTRY& e = entries[static_cast<std::size_t>(i)];
        // Lower case lets one comparison match BAS, Bas and bas. The changed extension also goes
        // into the entry, so DEMO with BAS becomes "DEMO.bas".
        for (char& c : e.ext)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        const bool bas = std::memcmp(e.ext, "bas", kExtChars) == 0;
        if (!bas && std::memcmp(e.ext, "bin", kExtChars) != 0) continue;
        PROGRAM_ENTRY& p = programs[static_cast<std::size_t>(count++)];
        const std::size_t nameLength = Bounded(e.name, kNameChars);
        std::memcpy(p.text, e.name, nameLength);
        p.text[nameLength] = '.';
        // The longest text is 8 + 1 + 3 = 12 of the 16 bytes; the zero after it comes from the
        // entry's own initialiser.
        std::memcpy(p.text + nameLength + 1, e.ext, kExtChars);
        p.isBasic = bas ? 1 : 0;
    }
    return count;
}

// What a program may have changed, back to the terminal's own state.
void CleanUpAfterProgram(int selectWithEnt)
{
    TextBlock_ResetAll();
    Kernel_set_led(3, 2, 0);
    Kernel_Def_PKey(21, 21);
    Kernel_Def_PKey(22, 22);
    Kernel_Def_PKey(23, 23);
    Key_ResetFnKeys();
    // The live settings must be selected before the contrast is read below, or the program's own
    // value would be applied again.
    Bios_SelectCopy(0);
    Kernel_prc_menu_Set_SelectWithEnt(selectWithEnt);
    Lcd_ResetDisplay();
    Kernel_fcloseAll();
    Lcd_SetContrast(static_cast<int>(Bios_GetLcdContrast()));
    Kernel_USB_Close();
    Input_ResetScanfCtrl();
    Scan_Halt();
    Kernel_close_com(1);
    Kernel_set_led(2, 2, 0);
    Vibrator_Stop();
    DataMagic_Unload();
    Kernel_RemoteLink_RealTime(1);
}

// The paths that leave before a program has run: the live settings and the flag come back.
void LeaveWithoutRun(int selectWithEnt)
{
    Bios_SelectCopy(0);
    Kernel_prc_menu_Set_SelectWithEnt(selectWithEnt);
}

void RunChosen(const PROGRAM_ENTRY& entry, int selectWithEnt)
{
    // What a program changes in the settings lasts only while it runs.
    Bios_SelectCopy(1);
    if (entry.isBasic) {
        // Cleared before the open-file test, so a run refused there leaves the flag at 0 even if
        // an earlier program had set it.
        programRan = 0;
        const std::string path = std::string(kProgramFolder) + entry.text;
        if (Fat_IsFileOpen(path.c_str())) {
            ShowAndWait(kSlotFileIsUsing);
            LeaveWithoutRun(selectWithEnt);
            return;
        }
        Input_ResetScanfCtrl();
        Key_ResetFnKeys();
        bas_run_file(entry.text);
        programRan = 1;
    } else {
        // A native program would find the kernel's routines in the table; the board's hook that
        // starts one does nothing here.
        ApiTable_Build();
        // At 0 only the settings copy and the menu flag need to go back. At 1, left by an earlier
        // BASIC run, the full clean-up below follows although nothing ran this time.
        if (programRan == 0) {
            // Nothing has changed since the choice.
            LeaveWithoutRun(selectWithEnt);
            return;
        }
    }
    CleanUpAfterProgram(selectWithEnt);
}

}  // namespace

std::string_view ProgramManager_FileNameOf(std::string_view pcPath)
{
    // Either separator counts, so "C:\Work/demo.bas" gives "demo.bas", and a path ending in a
    // separator gives an empty name. The result points into the caller's text and lasts no longer
    // than that text does.
    const std::size_t cut = pcPath.find_last_of("/\\");
    return cut == std::string_view::npos ? pcPath : pcPath.substr(cut + 1);
}

int ProgramManager_ProgramRan() { return programRan; }

void SysMenu_RunProgram()
{
    CopyStartProgram();
    const int selectWithEnt = Kernel_prc_menu_Get_SelectWithEnt();
    std::unique_ptr<PROGRAM_ENTRY[]> programs;
    const int count = ListPrograms(programs);
    if (count == 0) {
        ShowAndWait(kSlotNoProgramFile);
        return;
    }
    std::unique_ptr<SMENU_SCROLL_ITEM[]> items(new (std::nothrow) SMENU_SCROLL_ITEM[static_cast<std::size_t>(count)]);
    if (!items) {
        ShowAndWait(kSlotNoProgramFile);
        return;
    }
    // The items borrow the names and do not copy them, so programs has to stay alive until the
    // menu has returned.
    for (int i = 0; i < count; ++i) items[static_cast<std::size_t>(i)].text = programs[static_cast<std::size_t>(i)].text;
    SMENU_SCROLL menu;
    menu.count = count;
    menu.start = 1;
    menu.returnAfterRun = 1;
    menu.title = MenuText_Slot(kSlotSelectProgram);
    menu.titleRow = 0;
    menu.lines = count < kMaxMenuLines ? count : kMaxMenuLines;
    menu.items = items.get();
    const int chosen = Kernel_prc_menu_scroll(&menu);
    // An index outside the list means no choice was made; nothing needs restoring, since the
    // settings copy is switched only in RunChosen.
    if (chosen < 0 || chosen >= count) return;
    RunChosen(programs[static_cast<std::size_t>(chosen)], selectWithEnt);
}

void ProgramManager_ResetGlobals()
{
    ResetProgramManager();
}
