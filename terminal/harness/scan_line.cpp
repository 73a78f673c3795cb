// Synthetic scan lines for the CCD decoders: modules to samples or to widths, renderers by name.
#include "terminal/harness/scan_line.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cmath>
#include <random>

#include "terminal/scan/ccd_capture.h"
#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/scan_engine.h"

namespace {

// Turns a barcode's module widths into input for the CCD decoders, either as light samples or as a
// list of widths. Both forms start from the same edge positions, so equal jitter and seed give
// equal edges. CaptureBarcode runs the whole path: it finds the renderer by name, renders the text
// to modules, draws them as samples and hands the line to the capture, stopping with a reason at
// the first step that fails.
constexpr double kMaxSamplesPerModule = 8;
constexpr double kMinSamplesPerModule = 2;

// Edge positions in modules from the first bar's leading edge, each moved by up to jitter.
std::vector<double> EdgePositions(const Modules& modules, double jitter, unsigned seed)
{
    // A fixed seed makes the edges repeatable from run to run.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> move(-jitter, jitter);
    std::vector<double> edges;
    double at = 0;
    edges.push_back(at + (jitter > 0 ? move(random) : 0));
    for (BYTE m : modules) {
        // The running position stays free of jitter, so errors do not add up along the barcode.
        // Without jitter, modules 2, 1, 3 give edges 0, 2, 3, 6: one more edge than modules.
        at += m;
        edges.push_back(at + (jitter > 0 ? move(random) : 0));
    }
    return edges;
}

// "Code-128" becomes "code128". The cast to unsigned char is needed because tolower is undefined
// for negative values.
std::string Normalised(std::string_view name)
{
    std::string out;
    for (char c : name)
        if (!std::strchr(" -._", c)) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::optional<std::vector<uint16_t>> SynthesiseScanLine(const Modules& modules, const ScanLineLook& look)
{
    double total = 2.0 * look.quietModules;
    for (BYTE m : modules) total += m;
    // A barcode of 95 modules with 12 quiet ones on each side totals 119, so it is drawn at the
    // full 8 samples per module only if the line has at least 952. A size given by the caller is
    // not capped at 8 but must still pass the fit test below.
    const double spm = look.samplesPerModule > 0 ? look.samplesPerModule
                                                 : std::min(kMaxSamplesPerModule, kCcdLineSamples / total);
    if (spm < kMinSamplesPerModule || total * spm > kCcdLineSamples) return std::nullopt;
    // Only the modules themselves are centred; the quiet zones are the paper left over on both
    // sides.
    const double origin = (kCcdLineSamples - (total - 2.0 * look.quietModules) * spm) / 2;
    const std::vector<double> edges = EdgePositions(modules, look.edgeJitter, look.seed);

    // Bar cover of each sample, then a light blur and noise.
    std::vector<double> cover(kCcdLineSamples, 0.0);
    // Modules alternate bar and space, starting with a bar, so each step of two edges takes one
    // bar and skips the space after it.
    for (size_t e = 0; e + 1 < edges.size(); e += 2) {
        const double from = origin + edges[e] * spm;
        const double to = origin + edges[e + 1] * spm;
        // Each sample gets the fraction of it that the bar covers: a bar from 10.25 to 12.5 adds
        // 0.75, 1 and 0.5 to samples 10, 11 and 12.
        for (int i = std::max(0, static_cast<int>(from)); i < std::min(kCcdLineSamples, static_cast<int>(to) + 1); ++i)
            cover[static_cast<size_t>(i)] += std::max(0.0, std::min<double>(to, i + 1) - std::max<double>(from, i));
    }
    // Noise has its own generator, so switching jitter on or off does not change the noise
    // sequence.
    std::mt19937 random(look.seed * 7919u + 1);
    std::uniform_int_distribution<int> noise(-look.sampleNoise, look.sampleNoise);
    std::vector<uint16_t> samples(kCcdLineSamples);
    for (int i = 0; i < kCcdLineSamples; ++i) {
        const double left = cover[static_cast<size_t>(std::max(0, i - 1))];
        const double right = cover[static_cast<size_t>(std::min(kCcdLineSamples - 1, i + 1))];
        const double c = std::clamp(0.25 * left + 0.5 * cover[static_cast<size_t>(i)] + 0.25 * right, 0.0, 1.0);
        // With the default look, a fully covered sample beside a bare one has c = 0.75 and reads
        // 860 - 700 * 0.75 = 335 before noise.
        const int value = static_cast<int>(std::lround(look.light - (look.light - look.dark) * c)) +
                          (look.sampleNoise > 0 ? noise(random) : 0);
        samples[static_cast<size_t>(i)] = static_cast<uint16_t>(std::clamp(value, 0, kCcdSampleMax));
    }
    return samples;
}

std::vector<BYTE> WidthsFromModules(const Modules& modules, double halfSamplesPerModule, double jitter, unsigned seed)
{
    const std::vector<double> edges = EdgePositions(modules, jitter, seed);
    std::vector<BYTE> widths{kCcdWidthQuiet};
    for (size_t e = 0; e + 1 < edges.size(); ++e) {
        const long w = std::lround((edges[e + 1] - edges[e]) * halfSamplesPerModule);
        // The lower limit of 1 keeps a narrow element that jitter has squeezed to nothing in the
        // list; dropping it would swap bars and spaces from there on.
        widths.push_back(static_cast<BYTE>(std::clamp<long>(w, 1, kCcdWidthMax)));
    }
    widths.push_back(kCcdWidthQuiet);
    widths.push_back(kCcdWidthEnd);
    return widths;
}

std::optional<NamedRenderer> RendererNamed(std::string_view name)
{
    struct Entry {
        const char* name;  // normalised
        int group;
        CcdRenderer render;
    };
    // Names must be stored in the form Normalised returns, or the comparison below cannot match
    // them. Group 32 can be reached by two names.
    static constexpr Entry kRenderers[] = {
        {"code11", 10, &Render_Code11},         {"code39", 11, &Render_Code39},
        {"code93", 12, &Render_Code93},         {"code128", 13, &Render_Code128},
        {"codabar", 14, &Render_Codabar},       {"ean8", 15, &Render_Ean8},
        {"ean13", 16, &Render_Ean13},           {"industrial25", 17, &Render_Industrial25},
        {"interleaved25", 18, &Render_Interleaved25}, {"standard25", 19, &Render_Standard25},
        {"msiplessey", 20, &Render_MsiPlessey}, {"ukplessey", 21, &Render_UkPlessey},
        {"telepen", 22, &Render_Telepen},       {"upca", 23, &Render_UpcA},
        {"upce", 24, &Render_UpcE},             {"matrix25eur", 25, &Render_Matrix25},
        {"chinapost", 28, &Render_ChinaPost},   {"rss14", 29, &Render_Rss14},
        {"rsslimited", 30, &Render_RssLimited}, {"rssexpanded", 31, &Render_RssExpanded},
        {"itapharmacy", 32, &Render_Code32},    {"code32", 32, &Render_Code32},
    };
    const std::string wanted = Normalised(name);
    for (const Entry& entry : kRenderers)
        if (wanted == entry.name) return NamedRenderer{entry.group, entry.render};
    return std::nullopt;
}

bool CaptureBarcode(std::string_view symbology, std::string_view text, std::string& error)
{
    if (Scan_EngineType() != kEngineCcd) {
        error = "the terminal's reader is not a CCD reader";
        return false;
    }
    const auto renderer = RendererNamed(symbology);
    if (!renderer) {
        error = "no symbology named '" + std::string(symbology) + "'";
        return false;
    }
    const auto modules = renderer->render(text, Ccd_CheckMode(renderer->group) != 0, error);
    // The renderer has been given error to fill, so no message is added here.
    if (!modules) return false;
    const auto line = SynthesiseScanLine(*modules);
    if (!line) {
        error = "the barcode is too long for one scan line";
        return false;
    }
    Ccd_BoardCaptureLine(*line);
    return true;
}
