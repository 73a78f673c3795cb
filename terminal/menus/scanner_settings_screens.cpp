// The reader settings screens over the menu data: sub-menus, the Disable/Enable picker, value menus,
// typed numbers, lengths, times, the code ID and the preamble and postamble texts.
#include "terminal/menus/scanner_settings_screens.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/text_output.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/menus/change_this_picker.h"
#include "terminal/menus/menu_engine.h"
#include "terminal/menus/menu_resets.h"
#include "terminal/menus/menu_texts.h"
#include "terminal/menus/scanner_menu_data.h"
#include "terminal/menus/screen_io.h"
#include "terminal/menus/system_screens.h"
#include "terminal/scan/scan_engine.h"

namespace {

constexpr int kMaxLines = 8;
constexpr int kValueBytes = 24;

// Labels of the screens.
constexpr int kSlotPreambleTitle = 406;
constexpr int kSlotPostambleTitle = 409;
constexpr int kSlotCodeIdTitle = 440;
constexpr int kSlotCcdCurrent = 441;
constexpr int kSlotInputLength = 442;
constexpr int kSlotLengthTitle = 657;
constexpr int kSlotLengthLabels = 658;  // "Current Len.1:", "Current Len.2:", "Range:", "Input Len.1:", "Input Len.2:"
constexpr int kSlotImagerCurrent = 663;
constexpr int kSlotInputSet = 664;
constexpr int kSlotImagerRange = 665;
constexpr int kSlotOcrCharsTitle = 1049;
constexpr int kSlotMinMaxLabels = 1050;  // "Current Min.:", "Current Max.:", "Range:", "Input Min.:", "Input Max.:"
constexpr BYTE kCodeIdParam = 8;

struct PickerState {
    int group = 0;
    int param = 0;
    int first = 0;
    int second = 1;
};

// The menu whose item runs, the picker's setting and the value menu that runs.
const ScanMenu* currentMenu = nullptr;
PickerState picker;
const ScanItem* valueMenu = nullptr;

bool Imager() { return Scan_EngineType() == kEngineImager; }

const char* T(int slot) { return MenuText_Slot(slot); }

const char* TitleOf(const ScanItem& item) { return item.titleSlot >= 0 ? T(item.titleSlot) : item.fixedTitle; }

int ReadSetting(int group, int param, bool wide = false)
{
    char value[kValueBytes] = {};
    Kernel_SCAN_QueryStatus(group, param, value);
    if (wide) {
        std::int32_t word = 0;
        std::memcpy(&word, value, sizeof word);
        return word;
    }
    return static_cast<unsigned char>(value[0]);
}

// The imager keeps its settings in the settings record as the CCD does: an accepted change made
// outside a program's edit copy is saved at once.
void SaveImagerChange()
{
    if (Imager() && !Bios_IsEditMode()) Bios_SaveToFlash();
}

void WriteSetting(int group, int param, int value, bool wide = false)
{
    char bytes[kValueBytes] = {};
    if (wide) {
        const std::int32_t word = value;
        std::memcpy(bytes, &word, sizeof word);
    } else {
        bytes[0] = static_cast<char>(value);
    }
    if (Kernel_SCAN_SendCommand(group, param, bytes) == 1) SaveImagerChange();
}

void WriteText(int group, int param, const char* text)
{
    if (Kernel_SCAN_SendCommand(group, param, text) == 1) SaveImagerChange();
}

// One typed number on row 3; true when it was confirmed (neither ESC nor an empty line).
bool ReadNumber(int row, const char* format, int alphaKey, int& value)
{
    Screen_InputOptions(alphaKey);
    Kernel_gotoxy(0, row);
    Kernel_Set_Cursor(kCursorBlock);
    value = 0;
    const int result = Kernel_scanf(format, &value);
    Kernel_Set_Cursor(kCursorHidden);
    return result != kScanfEsc && result != kScanfNothing;
}

void PrintLabelValue(int row, const char* label, int value)
{
    Kernel_gotoxy(0, row);
    Kernel_printf("%s%d", label, value);
}

void PickFirst() { WriteSetting(picker.group, picker.param, picker.first); }
void PickSecond() { WriteSetting(picker.group, picker.param, picker.second); }

void RunPicker(const ScanItem& item)
{
    Lcd_ClearScreen();
    picker = {item.group, item.param, 0, item.a};
    const int stored = ReadSetting(item.group, item.param);
    // The CCD opens on the stored value's item; the imager on "2.Enable" for any value but 0.
    const int start = Imager() ? (stored == 0 ? 1 : 2) : stored + 1;
    ChangeThisPicker_Run(TitleOf(item), start, &PickFirst, &PickSecond);
}

void StoreSelectedValue()
{
    const int index = Kernel_prc_menu_GetMenuSelect() - 1;
    if (!valueMenu || index < 0 || index >= valueMenu->valueCount) return;
    WriteSetting(valueMenu->group, valueMenu->param, valueMenu->values[index].value);
}

void RunValueMenu(const ScanItem& item)
{
    Lcd_ClearScreen();
    const int stored = ReadSetting(item.group, item.param);
    // The item of the stored value; a value without one starts on the fallback item, or beyond the
    // list, which the menu refuses so that the screen returns at once.
    int start = item.a != 0 ? item.a : item.valueCount + 1;
    std::vector<SMENU_SCROLL_ITEM> items;
    for (int i = 0; i < item.valueCount; ++i) {
        const ScanValue& value = item.values[i];
        if (value.value == stored) start = i + 1;
        items.push_back({value.slot >= 0 ? T(value.slot) : value.fixed, &StoreSelectedValue, nullptr});
    }
    SMENU_SCROLL menu{item.valueCount, start, 1, TitleOf(item), 0, std::min<int>(item.valueCount, kMaxLines),
                      items.data()};
    const ScanItem* outer = valueMenu;
    valueMenu = &item;
    Kernel_prc_menu_scroll(&menu);
    valueMenu = outer;
}

// The CCD's length and truncation inputs: at or above the maximum stores the maximum, below 1 stores 0.
void CcdMenu_NumberInput(int group, int param, const char* title, int maximum)
{
    Lcd_ClearScreen();
    const int stored = ReadSetting(group, param);
    Screen_PrintAt(0, 0, title);
    Kernel_gotoxy(0, 1);
    Kernel_printf("%s%2d", T(kSlotCcdCurrent), stored);
    Screen_PrintAt(0, 2, T(kSlotInputLength));
    int value = 0;
    if (!ReadNumber(3, "%2d", 0, value)) return;
    if (value >= maximum) value = maximum;
    if (value < 1) value = 0;
    WriteSetting(group, param, value);
}

void ImagerNumberInput(const ScanItem& item)
{
    const bool wide = (item.flags & kScanFlagWide) != 0;
    Lcd_ClearScreen();
    const int stored = ReadSetting(item.group, item.param, wide);
    Screen_PrintAt(0, 0, TitleOf(item));
    PrintLabelValue(1, T(kSlotImagerCurrent), stored);
    Screen_PrintAt(0, 2, T(kSlotInputSet));
    Kernel_gotoxy(0, 6);
    Kernel_printf("%s%d~%d", T(kSlotImagerRange), item.a, item.b);
    int value = 0;
    const bool alpha = (item.flags & kScanFlagAlpha) != 0;
    if (!ReadNumber(3, (item.flags & kScanFlagWide3) ? "%3d" : "%2d", alpha ? 1 : 0, value)) return;
    if (item.flags & kScanFlagClamp) value = std::clamp(value, item.a, item.b);
    else if (value < item.a || value > item.b) return;
    WriteSetting(item.group, item.param, value, wide);
}

void TenthsInput(const ScanItem& item)
{
    Lcd_ClearScreen();
    const int stored = ReadSetting(item.group, item.param);
    Screen_PrintAt(0, 0, TitleOf(item));
    Kernel_gotoxy(0, 1);
    if (stored % 10 != 0) Kernel_printf("%s%d.%ds", T(kSlotImagerCurrent), stored / 10, stored % 10);
    else Kernel_printf("%s%ds", T(kSlotImagerCurrent), stored / 10);
    Screen_PrintAt(0, 2, T(kSlotInputSet));
    Kernel_gotoxy(0, 6);
    Kernel_printf("%s%d~%d", T(kSlotImagerRange), item.a, item.b);
    int value = 0;
    if (!ReadNumber(3, "%2d", 0, value)) return;
    WriteSetting(item.group, item.param, std::clamp(value, item.a, item.b));
}

// Two numbers of one setting pair: both are written only when both were confirmed in range.
void PairInput(int group, int firstParam, int title, int labels, const char* format, int low, int high)
{
    Lcd_ClearScreen();
    Screen_PrintAt(0, 0, T(title));
    PrintLabelValue(1, T(labels), ReadSetting(group, firstParam));
    PrintLabelValue(4, T(labels + 1), ReadSetting(group, firstParam + 1));
    Kernel_gotoxy(0, 8);
    Kernel_printf("%s%d~%d", T(labels + 2), low, high);
    Screen_PrintAt(0, 2, T(labels + 3));
    Screen_PrintAt(0, 5, T(labels + 4));
    int first = 0;
    if (!ReadNumber(3, format, 0, first) || first < low || first > high) return;
    int second = 0;
    if (!ReadNumber(6, format, 0, second) || second < low || second > high) return;
    WriteSetting(group, firstParam, first);
    WriteSetting(group, firstParam + 1, second);
}

void ShowCodeId(const ScanItem& item)
{
    Lcd_ClearScreen();
    char id[kValueBytes] = {};
    Kernel_SCAN_QueryStatus(item.group, item.param, id);
    id[2] = '\0';
    Screen_PrintAt(0, 0, T(kSlotCodeIdTitle));
    Kernel_gotoxy(0, 1);
    Kernel_printf("%s%2s", T(kSlotCcdCurrent), id);
    Screen_WaitKey();
}

void TextInput(const ScanItem& item)
{
    const bool preamble = item.param == 3;
    Lcd_ClearScreen();
    char stored[kValueBytes] = {};
    Kernel_SCAN_QueryStatus(item.group, item.param, stored);
    stored[kValueBytes - 1] = '\0';
    const int title = preamble ? kSlotPreambleTitle : kSlotPostambleTitle;
    Screen_PrintAt(0, 0, T(title));
    Screen_PrintAt(0, 1, T(title + 1));
    Screen_PrintAt(0, 2, stored);
    Screen_PrintAt(0, 4, T(title + 2));
    Screen_InputOptions(1);
    Kernel_gotoxy(0, 5);
    Kernel_Set_Cursor(kCursorBlock);
    char typed[kValueBytes] = {};
    const int result = Kernel_scanf("%12s", typed);
    Kernel_Set_Cursor(kCursorHidden);
    if (result == kScanfEsc) return;
    // An empty confirmed line clears the text.
    WriteText(item.group, item.param, result == kScanfNothing ? "" : typed);
}

void RunMenu(const ScanMenu& menu);

void RunSelectedItem()
{
    const int index = Kernel_prc_menu_GetMenuSelect() - 1;
    if (!currentMenu || index < 0 || index >= currentMenu->count) return;
    const ScanItem& item = currentMenu->items[index];
    switch (item.kind) {
    case ScanLeaf::kMenu: RunMenu(*item.menu); break;
    case ScanLeaf::kPicker: RunPicker(item); break;
    case ScanLeaf::kValues: RunValueMenu(item); break;
    case ScanLeaf::kNumber:
        if (Imager()) ImagerNumberInput(item);
        else CcdMenu_NumberInput(item.group, item.param, TitleOf(item), item.b);
        break;
    case ScanLeaf::kCodeId: ShowCodeId(item); break;
    case ScanLeaf::kText: TextInput(item); break;
    case ScanLeaf::kLength: PairInput(item.group, item.param, kSlotLengthTitle, kSlotLengthLabels, "%2d", item.a, item.b); break;
    case ScanLeaf::kTenths: TenthsInput(item); break;
    case ScanLeaf::kTwoNumbers:
        PairInput(item.group, item.param, kSlotOcrCharsTitle, kSlotMinMaxLabels, "%3d", item.a, item.b);
        break;
    case ScanLeaf::kReadingTest: SysMenu_ScannerTest(); break;
    case ScanLeaf::kNone: break;
    }
}

// Runs a menu of the tree until ESC; its items find themselves through the last selection.
void RunMenu(const ScanMenu& menu)
{
    std::vector<SMENU_SCROLL_ITEM> items;
    for (int i = 0; i < menu.count; ++i) {
        const ScanItem& item = menu.items[i];
        items.push_back({item.textSlot >= 0 ? T(item.textSlot) : "",
                         item.kind == ScanLeaf::kNone ? nullptr : &RunSelectedItem, nullptr});
    }
    SMENU_SCROLL descriptor{menu.count, 1, 0, T(menu.titleSlot), 0, std::min<int>({menu.lines, menu.count, kMaxLines}),
                            items.data()};
    const ScanMenu* outer = currentMenu;
    currentMenu = &menu;
    Kernel_prc_menu_scroll(&descriptor);
    currentMenu = outer;
}

}  // namespace

void SupMenu_Scanner()
{
    const int engine = Scan_EngineType();
    if (engine != kEngineCcd && engine != kEngineImager) return;
    Scan_ConfigStart();
    RunMenu(engine == kEngineCcd ? ScanMenu_CcdRoot() : ScanMenu_ImagerRoot());
    Scan_ConfigEnd();
}

void ScannerScreens_ResetGlobals()
{
    currentMenu = nullptr;
    picker = PickerState{};
    valueMenu = nullptr;
}
