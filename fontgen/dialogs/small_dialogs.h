// The generator dialog's helpers: the go-to dialog, the save prompt and the progress window.
#pragma once

#include "fontgen/dialogs/glyfor_dialog.h"
#include "fontgen/font_generator.h"

#include <optional>

inline constexpr int IDD_GOTO_CHAR = 1000;
inline constexpr int IDC_GOTO_TEXT = 1003;
inline constexpr int IDD_SAVE_PROMPT = 11006;
inline constexpr int IDD_FONT_PROGRESS = 11005;
inline constexpr int IDC_PROGRESS_TEXT = 11017;
inline constexpr int IDC_PROGRESS_BAR = 11016;

// Asks for the character to show. expectedLength: 1 for a one-byte font, 2 for a two-byte
// font, 3 for a font of both (1 or 2 bytes accepted).
class CGotoCharDlg : public GlyforDialog {
public:
    CGotoCharDlg(int expectedLength, int charSet, QWidget* parent = nullptr);

    // After OK: the character's bytes in the font's character set; nothing when the font's
    // character set cannot hold what was typed.
    std::optional<CString> character;

protected:
    void OnOK() override;

private:
    int expectedLength;
    int charSet;
};

// "Not saved yet. Do you want to save the file?": IDOK for yes, IDCANCEL for no.
class CSavePromptDlg : public GlyforDialog {
public:
    explicit CSavePromptDlg(QWidget* parent = nullptr);
};

// The progress window of an interactive generation.
class CFontProgressDlg : public GlyforDialog, public fontgen::FontProgress {
public:
    explicit CFontProgressDlg(QWidget* parent = nullptr);

    void Begin(const std::string& text) override;
    void Step(int percent) override;
    void End() override;
};
