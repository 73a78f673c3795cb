// The font generator dialog's file commands: Make font, Open, Save, loading a file into the
// editor, and Exit with its save prompt.
#include "fontgen/dialogs/font_ge_dlg.h"

#include "fontgen/dialogs/font_text.h"
#include "fontgen/font_files.h"
#include "fontgen/font_head.h"
#include "platform/ui/file_dialog.h"

#include <QApplication>
#include <QThread>

#include <cstdio>

using namespace fontgen;

namespace {

constexpr unsigned long kSaveWaitMs = 300;

// A refused file: the version text when the header check refuses it (or it is too short to
// hold a header), else the text that names what the body check found.
QString RejectionText(HeadFault fault, const FONTFILEHEAD& head, size_t fileSize)
{
    if (fileSize < QV_FONT_HEAD_SIZE || CheckHead(head) != 0)
        return GlyforFormat(kTextVersionRejected, static_cast<double>(head.version));
    return QString::fromStdString(HeadFaultText(fault, head, fileSize));
}

// The first 100 bytes of a file; nothing when it is shorter or unreadable.
std::optional<std::vector<std::uint8_t>> HeadBytes(const CString& path)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path.str(), bytes) || bytes.size() < QV_FONT_HEAD_SIZE) return std::nullopt;
    bytes.resize(QV_FONT_HEAD_SIZE);
    return bytes;
}

}  // namespace

bool CFontGeDlg::LoadToEdit(const CString& path)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path.str(), bytes)) {
        GlyforMessageBox(GlyforFormat(kTextFileOpenFailed, path.GetString()));
        return false;
    }
    FontFileView view;
    if (const HeadFault fault = ParseFontFile(bytes, view); fault != HeadFault::kNone) {
        GlyforMessageBox(RejectionText(fault, view.head, bytes.size()));
        return false;
    }
    const FONTFILEHEAD& head = view.head;
    currentGlyph = 1;
    if (editor) editor->Set_Data(bytes);

    fontInfo.kind = head.kind;
    fontInfo.sizeIndex = head.sizeIndex;
    fontInfo.style = head.style;
    fontInfo.strikeOut = head.effects & 1;
    fontInfo.underline = (head.effects & 2) ? 1 : 0;
    fontInfo.charSet = head.charSet;
    CopyFaceName(fontInfo.faceName, FaceNameOf(head.faceName));
    GetDlgItem(IDC_GE_ID_SPIN).SetPos(head.fontId);
    // The member first: a description put there by the program is no edit of the user's.
    description = CString(std::string(FaceNameOf(head.description)));
    GetDlgItem(IDC_GE_DESCRIPTION).SetWindowTextW(FromFontBytes(head.charSet, description.view()));
    GetDlgItem(IDC_GE_KIND).SetCurSel(head.kind);
    const int height = view.geometry.glyphHeight;
    renderFont.lfHeight = head.kind == 0 ? height : -height;
    renderFont.lfWidth = 0;
    renderFont.lfWeight = (head.style == 1 || head.style == 3) ? FW_BOLD : FW_NORMAL;
    renderFont.lfItalic = head.style >= 2 ? 1 : 0;
    renderFont.lfStrikeOut = static_cast<BYTE>(fontInfo.strikeOut);
    renderFont.lfUnderline = static_cast<BYTE>(fontInfo.underline);
    renderFont.lfCharSet = head.charSet;
    CopyFaceName(renderFont.lfFaceName, FaceNameOf(head.faceName));

    static constexpr const char* kSizes[2][2] = {{"16x8,", "32x16,"}, {"16x16,", "32x32,"}};
    QString text = GlyforString(kTextFontId) + QString::number(head.fontId) + "\n" + GlyforString(kTextFontType) + "\n" +
                   QString::fromStdString(std::string(FaceNameOf(head.faceName))) + "," +
                   kSizes[head.kind == 0 ? 0 : 1][head.sizeIndex];
    if (head.style == 3) text += GlyforString(kTextBold) + "," + GlyforString(kTextItalic) + ",";
    else text += GlyforString(kTextNormal + head.style) + ",";
    if (head.effects & 1) text += GlyforString(kTextStrikeOut) + ",";
    if (head.effects & 2) text += GlyforString(kTextUnderline) + ",";
    const int glyphs = head.charCount + (head.kind == 2 ? kHalfGlyphCount : 0);
    text += "\n" + GlyforString(kTextTotal) + QString::number(glyphs) + " " + GlyforString(kTextCharacters);
    GetDlgItem(IDC_GE_MESSAGE).SetWindowTextW(text);
    EnableGlyphCommands(true);
    return true;
}

