// The Test menu's memory, buzzer, LCD and LED, and keypad tests.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>

#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/status_led.h"
#include "terminal/kernel/display/text_output.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/menus/menu_texts.h"
#include "terminal/menus/screen_io.h"
#include "terminal/menus/system_screens.h"

namespace {

// Runs the operator's hardware tests, each drawing its own screen and returning once a key ends
// it. The memory test runs once after a confirming '1' and reports a result. The buzzer and
// display tests loop, polling for a key between steps, while the keypad test blocks on each key
// and names it until ESC. Only the memory test judges its outcome; the others leave that to the
// operator's eyes and ears.
constexpr int kSlotMemoryTitle = 284;
constexpr int kSlotTestingRam = 288;
constexpr int kSlotTestFail = 289;
constexpr int kSlotTestOk = 290;
constexpr int kSlotBuzzerTitle = 291;
constexpr int kSlotKeypadTitle = 292;

// The memory the test owns: 1 MB of words, allocated for the test and freed after it.
constexpr unsigned kTestWords = 256 * 1024;

constexpr int kLowestTone = 28;
constexpr int kHighestTone = 100;
constexpr int kToneLength = 5;
constexpr unsigned kToneStepMs = 20;

constexpr int kHalfWidth = 80;
constexpr int kScreenWidth = 160;
constexpr int kRowsWithStatusBar = 144;
constexpr int kRowsWithoutStatusBar = 160;
constexpr int kContrastSteps = 10;
constexpr int kColourWaits = 100;
constexpr unsigned kColourWaitMs = 30;
constexpr int kLedSteady = 1;

const char* T(int slot) { return MenuText_Slot(slot); }

// The key test's name of a key character.
void NameKey(int key, char (&name)[16])
{
    switch (key) {
    case 5: std::snprintf(name, sizeof name, "<UP>"); break;
    case 6: std::snprintf(name, sizeof name, "<DOWN>"); break;
    case 7: std::snprintf(name, sizeof name, "<LEFT>"); break;
    case 11: std::snprintf(name, sizeof name, "<RIGHT>"); break;
    case 8: std::snprintf(name, sizeof name, "<BS>"); break;
    case 13: std::snprintf(name, sizeof name, "<ENT>"); break;
    case 21: std::snprintf(name, sizeof name, "<P1>"); break;
    case 22: std::snprintf(name, sizeof name, "<P2>"); break;
    case 23: std::snprintf(name, sizeof name, "<P3>"); break;
    case 32: std::snprintf(name, sizeof name, "<SP>"); break;
    case 4: std::snprintf(name, sizeof name, "<FN>"); break;
    // Other codes are shown as their character, so 65 gives "<A>".
    default: std::snprintf(name, sizeof name, "<%c>", static_cast<char>(key)); break;
    }
}

// Waits up to kColourWaits x 30 ms; true when a key came.
bool KeyDuringColour()
{
    for (int wait = 0; wait < kColourWaits; ++wait) {
        // The key is consumed here, so the one that ends the display test does not reach the menu
        // afterwards.
        if (Kernel_getchar()) return true;
        Kernel_SysDelay(kColourWaitMs);
    }
    return false;
}

}  // namespace

bool MemoryTest_Run(unsigned* words, unsigned count)
{
    // Each word holds (the low half of) its own address, so a stuck or crossed address line shows.
    auto own = [](const unsigned* word) { return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(word)); };
    // Volatile makes each write and read really happen; otherwise the compiler could assume the
    // values just stored and drop the check.
    volatile unsigned* cells = words;
    // All words are written before the first is read back. If two addresses reached the same cell,
    // the later write would replace the earlier value and the second pass would find it.
    for (unsigned i = 0; i < count; ++i) cells[i] = own(words + i);
    for (unsigned i = 0; i < count; ++i) {
        if (cells[i] != own(words + i)) return false;
    }
    return true;
}

