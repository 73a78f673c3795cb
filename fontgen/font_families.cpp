// The font chooser's list of installed faces and scripts, through fontconfig.
#include "fontgen/font_families.h"

#include "fontgen/charset_codec.h"
#include "fontgen/face_match.h"
#include "fontgen/font_head.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <memory>
#include <string>

namespace fontgen {

namespace {

// Builds the font chooser's list and answers lookups in it. EnumerateFontEntries tests the upright
// scalable faces against the script table, merges the results by family and passes an entry for
// each covered script to InsertFontEntry, which keeps the list in order. FindLogfont and
// FindStandInFace search such a list and return positions, which hold until the list changes.
// Scripts with a language are judged by fontconfig's language coverage, the others by the
// characters of their code page.
struct Script {
    int charSet;
    const char* name;
    const char* language;  // two-byte sets are judged by fontconfig's language coverage
};

// In the order the scripts of one face are enumerated.
constexpr std::array kScripts{
    Script{0, "Western", nullptr},
    Script{238, "Central European", nullptr},
    Script{204, "Cyrillic", nullptr},
    Script{161, "Greek", nullptr},
    Script{162, "Turkish", nullptr},
    Script{177, "Hebrew", nullptr},
    Script{178, "Arabic", nullptr},
    Script{186, "Baltic", nullptr},
    Script{163, "Vietnamese", nullptr},
    Script{222, "Thai", nullptr},
    Script{128, "Japanese", "ja"},
    Script{129, "Korean", "ko"},
    Script{134, "Simplified Chinese", "zh-cn"},
    Script{136, "Traditional Chinese", "zh-tw"},
};

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

// The characters a one-byte code page prints, for the coverage test.
std::vector<char32_t> PrintedCharacters(int charSet)
{
    const CharsetCodec codec(charSet);
    std::vector<char32_t> characters;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        // Leaves out 0x7F to 0x9F, so 95 bytes from 0x20 to 0x7E and 96 from 0xA0 to 0xFF are
        // decoded, 191 in all.
        if (byte > 0x7E && byte < 0xA0) continue;
        const char text = static_cast<char>(byte);
        for (const char32_t ch : codec.Decode(std::string_view(&text, 1))) characters.push_back(ch);
    }
    return characters;
}

// The list in printed matters only for a script without a language; for the others it may be
// empty.
bool Covers(FcPattern* face, const Script& script, const std::vector<char32_t>& printed)
{
    if (script.language != nullptr) {
        FcLangSet* languages = nullptr;
        // The result is checked before languages is used, and the set still belongs to the face,
        // so it is not freed here. FcLangEqual asks for the exact territory: a face that has just
        // zh-tw does not count for zh-cn.
        return FcPatternGetLangSet(face, FC_LANG, 0, &languages) == FcResultMatch &&
               FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(script.language)) == FcLangEqual;
    }
    FcCharSet* characters = nullptr;
    if (FcPatternGetCharSet(face, FC_CHARSET, 0, &characters) != FcResultMatch) return false;
    // A single missing character rules the script out for this face.
    return std::all_of(printed.begin(), printed.end(), [&](char32_t ch) { return FcCharSetHasChar(characters, ch); });
}

// The face's family names in English (Windows lists those); the first name when none is.
std::vector<std::string> EnglishFamilies(FcPattern* face)
{
    std::vector<std::string> names;
    FcChar8* first = nullptr;
    FcChar8* family = nullptr;
    // Family names and their languages are parallel lists, so the same i reads both. The loop ends
    // at the first index without a family.
    for (int i = 0; FcPatternGetString(face, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        if (i == 0) first = family;
        FcChar8* language = nullptr;
        if (FcPatternGetString(face, FC_FAMILYLANG, i, &language) == FcResultMatch &&
            std::string(reinterpret_cast<const char*>(language)) == "en") {
            names.emplace_back(reinterpret_cast<const char*>(family));
        }
    }
    if (names.empty() && first != nullptr) names.emplace_back(reinterpret_cast<const char*>(first));
    return names;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes from 0x80 up would give where char is signed.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return lower;
}

}  // namespace

