// Decoding rendered barcodes: widths lists and sample lines through the CCD decoders.
#pragma once

#include <string>

#include "terminal/harness/scan_line.h"
#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/ccd_decoder_list.h"
#include "terminal/scan/ccd_settings.h"
#include "terminal/scan/code_types.h"
#include "scan_fixture.h"

struct Read {
    std::string text;
    std::string name;  // the code name of the symbology that decoded
    bool operator==(const Read&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Read& read)
{
    return out << "{\"" << read.text << "\", " << read.name << "}";
}

class CcdDecoding : public ScanEngine {
protected:
    void SetUp() override
    {
        ScanEngine::SetUp();
        Ccd_CheckSettings();  // the decoders' working copy follows the factory records
        Scan_ConfigStart();
    }

    static int Set(int group, int param, int value)
    {
        const char byte = static_cast<char>(value);
        return Kernel_SCAN_SendCommand(group, param, &byte);
    }

    // Renders text in the named symbology; fails the test when it cannot.
    static Modules Render(std::string_view symbology, std::string_view text, bool withCheck = false)
    {
        const auto renderer = RendererNamed(symbology);
        EXPECT_TRUE(renderer) << symbology;
        if (!renderer) return {};
        std::string error;
        const auto modules = renderer->render(text, withCheck, error);
        EXPECT_TRUE(modules) << symbology << " " << text << ": " << error;
        return modules.value_or(Modules{});
    }

    // The dispatch over a widths list; an empty read when nothing decoded.
    static Read DecodeWidths(std::vector<BYTE> widths)
    {
        decoder_list_build();
        const int n = static_cast<int>(widths.size()) - 1;
        if (CcdDecodeDispatch(widths.data(), n) != kCcdDispatchDecoded) return {};
        return {std::string(Ccd_OutputText()), std::string(Scan_CodeNameOfGroup(Ccd_Output().group))};
    }

    static Read DecodeModules(const Modules& modules, double halfSamplesPerModule = 9, double jitter = 0.08,
                              unsigned seed = 1)
    {
        return DecodeWidths(WidthsFromModules(modules, halfSamplesPerModule, jitter, seed));
    }
};
