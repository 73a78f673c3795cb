// FontGenerator::MakeString: preview text rendered with the glyphs a terminal font would have.
#include "fontgen/font_generator.h"

#include "fontgen/font_head.h"
#include "fontgen/glyph_raster.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

namespace fontgen {

namespace {

// One step of the walk over a preview text.
enum class Piece { kLineBreak, kOneByte, kTwoByte };

// Splits the text into pieces for both passes of MakeString. Measuring and painting must walk
// identically, or glyphs would land outside the image that was sized for them.
struct Walker {
    std::string_view text;
    bool twoByteFont = false;
    size_t at = 0;

    bool Done() const { return at >= text.size(); }
    // Returns the piece at the cursor and its bytes, and moves past them.
    Piece Next(std::string_view& bytes)
    {
        const auto byte = static_cast<unsigned char>(text[at]);
        // Only the pair CR LF breaks a line. A lone CR or LF falls through and takes up a one-byte
        // cell.
        if (byte == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            bytes = text.substr(at, 2);
            at += 2;
            return Piece::kLineBreak;
        }
        // As on the terminal: only a byte of 0x80 or above leads a two-byte character.
        if (twoByteFont && byte >= 0x80) {
            // substr stops at the end of the text, so a lead byte in last place yields a single
            // byte but still counts as a two-byte piece with the full width.
            bytes = text.substr(at, 2);
            at += bytes.size();
            return Piece::kTwoByte;
        }
        bytes = text.substr(at, 1);
        at += 1;
        return Piece::kOneByte;
    }
};

}  // namespace

// The sign of height matters to LOGFONT: MakeString passes a positive value for one-byte glyphs
// (cell height) and a negative one for two-byte glyphs (character height).
LOGFONT FontGenerator::PreviewFont(int height) const
{
    LOGFONT font;
    font.lfHeight = height;
    font.lfWidth = 0;
    font.lfWeight = (fontInfo.style == 1 || fontInfo.style == 3) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (fontInfo.style == 2 || fontInfo.style == 3) ? 1 : 0;
    font.lfUnderline = fontInfo.underline ? 1 : 0;
    font.lfStrikeOut = fontInfo.strikeOut ? 1 : 0;
    font.lfCharSet = fontInfo.charSet;
    CopyFaceName(font.lfFaceName, FaceNameOf(fontInfo.faceName));
    return font;
}

int FontGenerator::MakeString(const CString& text, unsigned char* buffer, int* bufferSize, int* width, int* height)
{
    if (text.IsEmpty()) return kEmptyText;
    if (bufferSize == nullptr || width == nullptr || height == nullptr) return kBufferTooSmall;
    showProgress = false;
    regenerateAll = false;
    *width = 0;
    *height = 0;

    const bool large = fontInfo.sizeIndex == 1;
    const int lineHeight = large ? 32 : 16;
    const int oneByteWidth = large ? 16 : 8;
    const int twoByteWidth = large ? 32 : 16;
    const bool twoByteFont = fontInfo.kind != 0;

    long long widest = 0;
    long long lineWidth = 0;
    long long lines = 1;
    std::string_view bytes;
    for (Walker walk{text.view(), twoByteFont}; !walk.Done();) {
        switch (walk.Next(bytes)) {
        case Piece::kLineBreak: lineWidth = 0; ++lines; break;
        case Piece::kOneByte: lineWidth += oneByteWidth; break;
        case Piece::kTwoByte: lineWidth += twoByteWidth; break;
        }
        // Taken after every piece, so the last line counts even without a closing line break. A
        // trailing CR LF adds an empty line: "A\r\n" gives 2 lines and, in the small size, a
        // height of 32.
        widest = std::max(widest, lineWidth);
    }
    // Rows are padded to whole groups of 4 bytes: 40 pixels make 5 bytes, rounded up to a stride
    // of 8.
    const long long stride = ((widest + 7) / 8 + 3) / 4 * 4;
    const long long imageHeight = lines * lineHeight;
    const long long needed = imageHeight * stride;
    if (needed > INT_MAX || widest > INT_MAX || imageHeight > INT_MAX) {
        *bufferSize = INT_MAX;
        return kBufferTooSmall;
    }
    // Tells the caller how many bytes to provide; width and height stay 0 on this path. Text made
    // of line breaks alone needs 0 bytes, so a null buffer is accepted for it.
    if (*bufferSize < needed || (buffer == nullptr && needed > 0)) {
        *bufferSize = static_cast<int>(needed);
        return kBufferTooSmall;
    }
    // Clears everything the caller handed in, because paint only sets bits and would otherwise mix
    // with old contents.
    if (buffer != nullptr && *bufferSize > 0) std::memset(buffer, 0, static_cast<size_t>(*bufferSize));

    CGlyphRaster oneByte(PreviewFont(lineHeight), Device());
    CGlyphRaster twoByte(PreviewFont(-lineHeight), Device());
    // Tuned once per text, and only when the text has a one-byte character to show.
    bool tuned = false;

    auto paint = [&](const GlyphRows& glyph, long long left, long long top, int glyphWidth) {
        for (int y = 0; y < lineHeight; ++y) {
            // The image is stored bottom row first: with imageHeight 32, the top pixel row of the
            // first line goes to row 31 and that of the second line to row 15.
            const long long row = imageHeight - 1 - (top + y);
            for (int x = 0; x < glyphWidth; ++x) {
                // Ink is false beyond the glyph's own size, so a cropped glyph smaller than the
                // cell leaves the rest of the cell blank.
                if (!glyph.Ink(x, y)) continue;
                const long long column = left + x;
                buffer[row * stride + column / 8] |= static_cast<unsigned char>(0x80 >> (column % 8));
            }
        }
    };

    long long x = 0;
    long long top = 0;
    for (Walker walk{text.view(), twoByteFont}; !walk.Done();) {
        switch (walk.Next(bytes)) {
        case Piece::kLineBreak:
            x = 0;
            top += lineHeight;
            break;
        case Piece::kTwoByte:
            // The crop reads the image left by the last RenderText, so the two calls must stay
            // paired in this order.
            twoByte.RenderText(bytes);
            paint(twoByte.CropTwoByteGlyph(), x, top, twoByteWidth);
            x += twoByteWidth;
            break;
        case Piece::kOneByte:
            if (!tuned) {
                oneByte.FitCellFont();  // an unfit face still previews, clipped to its cells
                tuned = true;
            }
            oneByte.RenderCellGlyph(static_cast<unsigned char>(bytes[0]));
            paint(oneByte.CopyCellRows(), x, top, oneByteWidth);
            x += oneByteWidth;
            break;
        }
    }
    *width = static_cast<int>(widest);
    *height = static_cast<int>(imageHeight);
    return kRendered;
}

}  // namespace fontgen
