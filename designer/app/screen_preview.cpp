// The screen preview's texts, their layout and the painting of the window.
#include "designer/app/screen_preview.h"

#include "designer/app/form_drawing.h"
#include "designer/project/form.h"
#include "designer/project/status_bar_shapes.h"

#include <QPainter>

namespace {

constexpr int kDotSpacing = 20;  // one dot per 10 terminal pixels
// Half of the 320-pixel screen, where the second column starts.
constexpr int kColumnOffset = 160;

}  // namespace

// Fixes the font and line pitch for the life of the window: 40 pixels give 8 rows on the 320-pixel
// screen, 32 give 10. Each line is a separate object with the same font settings; its position
// comes later from SetLayout.
CScreenPreview::CScreenPreview(int formKind, int statusBar, int charWidth, int fontSize, const CString& faceName,
                               BYTE charSet, QWidget* parent)
    : QWidget(parent), m_nFormKind(formKind), m_nStatusBar(statusBar), m_nCharWidth(charWidth), m_nFontSize(fontSize),
      m_nLinePitch(fontSize != 0 ? 40 : 32)
{
    auto makeLine = [&] {
        auto line = std::make_unique<CScreenTextLine>();
        line->m_Font.kind = charWidth != 0 ? 2 : 0;
        // The generator takes any size index above 1 as the 16-pixel font.
        line->m_Font.sizeIndex = fontSize != 0 ? 2 : 0;
        line->SetFaceName(faceName);
        line->m_Font.charSet = charSet;
        return line;
    };
    for (auto& line : m_apItemLines) line = makeLine();
    m_pTitleLine = makeLine();
    resize(kPreviewPixels, kPreviewPixels);
}

void CScreenPreview::SetLayout(int layout)
{
    m_nLayout = layout;
    if (layout < 0 || layout > 2) return;
    for (int i = 0; i < kPreviewLines; ++i) {
        CScreenTextLine& line = *m_apItemLines[static_cast<size_t>(i)];
        // With the 32-pixel pitch, item 7 lands at (160, 64) in layout 1, as column 1 and row 2,
        // and at (160, 96) in layout 2, as column 1 and row 3.
        const int column = layout == 0 ? 0 : layout == 1 ? i / 5 : i % 2;
        const int row = layout == 0 ? i : layout == 1 ? i % 5 : i / 2;
        line.m_nX = column * kColumnOffset;
        line.m_nY = row * m_nLinePitch;
    }
}

void CScreenPreview::SetItemText(int index, const CString& text)
{
    if (index < 0 || index >= kPreviewLines) return;
    // The limit depends on the layout at the time of the call, so set the layout first; a later
    // change does not cut the text again. With the two-character prefix, a full line has 20 or 16
    // characters in one column and 10 or 8 in two.
    const int longest = m_nLayout == 0 ? (bigFont() ? 14 : 18) : (bigFont() ? 6 : 8);
    CScreenTextLine& line = *m_apItemLines[static_cast<size_t>(index)];
    line.SetActive(text.IsEmpty() ? 0 : 1);
    // The number stays one digit: index 9 is shown as "0.".
    line.m_strText.Format("%d.%s", (index + 1) % 10, text.Left(longest).GetString());
    line.Render();
}

void CScreenPreview::SetBodyText(const CString& text)
{
    CScreenTextLine& line = *m_apItemLines[0];
    line.m_strText = text.IsEmpty() ? CString(" ") : text;
    line.Render();
}

void CScreenPreview::SetPromptText(int index, const CString& text)
{
    if (index < 0 || index >= kPreviewPrompts) return;
    m_astrPrompt[static_cast<size_t>(index)] = text.Left(bigFont() ? 14 : 20);
    size_t used = 0;
    for (const CString& prompt : m_astrPrompt) {
        // Once all ten lines are taken, further prompts are kept but not shown.
        if (prompt.IsEmpty() || used == m_apItemLines.size()) continue;
        CScreenTextLine& line = *m_apItemLines[used++];
        line.SetActive(1);
        line.m_strText = prompt;
        line.Render();
    }
    if (used == 0) {
        m_apItemLines[0]->m_strText = " ";
        m_apItemLines[0]->Render();
        return;
    }
    // Without this, lines used by an earlier, longer set of prompts would keep their old text.
    for (size_t i = used; i < m_apItemLines.size(); ++i) m_apItemLines[i]->Clear();
}

// Paints in layers: background, border, dots, text lines, then the status bar over whatever lies
// beneath it.
PreviewRaster CScreenPreview::Picture() const
{
    const int width = this->width();
    const int height = this->height();
    PreviewRaster picture(width, height, kPreviewBackground);
    picture.FillRect(0, 0, width, 1, kPreviewBlack);
    picture.FillRect(0, height - 1, width, height, kPreviewBlack);
    picture.FillRect(0, 0, 1, height, kPreviewBlack);
    picture.FillRect(width - 1, 0, width, height, kPreviewBlack);
    // Starting one step in keeps the dots off the border; at 320 pixels they run from 20 to 300.
    for (int x = kDotSpacing; x < width; x += kDotSpacing)
        for (int y = kDotSpacing; y < height; y += kDotSpacing) picture.SetPixel(x, y, kPreviewBlack);
    drawLines(picture);
    if (m_nStatusBar) DrawStatusBarShapes(picture);
    return picture;
}

void CScreenPreview::drawLines(PreviewRaster& picture) const
{
    switch (m_nFormKind) {
    case ActionForm:
        // Action lines are spaced by the offset passed here, while menu lines rely on SetLayout
        // and share one offset that makes room for the title.
        for (int i = 0; i < kPreviewLines; ++i) m_apItemLines[static_cast<size_t>(i)]->Draw(picture, i * m_nLinePitch);
        break;
    case MenuForm:
    case OptionMenuForm: {
        const bool titled = !m_pTitleLine->m_strText.IsEmpty();
        if (titled) m_pTitleLine->Draw(picture, 0);
        const int offset = titled ? m_nLinePitch : 0;
        int shown = kPreviewLines;
        // One column shows only as many items as the screen has rows left.
        if (m_nFormKind == MenuForm && m_nLayout == 0)
            shown = (bigFont() ? 8 : 10) - (titled ? 1 : 0) - (m_nStatusBar ? 1 : 0);
        for (int i = 0; i < shown; ++i) m_apItemLines[static_cast<size_t>(i)]->Draw(picture, offset);
        break;
    }
    default: break;
    }
}

void CScreenPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), ToQImage(Picture()));
    // The texts are drawn straight onto the widget, so they must follow the image or it would
    // cover them.
    if (m_nStatusBar) DrawStatusBarTexts(painter);
}
