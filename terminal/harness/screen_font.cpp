// The text screen's font: the one-byte glyphs of the system font slot in the base block's cell.
#include "terminal/harness/screen_text.h"

#include "terminal/kernel/display/font_slots.h"
#include "terminal/kernel/display/text_blocks.h"

ScreenFont Screen_CurrentFont()
{
    ScreenFont font;
    const TEXT_BLOCK& base = TextBlock_Get(0);
    if (!Font_IsBound(base.fontSlot) || base.cellWidth <= 0 || base.cellHeight <= 0) return font;
    font.cellWidth = base.cellWidth;
    font.cellHeight = base.cellHeight;
    // Printable ASCII only, space first, so a blank cell reads as a space.
    for (int code = 0x20; code < 0x7F; ++code) {
        GLYPH glyph;
        if (!Font_GlyphAddress(code, base.fontSlot, false, glyph)) continue;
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
