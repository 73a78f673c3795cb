// What a script drives: a terminal that takes keys and barcodes and whose screen reads as text.
#pragma once

#include <string>
#include <string_view>

#include "devicewindow/device/key_table.h"

// The headless terminal (runtime linked in) and the device window over the loaded runtime both
// play the same scripts through this.
class ScriptTerminal {
public:
    virtual ~ScriptTerminal() = default;

    // Presses a key and waits until the terminal has acted on it; false with a reason when not.
    virtual bool PressKey(mimbrel::DeviceKey key, std::string* error = nullptr) = 0;
    // Presses the keys that type text; false with the reason when it cannot be typed.
    virtual bool Type(std::string_view text, std::string& error) = 0;
    // Hands a barcode over through the Scan key; false when the scanner is not open.
    virtual bool Scan(const std::string& text) = 0;
    virtual bool ReaderOpen() const = 0;
    // Draws the barcode as a CCD scan line for the terminal's decoders; false with a reason.
    virtual bool CaptureScanLine(const std::string& symbology, const std::string& text, std::string& error) = 0;
    // Turns the terminal off and on again with these keys held while Power is pressed (every bit
    // set: none); false with the reason when it cannot.
    virtual bool PowerCycle(mimbrel::ScanKeyMask heldKeys, std::string& error) = 0;
    // Reports keys on the factory board's own key lines (the service keys the factory programs
    // read) until the terminal has read them once; false with the reason when it cannot.
    virtual bool ReportBoardKeys(mimbrel::ScanKeyMask keys, std::string& error) = 0;

    // Whether the screen can be read as text at all (a font is known).
    virtual bool ScreenReadable() const = 0;
    virtual bool ScreenShows(std::string_view text) const = 0;
    // Whether a row of text on the screen is the text, trailing blanks aside.
    virtual bool ScreenHasRow(std::string_view text) const = 0;
};
