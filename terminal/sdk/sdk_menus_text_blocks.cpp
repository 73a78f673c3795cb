// The menu, Rodu Duvor and text block families of the SDK.
#include "terminal/kernel/datamagic/data_magic.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/sdk/sdk_runtime.h"

extern "C" {

// Gives programs the menus, the DataMagic profiles and the text blocks, which are addressed by id.
// Each call copies its arguments into a guarded lambda, and pointers are copied as pointers, so
// what they point at must outlive the call. Fallbacks follow the return type: a DataMagic code, a
// number or an empty point.
void SDK_prc_menu(SMENU* menu) { SdkGuard([=] { Kernel_prc_menu(menu); }); }
void SDK_prc_menu_scroll(SMENU_SCROLL* menu) { SdkGuard([=] { Kernel_prc_menu_scroll(menu); }); }
void SDK_prc_menu_Set_SelectWithEnt(int on) { SdkGuard([=] { Kernel_prc_menu_Set_SelectWithEnt(on); }); }
int SDK_prc_menu_Get_SelectWithEnt(void) { return SdkGuard(0, [] { return Kernel_prc_menu_Get_SelectWithEnt(); }); }
// Uses -1, so that the fallback differs from a selection of 0.
int SDK_prc_menu_GetMenuSelect(void) { return SdkGuard(-1, [] { return Kernel_prc_menu_GetMenuSelect(); }); }

int SDK_DataMagic_Set(char* path) { return SdkGuard(kDataMagicCannotRead, [=] { return Kernel_DataMagic_Set(path); }); }

int SDK_DataMagic_Run(char* profile, int codeTypeCheck, short codeType, char* data)
{
    // The fallback is a different code from the one in SDK_DataMagic_Set, so the result tells
    // which case applies to each call.
    return SdkGuard(kDataMagicNotLoaded, [=] { return Kernel_DataMagic_Run(profile, codeTypeCheck, codeType, data); });
}

int SDK_DefineTextBlock(int id, int slot, int mode, unsigned int* colour, int columns, int rows, int x, int y)
{
    return SdkGuard(0, [=] { return Kernel_DefineTextBlock(id, slot, mode, colour, columns, rows, x, y); });
}

// unused is still forwarded, because the kernel routine takes it.
int SDK_SetTextBlock(int id, int unused) { return SdkGuard(0, [=] { return Kernel_SetTextBlock(id, unused); }); }
void SDK_ResetTextBlock(int id) { SdkGuard([=] { Kernel_ResetTextBlock(id); }); }

tagPOINT SDK_PrintTextBlock(int id, int column, int row, char* text, unsigned int unused)
{
    // tagPOINT{} has its members zeroed, so the fallback looks the same as a real position of 0,
    // 0.
    return SdkGuard(tagPOINT{}, [=] { return Kernel_PrintTextBlock(id, column, row, text, unused); });
}

tagPOINT SDK_GetTextBlockCur(int id) { return SdkGuard(tagPOINT{}, [=] { return Kernel_GetTextBlockCur(id); }); }
void SDK_SetTextBlockCur(int id, int column, int row) { SdkGuard([=] { Kernel_SetTextBlockCur(id, column, row); }); }
void SDK_ShowTextBlockCursor(int id, int on, int shape) { SdkGuard([=] { Kernel_ShowTextBlockCursor(id, on, shape); }); }
int SDK_SwitchTextBlock(int id) { return SdkGuard(0, [=] { return Kernel_SwitchTextBlock(id); }); }

}  // extern "C"
