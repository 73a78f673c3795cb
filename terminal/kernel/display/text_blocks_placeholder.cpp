// Placeholder until the text blocks land: the settings record's notice draws nothing.
#include "terminal/kernel/display/text_blocks.h"

void TextBlock_SysDefine(int, int, int, int, int, int, int, int) {}
void TextBlock_SysSet(int, int) {}
void TextBlock_SysReset(int) {}
void TextBlock_ResetAll() {}
void TextBlock_Clear(int) {}
void TextBlock_PrintCentred(int, int, const char*) {}
