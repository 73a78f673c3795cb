// Fuzzes SHOW_IMAGE('s drawing: the input is a BMP file image, drawn at a place and in a window
// taken from its last bytes, into the base text block and into a small one.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "terminal/fuzz/fuzz_terminal.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/font_slots.h"
#include "terminal/kernel/display/text_blocks.h"

namespace {

// Signed bytes, so places off the screen on either side are tried too.
int Place(const std::uint8_t* data, size_t size, size_t back)
{
    return size > back ? static_cast<int>(static_cast<std::int8_t>(data[size - 1 - back])) * 2 : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const bool started = [] {
        FuzzTerminal_Start();
        return true;
    }();
    (void)started;
    // The image in a block of its own size, so a read past its end is seen.
    const std::vector<BYTE> image(data, data + size);
    const int x = Place(data, size, 0);
    const int y = Place(data, size, 1);
    const int width = Place(data, size, 2);
    const int height = Place(data, size, 3);
    Kernel_show_image_bmp(x, y, width, height, std::span<const BYTE>(image));
    // A block of 5 x 3 cells away from the corner clips what the base block does not.
    unsigned int colour = 0;
    if (Kernel_DefineTextBlock(1, kSystemFontSlot, kBlockModeNormal, &colour, 5, 3, 24, 40) != 0 &&
        Kernel_SetTextBlock(1, 0) != 0 && Kernel_SwitchTextBlock(1) != 0) {
        Kernel_show_image_bmp(x, y, width, height, std::span<const BYTE>(image));
        Kernel_ResetTextBlock(1);
    }
    Kernel_SwitchTextBlock(0);
    return 0;
}
