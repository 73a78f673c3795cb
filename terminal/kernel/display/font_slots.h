// The ten display font slots: binding font file images, the built-in font, glyph lookup.
#pragma once

#include <span>

#include "platform/types/types.h"

inline constexpr int kFontSlots = 10;
inline constexpr int kSystemFontSlot = 0;

// One slot. data is a whole font file image (header then body), either constant data or the
// slot's own heap buffer; size is its length, so no lookup reads past it.
struct FONT_SLOT {
    const BYTE* data = nullptr;
    DWORD size = 0;
    const BYTE* glyphBase = nullptr;
    const BYTE* index = nullptr;  // two-byte code index, or none
    int glyphSize = 0;            // bytes per full glyph
};

// A found glyph: column-major bytes, ceil(height / 8) a column, bit 0 the top row of its band.
struct GLYPH {
    const BYTE* bits = nullptr;
    int width = 0;
    int height = 0;
};

// Binds a font image to a slot; false (slot left empty) when the image is not a usable font.
bool Font_Bind(int slot, std::span<const BYTE> data);
void Font_Unbind(int slot);
bool Font_IsBound(int slot);
// The slot's font header fields: kind, full glyph width and height (0 when empty).
int Font_Kind(int slot);
int Font_Width(int slot);
int Font_Height(int slot);
// The cell a one-byte character takes: the font width, halved for two-byte kinds.
int Font_CellWidth(int slot);

// The built-in font of the stored language: Big5 for 1028, GBK for 2052, else English.
std::span<const BYTE> Font_GetBuiltin();
void Font_LoadBuiltin();
// Frees every slot, empties them, current slot and current block 0, loads slot 0.
void Font_ResetAll();
int Font_GetCurrentSlot();
void Font_SetCurrentSlot(int slot);
void Font_SetInk(int slot, COLORREF ink);

// Looks a one-byte (twoByte false) or two-byte code up in a slot's font; false for no glyph.
bool Font_GlyphAddress(int code, int slot, bool twoByte, GLYPH& glyph);
// The same over a font image that is not in a slot (the status bar's English glyphs).
bool Font_GlyphInImage(std::span<const BYTE> image, int code, bool twoByte, GLYPH& glyph);

// Loads a font file into slot 2..9: 1, or 0 (bad slot, slot of a shown block, file unreadable,
// no memory, not a usable font).
int Kernel_DispFont_SetFont(int slot, const char* path);
// 1 with the font's kind, width and height; 0 for a slot outside 0..9 or an empty one.
int Kernel_DispFont_GetFontInfo(int slot, int* kind, int* width, int* height);
