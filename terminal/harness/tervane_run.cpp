// tervane-run: boots the terminal without a window, plays a script and prints the screen.
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "terminal/harness/headless_terminal.h"
#include "terminal/harness/pty_serial.h"
#include "terminal/harness/script.h"
#include "terminal/harness/waits.h"
#include "terminal/kernel/boot/kernel_start.h"

namespace {

constexpr const char* kUsage =
    "usage: tervane-run [--program FILE.bas] [--script FILE] [--pc-dir DIR] [--timeout-ms N] "
    "[--screen text|pbm] [--engine ccd|imager] [--dump-volume C|D|E=IMAGE]... [--serial-pty FILE]\n"
    "       [--verbose] [--help]\n"
    "  --serial-pty FILE  binds the terminal's COM line to a new pseudo-terminal and writes its\n"
    "                     device path into FILE, for a PC program to talk to the PC link\n";
constexpr int kExitFailure = 1;
constexpr int kExitTimeout = 2;

struct Options {
    std::string program;
    std::string script;
    std::string pcDir;
    int timeoutMs = 10000;
    std::string screen = "pbm";
    char engine = '0';  // the scanner engine fitted to the board
    std::vector<std::pair<int, std::string>> dumps;  // volume, image file
    std::string ptyPathFile;
    bool verbose = false;  // the terminal's console messages (start-up) to stderr
    bool help = false;
};

// "D=out.img": drive D: (volume 1) into out.img.
bool ParseDump(const std::string& value, std::vector<std::pair<int, std::string>>& dumps)
{
    if (value.size() < 3 || value[1] != '=') return false;
    const std::string drives = "CDE";
    const size_t volume = drives.find(static_cast<char>(std::toupper(static_cast<unsigned char>(value[0]))));
    if (volume == std::string::npos) return false;
    dumps.emplace_back(static_cast<int>(volume), value.substr(2));
    return true;
}

bool Parse(int argc, char** argv, Options& options, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return true;
        }
        if (arg == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = "missing value for " + std::string(arg);
            return false;
        }
        const std::string value = argv[++i];
        if (arg == "--program") options.program = value;
        else if (arg == "--script") options.script = value;
        else if (arg == "--pc-dir") options.pcDir = value;
        else if (arg == "--screen") options.screen = value;
        else if (arg == "--serial-pty") options.ptyPathFile = value;
        else if (arg == "--engine") {
            if (value != "ccd" && value != "imager") {
                error = "--engine is ccd or imager";
                return false;
            }
            options.engine = value == "imager" ? '2' : '0';
        }
        else if (arg == "--dump-volume") {
            if (!ParseDump(value, options.dumps)) {
                error = "--dump-volume needs C=FILE, D=FILE or E=FILE";
                return false;
            }
        }
        else if (arg == "--timeout-ms") {
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), options.timeoutMs);
            if (ec != std::errc() || end != value.data() + value.size() || options.timeoutMs <= 0) {
                error = "--timeout-ms needs a positive number";
                return false;
            }
        } else {
            error = "unknown option " + std::string(arg);
            return false;
        }
    }
    if (options.screen != "text" && options.screen != "pbm") {
        error = "--screen is text or pbm";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    std::string error;
    if (!Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "tervane-run: %s\n%s", error.c_str(), kUsage);
        return kExitFailure;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    Boot_SetConsoleEcho(options.verbose);
    std::stringstream script;
    if (!options.script.empty()) {
        std::ifstream file(options.script);
        if (!file) {
            std::fprintf(stderr, "tervane-run: cannot read the script %s\n", options.script.c_str());
            return kExitFailure;
        }
        script << file.rdbuf();
    }
    mimbrel::ScanKeyMask heldKeys = mimbrel::kNoKey;
    {
        std::istringstream leading(script.str());
        if (!ScriptPowerOnKeys(leading, heldKeys, error)) {
            std::fprintf(stderr, "tervane-run: %s\n", error.c_str());
            return kExitFailure;
        }
    }
    std::error_code ec;
    if (!options.ptyPathFile.empty()) options.ptyPathFile = std::filesystem::absolute(options.ptyPathFile, ec).string();
    // The program path is taken from where tervane-run was started, PC paths from the PC folder.
    if (!options.program.empty()) options.program = std::filesystem::absolute(options.program, ec).string();
    for (auto& dump : options.dumps) dump.second = std::filesystem::absolute(dump.second, ec).string();
    if (!options.pcDir.empty() && ::chdir(options.pcDir.c_str()) != 0) {
        std::fprintf(stderr, "tervane-run: cannot use the PC folder %s\n", options.pcDir.c_str());
        return kExitFailure;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.timeoutMs);
    // A terminal that hangs must not hang the caller: past the deadline (and a grace for
    // printing and shutting down) the process ends with the time-out code.
    std::thread([deadline] {
        std::this_thread::sleep_until(deadline + std::chrono::seconds(2));
        std::fprintf(stderr, "tervane-run: timed out\n");
        std::_Exit(kExitTimeout);
    }).detach();

    // The terminal's console (start-up messages) goes to stderr, so stdout holds only the screen.
    std::fflush(stdout);
    const int screenOut = ::dup(STDOUT_FILENO);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);

    std::shared_ptr<PtySerial> pty;
    if (!options.ptyPathFile.empty()) {
        pty = PtySerial::Open(error);
        if (!pty) {
            std::fprintf(stderr, "tervane-run: %s\n", error.c_str());
            return kExitFailure;
        }
        // Written whole under another name first, so a reader never sees half a path.
        const std::string partial = options.ptyPathFile + ".part";
        std::ofstream(partial) << pty->DevicePath() << "\n";
        std::filesystem::rename(partial, options.ptyPathFile, ec);
        if (ec) {
            std::fprintf(stderr, "tervane-run: cannot write %s\n", options.ptyPathFile.c_str());
            return kExitFailure;
        }
    }

    int status = 0;
    std::string screen;
    {
        HeadlessTerminal terminal;
        if (pty) Uart_Bind(kUartHost, pty);
        terminal.Boot(options.program, options.engine, heldKeys);
        const ScriptResult result = RunScript(terminal, script, deadline);
        if (!result.ok) {
            std::fprintf(stderr, "tervane-run: %s\n", result.error.c_str());
            status = result.timedOut ? kExitTimeout : kExitFailure;
        }
        // The picture printed is one the terminal has finished drawing: a page whose title is up
        // and whose lines are still coming would read as a wrong screen. A screen that keeps
        // changing (a program counting) gives its last picture after a short while.
        constexpr std::chrono::milliseconds kSettleAtMost{2000};
        if (options.screen == "pbm") {
            screen = ReadStable([&terminal] { return terminal.ScreenPbm(); }, kStableScreenGap, kSettleAtMost);
        } else {
            const auto readText = [&terminal] {
                std::string text;
                for (const std::string& row : terminal.ScreenText()) text += row + "\n";
                // A program's text blocks draw in their own font and grid: each shown one follows.
                for (int id = 1; id < 20; ++id) {
                    const auto blockRows = terminal.BlockText(id);
                    if (blockRows.empty()) continue;
                    text += "block " + std::to_string(id) + ":\n";
                    for (const std::string& row : blockRows) text += row + "\n";
                }
                return text;
            };
            screen = ReadStable(readText, kStableScreenGap, kSettleAtMost);
            if (screen.empty()) {
                std::fprintf(stderr, "tervane-run: the screen cannot be read as text yet\n");
                if (status == 0) status = kExitFailure;
            }
        }
        for (const auto& [volume, image] : options.dumps) {
            if (!terminal.DumpVolume(volume, image)) {
                std::fprintf(stderr, "tervane-run: cannot write the image %s\n", image.c_str());
                if (status == 0) status = kExitFailure;
            }
        }
        terminal.Shutdown();
    }
    std::fflush(stdout);
    ::dup2(screenOut, STDOUT_FILENO);
    ::close(screenOut);
    std::fwrite(screen.data(), 1, screen.size(), stdout);
    std::fflush(stdout);
    return status;
}
