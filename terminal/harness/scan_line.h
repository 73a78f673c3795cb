// Synthetic CCD scan lines: a barcode's module widths drawn as light samples, with noise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "terminal/scan/symbologies/symbologies.h"

struct ScanLineLook {
    double samplesPerModule = 0;  // 0: as wide as fits the line, at most 8
    int quietModules = 12;
    double edgeJitter = 0.08;  // each edge moves up to this many modules either way
    int sampleNoise = 12;      // each sample moves up to this either way (0 .. 1023 scale)
    int dark = 160;
    int light = 860;
    unsigned seed = 1;
};

// The samples of one line across the barcode, centred; nothing when it does not fit at two
// samples per module or more.
std::optional<std::vector<uint16_t>> SynthesiseScanLine(const Modules& modules, const ScanLineLook& look = {});

// The widths list the extraction would give for the modules at the given size (half samples
// per module) with each edge moved up to jitter modules: quiet whites at both ends.
std::vector<BYTE> WidthsFromModules(const Modules& modules, double halfSamplesPerModule, double jitter = 0,
                                    unsigned seed = 1);

// The renderer of a symbology named as in the code type table, case and the characters
// " -._" aside ("code39", "Code-128", "ean13", "RSS-expanded"), or "code32"; with its group.
struct NamedRenderer {
    int group = 0;
    CcdRenderer render = nullptr;
};
std::optional<NamedRenderer> RendererNamed(std::string_view name);

// A trigger pull at a barcode: renders text in the named symbology (with the check characters
// the reader's settings verify), draws it as a scan line and hands it to the CCD capture.
// False, with the reason, when there is no such symbology, it cannot carry the text or the
// terminal has no CCD reader.
bool CaptureBarcode(std::string_view symbology, std::string_view text, std::string& error);
