// Opening and saving the project: the file dialogs, the project name rules, the save
// before a build, and the safe replacement of the project file.
#include "designer/project/document.h"
#include "designer/project/file_version.h"
#include "designer/project/messages.h"
#include "designer/project/work_folder.h"
#include "platform/archive/file_reader.h"
#include "platform/os/replace_file.h"

#include <string_view>

namespace {

int lastSeparator(const CString& path)
{
    return std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
}

// Characters a FAT short name cannot hold besides control characters.
constexpr std::string_view kNotIn83Names = " .\"*+,/:;<=>?[\\]|";

bool isPlain83Part(const CString& part)
{
    for (char ch : part.view()) {
        auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte >= 0x7F || kNotIn83Names.find(ch) != std::string_view::npos) return false;
    }
    return true;
}

DocumentPrompts::FileDialog projectFileDialog(bool save, const CString& fileName)
{
    return {save, msg::kProjectExtension, fileName, CString(ProjectFolder()), msg::kProjectFilter};
}

// Like the save dialog's default extension: a name without one gets ".dvp".
CString withDefaultExtension(const CString& path)
{
    return FileNameFromPath(path).Find('.') < 0 ? path + msg::kProjectExtension : path;
}

bool endsWithProjectExtension(const CString& name)
{
    return name.Right(4).CompareNoCase(msg::kProjectExtension) == 0;
}

}  // namespace

CString FileNameFromPath(const CString& path) { return path.Mid(lastSeparator(path) + 1); }

CString ProjectNameFromPath(const CString& path)
{
    CString name = FileNameFromPath(path);
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

// The project name becomes a folder and a program name on the terminal's FAT drives,
// so the file name must be an 8.3 name.
const char* CheckProjectFileName(const CString& path)
{
    CString name = FileNameFromPath(path);
    int dot = name.ReverseFind('.');
    CString base = dot < 0 ? name : name.Left(dot);
    CString extension = dot < 0 ? CString() : name.Mid(dot + 1);
    if (base.IsEmpty() || base.GetLength() > 8 || extension.GetLength() > 3) return msg::kFileNameTooLong;
    if (!isPlain83Part(base) || !isPlain83Part(extension)) return msg::kFileNameNotEnglish;
    return nullptr;
}

DocumentPrompts& CDravikDoc::prompts()
{
    static SilentDocumentPrompts silent;
    return m_pPrompts ? *m_pPrompts : silent;
}

void CDravikDoc::showMessage(const CString& text) { prompts().MessageBox(text, DocumentPrompts::ButtonsOK); }

void CDravikDoc::SetPathName(const CString& path, bool addToRecentFiles)
{
    m_strPathName = path;
    m_strTitle = FileNameFromPath(path);
    if (addToRecentFiles) prompts().AddToRecentFileList(path);
}

int CDravikDoc::OnNewDocument()
{
    ResetProject();
    m_strPathName.Empty();
    m_strTitle = "Untitled";
    m_strProjectName.Empty();
    m_bModified = false;
    prompts().UpdateAllViews();
    prompts().SetReaderPaneText(m_nReaderType);
    return 1;
}

void CDravikDoc::takeProjectFrom(CDravikDoc& loaded)
{
    static_cast<CDravikDocData&>(*this) = std::move(static_cast<CDravikDocData&>(loaded));
    for (auto& form : m_FormList) form->m_pDoc = this;
}

int CDravikDoc::OnOpenDocument(const CString& path)
{
    auto openFailed = [&] {
        CString text;
        text.Format(msg::kOpenFailedFormat, path.GetString());
        showMessage(text);
        return 0;
    };
    // Read through one small buffer: a copy of a large project in fresh memory costs more
    // than reading it.
    CFileReader file;
    if (!file.OpenForReading(path.str())) return openFailed();

    // The project is read into a document of its own, so a refused or damaged file
    // leaves this one, its path included, untouched.
    const FileVersion versionBefore = g_FileVersion;
    auto loaded = std::make_unique<CDravikDoc>();
    loaded->SetPrompts(m_pPrompts);
    try {
        CArchive ar(file, CArchive::load);
        loaded->Serialize(ar);
    } catch (const CArchiveException&) {
        g_FileVersion = versionBefore;
        return file.ReadFailed() ? openFailed() : 0;
    }
    const FileVersion versionRead = g_FileVersion;
    takeProjectFrom(*loaded);
    loaded.reset();
    g_FileVersion = versionRead;

    m_strProjectName = ProjectNameFromPath(path);
    m_bModified = false;
    if (const char* problem = CheckProjectFileName(path)) {
        // Readable, but its name cannot go to the terminal: the next save asks for one.
        showMessage(problem);
        m_strPathName.Empty();
        m_strTitle = FileNameFromPath(path);
    } else {
        SetPathName(path);
    }
    prompts().UpdateAllViews();
    prompts().SetReaderPaneText(m_nReaderType);
    return 1;
}

void CDravikDoc::OnFileOpen()
{
    auto path = prompts().FileName(projectFileDialog(false, CString()));
    if (path) OnOpenDocument(*path);
}

void CDravikDoc::OnFileSave() { SaveWithNameCheck(m_strPathName); }

void CDravikDoc::OnFileSaveAs() { SaveWithNameCheck(CString()); }

int CDravikDoc::SaveWithNameCheck(CString path)
{
    auto dialog = projectFileDialog(true, CString());
    if (path.IsEmpty()) {
        CString proposed = m_strPathName;
        if (proposed.IsEmpty()) proposed = endsWithProjectExtension(m_strTitle) ? m_strTitle : m_strTitle + msg::kProjectExtension;
        dialog.fileName = proposed;
        auto chosen = prompts().FileName(dialog);
        if (!chosen) return 0;
        path = *chosen;
    }
    for (;;) {
        path = withDefaultExtension(path);
        const char* problem = CheckProjectFileName(path);
        if (!problem) break;
        showMessage(problem);
        dialog.fileName = FileNameFromPath(path);
        auto chosen = prompts().FileName(dialog);
        if (!chosen) return 0;
        path = *chosen;
    }
    if (!saveDocument(path)) return 0;
    SetPathName(path);
    m_strProjectName = ProjectNameFromPath(path);
    m_bModified = false;
    return 1;
}

bool CDravikDoc::saveDocument(const CString& path)
{
    std::string error;
    bool saved = false;
    try {
        CMemFile memory;
        CArchive ar(memory, CArchive::store);
        Serialize(ar);
        saved = platform::ReplaceFile(
            path.str(), [&memory](CFile& file) { file.Write(memory.bytes().data(), memory.bytes().size()); }, &error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!saved) {
        CString text;
        text.Format(msg::kSaveFailedFormat, path.GetString());
        showMessage(text);
    }
    return saved;
}

int CDravikDoc::SaveBeforeBuild()
{
    if (m_strPathName.IsEmpty()) return SaveWithNameCheck(CString());
    if (const char* problem = CheckProjectFileName(m_strPathName)) {
        showMessage(problem);
        return SaveWithNameCheck(CString());
    }
    if (!m_bModified) return 1;
    CString question;
    question.Format(msg::kSaveChangesFormat, m_strPathName.GetString());
    if (prompts().MessageBox(question, DocumentPrompts::ButtonsYesNo) != DocumentPrompts::IDYES) return 1;
    return SaveWithNameCheck(m_strPathName);
}
