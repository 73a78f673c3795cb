// The font generator dialog: construction, start-up, languages, the kind and font choices,
// the information text and moving through the glyphs.
#include "fontgen/dialogs/font_ge_dlg.h"

#include "fontgen/dialogs/font_dlg.h"
#include "fontgen/dialogs/font_text.h"
#include "fontgen/font_head.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <array>

using namespace fontgen;

namespace {

// The column right of the editor is wider than designed (96 units, not 84), so that the kind
// list shows the longest translated kind whole; the message frame widens with it.
constexpr int kColumnWidth = 96;
// 12 dialog units, added to whatever ends at the column's right edge: the template is 283 + 12 =
// 295 wide.
constexpr int kColumnGrowth = kColumnWidth - 84;

// FitAroundEditor walks this table again at start-up and compares each control's place with the
// editor's, so the positions here also decide what moves or widens. Exit has the id IDCANCEL, and
// OnInitDialog registers no click handler for it.
constexpr DialogControl kGeneratorControls[] = {
    {IDC_GE_EDITOR, ControlKind::PushButton, 7, 7, 178, 168, "Character Edit"},
    {IDC_GE_ID_LABEL, ControlKind::Static, 192, 9, 34, 9, "ID"},
    {IDC_GE_ID, ControlKind::Edit, 228, 7, 37 + kColumnGrowth, 12},
    {IDC_GE_ID_SPIN, ControlKind::UpDown, 265 + kColumnGrowth, 7, 11, 12},
    {IDC_GE_KIND_LABEL, ControlKind::Static, 192, 25, kColumnWidth, 9, "語系 :"},
    {IDC_GE_KIND, ControlKind::ComboBox, 192, 35, kColumnWidth, 60},
    {IDC_GE_FONT, ControlKind::PushButton, 192, 55, kColumnWidth, 14, "字型"},
    {IDC_GE_MAKE, ControlKind::PushButton, 192, 73, kColumnWidth, 14, "字體製作...."},
    {IDC_GE_OPEN, ControlKind::PushButton, 192, 91, kColumnWidth, 14, "開啟..."},
    {IDC_GE_SAVE, ControlKind::PushButton, 192, 109, kColumnWidth, 14, "存檔..."},
    {IDC_GE_EXIT, ControlKind::PushButton, 192, 127, kColumnWidth, 14, "結束"},
    {IDC_GE_PREVIOUS, ControlKind::PushButton, 7, 181, 30, 14, "<<"},
    {IDC_GE_GOTO, ControlKind::PushButton, 42, 181, 54, 14, "切換到"},
    {IDC_GE_NEXT, ControlKind::PushButton, 101, 181, 30, 14, ">>"},
    {IDC_GE_DESCRIPTION_LABEL, ControlKind::Static, 7, 201, 124, 9, "檔案說明"},
    {IDC_GE_DESCRIPTION, ControlKind::Edit, 7, 211, 124, 12},
    {IDC_GE_MESSAGE_FRAME, ControlKind::GroupBox, 7, 228, 269 + kColumnGrowth, 50, "訊息"},
    {IDC_GE_MESSAGE, ControlKind::Static, 13, 239, 257 + kColumnGrowth, 36, "Message"},
};
constexpr DialogTemplate kGeneratorTemplate{IDD_FONT_GENERATOR, "字型產生器", 283 + kColumnGrowth, 284, kGeneratorControls};

// Leaves room for the editor's 50 cells of 7 pixels, 350 in all.
constexpr int kEditorPixels = 356;
// Applied twice: as the number of characters that can be typed, and as the limit given to
// FitFontBytes when the text is turned into the font's character set, where one character may take
// two bytes.
constexpr int kDescriptionChars = 20;

// Controls relabelled by a language switch, with their text numbers.
constexpr std::array<std::pair<int, int>, 10> kLabels{{
    {IDC_GE_ID_LABEL, kTextIdLabel},
    {IDC_GE_KIND_LABEL, kTextKindLabel},
    {IDC_GE_DESCRIPTION_LABEL, kTextDescriptionLabel},
    {IDC_GE_MESSAGE_FRAME, kTextMessageFrame},
    {IDC_GE_FONT, kTextFontButton},
    {IDC_GE_MAKE, kTextMakeButton},
    {IDC_GE_OPEN, kTextOpenButton},
    {IDC_GE_SAVE, kTextSaveButton},
    {IDC_GE_EXIT, kTextExitButton},
    {IDC_GE_GOTO, kTextGotoButton},
}};

// Enter ends the dialog the way the Exit command does.
class EnterKeyFilter : public QObject {
public:
    // The parent owns the filter and deletes it, so installing it needs no clean-up.
    EnterKeyFilter(QObject* parent, std::function<void()> onEnter) : QObject(parent), onEnter(std::move(onEnter)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                onEnter();
                // Returning true swallows the key, so the window does not act on it a second time,
                // for instance by pressing a default button.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onEnter;
};

QString FaceText(std::string_view face) { return QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())); }

}  // namespace

