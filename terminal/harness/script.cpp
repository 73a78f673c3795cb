// Running a script line by line against a terminal, within a deadline.
#include "terminal/harness/script.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Runs a text script against a terminal, one command per line, and stops at the first command that
// fails. ScriptPowerOnKeys looks only at the first command, so that the caller knows which keys to
// hold at boot; RunScript then carries out the commands. One deadline covers the whole run: it is
// checked before each command and limits the waits inside commands. Failures carry the line
// number, and those caused by the deadline are marked as timeouts.
constexpr auto kScannerOpenWait = std::chrono::seconds(30);

struct Command {
    std::string verb;
    std::string argument;
};

// Only the first space separates, so "type a b" gives the verb "type" and the argument "a b". A
// line without a space is all verb, with an empty argument.
Command Split(const std::string& line)
{
    const size_t space = line.find(' ');
    if (space == std::string::npos) return {line, {}};
    return {line.substr(0, space), line.substr(space + 1)};
}

// Removing '\r' lets scripts with CRLF line ends work. Trailing blanks are lost too, so "type ab "
// types just "ab".
std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) text.pop_back();
    size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    return text.substr(start);
}

// The key scan word of the keys named in names (every bit set for none); false with the reason
// for an unknown key.
bool HeldKeysOf(const Command& command, mimbrel::ScanKeyMask& held, std::string& error)
{
    // With no names the loop does not run, and the result is success with no key held.
    std::istringstream words(command.argument);
    held = mimbrel::kNoKey;
    for (std::string name; words >> name;) {
        const auto key = mimbrel::KeyFromName(name);
        if (!key) {
            error = command.verb + ": no key named '" + name + "'";
            return false;
        }
        // A held key clears its bits in the word, so masks combine with AND, and neither order nor
        // repeated names matter.
        held &= mimbrel::MaskOfKey(*key);
    }
    return true;
}

}  // namespace

// Reads the stream up to and including the first command. RunScript treats the first command it
// reads as the one used for booting, so it needs the script from its start again.
bool ScriptPowerOnKeys(std::istream& script, mimbrel::ScanKeyMask& held, std::string& error)
{
    held = mimbrel::kNoKey;
    std::string line;
    while (std::getline(script, line)) {
        line = Trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        const Command command = Split(line);
        // A first command other than power means booting with no key held, which is not an error.
        return command.verb != "power" || HeldKeysOf(command, held, error);
    }
    return true;
}

