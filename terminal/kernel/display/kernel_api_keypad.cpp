// The keypad family: the key ring as characters, alpha mode, key click, P keys and FN user functions.
#include <cstring>
#include <string_view>

#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/kernel/boot/upper_layers.h"

namespace {

// Offers the keypad to applications, largely by forwarding to the key routines and the stored
// settings. The real work is in Kernel_getchar, which takes one event from the key ring and turns
// its code into a character.
constexpr unsigned kPollWaitMs = 10;
constexpr char kFnCharInspection = 4;
// Where char is signed this value reads back as -1, so compare it as a char and not with the int
// 255.
constexpr char kFnStateUnknownIndex = static_cast<char>(255);

}  // namespace

void Kernel_clr_kb() { Key_Flush(); }
void Kernel_dis_alpha() { Key_DisableAlpha(); }
void Kernel_en_alpha() { Key_EnableAlpha(); }
int Kernel_get_alpha_enable_state() { return Key_GetAlphaEnable(); }
int Kernel_get_alpha_mode_state() { return Key_GetAlphaMode(); }
void Kernel_set_alpha_mode_state(int mode) { Key_SetAlphaMode(mode); }
int Kernel_kbhit() { return Key_RingIsEmpty() ? 0 : 1; }

int Kernel_getchar()
{
    // Once the dispatcher runs, every poll yields so that waiting loops do not spin.
    if (Upper_AppStarted()) Kernel_SysDelay(kPollWaitMs);
    // The event leaves the ring even when it translates to 0 below, so a result of 0 does not
    // prove that no key was pressed.
    const KEY_EVENT event = Key_Pop();
    switch (event.code) {
    case kKeyNone: return 0;
    case kKeyEsc: return 27;
    case kKeyEnt: return 13;
    case kKeyUp: return 5;
    case kKeyDown: return 6;
    case kKeyLeft: return 7;
    case kKeyRight: return 11;
    case kKeyBs: return 8;
    // Outside the inspection boot mode, FN looks to the caller like no key at all.
    case kKeyFn: return Upper_BootMode() == kUpperBootInspection ? kFnCharInspection : 0;
    case kKeyPoint:
    case kKeyP1:
    case kKeyP2:
    case kKeyP3:
    case kKeyPChar: return event.character;
    default: return event.code <= 9 ? event.character : 0;
    }
}

int Kernel_GetKeyClick() { return static_cast<int>(Bios_GetKeyClick()); }
void Kernel_SetKeyClick(int on) { Bios_SetKeyClick(on); }
int Kernel_get_keypad_BL() { return static_cast<int>(Bios_GetKeypadBacklightLevel()); }
int Kernel_get_keypad_BL_Timer() { return static_cast<int>(Bios_GetKeypadBacklightTimer()); }

void Kernel_Def_PKey(int key, char character)
{
    Key_DefinePChar(key, static_cast<unsigned char>(character));
}

void Kernel_Def_PKey_MultiInput(int key, const char* text, int length)
{
    // Text that is too long is refused whole, not cut. The test comes before the null check, so
    // such a length also prevents the return to the default.
    if (length > kPKeyTextMax) return;
    if (text == nullptr) {
        Key_DefinePDefault(key);
        return;
    }
    // The view is bounded by length, so text needs no terminator; a zero or negative length
    // defines an empty text.
    Key_DefinePText(key, std::string_view(text, length > 0 ? static_cast<size_t>(length) : 0));
}

void Kernel_FNKey_Reset() { Key_ResetFnKeys(); }

char Kernel_FNKey_GetState(short index)
{
    if (index < 0 || index >= kFnUserFunctions) return kFnStateUnknownIndex;
    return Key_GetUserFn(index) != nullptr ? 1 : 0;
}

char Kernel_FNKey_SetUserDef(short index, void (*function)())
{
    return Key_SetUserFn(index, function) ? 1 : 0;
}
