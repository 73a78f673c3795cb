// Decodes per second of each CCD symbology: a noisy scan line taken from the capture ring,
// its widths extracted (level pass) and offered to the decoder list with the symbology enabled.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "terminal/harness/scan_line.h"
#include "terminal/kernel/boot/identity.h"
#include "terminal/boot/terminal_start.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/scan/ccd_capture.h"
#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/ccd_decoder_list.h"
#include "terminal/scan/ccd_settings.h"
#include "terminal/scan/scan_engine.h"

namespace {

// Measures decoding one symbology per run, chosen from a table that pairs a name with its settings
// group and a text to encode. For each run the terminal is restarted with that group switched on,
// and the text is rendered to modules and turned into a single scan line. The timed loop then
// sends this same line through capture, width extraction and the decoder list, so rendering stays
// outside the measured time.
struct Case {
    const char* symbology;
    int group;
    const char* text;
};

// The row index is the benchmark's argument, so moving a row changes the argument its symbology is
// run under. A name here has to be one that RendererNamed resolves, because the renderer is used
// straight away.
constexpr Case kCases[] = {
    {"Code-39", 11, "BENCH-39 CODE"},   {"Code-128", 13, "Bench 128 / 0123456789"},
    {"EAN-13", 16, "4006381333931"},    {"EAN-8", 15, "96385074"},
    {"UPC-E", 24, "01234565"},          {"Codabar", 14, "A0123456789B"},
    {"Code-11", 10, "0123-4567"},       {"Code-93", 12, "BENCH93 a/b"},
    {"Interleaved-25", 18, "0123456789"}, {"Industrial-25", 17, "0123456789"},
    {"Matrix-25 Eur", 25, "0123456789"}, {"China-post", 28, "12345678901"},
    {"Standard-25", 19, "0123456789"},  {"Telepen", 22, "12345678"},
    {"UK-Plessey", 21, "0123ABCD"},     {"MSI-Plessey", 20, "0123456789"},
    {"Ita. Pharmacy", 32, "01234567"},  {"RSS-14", 29, "2001234567890"},
    {"RSS limited", 30, "1501234567890"}, {"RSS expanded", 31, "(01)98898765432106(10)ABC-123(21)12"},
};

void StartEngine(int group)
{
    Terminal_StopAndReset();
    Flash_Init();
    Ident_SetDefaults();
    Bios_Load(1);
    Scan_BootInit();
    Ccd_CheckSettings();
    Scan_ConfigStart();
    const char on = 1;
    Kernel_SCAN_SendCommand(group, 1, &on);
}

void BM_DecodeScanLine(benchmark::State& state)
{
    const Case& c = kCases[state.range(0)];
    state.SetLabel(c.symbology);
    StartEngine(c.group);
    const auto renderer = RendererNamed(c.symbology);
    std::string error;
    // The check mode is read from the live settings, so StartEngine must run first for the
    // rendered symbol to agree with what the decoder is set to.
    const auto modules = renderer->render(c.text, Ccd_CheckMode(c.group) != 0, error);
    ScanLineLook look;
    look.edgeJitter = 0.1;
    look.sampleNoise = 25;
    // A failed render leaves modules empty and is turned into an empty line, so one check below
    // covers both steps.
    const auto line = modules ? SynthesiseScanLine(*modules, look) : std::nullopt;
    if (!line) {
        state.SkipWithError("cannot render");
        return;
    }
    std::array<BYTE, kCcdMaxWidths + 1> widths{};
    decoder_list_build();
    int64_t decoded = 0;
    for (auto _ : state) {
        Ccd_BoardCaptureLine(*line);
        Ccd_TakeLine();
        const int n = Ccd_ExtractWidths(widths.data(), 0, kCcdLineSamples, 6);
        decoded += CcdDecodeDispatch(widths.data(), n) == kCcdDispatchDecoded;
    }
    // A single miss is enough to fail the case: 999 decodes in 1,000 iterations are unequal, so no
    // rate is reported for a decoder that works only some of the time.
    if (decoded != state.iterations()) state.SkipWithError("a line did not decode");
    state.counters["decodes/s"] = benchmark::Counter(static_cast<double>(decoded), benchmark::Counter::kIsRate);
    Terminal_StopAndReset();
}
// DenseRange includes its upper end, hence the minus one: 20 rows give the arguments 0 to 19.
BENCHMARK(BM_DecodeScanLine)->DenseRange(0, static_cast<int>(std::size(kCases)) - 1);

}  // namespace