ScriptResult RunScript(ScriptTerminal& terminal, std::istream& script, Clock::time_point deadline)
{
    std::string line;
    int number = 0;
    // The line number is captured by reference, so a message names the line being run at the time
    // of the failure.
    auto fail = [&](const std::string& what, bool timedOut = false) {
        return ScriptResult{false, timedOut, "line " + std::to_string(number) + ": " + what};
    };
    bool commandsStarted = false;
    while (std::getline(script, line)) {
        // Blank lines and comments are counted too, so that numbers match the script file.
        ++number;
        line = Trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        if (Clock::now() > deadline) return fail("timed out", true);
        const Command command = Split(line);
        // Any command uses up the first place: a power line that follows a key line is a power
        // cycle, even if it is the first power line in the script.
        const bool first = !commandsStarted;
        commandsStarted = true;
        if (command.verb == "power") {
            mimbrel::ScanKeyMask held = mimbrel::kNoKey;
            std::string error;
            if (!HeldKeysOf(command, held, error)) return fail(error);
            // The first is how the caller booted (ScriptPowerOnKeys); a later one is a power cycle.
            if (!first && !terminal.PowerCycle(held, error)) return fail("power: " + error);
        } else if (command.verb == "board") {
            mimbrel::ScanKeyMask keys = mimbrel::kNoKey;
            std::string error;
            if (!HeldKeysOf(command, keys, error)) return fail(error);
            if (keys == mimbrel::kNoKey) return fail("board: no key to report");
            if (!terminal.ReportBoardKeys(keys, error)) return fail("board: " + error);
        } else if (command.verb == "key") {
            const auto key = mimbrel::KeyFromName(command.argument);
            // Tested before the lookup result, so that a bare "key" gets its own message instead
            // of an unknown key with an empty name.
            if (command.argument.empty()) return fail("key: nothing to press");
            if (!key) return fail("key: no key named '" + command.argument + "'");
            std::string error;
            if (!terminal.PressKey(*key, &error)) return fail("key " + command.argument + ": " + error);
        } else if (command.verb == "type") {
            if (command.argument.empty()) return fail("type: nothing to press");
            std::string error;
            if (!terminal.Type(command.argument, error)) return fail("type: " + error);
        } else if (command.verb == "scan") {
            if (command.argument.empty()) return fail("scan: no text");
            // A program opens the reader a moment after it shows its prompt; give it that moment.
            const auto openBy = std::min(deadline, Clock::now() + kScannerOpenWait);
            bool taken = terminal.Scan(command.argument);
            while (!taken && Clock::now() < openBy) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                taken = terminal.Scan(command.argument);
            }
            // A scanner that stays closed does not fail the script; the message goes to stderr and
            // the next command runs, unless the deadline has passed by then.
            if (!taken)
                std::fprintf(stderr, "line %d: scan: the scanner is not open; nothing handed over\n", number);
        } else if (command.verb == "scanline") {
            // The argument is split once more: "scanline code128 AB 12" gives the symbology
            // "code128" and the text "AB 12". A symbology name therefore cannot contain a space
            // here.
            const Command barcode = Split(command.argument);
            if (barcode.verb.empty() || barcode.argument.empty()) return fail("scanline: needs a symbology and a text");
            const auto openBy = std::min(deadline, Clock::now() + kScannerOpenWait);
            while (!terminal.ReaderOpen() && Clock::now() < openBy) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // The loop ends either because the reader opened or because time ran out, so the state
            // is asked again. A closed reader is only reported, while a capture that fails ends
            // the script.
            if (!terminal.ReaderOpen()) {
                std::fprintf(stderr, "line %d: scanline: the scanner is not open; nothing captured\n", number);
            } else {
                std::string error;
                if (!terminal.CaptureScanLine(barcode.verb, barcode.argument, error)) return fail("scanline: " + error);
            }
        } else if (command.verb == "wait") {
            int ms = 0;
            const auto& text = command.argument;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
            // The whole argument must be one number: "100ms" stops before its end, "-5" parses but
            // is negative, and an empty or too large value sets error.
            if (error != std::errc() || end != text.data() + text.size() || ms < 0)
                return fail("wait: not a number of milliseconds: '" + text + "'");
            const auto until = Clock::now() + std::chrono::milliseconds(ms);
            // A wait that cannot finish in time sleeps only up to the deadline: with 2 s left,
            // "wait 5000" fails after 2 s, not 5.
            if (until > deadline) {
                std::this_thread::sleep_until(deadline);
                return fail("timed out", true);
            }
            std::this_thread::sleep_until(until);
        } else if (command.verb == "until") {
            if (command.argument.empty()) return fail("until: no text");
            // Checked first, because on an unreadable screen the loop would use up the remaining
            // time before failing.
            if (!terminal.ScreenReadable()) return fail("until: the screen cannot be read as text yet");
            // The screen is looked at before the clock, so text that is already there passes even
            // at the deadline.
            while (!terminal.ScreenShows(command.argument)) {
                if (Clock::now() > deadline) return fail("until: the screen never showed '" + command.argument + "'", true);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        } else if (command.verb == "row") {
            if (command.argument.empty()) return fail("row: no text");
            while (!terminal.ScreenHasRow(command.argument)) {
                if (Clock::now() > deadline) return fail("row: no row ever read '" + command.argument + "'", true);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        } else if (command.verb == "absent") {
            if (command.argument.empty()) return fail("absent: no text");
            // Looks once and does not wait, unlike gone, which polls until the text disappears or
            // the deadline passes.
            if (terminal.ScreenShows(command.argument)) return fail("absent: the screen shows '" + command.argument + "'");
        } else if (command.verb == "gone") {
            if (command.argument.empty()) return fail("gone: no text");
            while (terminal.ScreenShows(command.argument)) {
                if (Clock::now() > deadline) return fail("gone: the screen still shows '" + command.argument + "'", true);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        } else {
            return fail("unknown command '" + command.verb + "'");
        }
    }
    // Reached when the lines run out without a failure, so a script holding only comments ends
    // here too.
    return {};
}