// A null fontFile becomes an empty name, which OnInitDialog takes as "start without a font".
CFontGeDlg::CFontGeDlg(FONTINFO info, GlyphDevice* device, CString source, CString workFolder, const CString* fontFile,
                       QWidget* parent)
    : GlyforDialog(kGeneratorTemplate, parent),
      FontGenerator(info, device, std::move(source), std::move(workFolder), fontFile ? *fontFile : CString())
{
    onMessage = [this](int number, const std::string& text) { ShowGeneratorMessage(number, text); };
    // progressWindow is a member of this class, so it is alive while the generator works but
    // already gone when the FontGenerator base is destroyed.
    progress = &progressWindow;
}

CFontGeDlg::~CFontGeDlg()
{
    // Runs before the unique_ptr members free the translators, so the application lets go of the
    // installed one first.
    if (currentLanguage != nullptr) QCoreApplication::removeTranslator(currentLanguage);
}

void CFontGeDlg::ShowGeneratorMessage(int textNumber, const std::string& text)
{
    // A number with a built-in text is shown in the current language; for others the text that
    // came with the message is shown as it is.
    GlyforMessageBox(BuiltInString(textNumber) != nullptr ? GlyforString(textNumber) : QString::fromStdString(text));
}

void CFontGeDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, IDC_GE_ID, fontId);
    DDV_MinMaxInt(dx, fontId, 16, 255);
    // An id outside 16..255 stops the exchange here, so the description member keeps its old value
    // as well.
    if (dx.failed()) return;
    dx.setLastControl(IDC_GE_DESCRIPTION);
    if (dx.saving()) description = DescriptionField();
    else GetDlgItem(IDC_GE_DESCRIPTION).SetWindowTextW(FromFontBytes(fontInfo.charSet, description.view()));
}

// Shared by the data exchange, Make and Save, so all three store the same bytes for the same typed
// text.
CString CFontGeDlg::DescriptionField() const
{
    return FitFontBytes(fontInfo.charSet, GetDlgItem(IDC_GE_DESCRIPTION).GetWindowTextW(), kDescriptionChars);
}