void SysMenu_MemoryTest()
{
    Kernel_clr_scr();
    for (int row = 0; row < 4; ++row) Screen_PrintAt(0, row, T(kSlotMemoryTitle + row));
    for (;;) {
        const int key = Screen_WaitKey();
        if (key == 27) return;
        // Keys other than '1' and ESC are ignored, so the test does not start by accident.
        if (key == '1') break;
    }
    for (int row = 3; row >= 1; --row) Screen_ClearRow(row);
    Screen_PrintAt(0, 1, T(kSlotTestingRam));
    // The terminal tests the RAM it owns, never fixed addresses: a buffer allocated for the test.
    std::unique_ptr<unsigned[]> words(new (std::nothrow) unsigned[kTestWords]);
    // A failed allocation leaves a null pointer and is reported as a failed test, without touching
    // memory.
    const bool ok = words && MemoryTest_Run(words.get(), kTestWords);
    // Frees the megabyte before the wait below, which may last as long as the operator likes.
    words.reset();
    Screen_PrintAt(0, 2, T(ok ? kSlotTestOk : kSlotTestFail));
    Screen_WaitKey();
}

void SysMenu_BuzzerTest()
{
    Kernel_clr_scr();
    Screen_PrintAt(0, 0, T(kSlotBuzzerTitle));
    int tone = kLowestTone;
    int step = 1;
    int direction = 1;
    for (;;) {
        const int sequence[] = {tone, kToneLength, 0, 0};
        Kernel_on_beeper(sequence);
        Kernel_SysDelay(kToneStepMs);
        Screen_ClearRow(2);
        Kernel_gotoxy(0, 2);
        Kernel_printf("%d", step);
        if (Kernel_getchar()) break;
        // Tone and step move together, so the number shown is the tone minus 27: 1 at tone 28, 73
        // at tone 100. The direction turns at each end, so the sweep goes up and down without
        // leaving that range.
        tone += direction;
        step += direction;
        if (tone >= kHighestTone) direction = -1;
        if (tone <= kLowestTone) direction = 1;
    }
    Kernel_off_beeper();
}

void SysMenu_LcdLedTest()
{
    // Kept so that the operator's contrast can be put back after the loop has changed it.
    const int contrast = Kernel_lcd_contrast_Getlv();
    const int rows = Bios_GetStatusBar() == 1 ? kRowsWithStatusBar : kRowsWithoutStatusBar;
    Kernel_clr_scr();
    Kernel_fill_rect(0, 0, kHalfWidth, rows);
    static constexpr int kColours[] = {kLedRed, kLedGreen, kLedOrange};
    int level = contrast;
    bool stop = false;
    while (!stop) {
        for (int colour : kColours) {
            // Cycles through 1 to 10: level 4 becomes 5, and 10 % 10 + 1 wraps to 1. The step
            // comes before the set, so the first colour already differs from the stored contrast.
            level = level % kContrastSteps + 1;
            Kernel_lcd_contrast_Setlv(level);
            Kernel_set_led(colour, kLedSteady, 0);
            // Only the left half was filled, so reversing the full width swaps the dark and light
            // halves at each colour, and every pixel in the area is seen both ways.
            Kernel_reverse_rect(0, 0, kScreenWidth, rows);
            // The break leaves only the colour loop; the stored flag then ends the outer one.
            if ((stop = KeyDuringColour())) break;
        }
    }
    Kernel_clr_scr();
    Kernel_set_led(3, 2, 0);
    Kernel_lcd_contrast_Setlv(contrast);
}

void SysMenu_KeyTest()
{
    Kernel_clr_scr();
    // Drops keys still waiting, so that the first name shown belongs to a key pressed during the
    // test.
    Kernel_clr_kb();
    Kernel_en_alpha();
    Screen_PrintAt(0, 0, T(kSlotKeypadTitle));
    for (;;) {
        const int key = Screen_WaitKey();
        // ESC is the way out, so it is the one key the test does not name.
        if (key == 27) return;
        Screen_ClearRow(2);
        char name[16];
        NameKey(key, name);
        Screen_PrintAt(0, 2, name);
    }
}
