// The device window over libtervane.so as the window loads it, driven like the headless terminal:
// keys are clicks on the keypad's buttons, barcodes go through the Scan dialog, and the screen is
// read from the LCD the window shows, in the terminal's built-in English font.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "terminal/harness/screen_text.h"
#include "terminal/harness/script_terminal.h"

class CSimCorvaneDlg;

namespace e2e {

class WindowTerminal : public ScriptTerminal {
public:
    // Opens the window with the program path (mode 0, as qv4xsim opens it); nothing runs yet.
    explicit WindowTerminal(const std::string& programPath);
    ~WindowTerminal() override;
    WindowTerminal(const WindowTerminal&) = delete;
    WindowTerminal& operator=(const WindowTerminal&) = delete;

    bool RuntimeLoaded() const;
    CSimCorvaneDlg& Window() { return *window_; }
    // Clicks Power.
    void PowerOn();
    // Chooses the entry of Power's right-click menu whose text starts with label (a service key
    // combination held at power-on); false when there is none.
    bool PowerOnHolding(std::string_view label);
    // Closes the window as its close button does.
    void Close();

    bool PressKey(mimbrel::DeviceKey key, std::string* error = nullptr) override;
    // Digits and '.' only: letters need the runtime's alpha mode, which the window cannot see.
    bool Type(std::string_view text, std::string& error) override;
    bool Scan(const std::string& text) override;
    bool ReaderOpen() const override;
    bool CaptureScanLine(const std::string& symbology, const std::string& text, std::string& error) override;
    // Neither is offered by the window: false with the reason.
    bool PowerCycle(mimbrel::ScanKeyMask heldKeys, std::string& error) override;
    bool ReportBoardKeys(mimbrel::ScanKeyMask keys, std::string& error) override;

    // Reads the screen also in the glyphs of a one-byte font file (one a program loads).
    bool ReadAlsoInFont(const std::string& fontFilePath);

    bool ScreenReadable() const override { return !fonts_.empty(); }
    // Text at any cell grid on the LCD: a form's blocks sit on grids of their own.
    bool ScreenShows(std::string_view text) const override;
    bool ScreenHasRow(std::string_view text) const override;
    // The rows of the base grid in each font, for failure reports.
    std::vector<std::string> ScreenRows() const;

private:
    std::vector<std::string> RowsAtEveryOffset() const;

    std::unique_ptr<CSimCorvaneDlg> window_;
    std::vector<ScreenFont> fonts_;  // the built-in English font first
};

}  // namespace e2e
