// FreeTypeDevice: fonts from installed faces, their metrics, extents and monochrome drawing.
#include "fontgen/freetype_device.h"

#include "fontgen/charset_codec.h"
#include "fontgen/font_head.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace fontgen {

namespace {

// Turns a logical font into pixels: a face is matched, opened, given a size, measured, and its
// glyphs are drawn one by one into a bitmap. The device keeps the opened faces and the match
// results, and fonts borrow them. Since several fonts may share one face, a font selects its own
// size before loading a glyph. Extents and drawing use the same per-character advances, which
// keeps the measured width equal to the pen's travel. Characters the main face lacks may come from
// a fallback face, looked up on first need.
constexpr BYTE kSymbolCharset = 2;

// One face at this font's size, with what has to be synthesised on it.
struct SizedFace {
    // Borrowed from the device, which closes it; only the size below is owned here.
    FT_Face face = nullptr;
    FT_Size size = nullptr;
    bool embolden = false;
    bool slant = false;

    SizedFace() = default;
    SizedFace(const SizedFace&) = delete;
    SizedFace& operator=(const SizedFace&) = delete;
    ~SizedFace()
    {
        if (size != nullptr) FT_Done_Size(size);
    }
    bool Activate() const { return face != nullptr && FT_Activate_Size(size) == 0; }
};

// The face's own cell (ascent + descent) in font units, as the Windows metrics give it.
void CellUnits(FT_Face face, double& ascent, double& descent)
{
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // A version of 0xFFFF means the face has no real OS/2 table; ascender and descender then stand
    // in, the latter negated because FreeType counts it negative below the baseline.
    if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
    } else {
        ascent = face->ascender;
        descent = -face->descender;
    }
    // EmPixels divides by this sum, so a cell of zero or less is replaced by one em split 0.8 to
    // 0.2.
    if (ascent + descent <= 0) {
        ascent = face->units_per_EM * 0.8;
        descent = face->units_per_EM * 0.2;
    }
}

// A positive height is the cell height, a negative one the em height; width 0 keeps the
// face's aspect (no caller asks for another width).
double EmPixels(FT_Face face, LONG height)
{
    if (height < 0) return -static_cast<double>(height);
    double ascent = 0, descent = 0;
    CellUnits(face, ascent, descent);
    const double cell = height > 0 ? height : 16;
    // With 1000 units per em and a cell of 1100 units, a height of 16 gives an em of 16 * 1000 /
    // 1100, about 14.5 pixels.
    return cell * face->units_per_EM / (ascent + descent);
}

class FreeTypeFont : public DeviceFont {
public:
    FreeTypeFont(FreeTypeDevice& device, const LOGFONT& font) : device(device), logFont(font), codec(font.lfCharSet)
    {
        language = CharsetFor(font.lfCharSet).language;
        Open(primary, device.Match(font, language, false));
        Measure();
    }

    TEXTMETRIC GetTextMetrics() const override { return metrics; }

    SIZE GetTextExtent(std::string_view text) const override
    {
        LONG width = 0;
        for (const char32_t ch : codec.Decode(text)) width += Advance(ch);
        return {width, metrics.tmHeight};
    }

