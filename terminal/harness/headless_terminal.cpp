// The headless terminal over the device state and the runtime linked in directly.
#include "terminal/harness/headless_terminal.h"

#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

#include "devicewindow/device/device_state.h"
#include "devicewindow/device/power_on_again.h"
#include "devicewindow/device/task_emulation.h"
#include "terminal/harness/board_keys.h"
#include "terminal/harness/keypad_typing.h"
#include "terminal/harness/scan_line.h"
#include "terminal/harness/screen_text.h"
#include "terminal/harness/waits.h"
#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/boot/terminal_start.h"
#include "terminal/kernel/display/display_lock.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/display/lcd_store.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/storage/volume_image.h"
#include "terminal/scan/ccd_scan_step.h"
#include "terminal/scan/scan_engine.h"
#include "tervane.h"


// Drives the process-wide device from the caller's thread while the terminal's own tasks run
// beside it. Boot or PowerCycle starts those tasks; keys and scans then go in through the device,
// and the screen comes back as LCD pixels recognised as text. Because the tasks run on their own
// time, the input calls and text waits poll for a visible effect. The object is also the device's
// observer: message boxes and the scan dialog call back into it, and mutex_ guards the messages
// and the pending barcode that those callbacks share with the caller.
HeadlessTerminal::HeadlessTerminal()
{
    mimbrel::TheDevice().AddObserver(this);
}

HeadlessTerminal::~HeadlessTerminal()
{
    // Tasks are stopped while this object is still registered, so a callback made during the stop
    // finds a complete observer.
    Shutdown();
    mimbrel::TheDevice().RemoveObserver(this);
}

void HeadlessTerminal::Boot(const std::string& programPath, char engine, mimbrel::ScanKeyMask heldKeys)
{
    Ident_FitScannerEngine(engine);
    mimbrel::Device& device = mimbrel::TheDevice();
    // The task table and the runtime's entries must be in place before PressPower, which sets the
    // program going.
    device.Construct(1, programPath);
    mimbrel::TheTasks().InitTaskTable();
    device.BindRuntime({fnTervane, fnScan_IsOpen, fnScan_SetBarcodeData});
    booted_ = true;
    device.PressPower(heldKeys);
}

void HeadlessTerminal::Shutdown()
{
    // An explicit Shutdown followed by the destructor resets only once, and an object that never
    // booted leaves the shared runtime alone.
    if (!booted_) return;
    booted_ = false;
    Terminal_StopAndReset();
}

void HeadlessTerminal::PowerCycle(mimbrel::ScanKeyMask heldKeys)
{
    // Every task parks or ends at its next device call, however long a loaded machine takes to
    // get there; a terminal that never stops is the caller's time-out to report.
    mimbrel::TheTasks().StopAll();
    booted_ = true;
    mimbrel::PowerOnAgain(heldKeys);
}

// The scripts' version refuses before the first Boot and after Shutdown; the overload without an
// error text powers on regardless and marks the terminal booted.
bool HeadlessTerminal::PowerCycle(mimbrel::ScanKeyMask heldKeys, std::string& error)
{
    if (!booted_) {
        error = "the terminal has not been powered on";
        return false;
    }
    PowerCycle(heldKeys);
    return true;
}

bool HeadlessTerminal::ReportBoardKeys(mimbrel::ScanKeyMask keys, std::string& /*error*/)
{
    BoardKeys_ReportOnce(keys);
    return true;
}

bool HeadlessTerminal::PressKey(mimbrel::DeviceKey key, std::string* error)
{
    mimbrel::Device& device = mimbrel::TheDevice();
    // Read before the press: a quick key task could otherwise have counted this key already, and
    // the last wait would see no change. With 7 before, the wait ends at 8; testing for a
    // difference also survives the counter wrapping to 0.
    const unsigned takenBefore = SysKey_ScanWordsTaken();
    if (!device.PressKey(key)) {
        if (error) *error = "the key ring is full";
        return false;
    }
    // The ring reads a key up between two presses of one key, so the next press counts again.
    if (!WaitUntil([&device] { return device.Keys().IsEmpty(); }, kGenerousWait, std::chrono::milliseconds(2))) {
        // A time-out does not take the key back, so it may still be acted on after false is
        // returned.
        if (error) *error = "the terminal did not take the key";
        return false;
    }
    // The key task acts on the key after its own pass delay; wait until it has.
    if (!WaitUntil([takenBefore] { return SysKey_ScanWordsTaken() != takenBefore; }, kGenerousWait,
                   std::chrono::milliseconds(2))) {
        if (error) *error = "the key task did not act on the key";
        return false;
    }
    return true;
}

