// Project texts on the terminal's screen: each byte takes one text cell, and in a "2 Bytes"
// project a character of two bytes takes two, which no cut may split.
#pragma once

#include "platform/archive/cstring.h"
#include "platform/types/types.h"

class CDravikDoc;

// Cells that a row keeps before its text: an item's number and full stop ("3."), or a prompt's
// colon and the key echoed after it ("Shop:3").
inline constexpr int kRowMarkCells = 2;

// The text columns of a form screen in the project's font: 20 small, 16 big.
int ProjectScreenColumns(const CDravikDoc& doc);

// Whether the byte starts a two-byte character of the project's texts: only a "2 Bytes"
// project has them, and the code page of its font's character set says which bytes lead.
bool IsLeadByte(const CDravikDoc& doc, BYTE byte);

// The longest start of text that takes at most cells text cells and ends between characters.
CString CutToCells(const CDravikDoc& doc, const CString& text, int cells);
