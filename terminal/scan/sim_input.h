// The barcode handed over by the simulator window, waiting for the next decode call.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr char kSimCodeName[] = " ";

// What one decode takes: the pending text, the full text (by its length) and the code name.
struct SimBarcode {
    std::string pending;
    std::string full;
    std::string codeName;
};

// Takes the pending barcode once; nothing when none is pending.
std::optional<SimBarcode> Scan_TakeSimData();
void Scan_ClearSimInput();
// A text the CCD decoders read from a scan line, waiting like the window's text but under the
// decoding symbology's code name.
void Scan_HandOverDecoded(std::string_view text, std::string_view codeName);
