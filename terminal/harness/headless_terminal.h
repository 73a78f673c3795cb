// The terminal without a window: boot as the Power key does, press keys, scan, wait, read the screen.
#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devicewindow/device/device_observer.h"
#include "devicewindow/device/key_table.h"
#include "terminal/harness/script_terminal.h"

class HeadlessTerminal : public ScriptTerminal, private mimbrel::DeviceObserver {
public:
    HeadlessTerminal();
    ~HeadlessTerminal() override;
    HeadlessTerminal(const HeadlessTerminal&) = delete;
    HeadlessTerminal& operator=(const HeadlessTerminal&) = delete;

    // Constructs the device with the program path, binds the runtime and presses Power. engine is
    // the scanner engine fitted to the board: '0' the CCD, '2' the 2D imager. heldKeys is the key
    // scan word of the keys held down while Power is pressed (every bit set: none).
    void Boot(const std::string& programPath, char engine = '0', mimbrel::ScanKeyMask heldKeys = mimbrel::kNoKey);
    // Ends every task and returns runtime and device to their start values.
    void Shutdown();
    // Turns the terminal off and on as the device window does when it is closed and opened again
    // in one process: the tasks are stopped, the device constructed anew and Power pressed with
    // heldKeys held; the runtime's own start-up is left to clear what the last run left behind.
    void PowerCycle(mimbrel::ScanKeyMask heldKeys = mimbrel::kNoKey);
    bool PowerCycle(mimbrel::ScanKeyMask heldKeys, std::string& error) override;
    // Through the factory programs' board seam.
    bool ReportBoardKeys(mimbrel::ScanKeyMask keys, std::string& error) override;

    // Presses a key and waits until the device poll task has taken it and seen the key released,
    // so that two equal keys in a row count twice, and the key task has acted on it. False (with a
    // reason) when it was not taken.
    bool PressKey(mimbrel::DeviceKey key, std::string* error = nullptr) override;
    // Presses the keys named in names, separated by blanks ("1 ENT"); stops at the first that
    // is unknown or not taken, false with the reason.
    bool PressKeys(std::string_view names, std::string* error = nullptr);
    // Hands a barcode over through the Scan key; false when the scanner is not open.
    bool Scan(const std::string& text) override;
    // Whether the reader is open for the window (a scan or a scan line would be taken).
    bool ReaderOpen() const override;
    // Types by multi-tap where needed (see keypad_typing.h).
    bool Type(std::string_view text, std::string& error) override;
    bool CaptureScanLine(const std::string& symbology, const std::string& text, std::string& error) override;

    // The LCD as a plain PBM image (1 = ink).
    std::string ScreenPbm() const;
    // The LCD as rows of text in the base block's font; empty when the display's font is not known.
    std::vector<std::string> ScreenText() const;
    bool ScreenReadable() const override { return !ScreenText().empty(); }
    // The same once the screen has stopped changing (waits.h): for a test that checks
    // several rows of one picture while a task may still be drawing it.
    std::vector<std::string> StableScreenText() const;
    // The rows of a shown text block (1-19), read in the block's own font on its own grid;
    // empty when the block is not shown or its font is not known.
    std::vector<std::string> BlockText(int id) const;
    std::vector<std::string> StableBlockText(int id) const;
    // Whether the base text or any shown block's text holds the text.
    bool ScreenShows(std::string_view text) const override;
    // Whether a row of the base text or of a shown block is the text, trailing blanks aside.
    bool ScreenHasRow(std::string_view text) const override;
    // Waits until ScreenShows(text); false after most.
    bool WaitForText(std::string_view text, std::chrono::milliseconds most) const;
    // The base text, a line per row, for failure reports.
    std::string ScreenDump() const;

    // A terminal file's bytes ("C:\\Data\\x.txt"), or nothing when it cannot be opened or read.
    std::optional<std::string> ReadFile(const std::string& terminalPath) const;
    // Volume 0-2 (C:, D:, E:) as a raw image into a PC file, for fsck.fat -n and mtools.
    bool DumpVolume(int volume, const std::string& pcPath) const;

    // Message boxes shown so far, as "caption: text".
    std::vector<std::string> Messages() const;

private:
    void OnMessageBox(std::string_view caption, std::string_view text) override;
    bool RunScanDialog(int& typeIndex, std::string& text) override;

    mutable std::mutex mutex_;
    std::vector<std::string> messages_;
    std::optional<std::string> pendingScan_;
    bool booted_ = false;
};
