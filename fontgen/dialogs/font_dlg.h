// CFontDlg: the font chooser. It lists the installed faces once per script, offers normal or
// bold and the two glyph sizes of the font kind, shows a sample and hands back the chosen
// logical font.
#pragma once

#include "fontgen/dialogs/glyfor_dialog.h"
#include "fontgen/font_families.h"

#include <QPointer>
#include <QPushButton>

#include <optional>
#include <vector>

inline constexpr int IDD_FONT_CHOOSER = 11002;
inline constexpr int IDC_FONT_PREVIEW = 11000;
inline constexpr int IDC_FONT_SIZE = 1012;
inline constexpr int IDC_FONT_FACES = 1014;
inline constexpr int IDC_FONT_STYLES = 1015;
inline constexpr int IDC_FONT_STRIKEOUT = 1022;
inline constexpr int IDC_FONT_UNDERLINE = 1023;
inline constexpr int IDC_FONT_FACE_TEXT = 1027;
inline constexpr int IDC_FONT_STYLE_TEXT = 1028;

// The sample: "AB" in the chosen font, centred at the top of a white button.
class CFontPreviewButton : public QPushButton {
public:
    explicit CFontPreviewButton(QWidget* parent = nullptr) : QPushButton(parent) { setAutoDefault(false); }
    void SetPreviewFont(const LOGFONT& font);
    const std::optional<LOGFONT>& PreviewFont() const { return previewFont; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<LOGFONT> previewFont;
};

class CFontDlg : public GlyforDialog {
public:
    CFontDlg(const FONTINFO* info, QWidget* parent = nullptr);
    ~CFontDlg() override;

    // The confirmed font; only after the dialog ended with OK.
    bool GetFont(LOGFONT* out) const;

    // The faces of the face list, line by line; shared by the font chooser dialogs.
    static std::vector<fontgen::FontEntry>& FontEntries();

    QPointer<CFontPreviewButton> previewButton;
    FONTINFO fontInfo;
    CString faceName;   // UTF-8
    CString styleName;  // UTF-8
    int strikeOut = 0;
    int underline = 0;
    int fontHeight = 16;
    LOGFONT chosenFont{};
    std::optional<LOGFONT> resultFont;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    int FindLogfont() const;
    void OnSelSize();
    void OnSelchangeListFont();
    void OnSelchangeListStyle();
    void UpdateFont();
};
