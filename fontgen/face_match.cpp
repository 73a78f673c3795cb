// Finding the installed face for a logical font description, through fontconfig.
#include "fontgen/face_match.h"

#include "fontgen/font_head.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

namespace fontgen {

namespace {

// Turns a logical font description into the file and face number of an installed font. MatchFace
// and MatchFallbackFace differ in the family they ask for; both hand over to Match, which builds a
// fontconfig pattern, completes it and copies the answer into a FaceMatch. The configuration
// loaded by the constructor is shared by these calls and freed by the destructor, while patterns
// last for a single call.
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

}  // namespace

FaceMatcher::FaceMatcher() : config(FcInitLoadConfigAndFonts()) {}

FaceMatcher::~FaceMatcher()
{
    if (config != nullptr) FcConfigDestroy(static_cast<FcConfig*>(config));
}

FaceMatch FaceMatcher::Match(const std::string& family, const LOGFONT& logFont, const char* language) const
{
    // A configuration that failed to load gives an empty FaceMatch, so callers see the same result
    // as for no match.
    if (config == nullptr) return {};
    auto* fc = static_cast<FcConfig*>(config);
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return {};
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // fontconfig has its own weight scale: 400 becomes 80 and 700 becomes 200. A weight of 0
    // counts as normal.
    const int weight = logFont.lfWeight > 0 ? logFont.lfWeight : FW_NORMAL;
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, logFont.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    if (language != nullptr && *language != '\0') {
        FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(language));
    }
    // Both substitutions have to run before FcFontMatch, which expects the configuration's rules
    // and the defaults to be in the pattern already.
    FcConfigSubstitute(fc, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    PatternPtr found(FcFontMatch(fc, pattern.get(), &result));
    if (!found) return {};
    FaceMatch match;
    FcChar8* file = nullptr;
    // The string belongs to found, so it is copied into match before found is destroyed.
    if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return {};
    match.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &match.index);
    FcChar8* matched = nullptr;
    if (FcPatternGetString(found.get(), FC_FAMILY, 0, &matched) == FcResultMatch && matched != nullptr)
        match.family = reinterpret_cast<const char*>(matched);
    return match;
}

FaceMatch FaceMatcher::MatchFace(const LOGFONT& logFont, const char* language) const
{
    std::string family(FaceNameOf(logFont.lfFaceName));
    if (family.empty()) family = "sans-serif";
    return Match(family, logFont, language);
}

FaceMatch FaceMatcher::MatchFallbackFace(const LOGFONT& logFont, const char* language) const
{
    return Match("sans-serif", logFont, language);
}

}  // namespace fontgen
