// CScreenPreview: the terminal screen preview window of the form editors: a 320 x 320
// picture of the screen with a title line, up to ten item lines and the status bar.
#pragma once

#include "designer/project/screen_text_line.h"
#include "platform/types/types.h"

#include <QWidget>

#include <array>
#include <memory>

inline constexpr int IDC_SCREEN_PREVIEW = 1001;
inline constexpr int kPreviewLines = 10;
inline constexpr int kPreviewPrompts = 20;

class CScreenPreview : public QWidget {
public:
    // kind: the form's FormKind; the rest are the project's start-up font settings, the
    // character set the texts are in (m_nFontCharSet) last.
    CScreenPreview(int formKind, int statusBar, int charWidth, int fontSize, const CString& faceName, BYTE charSet,
                   QWidget* parent = nullptr);

    // 0 one column, 1 two columns of five, 2 alternating left and right.
    void SetLayout(int layout);
    // Menu item index (0 to 9): "n.text", dimmed when the text is empty.
    void SetItemText(int index, const CString& text);
    // A text with CR LF breaks from the first line on (a blank when empty).
    void SetBodyText(const CString& text);
    // Action prompt index (0 to 19); the non-empty prompts fill the lines in order.
    void SetPromptText(int index, const CString& text);

    // Callers set the title's text and render it.
    CScreenTextLine& TitleLine() { return *m_pTitleLine; }
    const CScreenTextLine& ItemLine(int index) const { return *m_apItemLines[static_cast<size_t>(index)]; }
    int Layout() const { return m_nLayout; }
    int LinePitch() const { return m_nLinePitch; }

    // The picture of the whole window but the status bar's two texts.
    PreviewRaster Picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool bigFont() const { return m_nFontSize != 0; }
    void drawLines(PreviewRaster& picture) const;

    int m_nFormKind;
    int m_nLayout = 0;
    int m_nStatusBar;
    int m_nCharWidth;
    int m_nFontSize;
    int m_nLinePitch;
    std::array<CString, kPreviewPrompts> m_astrPrompt{};
    std::array<std::unique_ptr<CScreenTextLine>, kPreviewLines> m_apItemLines;
    std::unique_ptr<CScreenTextLine> m_pTitleLine;
};
