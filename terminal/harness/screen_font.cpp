// The text screen's fonts: the one-byte glyphs of a font slot, by default the base block's, in its cell.
#include "terminal/harness/screen_text.h"

#include "terminal/kernel/display/display_lock.h"
#include "terminal/kernel/display/font_slots.h"
#include "terminal/kernel/display/text_blocks.h"

ScreenFont Screen_CurrentFont()
{
    DisplayReadLock lock(Display_Mutex());
    const TEXT_BLOCK& base = TextBlock_Get(0);
    return Screen_SlotFont(base.fontSlot, base.cellWidth, base.cellHeight);
}

ScreenFont Screen_SlotFont(int slot, int cellWidth, int cellHeight)
{
    // The glyphs are copied under the display's lock, before a reset can unbind their font.
    DisplayReadLock lock(Display_Mutex());
    ScreenFont font;
    if (!Font_IsBound(slot) || cellWidth <= 0 || cellHeight <= 0) return font;
    font.cellWidth = cellWidth;
    font.cellHeight = cellHeight;
    // Printable ASCII only, space first, so a blank cell reads as a space.
    for (int code = 0x20; code < 0x7F; ++code) {
        GLYPH glyph;
        if (!Font_GlyphAddress(code, slot, false, glyph)) continue;
        if (glyph.width != font.cellWidth || glyph.height != font.cellHeight) continue;
        ScreenGlyph screenGlyph{static_cast<char>(code), std::vector<bool>(static_cast<size_t>(glyph.width * glyph.height))};
        const int bands = (glyph.height + 7) / 8;
        for (int x = 0; x < glyph.width; ++x)
            for (int y = 0; y < glyph.height; ++y)
                screenGlyph.ink[static_cast<size_t>(y * glyph.width + x)] = (glyph.bits[x * bands + y / 8] >> (y % 8)) & 1;
        font.glyphs.push_back(std::move(screenGlyph));
    }
    return font;
}
