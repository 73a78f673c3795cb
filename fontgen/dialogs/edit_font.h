// CEditFont: the glyph editor, a button that holds a whole font file image, shows one glyph
// enlarged on a grid, toggles a pixel per click and writes the image back as a font file.
#pragma once

#include "platform/archive/cstring.h"

#include <QPushButton>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class QPainter;

class CEditFont : public QPushButton {
public:
    explicit CEditFont(QWidget* parent = nullptr);

    // Takes a copy of a whole font file image and shows glyph 1; an image that is no whole
    // font file shows "Edit File Load Error!!" and changes nothing.
    void Set_Data(std::span<const std::uint8_t> fontImage);
    // Clamps index to 1..GlyphCount(), writes it back, shows that glyph.
    void Set_CurChar(int& index);
    // The 1-based glyph number of a character (bytes in the font's character set), or -1.
    int SearchChar(const CString& character) const;
    // Puts the font number and description into the header and writes the image to path;
    // false (and the failure reported) when the file cannot be written.
    bool Save(int fontId, const CString& description, const CString& path);

    // Glyphs that can be shown: charCount, plus the 96 half-width ones of a kind 2 font.
    int GlyphCount() const;
    bool HasImage() const { return !image.empty(); }
    // Ink of the shown glyph's pixel (column, row from its top-left).
    bool Ink(int column, int row) const;
    // The grid cell of a glyph pixel, in the control's pixels (its top-left corner).
    QPoint CellOf(int column, int row) const;

    void DrawItem(QPainter& dc);
    void On_Initial(QPainter& dc);
    void Set_DrawRegion(int height, int width);
    // Puts the current glyph up for drawing.
    void DrawFont();

    // Told of every toggled pixel (the dialog marks its font as changed).
    std::function<void()> onPixelToggled;

    int gridCells = 50;
    int cellWidth = 7;
    int cellHeight = 7;
    std::vector<std::uint8_t> image;
    size_t glyphsAt = 0;  // where the first glyph starts in image: after the header and any index
    int fontKind = 0;
    int charCount = 0;
    int glyphHeight = 0;
    int glyphWidth = 0;
    int charSet = 0;  // of the header, for texts typed to find a character
    int bytesPerGlyph = 0;
    int bytesPerColumn = 0;
    int currentChar = 1;
    int glyphTop = 0;
    int glyphBottom = 0;
    int glyphLeft = 0;
    int glyphRight = 0;
    bool drawn = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool ShowsHalfWidth() const { return fontKind == 2 && currentChar > charCount; }
    // A font without two-byte glyphs shows no glyph area, unless it shows a half-width glyph.
    bool HasGlyphArea() const { return !image.empty() && (charCount >= 1 || ShowsHalfWidth()); }
    // The glyph area's columns of the shown glyph (the middle half for a half-width glyph).
    int AreaLeft() const { return ShowsHalfWidth() ? glyphLeft + glyphWidth / 4 : glyphLeft; }
    int AreaRight() const { return ShowsHalfWidth() ? glyphRight - glyphWidth / 4 : glyphRight; }
    size_t ByteOf(int column, int row) const;
};