void CFontGeDlg::LoadToInitial(const CString& path)
{
    targetPath = path;
    const auto bytes = HeadBytes(path);
    if (!bytes) return;
    const FONTFILEHEAD head = ReadFontHead(std::span<const std::uint8_t, QV_FONT_HEAD_SIZE>(bytes->data(), QV_FONT_HEAD_SIZE));
    if (CheckHead(head) != 0) return;
    fontId = head.fontId;
    fontInfo.kind = head.kind;
    fontInfo.sizeIndex = head.sizeIndex;
    fontInfo.style = 0;
    fontInfo.strikeOut = 0;
    fontInfo.underline = 0;
    const int height = GeometryFor(head.kind, head.sizeIndex).glyphHeight;
    renderFont.lfHeight = head.kind == 0 ? height : -height;
}

void CFontGeDlg::OnBtnMapping()
{
    showProgress = true;
    const int id = GetDlgItem(IDC_GE_ID_SPIN).GetPos();
    CString name;
    name.Format("Font%d.lft", id);
    fontId = id;
    description = DescriptionField();
    const CString target = folder + name;

    int saved = kCannotCreate;
    if (fontInfo.kind == 1) {
        if (GetData() == 0) return;
        saved = FileSave(target);
    } else {
        if (fontInfo.kind == 2) GetData();
        saved = FileSave(target);
    }
    // A failed generation leaves the editor and the Save target as they were: the work file
    // holds nothing of this font.
    if (saved != kSaved) return;
    fileName = name;
    fontDirty = true;
    if (LoadToEdit(tempFile)) targetPath = target;
}

void CFontGeDlg::OnBtnEditopen()
{
    if (fontDirty && CSavePromptDlg(GetWindow()).DoModal() == IDOK) OnBtnSave();
    platform::ui::FileDialogRequest request;
    request.defaultExtension = ".lft";
    request.filter = GlyforString(kTextOpenFilter).toStdString();
    const std::optional<std::string> chosen = platform::ui::GetFileName(request);
    if (!chosen) return;
    // A file that does not open leaves the editor, its target and its changes as they were.
    if (!LoadToEdit(CString(*chosen))) return;
    fontDirty = false;
    targetPath = CString(*chosen);
}

bool CFontGeDlg::OnBtnSave()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fontId = GetDlgItem(IDC_GE_ID_SPIN).GetPos();
    description = DescriptionField();
    const bool saved = editor && editor->Save(fontId, description, targetPath);
    if (saved) {
        fileName = BareFileName(targetPath);
        fontDirty = false;
    }
    QThread::msleep(kSaveWaitMs);
    QApplication::restoreOverrideCursor();
    return saved;
}

void CFontGeDlg::OnChangeEditDescrip()
{
    const CString before = description;
    if (!UpdateData(TRUE)) return;
    // Without a font in the editor there is nothing the description could be saved with.
    if (description != before && editor && editor->HasImage()) fontDirty = true;
}

void CFontGeDlg::OnOK() { Exit(IDOK); }

void CFontGeDlg::OnCancel() { Exit(IDCANCEL); }

bool CFontGeDlg::AskToSave()
{
    if (!fontDirty && !targetPath.IsEmpty()) {
        const auto target = HeadBytes(targetPath);
        const auto generated = HeadBytes(tempFile);
        if (target && generated && *target != *generated) fontDirty = true;
    }
    if (!fontDirty || CSavePromptDlg(GetWindow()).DoModal() != IDOK) return true;
    return OnBtnSave();
}

void CFontGeDlg::Exit(int result)
{
    UpdateData(TRUE);
    // A save the user asked for that failed keeps the dialog open with its changes.
    if (!AskToSave()) return;
    std::remove(tempFile.GetString());
    EndDialog(result);
}
