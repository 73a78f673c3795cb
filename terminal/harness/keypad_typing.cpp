// Typing text through the keypad: which key, how many taps and which alpha mode each character takes.
#include "terminal/harness/keypad_typing.h"

#include <chrono>
#include <optional>
#include <thread>

#include "terminal/kernel/display/keypad.h"

namespace {

using mimbrel::DeviceKey;

constexpr int kAnyAlphaMode = -1;
constexpr int kPointRow = 10;
// The idle commit takes 17 passes of 50 ms; this leaves room for a slow machine.
constexpr auto kCommitTimeout = std::chrono::seconds(5);

struct Stroke {
    int row = 0;
    int taps = 1;
    int mode = kAlphaNumeric;  // or kAnyAlphaMode for symbols both alpha tables hold
};

DeviceKey KeyOfRow(int row)
{
    static constexpr DeviceKey kDigits[] = {DeviceKey::Digit0, DeviceKey::Digit1, DeviceKey::Digit2, DeviceKey::Digit3,
                                            DeviceKey::Digit4, DeviceKey::Digit5, DeviceKey::Digit6, DeviceKey::Digit7,
                                            DeviceKey::Digit8, DeviceKey::Digit9};
    return row == kPointRow ? DeviceKey::Point : kDigits[row];
}

std::optional<Stroke> StrokeOf(char c)
{
    for (int row = 0; row <= kPointRow; ++row) {
        if (Key_CharRow(kAlphaNumeric, row).chars[0] == static_cast<BYTE>(c)) return Stroke{row, 1, kAlphaNumeric};
    }
    std::optional<Stroke> found;
    for (int mode : {kAlphaLower, kAlphaUpper}) {
        for (int row = 0; row <= kPointRow; ++row) {
            const KEY_CHAR_ROW& entry = Key_CharRow(mode, row);
            for (int i = 0; i < entry.count; ++i) {
                if (entry.chars[i] != static_cast<BYTE>(c)) continue;
                if (found) found->mode = kAnyAlphaMode;  // in both tables
                else found = Stroke{row, i + 1, mode};
            }
        }
    }
    return found;
}

bool WaitForCommit()
{
    const auto deadline = std::chrono::steady_clock::now() + kCommitTimeout;
    while (Key_HasPending()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool Press(HeadlessTerminal& terminal, DeviceKey key, std::string& error)
{
    return terminal.PressKey(key, &error);
}

// Cycles the alpha key until the mode is the one wanted (at most one round).
bool ReachMode(HeadlessTerminal& terminal, int wanted, std::string& error)
{
    for (int presses = 0; Key_GetAlphaMode() != wanted; ++presses) {
        if (presses == 3) {
            error = "the alpha mode does not change";
            return false;
        }
        if (!Press(terminal, DeviceKey::Alpha, error)) return false;
    }
    return true;
}

}  // namespace

bool TypeText(HeadlessTerminal& terminal, std::string_view text, std::string& error)
{
    const int startMode = Key_GetAlphaMode();
    int lastRow = -1;
    for (char c : text) {
        const std::optional<Stroke> stroke = StrokeOf(c);
        if (!stroke) {
            error = std::string(kTypeNoKey) + c + "'";
            return false;
        }
        int mode = stroke->mode;
        if (mode == kAnyAlphaMode) mode = Key_GetAlphaMode() != kAlphaNumeric ? Key_GetAlphaMode() : kAlphaLower;
        if (mode != Key_GetAlphaMode()) {
            if (!Key_GetAlphaEnable()) {
                error = std::string(kTypeAlphaDisabled) + c + "'";
                return false;
            }
            if (!ReachMode(terminal, mode, error)) return false;
        }
        // Tapping the same key again would step the pending letter on instead of starting a new one.
        if (mode != kAlphaNumeric && stroke->row == lastRow && !WaitForCommit()) {
            error = std::string(kTypeNotCommitted) + c + "' was never committed";
            return false;
        }
        for (int tap = 0; tap < stroke->taps; ++tap) {
            if (!Press(terminal, KeyOfRow(stroke->row), error)) return false;
        }
        lastRow = stroke->row;
    }
    if (Key_GetAlphaMode() != startMode && Key_GetAlphaEnable()) return ReachMode(terminal, startMode, error);
    if (!WaitForCommit()) {
        error = "the last letter was never committed";
        return false;
    }
    return true;
}
