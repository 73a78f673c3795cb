// Text blocks: the kernel's system blocks, as the settings record's notice and setters use them.
#pragma once

// Defines a system text block (block, font, column, row, width, height, flags, option).
void TextBlock_SysDefine(int block, int font, int x, int y, int columns, int rows, int flags, int option);
void TextBlock_SysSet(int block, int shown);
void TextBlock_SysReset(int block);
void TextBlock_ResetAll();
void TextBlock_Clear(int block);
// Prints a text centred on a row of the block.
void TextBlock_PrintCentred(int block, int row, const char* text);
