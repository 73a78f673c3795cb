// The glyph editor: loading an image, moving between glyphs, finding a character, drawing
// the grid, toggling pixels and saving.
#include "fontgen/dialogs/edit_font.h"

#include "fontgen/dialogs/glyfor_texts.h"
#include "fontgen/font_codes.h"
#include "fontgen/font_files.h"
#include "fontgen/font_head.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

// Shows one glyph of a font image as a grid of cells and flips its pixels on mouse clicks.
// Set_Data must come first: it copies the image and sets the sizes and offsets the rest relies on.
// Painting and clicking both find their byte through ByteOf, so a click changes the very bit that
// is drawn. Edits stay in the copied image until Save writes it out.
const QColor kClear(0, 255, 255);
const QColor kOutside(192, 192, 192);

}  // namespace

CEditFont::CEditFont(QWidget* parent) : QPushButton(parent)
{
    // Like the dialog's other buttons, it does not take Enter for itself.
    setAutoDefault(false);
}

void CEditFont::Set_Data(std::span<const std::uint8_t> fontImage)
{
    fontgen::FontFileView view;
    // Parsing comes before any member changes, so a rejected file leaves the former font in place.
    if (fontgen::ParseFontFile(fontImage, view) != fontgen::HeadFault::kNone) {
        fontgen::GlyforMessageBox(fontgen::kEditFileLoadError);
        return;
    }
    fontKind = view.head.kind;
    charCount = view.head.charCount;
    glyphHeight = view.head.glyphHeight;
    glyphWidth = view.head.glyphWidth;
    charSet = view.head.charSet;
    // The glyphs follow the code index wherever the header flags one, a one-byte font's too.
    glyphsAt = static_cast<size_t>(view.glyphs.data() - fontImage.data());
    currentChar = 1;
    // The view points into the caller's bytes; glyphsAt is an offset, so it holds for this copy as
    // well.
    image.assign(fontImage.begin(), fontImage.end());
    bytesPerGlyph = view.geometry.glyphBytes;
    Set_DrawRegion(glyphHeight, glyphWidth);
    DrawFont();
}

int CEditFont::GlyphCount() const
{
    if (fontKind == 0) return std::min(charCount, fontgen::kOneByteGlyphCount);
    // Kind 2 numbers its half-width glyphs after the charCount full-width ones.
    return fontKind == 2 ? charCount + fontgen::kHalfGlyphCount : charCount;
}

void CEditFont::Set_CurChar(int& index)
{
    // Glyph numbers start at 1. The outer max lets 1 win even when there are no glyphs, and the
    // caller's index is corrected too.
    index = std::max(std::min(index, GlyphCount()), 1);
    currentChar = index;
    DrawFont();
}

int CEditFont::SearchChar(const CString& character) const
{
    if (character.IsEmpty()) return -1;
    const auto first = static_cast<unsigned char>(character[0]);
    // Kind 0 looks at the first byte only; kind 2 takes a single byte as a half-width character.
    const bool oneByte = fontKind == 0 || (fontKind == 2 && character.GetLength() < 2);
    if (oneByte) {
        // Codes below the space, and for half-width glyphs above 0x7F, have no glyph.
        if (first < 0x20 || (fontKind == 2 && first > 0x7F)) return -1;
        // The space, 32, is glyph 1, so 'A', 65, is glyph 34; in kind 2 with charCount 100 it is
        // 134.
        return fontKind == 0 ? first - 31 : first + charCount - 31;
    }
    if (character.GetLength() < 2) return -1;
    // The first byte is the high one: B0 A1 gives 0xB0A1.
    const auto code = static_cast<fontgen::TwoByteCode>(first << 8 | static_cast<unsigned char>(character[1]));
    const std::span<const std::uint8_t> index(image.data() + QV_FONT_HEAD_SIZE, 2 * static_cast<size_t>(charCount));
    const int entry = fontgen::ScanIndexEntry(index, code);
    // Index entries count from 0, glyph numbers from 1.
    return entry < 0 ? -1 : entry + 1;
}

bool CEditFont::Save(int fontId, const CString& description, const CString& path)
{
    if (image.empty()) return false;
    // The id has one byte in the header, so only its low 8 bits are kept.
    image[3] = static_cast<std::uint8_t>(fontId);
    constexpr size_t kDescriptionAt = 47;
    constexpr size_t kDescriptionBytes = 20;
    // Clearing first removes the tail of a longer old description. A text of 20 bytes or more
    // fills the field with no closing zero.
    std::memset(&image[kDescriptionAt], 0, kDescriptionBytes);
    std::memcpy(&image[kDescriptionAt], description.GetString(),
                std::min(static_cast<size_t>(description.GetLength()), kDescriptionBytes));
    if (!fontgen::WriteWholeFile(path.str(), image)) {
        fontgen::GlyforMessageBox(fontgen::GlyforFormat(fontgen::kTextFileOpenFailed, path.GetString()));
        return false;
    }
    return true;
}

