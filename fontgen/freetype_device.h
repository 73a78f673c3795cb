// FreeTypeDevice: the glyph device over the system's fonts: faces found through fontconfig,
// drawn in monochrome by FreeType, texts decoded from their character set with iconv.
#pragma once

#include "fontgen/face_match.h"
#include "fontgen/glyph_device.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace fontgen {

// Fonts made by a device must not outlive it; the system device lives as long as the process.
class FreeTypeDevice : public GlyphDevice {
public:
    FreeTypeDevice();
    ~FreeTypeDevice() override;
    FreeTypeDevice(const FreeTypeDevice&) = delete;
    FreeTypeDevice& operator=(const FreeTypeDevice&) = delete;

    std::unique_ptr<DeviceFont> CreateFontIndirect(const LOGFONT& logFont) override;

    // The face of a matched file, opened once; null when it cannot be opened.
    FT_FaceRec_* Face(const FaceMatch& match);
    // fontconfig answers, remembered per face name, weight, italic and language.
    const FaceMatch& Match(const LOGFONT& logFont, const char* language, bool fallback);

private:
    FaceMatcher matcher;
    FT_LibraryRec_* library = nullptr;
    std::map<std::pair<std::string, int>, FT_FaceRec_*> faces;
    std::map<std::tuple<std::string, int, int, std::string, bool>, FaceMatch> matches;
};

}  // namespace fontgen
