// The dialog tests' script, font files and generator runs.
#include "dialog_fixture.h"

#include "fontgen/dialogs/font_text.h"
#include "fontgen/font_head.h"
#include "qt_app.h"

#include <QTest>

namespace fontgen::testing {

// Supports the dialog tests: a hook answers dialogs from queued steps, helpers build font files
// and code lists, and the fixture runs the generator dialog. Steps are queued first, then Run
// opens the generator, whose own step may open further dialogs that reach the same hook. Queues
// are kept per dialog id and served first in, first out, and opened records each opening, answered
// or not. The hook holds this script's address, so the script cannot be copied and puts the
// previous hook back when destroyed.
DialogScript::DialogScript()
{
    previous = CDialog::SetModalHook([this](CDialog& dialog) {
        const int id = dialog.Template().id;
        opened.push_back(id);
        // An id without queued steps gets an empty queue here and so takes the cancel path.
        auto& queue = steps[id];
        if (queue.empty()) {
            dialog.EndDialog(IDCANCEL);
            return;
        }
        // The step leaves the queue before it runs, since it may itself open a dialog with the
        // same id, which must then find the next step.
        Step step = std::move(queue.front());
        queue.pop_front();
        step(dialog);
    });
}

DialogScript::~DialogScript() { CDialog::SetModalHook(std::move(previous)); }

void DialogScript::AnswerSavePrompt(bool yes)
{
    Then(IDD_SAVE_PROMPT, [yes](CDialog& prompt) { prompt.GetDlgItem(yes ? IDOK : IDCANCEL).Click(); });
}

void DialogScript::TypeGoTo(const QString& text, bool refused)
{
    Then(IDD_GOTO_CHAR, [text, refused](CDialog& ask) {
        ask.GetDlgItem(IDC_GOTO_TEXT).SetWindowTextW(text);
        ask.GetDlgItem(IDOK).Click();
        // A refused text leaves the dialog open; the user then cancels.
        if (refused) ask.GetDlgItem(IDCANCEL).Click();
    });
}

int DialogScript::Count(int dialogId) const
{
    return static_cast<int>(std::count(opened.begin(), opened.end(), dialogId));
}

std::vector<std::uint8_t> MakeFontFile(int kind, int sizeIndex, const std::vector<TwoByteCode>& codes, int charSet,
                                       int fontId)
{
    const FontGeometry geometry = GeometryFor(kind, sizeIndex);
    FONTFILEHEAD head{};
    head.signature = QV_FONT_SIGNATURE;
    head.version = QV_FONT_VERSION;
    head.kind = static_cast<std::uint8_t>(kind);
    head.fontId = static_cast<std::uint8_t>(fontId);
    // Kind 0 has a fixed number of glyphs and ignores codes; the other kinds have one glyph per
    // code.
    head.charCount = static_cast<std::uint16_t>(kind == 0 ? kOneByteGlyphCount : codes.size());
    head.glyphHeight = static_cast<std::uint8_t>(geometry.glyphHeight);
    head.glyphWidth = static_cast<std::uint8_t>(geometry.glyphWidth);
    head.indexFlag = kind == 0 ? 0 : 1;
    CopyFaceName(head.faceName, "Test Sans");
    head.charSet = static_cast<std::uint8_t>(charSet);
    head.sizeIndex = static_cast<std::uint8_t>(sizeIndex);
    const size_t glyphs = kind == 0 ? kOneByteGlyphCount : codes.size();
    const size_t bytes = glyphs * geometry.glyphBytes + (kind == 2 ? kHalfGlyphCount * geometry.halfGlyphBytes : 0);
    // The index takes two bytes per code, so three codes add 6. The field holds 16 bits, which
    // bounds the length it can record.
    head.fileLength = static_cast<std::uint16_t>(QV_FONT_HEAD_SIZE + (kind == 0 ? 0 : 2 * codes.size()) + bytes);
    const auto headBytes = WriteFontHead(head);
    std::vector<std::uint8_t> file(headBytes.begin(), headBytes.end());
    if (kind != 0) {
        const std::vector<std::uint8_t> index = IndexBytes(codes);
        file.insert(file.end(), index.begin(), index.end());
    }
    // Repeatable filler in which i / 13 breaks the 256-byte cycle of i * 7: byte 0 is 0, while
    // byte 256 is 1792 + 19 = 1811, kept as 19.
    for (size_t i = 0; i < bytes; ++i) file.push_back(static_cast<std::uint8_t>((i * 7 + i / 13) & 0xFF));
    return file;
}

std::vector<TwoByteCode> Big5Codes(const QString& text)
{
    // 136 is the Big5 character set. The result is dereferenced unchecked, so the text must hold
    // only characters of that set.
    const CString bytes = *ToFontBytes(136, text);
    std::vector<TwoByteCode> codes;
    // Joins byte pairs with the first byte high: A4 and 40 give 0xA440. The text must consist of
    // two-byte characters, since a single-byte one would shift the later pairs.
    for (int i = 0; i + 1 < bytes.GetLength(); i += 2)
        codes.push_back(static_cast<TwoByteCode>(static_cast<unsigned char>(bytes[i]) << 8 | static_cast<unsigned char>(bytes[i + 1])));
    ChSorting(codes);
    return codes;
}

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

GeneratorDialogTest::GeneratorDialogTest() { TestApplication(); }

GeneratorDialogTest::~GeneratorDialogTest() = default;

FONTINFO GeneratorDialogTest::Info(int kind, const char* face, int sizeIndex, int charSet)
{
    // Fields not set below, such as style and underline, start at zero.
    FONTINFO info{};
    info.kind = kind;
    info.sizeIndex = sizeIndex;
    info.charSet = static_cast<std::uint8_t>(charSet);
    CopyFaceName(info.faceName, face);
    return info;
}

int GeneratorDialogTest::Run(const FONTINFO& info, const std::function<void(CFontGeDlg&)>& steps,
                             const std::string& openFile, int language)
{
    const CString fontFile(openFile);
    CFontGeDlg dialog(info, &device, CString(folder.File("source.txt")), CString(folder.Prefix()), &fontFile);
    dialog.SelectLanguage(language);
    // Queued before DoModal, which returns only after the dialog has closed, so the references the
    // step holds are still valid when it runs.
    script.Then(IDD_FONT_GENERATOR, [&](CDialog&) { steps(dialog); });
    return dialog.DoModal();
}

void GeneratorDialogTest::WriteFont(const std::string& name, const std::vector<std::uint8_t>& bytes) const
{
    // A failed assertion leaves only this function: the test is marked failed, but its body goes
    // on.
    ASSERT_TRUE(WriteWholeFile(folder.File(name), bytes));
}

QString GeneratorDialogTest::Message(CFontGeDlg& dialog) { return Text(dialog, IDC_GE_MESSAGE); }

QString GeneratorDialogTest::Text(CFontGeDlg& dialog, int id) { return dialog.GetDlgItem(id).GetWindowTextW(); }

void GeneratorDialogTest::ClickCell(CEditFont& editor, int column, int row)
{
    QTest::mouseClick(&editor, Qt::LeftButton, {}, editor.CellOf(column, row) + QPoint(3, 3));
}

void GeneratorDialogTest::OpenThroughDialog(CFontGeDlg& dialog, const std::string& path)
{
    // The answer is queued first because the click is what asks for it.
    boxes.fileNames.push_back(path);
    dialog.GetDlgItem(IDC_GE_OPEN).Click();
}

}  // namespace fontgen::testing