void CEditFont::Set_DrawRegion(int height, int width)
{
    // Centres the glyph; bottom and right lie one past its last cell. In a grid of 32, a height of
    // 24 gives top 4 and bottom 28.
    glyphTop = (gridCells - height) / 2;
    glyphBottom = glyphTop + height;
    glyphLeft = (gridCells - width) / 2;
    glyphRight = glyphLeft + width;
}

void CEditFont::DrawFont()
{
    // Each column starts on a new byte, so a height of 20 takes 3 bytes.
    bytesPerColumn = (glyphHeight + 7) / 8;
    drawn = true;
    update();
}

size_t CEditFont::ByteOf(int column, int row) const
{
    // Glyphs are stored column by column: at 3 bytes a column, column 5, row 10 is byte 5 * 3 + 1
    // = 16.
    const size_t inGlyph = static_cast<size_t>(column * bytesPerColumn + row / 8);
    const size_t glyph = static_cast<size_t>(currentChar - 1);
    const size_t count = static_cast<size_t>(charCount);
    const size_t B = static_cast<size_t>(bytesPerGlyph);
    if (!ShowsHalfWidth()) return glyphsAt + glyph * B + inGlyph;
    const size_t half = static_cast<size_t>(currentChar) - count - 1;
    // A half-width glyph takes half the bytes, after all full-width ones. With charCount 100 and
    // 72 bytes a glyph, glyph 103 has half = 2 and starts 7200 + 72 bytes in.
    return glyphsAt + count * B + half * B / 2 + inGlyph;
}

bool CEditFont::Ink(int column, int row) const
{
    if (!HasGlyphArea() || column < 0 || row < 0 || row >= glyphHeight ||
        column >= AreaRight() - AreaLeft())
        return false;
    const size_t at = ByteOf(column, row);
    // The lowest bit is the topmost of its eight pixels; a byte past the image's end reads as
    // clear.
    return at < image.size() && (image[at] >> (row % 8) & 1) != 0;
}

QPoint CEditFont::CellOf(int column, int row) const
{
    return {(AreaLeft() + column) * cellWidth, (glyphTop + row) * cellHeight};
}

void CEditFont::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawItem(painter);
}

void CEditFont::DrawItem(QPainter& dc)
{
    if (image.empty()) {
        dc.fillRect(rect(), kClear);
        On_Initial(dc);
        return;
    }
    dc.setPen(Qt::black);
    for (int row = 0; row < gridCells; ++row) {
        for (int column = 0; column < gridCells; ++column) {
            QColor colour = kOutside;
            // Without a glyph area the whole grid is painted clear, with no outside colour.
            if (!HasGlyphArea()) {
                colour = kClear;
            } else if (row >= glyphTop && row < glyphBottom && column >= AreaLeft() && column < AreaRight()) {
                colour = Ink(column - AreaLeft(), row - glyphTop) ? QColor(Qt::black) : kClear;
            }
            dc.setBrush(colour);
            dc.drawRect(column * cellWidth, row * cellHeight, cellWidth, cellHeight);
        }
    }
}

void CEditFont::On_Initial(QPainter& dc)
{
    dc.setPen(QPen(Qt::black, 2));
    for (int x = 0; x < width(); x += cellWidth) dc.drawLine(x, 0, x, height());
    for (int y = 0; y < height(); y += cellHeight) dc.drawLine(0, y, width(), y);
}

void CEditFont::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int column = at.x() / cellWidth;
    const int row = at.y() / cellHeight;
    // These are the bounds DrawItem paints by, so clicks on the surrounding cells change nothing.
    if (drawn && HasGlyphArea() && row >= glyphTop && row < glyphBottom &&
        column >= AreaLeft() && column < AreaRight()) {
        // Runs before the flip, so the callback still finds the old pixel.
        if (onPixelToggled) onPixelToggled();
        const int glyphRow = row - glyphTop;
        const size_t byte = ByteOf(column - AreaLeft(), glyphRow);
        // XOR makes a second click restore the pixel; glyph row 10 flips bit 2.
        image[byte] ^= static_cast<std::uint8_t>(1u << (glyphRow % 8));
        update();
    }
    // Passed on for every press, so the widget still acts as a push button.
    QPushButton::mousePressEvent(event);
}
