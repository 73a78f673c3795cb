// The supervisor's password prompt and its settings screens: equipment ID, password, factory defaults.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <span>

#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/line_input.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/menus/menu_texts.h"
#include "terminal/menus/screen_io.h"
#include "terminal/menus/supervisor_menu.h"

namespace {

constexpr int kSlotInputPassword = 310;
constexpr int kSlotPasswordError = 311;
constexpr int kSlotEquipmentTitle = 335;
constexpr int kSlotCurrent = 336;
constexpr int kSlotNewId = 337;
constexpr int kSlotNeed4 = 338;
constexpr int kSlotRange = 339;
constexpr int kSlotEidError = 340;
constexpr int kSlotSetPasswordTitle = 341;
constexpr int kSlotEnterNewPassword = 342;
constexpr int kSlotNeed5 = 343;
constexpr int kSlotConfirmPassword = 344;
constexpr int kSlotErrorPassword = 345;
constexpr int kSlotDefaultsFirst = 346;  // "  BIOS default", "All settings will", "be reset.", "1:Yes  2:No"

constexpr int kPasswordLength = 5;
constexpr int kEquipmentIdLength = 4;
constexpr int kMaxEquipmentId = 8999;
constexpr int kMessageRow = 5;
constexpr char kPasswordEcho = '*';
constexpr int kKeyEsc = 27;

const char* T(int slot) { return MenuText_Slot(slot); }

// A typed password: cleared when it goes, so no copy stays in memory.
struct PasswordText {
    std::array<char, kPasswordLength + 1> text{};
    PasswordText() = default;
    PasswordText(const PasswordText&) = delete;
    PasswordText& operator=(const PasswordText&) = delete;
    ~PasswordText() { Wipe(text); }
    static void Wipe(std::span<char> bytes)
    {
        volatile char* p = bytes.data();
        for (size_t i = 0; i < bytes.size(); ++i) p[i] = '\0';
    }
    size_t Length() const { return strnlen(text.data(), text.size()); }
};

// Line input of a password at the row: '*' echoed, digits only, no scanner. The length typed,
// or -1 after ESC.
int ReadPassword(int row, PasswordText& password)
{
    Screen_InputOptions(0);
    Kernel_scanf_ctrl_password(kPasswordEcho);
    Screen_ClearRow(row);
    Kernel_gotoxy(0, row);
    Kernel_Set_Cursor(kCursorBlock);
    const int read = Input_ReadLine(kPasswordLength, nullptr, password.text, nullptr);
    Kernel_Set_Cursor(kCursorHidden);
    Kernel_scanf_ctrl_password(0);
    return read == kReadLineEsc ? -1 : static_cast<int>(password.Length());
}

// Compares all five characters whatever the first difference, and leaves no copy of the stored one.
bool IsStoredPassword(const PasswordText& typed)
{
    PasswordText stored;
    Bios_GetPassword(stored.text.data());
    unsigned difference = 0;
    for (int i = 0; i < kPasswordLength; ++i)
        difference |= static_cast<unsigned char>(typed.text[static_cast<size_t>(i)]) ^
                      static_cast<unsigned char>(stored.text[static_cast<size_t>(i)]);
    return difference == 0;
}

// A message on the message row until a key is pressed.
void ShowUntilKey(int slot)
{
    Screen_PrintAt(0, kMessageRow, T(slot));
    Screen_WaitKey();
}

bool AllDigits(const char* text)
{
    return std::all_of(text, text + std::strlen(text), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void SupervisorPasswordPrompt()
{
    Kernel_clr_scr();
    Screen_PrintAt(0, 0, T(kSlotInputPassword));
    for (;;) {
        // ESC and an empty entry ask again: the supervisor menu has no other door.
        PasswordText typed;
        if (ReadPassword(1, typed) <= 0) continue;
        if (IsStoredPassword(typed)) break;
        ShowUntilKey(kSlotPasswordError);
        Screen_ClearRow(kMessageRow);
    }
    Kernel_clr_scr();
}

void SetEquipmentId()
{
    char current[kEquipmentIdLength + 1] = {};
    Bios_GetEquipmentId(current);
    Kernel_clr_scr();
    Screen_PrintAt(0, 0, T(kSlotEquipmentTitle));
    Kernel_gotoxy(0, 1);
    Kernel_printf("%s%4s", T(kSlotCurrent), current);
    Screen_PrintAt(0, 2, T(kSlotNewId));
    Kernel_gotoxy(0, 6);
    Kernel_printf("%s\n0000 ~ 8999", T(kSlotRange));
    Screen_InputOptions(0);
    Kernel_gotoxy(0, 3);
    Kernel_Set_Cursor(kCursorBlock);
    char typed[kEquipmentIdLength + 1] = {};
    const int result = Kernel_scanf("%4s", typed);
    Kernel_Set_Cursor(kCursorHidden);
    if (result == kScanfEsc || result <= kScanfNothing || typed[0] == '\0') return;
    if (std::strlen(typed) != kEquipmentIdLength) {
        ShowUntilKey(kSlotNeed4);
        return;
    }
    if (!AllDigits(typed) || std::atoi(typed) > kMaxEquipmentId) {
        ShowUntilKey(kSlotEidError);
        return;
    }
    Bios_SetEquipmentId(typed);
    char stored[kEquipmentIdLength + 1] = {};
    Bios_GetEquipmentId(stored);
    // The record refuses what it cannot hold; say so rather than leave the old ID looking new.
    if (std::strcmp(stored, typed) != 0) {
        ShowUntilKey(kSlotEidError);
        return;
    }
    RemoteLink_RefreshStation();
}

void SetBiosPassword()
{
    Kernel_clr_scr();
    Screen_PrintAt(0, 0, T(kSlotSetPasswordTitle));
    Screen_PrintAt(0, 1, T(kSlotEnterNewPassword));
    PasswordText first;
    const int length = ReadPassword(2, first);
    if (length <= 0) return;
    if (length != kPasswordLength) {
        ShowUntilKey(kSlotNeed5);
        return;
    }
    Screen_PrintAt(0, 3, T(kSlotConfirmPassword));
    PasswordText second;
    if (ReadPassword(4, second) <= 0) return;
    if (first.text != second.text || Bios_SetPassword(first.text.data()) != kPasswordLength) {
        ShowUntilKey(kSlotErrorPassword);
    }
}

void SupMenu_FactoryDefaults()
{
    Kernel_clr_scr();
    Kernel_gotoxy(0, 0);
    Kernel_printf("%s\n%s\n%s\n%s", T(kSlotDefaultsFirst), T(kSlotDefaultsFirst + 1), T(kSlotDefaultsFirst + 2),
                  T(kSlotDefaultsFirst + 3));
    for (;;) {
        const int key = Screen_WaitKey();
        if (key == '1') {
            Kernel_BIOS_SetDefault();
            return;
        }
        if (key == '2' || key == kKeyEsc) return;
    }
}