std::vector<FontEntry> EnumerateFontEntries()
{
    std::vector<FontEntry> entries;
    std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    if (!config) return entries;
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_SLANT, FC_SCALABLE, FC_CHARSET, FC_LANG, nullptr));
    if (!pattern || !objects) return entries;
    // An empty pattern sets no condition, so the list holds the fonts of the whole configuration;
    // the filtering follows in the loop.
    std::unique_ptr<FcFontSet, FontSetDeleter> faces(FcFontList(config.get(), pattern.get(), objects.get()));
    if (!faces) return entries;

    // Worked out once per script rather than once per face. The slots of the two-byte scripts stay
    // empty, as Covers does not read them.
    std::array<std::vector<char32_t>, kScripts.size()> printed;
    for (size_t s = 0; s < kScripts.size(); ++s) {
        if (kScripts[s].language == nullptr) printed[s] = PrintedCharacters(kScripts[s].charSet);
    }
    // Family name -> the scripts its upright scalable faces cover, in name order of first sight.
    std::vector<std::string> families;
    std::map<std::string, std::array<bool, kScripts.size()>> covered;
    for (int i = 0; i < faces->nfont; ++i) {
        FcPattern* face = faces->fonts[i];
        FcBool scalable = FcFalse;
        // A face that states no slant keeps this default and counts as upright, whereas one that
        // does not state whether it is scalable is skipped.
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(face, FC_SLANT, 0, &slant);
        if (FcPatternGetBool(face, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable || slant != FC_SLANT_ROMAN)
            continue;
        for (const std::string& family : EnglishFamilies(face)) {
            // A name of LF_FACESIZE bytes is already too long, because the field needs room for
            // the closing zero.
            if (family.empty() || family.front() == '@' || family.size() >= LF_FACESIZE) continue;
            // The map finds a family again when another of its faces turns up; families keeps the
            // order of first sight, which the map would lose.
            auto [found, added] = covered.try_emplace(family);
            if (added) {
                found->second.fill(false);
                families.push_back(family);
            }
            for (size_t s = 0; s < kScripts.size(); ++s) {
                // Coverage adds up over a family's faces: if one covers Greek and another
                // Cyrillic, the family is listed for both. A script already found is not tested
                // again.
                if (!found->second[s]) found->second[s] = Covers(face, kScripts[s], printed[s]);
            }
        }
    }
    for (const std::string& family : families) {
        for (size_t s = 0; s < kScripts.size(); ++s) {
            if (!covered[family][s]) continue;
            FontEntry entry{};
            // Only the face name and character set are filled in; the other LOGFONT fields stay
            // zero.
            CopyFaceName(entry.logFont.lfFaceName, family);
            entry.logFont.lfCharSet = static_cast<BYTE>(kScripts[s].charSet);
            entry.script = kScripts[s].name;
            InsertFontEntry(entries, std::move(entry));
        }
    }
    return entries;
}

void InsertFontEntry(std::vector<FontEntry>& entries, FontEntry entry)
{
    const std::string face = Lower(FaceNameOf(entry.logFont.lfFaceName));
    // Relies on entries being in this order already. An entry equal to an existing one goes behind
    // it, and one that orders last goes to the end.
    const auto after = std::find_if(entries.begin(), entries.end(), [&](const FontEntry& other) {
        const std::string otherFace = Lower(FaceNameOf(other.logFont.lfFaceName));
        return otherFace > face || (otherFace == face && other.script.str() > entry.script.str());
    });
    entries.insert(after, std::move(entry));
}

int FindLogfont(std::span<const FontEntry> entries, const FONTINFO& info)
{
    const std::string_view face = FaceNameOf(info.faceName);
    for (size_t i = 0; i < entries.size(); ++i) {
        // Names are compared here with their case, unlike in the sorting.
        if (FaceNameOf(entries[i].logFont.lfFaceName) == face && entries[i].logFont.lfCharSet == info.charSet)
            return static_cast<int>(i);
    }
    // The second pass ignores the character set, so the entry found may be for a different script
    // than info asks for.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (FaceNameOf(entries[i].logFont.lfFaceName) == "Times New Roman") return static_cast<int>(i);
    }
    return -1;
}

std::string_view ScriptNameOf(int charSet)
{
    // The returned view points at a string literal of the table, so it stays valid for the whole
    // run.
    for (const Script& script : kScripts)
        if (script.charSet == charSet) return script.name;
    return {};
}

int FindStandInFace(std::span<const FontEntry> entries, std::string_view face, int charSet)
{
    LOGFONT wanted{};
    CopyFaceName(wanted.lfFaceName, face);
    wanted.lfCharSet = static_cast<BYTE>(charSet);
    // The temporary FaceMatcher loads a configuration for this one call and frees it at the end of
    // the statement; match owns its strings and outlives it.
    const FaceMatch match = FaceMatcher().MatchFace(wanted, CharsetFor(charSet).language);
    int first = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].logFont.lfCharSet != charSet) continue;
        if (FaceNameOf(entries[i].logFont.lfFaceName) == match.family) return static_cast<int>(i);
        // Remembers the first entry of the script but goes on looking, since the matched family
        // may come later. If entries 4, 5 and 6 have the set and 6 is the match, 6 is returned;
        // without a match it is 4.
        if (first < 0) first = static_cast<int>(i);
    }
    return first;
}

}  // namespace fontgen
