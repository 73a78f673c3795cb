// Rendering a screen text through the font generator and drawing its bitmap.
#include "designer/project/screen_text_line.h"

#include "fontgen/font_generator.h"

#include <algorithm>
#include <cstring>

namespace {

// The generator object wants its usual files; rendering never touches them.
constexpr const char* kUnusedSourceFile = "C:\\E.txt";
constexpr const char* kUnusedFolder = "C:\\";
constexpr const char* kUnusedFontFile = "C:\\Font15.lft";
// Far beyond any screen text; a larger request is refused instead of allocated.
constexpr int kLargestBitmap = 64 << 20;

}  // namespace

// Rounds up to whole bytes, then to a multiple of 4: width 33 needs 5 bytes and gives 8. A
// negative width counts as 0.
int MonoRowStride(int width) { return ((std::max(width, 0) + 7) / 8 + 3) / 4 * 4; }

void CScreenTextLine::Render(fontgen::GlyphDevice* dc)
{
    fontgen::FontGenerator generator(m_Font, dc, CString(kUnusedSourceFile), CString(kUnusedFolder),
                                     CString(kUnusedFontFile));
    int size = m_nBitmapSize;
    int width = 0;
    int height = 0;
    // The first try uses the buffer at hand; when it is too small, size comes back as the request
    // for the second try. The buffer therefore grows only on demand and is reused by later
    // renders.
    int result = generator.MakeString(m_strText, m_pBitmap.empty() ? nullptr : m_pBitmap.data(), &size, &width, &height);
    if (result == fontgen::FontGenerator::kBufferTooSmall && size <= kLargestBitmap) {
        m_pBitmap.assign(static_cast<size_t>(std::max(size, 0)), 0);
        m_nBitmapSize = static_cast<int>(m_pBitmap.size());
        size = m_nBitmapSize;
        result = generator.MakeString(m_strText, m_pBitmap.empty() ? nullptr : m_pBitmap.data(), &size, &width, &height);
    }
    if (result == fontgen::FontGenerator::kEmptyText) return;
    // Zero dimensions make Draw return at once, though the buffer stays allocated.
    if (result != fontgen::FontGenerator::kRendered) {
        // A text too large to render shows nothing rather than a stale or partial picture.
        m_nWidth = m_nHeight = 0;
        return;
    }
    m_nWidth = width;
    m_nHeight = height;
}

void CScreenTextLine::Draw(PreviewRaster& dc, int offset) const
{
    const int stride = MonoRowStride(m_nWidth);
    // The product is taken in 64 bits so it cannot overflow, and the test keeps every row read
    // below inside m_nBitmapSize.
    if (m_nWidth <= 0 || m_nHeight <= 0 || static_cast<long long>(stride) * m_nHeight > m_nBitmapSize) return;
    const COLORREF ink = m_nActive ? kPreviewBlack : kPreviewDimmedInk;
    for (int r = 0; r < m_nHeight; ++r) {
        const std::uint8_t* row = m_pBitmap.data() + static_cast<size_t>(r) * static_cast<size_t>(stride);
        // Row 0 is the bottom one: with a height of 16 it lands at m_nY + 32 and row 15 at m_nY +
        // 2, before offset.
        const int top = m_nY + 2 * (m_nHeight - r) + offset;
        for (int c = 0; c < m_nWidth; ++c) {
            // Column 10, for example, is bit 5 of byte 1.
            const bool set = (row[c / 8] >> (7 - c % 8)) & 1;
            const int left = m_nX + 2 * c;
            dc.FillRect(left, top, left + 2, top + 2, set ? ink : kPreviewBackground);
        }
    }
}

void CScreenTextLine::Clear()
{
    // The font and position are kept, so the line can be given a new text and rendered again.
    m_strText.Empty();
    m_pBitmap.clear();
    m_nBitmapSize = 0;
    m_nWidth = 0;
    m_nHeight = 0;
    m_nActive = 0;
}

void CScreenTextLine::SetFaceName(const CString& face)
{
    // Zeroing the whole field first removes the tail of a longer earlier name and supplies the
    // terminator after the copy.
    std::memset(m_Font.faceName, 0, sizeof m_Font.faceName);
    const std::string_view name = face.view();
    std::memcpy(m_Font.faceName, name.data(), std::min(name.size(), sizeof m_Font.faceName - 1));
}