BOOL CFontGeDlg::OnInitDialog()
{
    editor = SubclassDlgItem<CEditFont>(IDC_GE_EDITOR);
    // The editor changes only its own image; this flag is what later brings up the save prompt.
    if (editor) editor->onPixelToggled = [this] { fontDirty = true; };
    if (auto* field = qobject_cast<QLineEdit*>(GetDlgItem(IDC_GE_DESCRIPTION).widget())) field->setMaxLength(kDescriptionChars);
    OnClicked(IDC_GE_FONT, [this] { OnBtnFont(); });
    OnNotify(IDC_GE_KIND, Notify::SelChange, [this] { OnSelchangeLan(); });
    OnClicked(IDC_GE_MAKE, [this] { OnBtnMapping(); });
    OnClicked(IDC_GE_NEXT, [this] { OnEditNext(); });
    OnClicked(IDC_GE_PREVIOUS, [this] { OnEditPre(); });
    OnClicked(IDC_GE_GOTO, [this] { OnBtnGoto(); });
    OnClicked(IDC_GE_OPEN, [this] { OnBtnEditopen(); });
    OnClicked(IDC_GE_SAVE, [this] { OnBtnSave(); });
    OnNotify(IDC_GE_DESCRIPTION, Notify::Changed, [this] { OnChangeEditDescrip(); });
    GetWindow()->installEventFilter(new EnterKeyFilter(GetWindow(), [this] { OnOK(); }));
    GlyforDialog::OnInitDialog();

    // Fills the kind list, so it has to come before the calls below that select a kind.
    SetLanguage(language);
    // Loading a font enables the glyph commands; without one there is nothing to show or save.
    EnableGlyphCommands(false);
    if (!openFileName.IsEmpty()) {
        // The order matters: LoadToInitial sets the Save target and resets style and effects to 0,
        // and LoadToEdit then puts in the file's real values. The other way round they would be
        // lost. A bad header passes silently in the first and is reported by the second.
        LoadToInitial(folder + openFileName);
        LoadToEdit(folder + openFileName);
    } else {
        const int height = GeometryFor(fontInfo.kind, fontInfo.sizeIndex).glyphHeight;
        renderFont.lfHeight = fontInfo.kind == 0 ? height : -height;
        renderFont.lfWidth = 0;
        // Glyphs are drawn with the face the information text shows and the header records.
        renderFont.lfWeight = (fontInfo.style == 1 || fontInfo.style == 3) ? FW_BOLD : FW_NORMAL;
        // Style is 0 normal, 1 bold, 2 italic, 3 both, so 2 and above means italic while 1 and 3
        // mean bold.
        renderFont.lfItalic = fontInfo.style >= 2 ? 1 : 0;
        renderFont.lfStrikeOut = fontInfo.strikeOut == 1 ? 1 : 0;
        renderFont.lfUnderline = fontInfo.underline == 1 ? 1 : 0;
        renderFont.lfCharSet = fontInfo.charSet;
        CopyFaceName(renderFont.lfFaceName, FaceNameOf(fontInfo.faceName));
        ChangeMessage(fontId, CString(std::string(FaceNameOf(fontInfo.faceName))), fontInfo.sizeIndex, fontInfo.style,
                      fontInfo.strikeOut, fontInfo.underline);
    }
    FitAroundEditor();
    GetDlgItem(IDC_GE_KIND).SetCurSel(fontInfo.kind);
    // The range is set before the position, so the id is placed in 16..255 from the start.
    GetDlgItem(IDC_GE_ID_SPIN).SetRange(16, 255);
    GetDlgItem(IDC_GE_ID_SPIN).SetPos(fontId);
    GetWindow()->setWindowTitle(kGeneratorWindowTitle);
    return TRUE;
}

// Call it once per window: it shifts the controls from where they are now, so a second call would
// move them again.
void CFontGeDlg::FitAroundEditor()
{
    // The editor is a fixed 356 pixels square whatever the dialog font; what lies right of
    // it or below it moves along, so nothing is covered or cut off.
    const DialogControl* editorControl = nullptr;
    for (const DialogControl& control : Template().controls) {
        if (control.id == IDC_GE_EDITOR) editorControl = &control;
    }
    if (!editor || editorControl == nullptr) return;
    const QRect planned = DialogUnitsToPixels(editorControl->x, editorControl->y, editorControl->w, editorControl->h);
    editor->setGeometry(planned.x(), planned.y(), kEditorPixels, kEditorPixels);
    // If the dialog font makes the planned area larger than 356 pixels, the shift is 0 and nothing
    // is pulled inwards. A planned width of 267 gives dx = 89.
    const int dx = std::max(0, kEditorPixels - planned.width());
    const int dy = std::max(0, kEditorPixels - planned.height());
    for (const DialogControl& control : Template().controls) {
        QWidget* widget = GetDlgItem(control.id).widget();
        if (control.id == IDC_GE_EDITOR || widget == nullptr) continue;
        QRect rect = widget->geometry();
        // A control wholly right of the editor moves by dx. One that starts further left but
        // reaches past the editor's edge, such as the message frame, keeps its left side and
        // widens by dx instead.
        if (rect.left() >= planned.right()) rect.translate(dx, 0);
        else if (rect.right() > planned.right()) rect.setRight(rect.right() + dx);
        // Tested apart from the horizontal case, so the message frame both widens and moves down.
        if (rect.top() >= planned.bottom()) rect.translate(0, dy);
        widget->setGeometry(rect);
    }
    const QRect dialog = DialogUnitsToPixels(0, 0, Template().width, Template().height);
    GetWindow()->setFixedSize(dialog.width() + dx, dialog.height() + dy);
}

