// FontGenerator: construction, code collection, the header, writing and regenerating fonts.
#include "fontgen/font_generator.h"

#include "fontgen/font_files.h"
#include "fontgen/font_head.h"
#include "fontgen/font_texts.h"
#include "fontgen/glyph_raster.h"
#include "fontgen/glyph_rows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace fontgen {

// Produces font files from a FONTINFO and a source text, or anew from an existing header.
// ModifyFont is the complete path: it checks the header, loads the old font for reuse, copies the
// header into the state, lets GetData fill codes, has FileSave build the file in tempFile, and
// moves the result over the target. The steps talk through the public members, so whoever calls
// FileSave directly must have set fontInfo, renderFont and, for kinds other than 0, codes
// beforehand.
CString BareFileName(const CString& path)
{
    const std::string& text = path.str();
    const size_t slash = text.find_last_of("\\/");
    return slash == std::string::npos ? path : CString(text.substr(slash + 1));
}

FontGenerator::FontGenerator(const FONTINFO& info, GlyphDevice* device, CString source, CString workFolder,
                             CString fontFile)
    : fontInfo(info), folder(std::move(workFolder)), sourceFile(std::move(source)),
      openFileName(std::move(fontFile)), dc(device)
{
    // Sizes other than 0 and 1 fall back to 0.
    if (fontInfo.sizeIndex > 1 || fontInfo.sizeIndex < 0) fontInfo.sizeIndex = 0;
    // Forces a closing zero, so a name that fills the whole field still ends inside it.
    fontInfo.faceName[sizeof fontInfo.faceName - 1] = '\0';
    tempFile = folder + "FontTemp.txt";
    renderFont.lfWeight = FW_NORMAL;
    CopyFaceName(renderFont.lfFaceName, "Times New Roman");
}

FontGenerator::~FontGenerator() = default;

void FontGenerator::Message(int textNumber, const std::string& text) const
{
    if (onMessage) onMessage(textNumber, text);
}

GlyphDevice* FontGenerator::Device() const
{
    return dc != nullptr ? dc : &SystemGlyphDevice();
}

int FontGenerator::GetData()
{
    // A collection never leaves codes of an earlier source behind.
    codes.clear();
    std::vector<std::uint8_t> text;
    if (!ReadWholeFile(sourceFile.str(), text)) {
        Message(kTextSourceCannotOpen, std::string(kSourceCannotOpen));
        return 0;
    }
    std::vector<TwoByteCode> found = CollectTwoByteCodes(text);
    if (found.empty()) {
        // Having no codes is reported for kind 1 alone, because a font of kind 2 still has its
        // one-byte glyphs to offer. A result of 0 can thus mean an unreadable source or one
        // without codes.
        if (fontInfo.kind == 1) Message(kTextNoTwoByteData, std::string(kNoTwoByteData));
        return 0;
    }
    ChSorting(found);
    codes = std::move(found);
    return static_cast<int>(codes.size());
}

void FontGenerator::ReflashHead(FONTFILEHEAD& head) const
{
    // Starting from a zeroed header leaves fileLength, indexFlag and description at zero; FileSave
    // sets them once the glyphs exist.
    head = FONTFILEHEAD{};
    const FontGeometry geometry = GeometryFor(fontInfo.kind, fontInfo.sizeIndex);
    head.signature = QV_FONT_SIGNATURE;
    head.version = QV_FONT_VERSION;
    head.kind = static_cast<std::uint8_t>(fontInfo.kind);
    head.fontId = static_cast<std::uint8_t>(fontId);
    // For kinds other than 0 the count is taken from codes, so GetData has to run before this.
    head.charCount = static_cast<std::uint16_t>(fontInfo.kind == 0 ? kOneByteGlyphCount : codes.size());
    head.glyphHeight = static_cast<std::uint8_t>(geometry.glyphHeight);
    head.glyphWidth = static_cast<std::uint8_t>(geometry.glyphWidth);
    CopyFaceName(head.faceName, FaceNameOf(fontInfo.faceName));
    head.charSet = fontInfo.charSet;
    head.style = static_cast<std::uint8_t>(fontInfo.style);
    head.sizeIndex = static_cast<std::uint8_t>(fontInfo.sizeIndex);
    const bool flagsValid = (fontInfo.strikeOut == 0 || fontInfo.strikeOut == 1) &&
                            (fontInfo.underline == 0 || fontInfo.underline == 1);
    // Strikeout is bit 0 and underline bit 1: both set give 1 + 2 * 1 = 3. A flag other than 0 or
    // 1 would spill into other bits, so then no effect is stored at all.
    head.effects = flagsValid ? static_cast<std::uint8_t>(fontInfo.strikeOut + 2 * fontInfo.underline) : 0;
}

