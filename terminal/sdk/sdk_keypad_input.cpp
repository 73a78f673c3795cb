// The keypad, line input and display font families of the SDK.
#include "terminal/kernel/display/font_slots.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/sdk/sdk_runtime.h"

namespace {

// Gives programs the display fonts, the keypad state and keys, and formatted line input, with the
// keypad backlight at the end. The scanf_ctrl calls each hand one input option to the kernel, and
// the three scanf forms take no options as arguments. Those three fall back to -1; the other calls
// that return a value fall back to 0.
constexpr int kScanfFailed = -1;

}  // namespace

extern "C" {

int SDK_DispFont_SetFont(int slot, const char* path) { return SdkGuard(0, [=] { return Kernel_DispFont_SetFont(slot, path); }); }

int SDK_DispFont_GetFontInfo(int slot, int* kind, int* width, int* height)
{
    // The lambda copies the three pointers, so the kernel receives the caller's own addresses,
    // which must stay valid during the call.
    return SdkGuard(0, [=] { return Kernel_DispFont_GetFontInfo(slot, kind, width, height); });
}

void SDK_clr_kb(void) { SdkGuard([] { Kernel_clr_kb(); }); }
void SDK_dis_alpha(void) { SdkGuard([] { Kernel_dis_alpha(); }); }
void SDK_en_alpha(void) { SdkGuard([] { Kernel_en_alpha(); }); }
int SDK_get_alpha_enable_state(void) { return SdkGuard(0, [] { return Kernel_get_alpha_enable_state(); }); }
void SDK_set_alpha_mode_state(int mode) { SdkGuard([=] { Kernel_set_alpha_mode_state(mode); }); }
int SDK_get_alpha_mode_state(void) { return SdkGuard(0, [] { return Kernel_get_alpha_mode_state(); }); }
int SDK_kbhit(void) { return SdkGuard(0, [] { return Kernel_kbhit(); }); }
int SDK_GetKeyClick(void) { return SdkGuard(0, [] { return Kernel_GetKeyClick(); }); }
void SDK_SetKeyClick(int on) { SdkGuard([=] { Kernel_SetKeyClick(on); }); }
// A fallback of 0 cannot be told from a kernel result of 0.
int SDK_getchar(void) { return SdkGuard(0, [] { return Kernel_getchar(); }); }
void SDK_Def_PKey(int key, char character) { SdkGuard([=] { Kernel_Def_PKey(key, character); }); }
void SDK_Def_PKey_MultiInput(int key, char* text, int length) { SdkGuard([=] { Kernel_Def_PKey_MultiInput(key, text, length); }); }
void SDK_FNKey_Reset(void) { SdkGuard([] { Kernel_FNKey_Reset(); }); }
// The cast gives the fallback the function's char type; a bare 0 would be an int.
char SDK_FNKey_GetState(short index) { return SdkGuard(static_cast<char>(0), [=] { return Kernel_FNKey_GetState(index); }); }

char SDK_FNKey_SetUserDef(short index, void (*function)(void))
{
    // The guard spans only the call that hands the function over. If the function runs after that
    // call has returned, it runs outside this lambda.
    return SdkGuard(static_cast<char>(0), [=] { return Kernel_FNKey_SetUserDef(index, function); });
}

void SDK_scanf_ctrl_ScannerStatus(int on) { SdkGuard([=] { Kernel_scanf_ctrl_ScannerStatus(on); }); }
void SDK_scanf_ctrl_ScannerSleep(int on) { SdkGuard([=] { Kernel_scanf_ctrl_ScannerSleep(on); }); }
void SDK_scanf_ctrl_Vibrate(int on) { SdkGuard([=] { Kernel_scanf_ctrl_Vibrate(on); }); }
void SDK_scanf_ctrl_ScanWithENT(int on) { SdkGuard([=] { Kernel_scanf_ctrl_ScanWithENT(on); }); }
void SDK_scanf_ctrl_AlphaKey(int on) { SdkGuard([=] { Kernel_scanf_ctrl_AlphaKey(on); }); }
void SDK_scanf_ctrl_AlphaKey_Mode(int mode) { SdkGuard([=] { Kernel_scanf_ctrl_AlphaKey_Mode(mode); }); }
void SDK_scanf_ctrl_password(char character) { SdkGuard([=] { Kernel_scanf_ctrl_password(character); }); }
void SDK_scanf_ctrl_KeypadLock(int on) { SdkGuard([=] { Kernel_scanf_ctrl_KeypadLock(on); }); }

// The size of value is not passed, so the caller must make it large enough for the input that
// format admits.
int SDK_scanf(const char* format, char* value) { return SdkGuard(kScanfFailed, [=] { return Kernel_scanf(format, value); }); }

int SDK_scanf_DefaultStr(char* defaultText, const char* format, char* value)
{
    return SdkGuard(kScanfFailed, [=] { return Kernel_scanf_DefaultStr(defaultText, format, value); });
}

int SDK_scanf_DataMagic(char* profile, const char* format, char* value)
{
    // profile stands where SDK_scanf_DefaultStr takes its default text. Both are char pointers, so
    // calling the wrong one of the two still compiles.
    return SdkGuard(kScanfFailed, [=] { return Kernel_scanf_DataMagic(profile, format, value); });
}

// There is one backlight level, for the LCD and the keypad.
void SDK_set_keypad_BL(int level) { SDK_lcd_backlit_Setlv(level); }
int SDK_get_keypad_BL(void) { return SdkGuard(0, [] { return Kernel_get_keypad_BL(); }); }
// Uses the same kernel setter as SDK_lcd_backlit_SetTimer, so the two exports set one timer and
// the later call decides.
void SDK_set_keypad_BL_Timer(int seconds) { SdkGuard([=] { Kernel_lcd_backlit_SetTimer(seconds); }); }
int SDK_get_keypad_BL_Timer(void) { return SdkGuard(0, [] { return Kernel_get_keypad_BL_Timer(); }); }

}  // extern "C"