// May be called before the dialog is shown, when it only changes the translator, or while it runs,
// when it also rewrites the visible texts.
void CFontGeDlg::SetLanguage(int number)
{
    if (number == kLanguageAutomatic) number = LanguageOfLocale(QLocale());
    // Points at the member that keeps this language's translator, so each file is loaded on first
    // use and kept. Numbers without a case leave it null and get the built-in texts.
    std::unique_ptr<QTranslator>* library = nullptr;
    switch (number) {
    case kLanguageSimplifiedChinese: library = &librarySimplified; break;
    case kLanguageEnglish: library = &libraryEnglish; break;
    case kLanguagePolish: library = &libraryPolish; break;
    case kLanguageRussian: library = &libraryRussian; break;
    default: break;
    }
    // A file that fails to load leaves the member empty: the built-in texts are shown, and the
    // next call for this language tries again.
    if (library != nullptr && !*library) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QString::fromStdString(LanguageFileName(number)), QString::fromStdString(LanguageFolder())))
            *library = std::move(translator);
    }
    // Built-in texts: no translation of ours is installed.
    QTranslator* chosen = library != nullptr ? library->get() : nullptr;
    // The old translator goes before the new one is installed, so at most one of this dialog's is
    // active. Choosing the same language again changes nothing here.
    if (chosen != currentLanguage) {
        if (currentLanguage != nullptr) QCoreApplication::removeTranslator(currentLanguage);
        if (chosen != nullptr) QCoreApplication::installTranslator(chosen);
        currentLanguage = chosen;
    }
    if (!IsRunning()) return;
    for (const auto& [id, text] : kLabels) GetDlgItem(id).SetWindowTextW(GlyforString(text));
    CDlgItem kinds = GetDlgItem(IDC_GE_KIND);
    // ResetContent also drops the selection, so the kind is remembered here and selected again
    // after refilling. The rows must stay in this order because the row number is used as
    // fontInfo.kind.
    const int kind = kinds.GetCurSel();
    kinds.ResetContent();
    kinds.AddStringW(GlyforString(kTextOneByteFont));
    kinds.AddStringW(GlyforString(kTextTwoByteFont));
    kinds.AddString(kKindBothEntry);
    kinds.SetCurSel(kind);
    GetWindow()->setWindowTitle(GlyforString(kTextGeneratorTitle));
}

void CFontGeDlg::EnableGlyphCommands(bool enable)
{
    // Make and Open are left out because they are the ways to get a font into the editor.
    for (const int id : {IDC_GE_PREVIOUS, IDC_GE_GOTO, IDC_GE_NEXT, IDC_GE_SAVE}) GetDlgItem(id).EnableWindow(enable);
}

void CFontGeDlg::ChangeMessage(int id, const CString& face, int sizeIndex, int style, int strikeOut, int underline)
{
    QString text;
    // Ids up to 15 are below the allowed range and are left out of the text.
    if (id > 15) text += GlyforString(kTextFontId) + QString::number(id) + "\n";
    text += GlyforString(kTextFontType) + "\n" + FaceText(face.view());
    if (sizeIndex == 0 || sizeIndex == 1) {
        static constexpr const char* kSizes[2][2] = {{",16x8", ",32x16"}, {",16x16", ",32x32"}};
        // Kind 0 glyphs are half as wide as high and take the first row; kinds 1 and 2 share the
        // second. Kind 2 with sizeIndex 1 gives ",32x32".
        text += kSizes[fontInfo.kind == 0 ? 0 : 1][sizeIndex];
    } else {
        // The mismatch is reported, and the text is still built and shown without a size.
        GlyforMessageBox(kFontSizeNotMatch);
    }
    if (style == 0 || style == 1 || style == 2) {
        // Relies on the text numbers for normal, bold and italic following one another from
        // kTextNormal.
        text += "," + GlyforString(kTextNormal + style);
    } else if (style == 3) {
        text += "," + GlyforString(kTextBold) + "," + GlyforString(kTextItalic);
    } else {
        GlyforMessageBox(kFontStyleNotMatch);
    }
    if (strikeOut) text += "," + GlyforString(kTextStrikeOut);
    if (underline) text += "," + GlyforString(kTextUnderline);
    GetDlgItem(IDC_GE_MESSAGE).SetWindowTextW(text);
}