bool HeadlessTerminal::Scan(const std::string& text)
{
    const mimbrel::RuntimeEntries& runtime = mimbrel::TheDevice().Runtime();
    // The entry is null until Boot binds the runtime, so it is tested before it is called.
    if (!runtime.fnScan_IsOpen || runtime.fnScan_IsOpen() == 0) return false;
    {
        // The lock covers only the hand-over. RunScanDialog takes the same non-recursive mutex to
        // fetch the text, so it must be free again before the device's Scan runs.
        std::lock_guard lock(mutex_);
        pendingScan_ = text;
    }
    mimbrel::TheDevice().Scan();
    std::lock_guard lock(mutex_);
    // Cleared so that a scan dialog opened later, outside this call, does not receive an old
    // barcode. True means the reader was open, not that the program has used the text.
    pendingScan_.reset();
    return true;
}

bool HeadlessTerminal::Type(std::string_view text, std::string& error)
{
    return TypeText(*this, text, error);
}

bool HeadlessTerminal::CaptureScanLine(const std::string& symbology, const std::string& text, std::string& error)
{
    // A reader that has just opened clears its capture ring once it starts reading: a line
    // captured before that would be lost.
    if (Scan_EngineType() == kEngineCcd && !WaitUntil([] { return Ccd_ReadyForLines(); })) {
        error = "the reader did not start reading";
        return false;
    }
    return CaptureBarcode(symbology, text, error);
}

bool HeadlessTerminal::ReaderOpen() const
{
    const mimbrel::RuntimeEntries& runtime = mimbrel::TheDevice().Runtime();
    return runtime.fnScan_IsOpen && runtime.fnScan_IsOpen() != 0;
}

std::string HeadlessTerminal::ScreenPbm() const
{
    Lcd_PublishPending();
    const mimbrel::LcdPixels& lcd = mimbrel::TheDevice().Lcd();
    std::string image = "P1\n" + std::to_string(mimbrel::kLcdWidth) + " " + std::to_string(mimbrel::kLcdHeight) + "\n";
    for (int y = 0; y < mimbrel::kLcdHeight; ++y) {
        // Every colour other than paper counts as ink, so shades are flattened to 1.
        for (int x = 0; x < mimbrel::kLcdWidth; ++x) image.push_back(lcd.Get(x, y) != mimbrel::kLcdPaper ? '1' : '0');
        image.push_back('\n');
    }
    return image;
}

std::vector<std::string> HeadlessTerminal::ScreenText() const
{
    Lcd_PublishPending();
    const mimbrel::LcdPixels& lcd = mimbrel::TheDevice().Lcd();
    return RecogniseScreen([&lcd](int x, int y) { return lcd.Get(x, y); }, Screen_CurrentFont());
}

std::vector<std::string> HeadlessTerminal::StableScreenText() const
{
    return ReadStable([this] { return ScreenText(); });
}

std::vector<std::string> HeadlessTerminal::StableBlockText(int id) const
{
    return ReadStable([this, id] { return BlockText(id); });
}

bool HeadlessTerminal::ScreenHasRow(std::string_view text) const
{
    auto holds = [text](const std::vector<std::string>& rows) {
        for (const std::string& row : rows) {
            // Only the row is trimmed: "TOTAL   " has its last non-blank at 4 and is compared as
            // its first 5 characters. Leading blanks count, a blank row equals only an empty text,
            // and a text ending in a blank never matches.
            const size_t end = row.find_last_not_of(' ');
            if (std::string_view(row).substr(0, end == std::string::npos ? 0 : end + 1) == text) return true;
        }
        return false;
    };
    if (holds(ScreenText())) return true;
    // Block 0 is skipped because ScreenText has covered the base text; blocks not shown yield no
    // rows and so cannot match.
    for (int id = 1; id < kTextBlocks; ++id) {
        if (holds(BlockText(id))) return true;
    }
    return false;
}

