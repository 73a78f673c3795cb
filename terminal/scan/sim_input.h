// The barcode handed over by the simulator window, waiting for the next decode call.
#pragma once

#include <optional>
#include <string>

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