int FontGenerator::FileSave(const CString& path)
{
    FONTFILEHEAD head;
    ReflashHead(head);
    const int kind = fontInfo.kind;
    if (kind < 0 || kind > 2) {
        Message(kTextFileAccess, std::string(kFileAccessProblem));
        return kCannotCreate;
    }
    // Claim the work file before the long part, so a locked folder is reported at once.
    if (!WriteWholeFile(tempFile.str(), {})) {
        Message(kTextFileAccess, std::string(kFileAccessProblem));
        return kCannotCreate;
    }

    const bool showing = showProgress && progress != nullptr;
    if (showing) progress->Begin("...\\" + BareFileName(path).str());
    const FontGeometry geometry = GeometryFor(kind, fontInfo.sizeIndex);
    // Progress is counted in units, two for a two-byte glyph and one for a one-byte glyph. With
    // 100 codes in kind 1 the total is 200, and after 50 glyphs the bar is at 100 * 100 / 200 =
    // 50.
    const int total = kind == 0 ? kOneByteGlyphCount
                                : static_cast<int>(2 * codes.size()) + (kind == 2 ? kHalfGlyphCount : 0);
    int done = 0;
    auto advance = [&](int units) {
        done += units;
        if (showing && total > 0) progress->Step(done * 100 / total);
    };
    // Ends the progress display before the message goes out, removes the claimed work file and
    // hands back the result code, so the callers below can return it directly.
    auto cannotFit = [&](const CGlyphRaster& raster) {
        if (showing) progress->End();
        char text[256];
        std::snprintf(text, sizeof text, kFaceCannotFitFormat, raster.LogFont().lfFaceName, raster.CellWidth(),
                      raster.CellHeight());
        Message(kTextFaceCannotFit, text);
        std::remove(tempFile.GetString());
        return kFaceCannotFit;
    };

    std::vector<std::uint8_t> index;
    std::vector<std::uint8_t> glyphs;
    if (kind == 0) {
        // Works on a copy, so the cell height does not stay behind in renderFont.
        LOGFONT cellFont = renderFont;
        cellFont.lfHeight = geometry.glyphHeight;
        CGlyphRaster raster(cellFont, Device());
        if (!raster.FitCellFont()) return cannotFit(raster);
        for (int code = 0x20; code <= 0xFF; ++code) {
            raster.RenderCellGlyph(code);
            const std::vector<std::uint8_t> glyph = Transfer(raster.CopyCellRows());
            glyphs.insert(glyphs.end(), glyph.begin(), glyph.end());
            advance(1);
        }
    } else {
        const size_t G = static_cast<size_t>(geometry.glyphBytes);
        // Old glyphs are used only when an old index was loaded and nothing demands a full
        // rebuild.
        const bool reuse = !oldIndex.empty() && !regenerateAll;
        CGlyphRaster raster(renderFont, Device());
        index = IndexBytes(codes);
        for (const TwoByteCode code : codes) {
            const int entry = reuse ? ScanIndexEntry(oldIndex, code) : -1;
            // For an entry of -1 this value is meaningless; the test of entry in the next
            // condition keeps it from being used.
            const size_t from = static_cast<size_t>(entry) * G;
            // The second test covers an old index that names more glyphs than the old data holds;
            // such a glyph is drawn again.
            if (entry >= 0 && from + G <= oldGlyphs.size()) {
                glyphs.insert(glyphs.end(), oldGlyphs.begin() + from, oldGlyphs.begin() + from + G);
            } else {
                const char text[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
                raster.RenderText(std::string_view(text, 2));
                // Every glyph takes exactly G bytes, whatever height the face was cut with.
                const std::vector<std::uint8_t> glyph = FitGlyphBytes(Transfer(raster.CropTwoByteGlyph()), G);
                glyphs.insert(glyphs.end(), glyph.begin(), glyph.end());
            }
            advance(2);
        }
        // The one-byte glyphs 0x20 to 0x7F follow the two-byte ones without index entries of their
        // own, so their place depends on the number of codes.
        if (kind == 2) {
            renderFont.lfHeight = geometry.glyphHeight;
            CGlyphRaster half(renderFont, Device());
            if (!half.FitCellFont()) return cannotFit(half);
            for (int code = 0x20; code <= 0x7F; ++code) {
                half.RenderCellGlyph(code);
                const std::vector<std::uint8_t> glyph = Transfer(half.CopyCellRows());
                glyphs.insert(glyphs.end(), glyph.begin(), glyph.end());
                advance(1);
            }
        }
    }

    head.fileLength = static_cast<std::uint16_t>(QV_FONT_HEAD_SIZE + index.size() + glyphs.size());
    head.indexFlag = kind != 0 ? 1 : 0;
    const std::string& text = description.str();
    // The header was zeroed, so a shorter description is padded with zeros; a longer one is cut,
    // and one that fills the field has no closing zero.
    std::memcpy(head.description, text.data(), std::min(text.size(), sizeof head.description));

    // The header is turned into bytes last, because its length, index flag and description have
    // just been set.
    const auto headBytes = WriteFontHead(head);
    std::vector<std::uint8_t> file(headBytes.begin(), headBytes.end());
    file.insert(file.end(), index.begin(), index.end());
    file.insert(file.end(), glyphs.begin(), glyphs.end());
    if (showing) progress->End();
    if (!WriteWholeFile(tempFile.str(), file)) {
        Message(kTextFileAccess, std::string(kFileAccessProblem));
        std::remove(tempFile.GetString());
        return kCannotCreate;
    }
    return kSaved;
}

void FontGenerator::DropOldFont()
{
    oldIndex.clear();
    oldGlyphs.clear();
}

// Loads the index and glyphs that FileSave may reuse, or sets regenerateAll when the old file does
// not fit the wanted header. It does not reset that flag, so the caller clears it first.
void FontGenerator::ReadOldFont(const CString& path, const FONTFILEHEAD& head)
{
    std::vector<std::uint8_t> bytes;
    FontFileView view;
    // A missing or malformed file is simply made anew.
    if (!ReadWholeFile(path.str(), bytes) || ParseFontFile(bytes, view) != HeadFault::kNone) {
        regenerateAll = true;
        return;
    }
    // Glyphs of another kind, font id, size or face must not be mixed into the new font. The old
    // data is still copied below, but with regenerateAll set FileSave ignores it.
    if (view.head.kind != head.kind || view.head.fontId != head.fontId || view.head.sizeIndex != head.sizeIndex ||
        FaceNameOf(view.head.faceName) != FaceNameOf(head.faceName)) {
        regenerateAll = true;
    }
    oldIndex.assign(view.index.begin(), view.index.end());
    oldGlyphs.assign(view.glyphs.begin(), view.glyphs.end());
}

int FontGenerator::ModifyFont(std::span<const std::uint8_t, QV_FONT_HEAD_SIZE> headBytes, const CString& path,
                              int force)
{
    regenerateAll = false;
    showProgress = false;
    const FONTFILEHEAD head = ReadFontHead(headBytes);
    // Refused before any font state is taken from the header; only the two flags above have
    // changed by then.
    if (CheckHead(head) != 0) return 0;

    // Dropping the old font first means a forced run has nothing to reuse, even from an earlier
    // call.
    DropOldFont();
    if (force) regenerateAll = true;
    else ReadOldFont(path, head);

    const FontGeometry geometry = GeometryFor(head.kind, head.sizeIndex);
    fontInfo.kind = head.kind;
    fontInfo.sizeIndex = head.sizeIndex;
    fontId = head.fontId;
    // In a LOGFONT a positive height is that of the cell and a negative one that of the
    // characters. A glyph height of 24 would give 24 for kind 0 and -24 for the others.
    renderFont.lfHeight = head.kind == 0 ? geometry.glyphHeight : -geometry.glyphHeight;
    renderFont.lfWidth = 0;
    // The style number combines two choices: 0 is plain, 1 bold, 2 italic and 3 both.
    renderFont.lfWeight = (head.style == 1 || head.style == 3) ? FW_BOLD : FW_NORMAL;
    renderFont.lfItalic = head.style >= 2 ? 1 : 0;
    renderFont.lfStrikeOut = (head.effects & 1) ? 1 : 0;
    renderFont.lfUnderline = (head.effects & 2) ? 1 : 0;
    renderFont.lfCharSet = head.charSet;
    const std::string_view face = FaceNameOf(head.faceName);
    CopyFaceName(renderFont.lfFaceName, face);
    CopyFaceName(fontInfo.faceName, face);
    fontInfo.charSet = head.charSet;
    fontInfo.style = head.style;
    fontInfo.strikeOut = renderFont.lfStrikeOut;
    fontInfo.underline = renderFont.lfUnderline;
    description = CString(std::string(FaceNameOf(head.description)));
    fileName = BareFileName(path);

    if (head.kind == 0) {
        // An up-to-date one-byte font is kept as it is.
        if (!regenerateAll) {
            DropOldFont();
            return 1;
        }
    } else if (GetData() == 0 && head.kind == 1) {
        DropOldFont();
        return 0;
    }
    const int saved = FileSave(path);
    DropOldFont();
    if (saved != kSaved) return 0;
    // The target is touched only after FileSave has succeeded. The work file is removed whether or
    // not the replacement worked.
    const bool replaced = ReplaceFileWith(tempFile.str(), path.str());
    std::remove(tempFile.GetString());
    return replaced ? 1 : 0;
}

}  // namespace fontgen
