// Fuzzes the terminal's font binding: the input is a font file image, bound to a display font
// slot, every glyph it offers looked up and read, and text printed in a text block that uses it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "terminal/fuzz/fuzz_terminal.h"
#include "terminal/kernel/display/font_slots.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/display/text_output.h"

namespace {

constexpr int kSlot = 2;
volatile unsigned sink = 0;

// Reads every byte a glyph is drawn from.
void ReadGlyph(int code, bool twoByte)
{
    GLYPH glyph;
    if (!Font_GlyphAddress(code, kSlot, twoByte, glyph)) return;
    const int bytes = (glyph.height + 7) / 8 * glyph.width;
    unsigned sum = 0;
    for (int i = 0; i < bytes; ++i) sum += glyph.bits[i];
    sink = sink + sum;
}

// Single bytes 0x20..0xFF, then pairs with lead bytes across the double-byte range.
std::string SampleText()
{
    std::string text;
    for (int c = 0x20; c <= 0xFF; ++c) text += static_cast<char>(c);
    for (int lead = 0x81; lead <= 0xFE; lead += 5) {
        text += static_cast<char>(lead);
        text += static_cast<char>(0x40 + lead % 0x3F);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const bool started = [] {
        FuzzTerminal_Start();
        return true;
    }();
    (void)started;
    // The file in a block of its own size, so a read past its end is seen.
    const std::vector<BYTE> file(data, data + size);
    if (!Font_Bind(kSlot, std::span<const BYTE>(file))) return 0;
    for (int code = 0; code <= 0xFF; ++code) {
        ReadGlyph(code, false);
        ReadGlyph(code, true);
    }
    for (int code = 0x100; code <= 0xFFFF; code += 61) ReadGlyph(code, true);
    unsigned int colour = 0;
    if (Kernel_DefineTextBlock(1, kSlot, kBlockModeNormal, &colour, 4, 2, 0, 0) != 0 && Kernel_SetTextBlock(1, 0) != 0 &&
        Kernel_SwitchTextBlock(1) != 0) {
        static const std::string text = SampleText();
        Lcd_Puts(text.c_str(), 0, 1);
        Kernel_ResetTextBlock(1);
    }
    Kernel_SwitchTextBlock(0);
    Font_Unbind(kSlot);
    return 0;
}
