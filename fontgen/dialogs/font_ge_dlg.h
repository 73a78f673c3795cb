// CFontGeDlg: the font generator dialog, Glyfor's exported class. Shown, it is the font
// generator: kind, face and size, Make font, the glyph editor, Open and Save, in the language
// chosen. Not shown, it is the generator service (FontGenerator) the other deliverables use.
#pragma once

#include "fontgen/dialogs/edit_font.h"
#include "fontgen/dialogs/glyfor_dialog.h"
#include "fontgen/dialogs/glyfor_language.h"
#include "fontgen/dialogs/small_dialogs.h"
#include "fontgen/font_generator.h"

#include <QPointer>
#include <QTranslator>

#include <memory>

inline constexpr int IDD_FONT_GENERATOR = 11001;
inline constexpr int IDC_GE_ID_LABEL = 1006;
inline constexpr int IDC_GE_ID = 11014;
inline constexpr int IDC_GE_ID_SPIN = 11015;
inline constexpr int IDC_GE_KIND_LABEL = 1007;
inline constexpr int IDC_GE_KIND = 1008;
inline constexpr int IDC_GE_EDITOR = 1004;
inline constexpr int IDC_GE_FONT = 1013;
inline constexpr int IDC_GE_MAKE = 1003;
inline constexpr int IDC_GE_OPEN = 1000;
inline constexpr int IDC_GE_SAVE = 11008;
inline constexpr int IDC_GE_EXIT = IDCANCEL;
inline constexpr int IDC_GE_PREVIOUS = 11006;
inline constexpr int IDC_GE_GOTO = 1002;
inline constexpr int IDC_GE_NEXT = 11007;
inline constexpr int IDC_GE_DESCRIPTION_LABEL = 1009;
inline constexpr int IDC_GE_DESCRIPTION = 11011;
inline constexpr int IDC_GE_MESSAGE_FRAME = 1010;
inline constexpr int IDC_GE_MESSAGE = 11003;

class CFontGeDlg : public GlyforDialog, public fontgen::FontGenerator {
public:
    // dc: the device glyphs are drawn with (null: the system's fonts). folder is put before
    // file names as it is. fontFile names a font file in folder to open at start-up (empty
    // or null: none).
    CFontGeDlg(FONTINFO info, fontgen::GlyphDevice* dc, CString sourceFile, CString folder, const CString* fontFile,
               QWidget* parent = nullptr);
    ~CFontGeDlg() override;

    // The language of the next start-up (fontgen::Language).
    void SelectLanguage(int number) { language = number; }
    // Switches the texts now: the translation of the language becomes the application's.
    void SetLanguage(int number);

    QPointer<CEditFont> editor;
    CString targetPath;  // what Save writes to
    int currentGlyph = 1;
    bool fontDirty = false;  // the editor's font differs from its saved file
    int language = fontgen::kLanguageEnglish;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnBtnFont();
    void ChangeMessage(int id, const CString& face, int sizeIndex, int style, int strikeOut, int underline);
    void OnSelchangeLan();
    void OnBtnMapping();
    bool LoadToEdit(const CString& path);
    void LoadToInitial(const CString& path);
    void OnEditNext();
    void OnEditPre();
    void OnBtnGoto();
    void OnBtnEditopen();
    bool OnBtnSave();
    void OnChangeEditDescrip();

private:
    void ShowGeneratorMessage(int textNumber, const std::string& text);
    void EnableGlyphCommands(bool enable);
    // Exit, Enter and closing the window: the save prompt, then the work file goes.
    void Exit(int result);
    bool AskToSave();
    void FitAroundEditor();
    CString DescriptionField() const;

    CFontProgressDlg progressWindow;
    std::unique_ptr<QTranslator> libraryEnglish;
    std::unique_ptr<QTranslator> librarySimplified;
    std::unique_ptr<QTranslator> libraryPolish;
    std::unique_ptr<QTranslator> libraryRussian;
    QTranslator* currentLanguage = nullptr;  // the one installed; none: the built-in texts
};