    void TextOut(MonoBitmap& bitmap, int x, int y, std::string_view text) const override
    {
        const int baseline = y + metrics.tmAscent;
        int pen = x;
        for (const char32_t ch : codec.Decode(text)) {
            Draw(bitmap, pen, baseline, ch);
            pen += Advance(ch);
        }
        if (logFont.lfUnderline) Band(bitmap, x, pen, y + underlineTop, underlineThickness);
        if (logFont.lfStrikeOut) Band(bitmap, x, pen, y + strikeTop, strikeThickness);
    }

private:
    void Open(SizedFace& sized, const FaceMatch& match) const
    {
        FT_Face face = device.Face(match);
        if (face == nullptr || FT_New_Size(face, &sized.size) != 0) return;
        sized.face = face;
        // What the face lacks of the weight and slant asked for is synthesised.
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        const bool faceBold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0 ||
                              (os2 != nullptr && os2->version != 0xFFFF && os2->usWeightClass >= 600);
        // Weights from 600 count as bold on both sides: asking for 700 from a face of 400 thickens
        // it, while asking for 400 from a bold face leaves it bold.
        sized.embolden = logFont.lfWeight >= 600 && !faceBold;
        sized.slant = logFont.lfItalic != 0 && (face->style_flags & FT_STYLE_FLAG_ITALIC) == 0;
        // FT_Set_Char_Size changes whichever size is active on the face, so without this call
        // another font's size could be altered.
        FT_Activate_Size(sized.size);
        const double em = std::max(1.0, EmPixels(face, logFont.lfHeight));
        // Sizes are in 1/64 point, and at 72 dpi a point is a pixel: an em of 14.5 pixels is
        // passed as 928.
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72);
    }

    void Measure()
    {
        if (!primary.Activate()) {
            metrics = {std::abs(logFont.lfHeight), std::abs(logFont.lfHeight), 0};
            return;
        }
        FT_Face face = primary.face;
        const double scale = EmPixels(face, logFont.lfHeight) / face->units_per_EM;
        double ascentUnits = 0, descentUnits = 0;
        CellUnits(face, ascentUnits, descentUnits);
        metrics.tmAscent = std::lround(ascentUnits * scale);
        metrics.tmDescent = std::lround(descentUnits * scale);
        metrics.tmHeight = metrics.tmAscent + metrics.tmDescent;
        // Ascent and descent are rounded apart and can miss the requested cell: 12.5 and 3.5
        // become 13 and 4, so 17 is set back to 16 and the descent to 3.
        if (logFont.lfHeight > 0) {
            metrics.tmHeight = logFont.lfHeight;
            metrics.tmAscent = std::min(metrics.tmAscent, metrics.tmHeight);
            metrics.tmDescent = metrics.tmHeight - metrics.tmAscent;
        }
        const int baseline = metrics.tmAscent;

        // Underline below the baseline, strike-out through the middle, both kept in the cell.
        underlineThickness = std::max(1L, std::lround(face->underline_thickness * scale));
        // FreeType gives the middle of the line, negative below the baseline; negating turns it
        // into rows downwards, and taking off half the thickness leads to the top edge.
        int underline = baseline + static_cast<int>(std::lround(-face->underline_position * scale)) -
                        underlineThickness / 2;
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires.
        underlineTop = std::clamp(underline, baseline, std::max(baseline, int(metrics.tmHeight) - underlineThickness));

        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        double strikeUnits = ascentUnits / 3;
        double strikeSize = face->underline_thickness;
        if (os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
            strikeUnits = os2->yStrikeoutPosition;
            strikeSize = os2->yStrikeoutSize;
        }
        strikeThickness = std::max(1L, std::lround(strikeSize * scale));
        strikeTop = std::clamp(baseline - static_cast<int>(std::lround(strikeUnits * scale)), 0, std::max(0, baseline - 1));
    }

    // The face that has the character: this font's face, else one that covers the character
    // set's language, else this font's face with its missing-glyph box.
    const SizedFace& SourceFor(char32_t ch, FT_UInt& index) const
    {
        index = primary.face ? FT_Get_Char_Index(primary.face, ch) : 0;
        if (index == 0 && ch < 0x100 && primary.face && logFont.lfCharSet == kSymbolCharset) {
            // Symbol faces map their bytes into the private area.
            index = FT_Get_Char_Index(primary.face, 0xF000 + ch);
        }
        if (index != 0 || primary.face == nullptr || *language == '\0') return primary;
        if (!fallbackTried) {
            // Set before the search, so a failed one is not repeated for every missing character.
            fallbackTried = true;
            const FaceMatch& match = device.Match(logFont, language, true);
            // The device hands out one FT_Face per file and index, so an equal pointer means the
            // fallback would add nothing.
            if (!match.file.empty() && device.Face(match) != primary.face) Open(fallback, match);
        }
        if (fallback.face != nullptr) {
            const FT_UInt other = FT_Get_Char_Index(fallback.face, ch);
            if (other != 0) {
                index = other;
                return fallback;
            }
        }
        return primary;
    }

    // Leaves the glyph in the face's single slot, where the next load on that face overwrites it,
    // so callers must use it at once.
    bool Load(const SizedFace& sized, FT_UInt index) const
    {
        if (!sized.Activate()) return false;
        FT_Int32 flags = FT_LOAD_TARGET_MONO;
        // Embedded bitmaps have no outline to thicken or shear, so they are ruled out when either
        // is needed.
        if (sized.embolden || sized.slant) flags |= FT_LOAD_NO_BITMAP;
        return FT_Load_Glyph(sized.face, index, flags) == 0;
    }

    int Advance(char32_t ch) const
    {
        if (const auto known = advances.find(ch); known != advances.end()) return known->second;
        FT_UInt index = 0;
        const SizedFace& sized = SourceFor(ch, index);
        int advance = 0;
        if (Load(sized, index)) {
            // Advances are in 1/64 pixel, and adding 32 rounds to the nearest: 544 (8.5 pixels)
            // gives 9.
            advance = static_cast<int>((sized.face->glyph->advance.x + 32) >> 6);
            if (sized.embolden) advance += 1;  // the synthesised stroke is one pixel wider
        }
        advances.emplace(ch, advance);
        return advance;
    }

    void Draw(MonoBitmap& bitmap, int pen, int baseline, char32_t ch) const
    {
        FT_UInt index = 0;
        const SizedFace& sized = SourceFor(ch, index);
        if (!Load(sized, index)) return;
        FT_GlyphSlot slot = sized.face->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            // 64 is one pixel, across only, matching the extra pixel in Advance.
            if (sized.embolden) FT_Outline_EmboldenXY(&slot->outline, 64, 0);
            if (sized.slant) {
                // 0x366A / 0x10000 is about 0.21, so a point 10 pixels above the baseline moves
                // about 2 pixels right.
                FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
                FT_Outline_Transform(&slot->outline, &shear);
            }
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return;
        const FT_Bitmap& glyph = slot->bitmap;
        const int left = pen + slot->bitmap_left;
        // bitmap_top counts upwards from the baseline: with the baseline at 13 and a bitmap_top of
        // 10, the first row is 3.
        const int top = baseline - slot->bitmap_top;
        for (unsigned row = 0; row < glyph.rows; ++row) {
            const unsigned char* line = glyph.buffer + static_cast<std::ptrdiff_t>(row) * glyph.pitch;
            for (unsigned column = 0; column < glyph.width; ++column) {
                // Monochrome rows hold the leftmost pixel in the top bit; a grey bitmap counts as
                // ink from 128 up, and other pixel modes draw nothing.
                const bool ink = glyph.pixel_mode == FT_PIXEL_MODE_MONO
                                     ? (line[column / 8] & (0x80 >> (column % 8))) != 0
                                     : glyph.pixel_mode == FT_PIXEL_MODE_GRAY && line[column] >= 128;
                if (ink) bitmap.Set(left + static_cast<int>(column), top + static_cast<int>(row));
            }
        }
    }

    static void Band(MonoBitmap& bitmap, int from, int to, int top, int thickness)
    {
        for (int y = top; y < top + thickness; ++y) {
            for (int x = from; x < to; ++x) bitmap.Set(x, y);
        }
    }

    FreeTypeDevice& device;
    LOGFONT logFont;
    CharsetCodec codec;
    const char* language = "";
    SizedFace primary;
    mutable SizedFace fallback;
    mutable bool fallbackTried = false;
    mutable std::unordered_map<char32_t, int> advances;
    TEXTMETRIC metrics;
    int underlineTop = 0;
    int underlineThickness = 1;
    int strikeTop = 0;
    int strikeThickness = 1;
};

}  // namespace

