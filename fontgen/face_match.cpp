// Finding the installed face for a logical font description, through fontconfig.
#include "fontgen/face_match.h"

#include "fontgen/font_head.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <mutex>
#include <string>

namespace fontgen {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

FaceMatch Match(const std::string& family, const LOGFONT& logFont, const char* language)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { FcInit(); });

    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return {};
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    const int weight = logFont.lfWeight > 0 ? logFont.lfWeight : FW_NORMAL;
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, logFont.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    if (language != nullptr && *language != '\0') {
        FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(language));
    }
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    PatternPtr found(FcFontMatch(nullptr, pattern.get(), &result));
    if (!found) return {};
    FaceMatch match;
    FcChar8* file = nullptr;
    if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return {};
    match.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &match.index);
    return match;
}

}  // namespace

FaceMatch MatchFace(const LOGFONT& logFont, const char* language)
{
    std::string family(FaceNameOf(logFont.lfFaceName));
    if (family.empty()) family = "sans-serif";
    return Match(family, logFont, language);
}

FaceMatch MatchFallbackFace(const LOGFONT& logFont, const char* language)
{
    return Match("sans-serif", logFont, language);
}

}  // namespace fontgen
