// Scripts for a terminal (headless or the device window): one command a line.
#pragma once

#include <chrono>
#include <istream>
#include <string>

#include "terminal/harness/script_terminal.h"

// Commands: key NAME (ENT ESC BS UP DOWN LEFT RIGHT FN ALPHA P1 P2 P3 0-9 .), type TEXT (digits,
// letters and the keypad's symbols, by multi-tap where needed), scan TEXT (waiting up to thirty
// seconds for the reader to open), scanline SYMBOLOGY TEXT (the barcode drawn as a CCD scan line
// and read by the terminal's decoders, waiting as scan does; symbologies by their code names,
// "Code-39", "EAN-13", "ita.pharmacy" or "code32"), wait MS, until TEXT (waits until shown), row TEXT (waits
// until a whole row reads TEXT, trailing blanks aside), absent TEXT (fails when shown now),
// gone TEXT (waits until no longer shown), power [KEY...] (Power pressed with the keys held down,
// "power FN 1": before every other command it is how the terminal boots, later it turns the
// terminal off and on again, keeping what a terminal keeps over a power cycle), board KEY...
// (the factory board's service keys, "board FN P1": reported on the board's own key lines until
// the terminal has read them once). Empty lines and lines starting with '#' are skipped.
struct ScriptResult {
    bool ok = true;
    bool timedOut = false;
    std::string error;  // "line N: ..." when not ok
};

// The keys that the script's leading power line holds at power-on: their key scan word, every
// bit set when there is no such line; false with the reason for an unknown key.
bool ScriptPowerOnKeys(std::istream& script, mimbrel::ScanKeyMask& held, std::string& error);

ScriptResult RunScript(ScriptTerminal& terminal, std::istream& script,
                       std::chrono::steady_clock::time_point deadline);