FreeTypeDevice::FreeTypeDevice()
{
    // With no library, Face returns null and fonts draw no glyphs but still have metrics.
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
}

FreeTypeDevice::~FreeTypeDevice()
{
    for (auto& [key, face] : faces) {
        if (face != nullptr) FT_Done_Face(face);
    }
    if (library != nullptr) FT_Done_FreeType(library);
}

FT_Face FreeTypeDevice::Face(const FaceMatch& match)
{
    if (library == nullptr || match.file.empty()) return nullptr;
    const auto key = std::make_pair(match.file, match.index);
    if (const auto known = faces.find(key); known != faces.end()) return known->second;
    FT_Face face = nullptr;
    if (FT_New_Face(library, match.file.c_str(), match.index, &face) != 0) face = nullptr;
    // A file that cannot be opened is stored as null, so it is not tried again.
    faces.emplace(key, face);
    return face;
}

const FaceMatch& FreeTypeDevice::Match(const LOGFONT& logFont, const char* language, bool fallback)
{
    // The height is not part of the key, so fonts that differ only in size share one match.
    const auto key = std::make_tuple(std::string(FaceNameOf(logFont.lfFaceName)), int(logFont.lfWeight),
                                     int(logFont.lfItalic != 0), std::string(language), fallback);
    if (const auto known = matches.find(key); known != matches.end()) return known->second;
    FaceMatch match = fallback ? matcher.MatchFallbackFace(logFont, language) : matcher.MatchFace(logFont, language);
    // Map entries do not move when others are added, so the returned reference stays good as long
    // as the device.
    return matches.emplace(key, std::move(match)).first->second;
}

std::unique_ptr<DeviceFont> FreeTypeDevice::CreateFontIndirect(const LOGFONT& logFont)
{
    return std::make_unique<FreeTypeFont>(*this, logFont);
}

GlyphDevice& SystemGlyphDevice()
{
    static FreeTypeDevice device;
    return device;
}

}  // namespace fontgen
