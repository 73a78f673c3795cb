// A fixture for the display without booting: settings at their basic defaults, display reset;
// helpers that read the device's LCD back as pixels and as text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devicewindow/device/device_state.h"
#include "kernel_globals_fixture.h"
#include "terminal/harness/screen_text.h"
#include "terminal/kernel/display/font_slots.h"
#include "terminal/kernel/display/lcd.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/storage/settings.h"

class DisplayTest : public KernelGlobals {
protected:
    void SetUp() override
    {
        KernelGlobals::SetUp();
        Bios_SetBasicDefaults();
        Lcd_ResetDisplay();
    }

    static bool DeviceInk(int x, int y) { return mimbrel::TheDevice().Lcd().Get(x, y) != mimbrel::kLcdPaper; }

    // The screen as rows of text, read from the device window's pixels.
    static std::vector<std::string> ScreenRows()
    {
        return RecogniseScreen([](int x, int y) { return mimbrel::TheDevice().Lcd().Get(x, y); }, Screen_CurrentFont());
    }

    // Whether the device shows exactly the glyph of code at pixel (x, y), ink for set bits.
    static bool ShowsGlyph(int x, int y, int code, bool twoByte, int slot = 0, bool inverted = false)
    {
        GLYPH glyph;
        if (!Font_GlyphAddress(code, slot, twoByte, glyph)) return false;
        const int bands = (glyph.height + 7) / 8;
        for (int column = 0; column < glyph.width; ++column)
            for (int row = 0; row < glyph.height; ++row) {
                const bool ink = (glyph.bits[column * bands + row / 8] >> (row % 8)) & 1;
                if (DeviceInk(x + column, y + row) != (ink != inverted)) return false;
            }
        return true;
    }

    static bool Blank(int x, int y, int width, int height)
    {
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                if (DeviceInk(x + column, y + row)) return false;
        return true;
    }
};