std::vector<std::string> HeadlessTerminal::BlockText(int id) const
{
    if (id < 1 || id >= kTextBlocks) return {};
    Lcd_PublishPending();
    // A copy taken under the display's lock: the program may change or reset the block meanwhile.
    DisplayReadLock lock(Display_Mutex());
    const TEXT_BLOCK block = TextBlock_Get(id);
    if (block.state != kTextBlockShown) return {};
    const mimbrel::LcdPixels& lcd = mimbrel::TheDevice().Lcd();
    // The lock is held until recognition ends, so the grid copied above and the pixels are read
    // under one lock.
    return RecogniseGrid([&lcd](int x, int y) { return lcd.Get(x, y); },
                         Screen_SlotFont(block.fontSlot, block.cellWidth, block.cellHeight), block.originX,
                         block.originY, block.columns, block.rows);
}

bool HeadlessTerminal::PressKeys(std::string_view names, std::string* error)
{
    std::istringstream words{std::string(names)};
    for (std::string name; words >> name;) {
        const auto key = mimbrel::KeyFromName(name);
        if (!key) {
            if (error) *error = "unknown key " + name;
            return false;
        }
        // Collected separately because error may be null, and so that the key's name can go in
        // front, as in "ENT: the key ring is full". Keys pressed before the failing one stay
        // pressed.
        std::string reason;
        if (!PressKey(*key, &reason)) {
            if (error) *error = name + ": " + reason;
            return false;
        }
    }
    return true;
}

bool HeadlessTerminal::WaitForText(std::string_view text, std::chrono::milliseconds most) const
{
    return WaitUntil([this, text] { return ScreenShows(text); }, most);
}

std::string HeadlessTerminal::ScreenDump() const
{
    std::string all;
    for (const std::string& row : ScreenText()) all += row + "\n";
    return all;
}

// Looks for the text anywhere within a single row: "OTA" is found in "TOTAL", but a text wrapped
// over two rows is not.
bool HeadlessTerminal::ScreenShows(std::string_view text) const
{
    auto holds = [text](const std::vector<std::string>& rows) {
        for (const std::string& row : rows) {
            if (row.find(text) != std::string::npos) return true;
        }
        return false;
    };
    // A program's forms draw in blocks of their own font and grid, which the base grid misses.
    if (holds(ScreenText())) return true;
    for (int id = 1; id < kTextBlocks; ++id) {
        if (holds(BlockText(id))) return true;
    }
    return false;
}

std::optional<std::string> HeadlessTerminal::ReadFile(const std::string& terminalPath) const
{
    return Volume_ReadFile(terminalPath.c_str());
}

bool HeadlessTerminal::DumpVolume(int volume, const std::string& pcPath) const
{
    return Volume_WriteImage(volume, pcPath);
}

std::vector<std::string> HeadlessTerminal::Messages() const
{
    std::lock_guard lock(mutex_);
    return messages_;
}

void HeadlessTerminal::OnMessageBox(std::string_view caption, std::string_view text)
{
    std::string line = std::string(caption) + ": " + std::string(text);
    std::fprintf(stderr, "%s\n", line.c_str());
    // Locked only after printing, so a slow error stream does not hold up a caller of Messages.
    std::lock_guard lock(mutex_);
    messages_.push_back(std::move(line));
}

bool HeadlessTerminal::RunScanDialog(int& typeIndex, std::string& text)
{
    std::lock_guard lock(mutex_);
    // Without a Scan in progress the dialog counts as cancelled and both outputs stay untouched.
    if (!pendingScan_) return false;
    typeIndex = 0;
    // Copied rather than moved out, so the text stays available until Scan clears it; the type
    // index is 0 for every barcode.
    text = *pendingScan_;
    return true;
}