// A new kind always starts at the large size, whatever was chosen before, while face, style and
// effects stay. The glyphs in the editor are untouched; the choice counts for the next Make.
void CFontGeDlg::OnSelchangeLan()
{
    fontInfo.kind = GetDlgItem(IDC_GE_KIND).GetCurSel();
    fontInfo.sizeIndex = 1;
    renderFont.lfHeight = fontInfo.kind == 0 ? 32 : -32;
    renderFont.lfWidth = 0;
    ChangeMessage(fontId, CString(std::string(FaceNameOf(renderFont.lfFaceName))), fontInfo.sizeIndex, fontInfo.style,
                  fontInfo.strikeOut, fontInfo.underline);
}

void CFontGeDlg::OnBtnFont()
{
    // The chooser works on its own copy of fontInfo, so leaving it without OK changes nothing
    // here.
    CFontDlg chooser(&fontInfo);
    if (chooser.DoModal() != IDOK) return;
    LOGFONT chosen{};
    if (!chooser.GetFont(&chosen)) return;
    renderFont = chosen;
    // The sign differs by kind, so both are accepted: 16 and -16 give index 0, 32 and -32 give
    // index 1. Any other height keeps the old index.
    if (chosen.lfHeight == 16 || chosen.lfHeight == -16) fontInfo.sizeIndex = 0;
    else if (chosen.lfHeight == 32 || chosen.lfHeight == -32) fontInfo.sizeIndex = 1;
    // Packs weight and slant into the style number that OnInitDialog unpacks: bold alone is 1,
    // italic alone 2, both 3.
    fontInfo.style = (chosen.lfWeight == FW_BOLD ? 1 : 0) + (chosen.lfItalic ? 2 : 0);
    fontInfo.strikeOut = chosen.lfStrikeOut;
    fontInfo.underline = chosen.lfUnderline;
    fontInfo.charSet = chosen.lfCharSet;
    CopyFaceName(fontInfo.faceName, FaceNameOf(chosen.lfFaceName));
    ChangeMessage(fontId, CString(std::string(FaceNameOf(fontInfo.faceName))), fontInfo.sizeIndex, fontInfo.style,
                  fontInfo.strikeOut, fontInfo.underline);
}

void CFontGeDlg::OnEditNext()
{
    if (!editor) return;
    ++currentGlyph;
    // Set_CurChar takes the number by reference and clamps it, so stepping past the end is undone:
    // with 96 glyphs, 96 becomes 97 and comes back as 96.
    editor->Set_CurChar(currentGlyph);
}

void CFontGeDlg::OnEditPre()
{
    if (!editor) return;
    // At the first glyph this gives 0, which Set_CurChar turns back into 1.
    --currentGlyph;
    editor->Set_CurChar(currentGlyph);
}

void CFontGeDlg::OnBtnGoto()
{
    if (!editor || !editor->HasImage()) return;
    // The shown font decides what a character is, whatever kind is chosen for the next one.
    CGotoCharDlg ask(editor->fontKind + 1, editor->charSet, GetWindow());
    if (ask.DoModal() != IDOK) return;
    // OK without a character counts as not found and gets the same message.
    const int found = ask.character ? editor->SearchChar(*ask.character) : -1;
    if (found == -1) {
        GlyforMessageBox(GlyforString(kTextNotInFont));
        return;
    }
    // Set only after a hit, so a failed search leaves the shown glyph and the starting point of
    // the next and previous buttons alone.
    currentGlyph = found;
    editor->Set_CurChar(currentGlyph);
}
