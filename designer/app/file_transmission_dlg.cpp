// The File Transmission dialog: its lists, the file and folder choices and the transfers.
#include "designer/app/file_transmission_dlg.h"

#include "designer/app/folder_dialog.h"
#include "designer/commands/link_error_text.h"
#include "designer/commands/link_library.h"
#include "designer/commands/link_messages.h"
#include "designer/project/document.h"
#include "platform/ui/file_dialog.h"

#include <QTreeWidget>

#include <filesystem>

namespace {

// Collects file transfers as rows in two lists and runs them over a single link when Start is
// pressed. The direction radio buttons decide which controls show and which list OnAdd appends to.
// In both lists column 0 is the source and column 1 the full destination, so OnStart works from
// the rows alone, not from the fields they came from. UpdateData(true) copies the controls into
// the members and UpdateData(false) copies them back, so a handler must do the first before it
// reads a member that may be stale.
constexpr DialogControl kFileTransmissionControls[] = {
    {IDC_STATIC, ControlKind::GroupBox, 7, 4, 300, 80, "Setup"},
    {IDC_TRANS_DOWNLOAD, ControlKind::RadioButton, 15, 16, 50, 10, "Download", CS_GROUP},
    {IDC_TRANS_UPLOAD, ControlKind::RadioButton, 75, 16, 50, 10, "Upload"},
    {IDC_STATIC, ControlKind::Static, 15, 32, 50, 8, "PDT Location:"},
    {IDC_TRANS_LOCATION, ControlKind::ComboBox, 70, 30, 100, 80, "", CS_EDITABLE},
    {IDC_STATIC, ControlKind::Static, 15, 50, 50, 8, "File:"},
    {IDC_TRANS_FILE, ControlKind::Edit, 70, 48, 200, 12},
    {IDC_TRANS_FILE_BROWSE, ControlKind::PushButton, 275, 48, 20, 12, "..."},
    {IDC_TRANS_UPLOAD_LABEL, ControlKind::Static, 15, 68, 50, 8, "Upload to:"},
    {IDC_TRANS_UPLOAD_FOLDER, ControlKind::Edit, 70, 66, 200, 12, "", CS_READONLY},
    {IDC_TRANS_FOLDER_BROWSE, ControlKind::PushButton, 275, 66, 20, 12, "..."},
    {IDC_TRANS_ADD, ControlKind::PushButton, 250, 28, 45, 14, "Add"},
    {IDC_STATIC, ControlKind::Static, 7, 90, 60, 8, "Download"},
    {IDC_TRANS_DOWNLOAD_LIST, ControlKind::ListControl, 7, 100, 250, 70},
    {IDC_TRANS_DOWNLOAD_DELETE, ControlKind::PushButton, 262, 100, 45, 14, "Delete"},
    {IDC_STATIC, ControlKind::Static, 7, 176, 60, 8, "Upload"},
    {IDC_TRANS_UPLOAD_LIST, ControlKind::ListControl, 7, 186, 250, 70},
    {IDC_TRANS_UPLOAD_DELETE, ControlKind::PushButton, 262, 186, 45, 14, "Delete"},
    {IDC_TRANS_START, ControlKind::DefPushButton, 262, 242, 45, 14, "Start"},
};
constexpr DialogTemplate kFileTransmissionTemplate{155, "File Transmission", 314, 264, kFileTransmissionControls};

constexpr const char* kLocations[] = {"C:\\", "C:\\Data", "D:\\", "D:\\Lookup", "D:\\Fonts", "D:\\Program", "E:\\"};

constexpr int kMaxNameLength = 12;
constexpr int kMaxBaseLength = 8;

// Cuts after the last slash of either kind, so "/home/work/A.TXT" gives "A.TXT". A path without a
// slash comes back unchanged, and one that ends in a slash gives an empty text.
CString lastPart(const CString& path)
{
    const std::string& text = path.str();
    const size_t slash = text.find_last_of("/\\");
    return slash == std::string::npos ? path : CString(text.substr(slash + 1));
}

// Null when the item's widget is not a tree, so callers test the result before use.
QTreeWidget* treeOf(const CDlgItem& item) { return qobject_cast<QTreeWidget*>(item.widget()); }

}  // namespace

CString TransmissionFileNameProblem(const CString& name)
{
    const std::string& text = name.str();
    const size_t dot = text.find('.');
    // The first dot's index is the length of the base name. "STOCKLST.TXT" has 12 characters with
    // its dot at 8 and passes; "STOCKLIST.TX" also has 12, but its dot at 9 gets it refused. A
    // name without a dot may use all 12.
    if (text.size() > kMaxNameLength || (dot != std::string::npos && dot > kMaxBaseLength))
        return link_msg::kFileNameRule;
    if (text.find(' ') != std::string::npos) return link_msg::kFileNameSpace;
    return {};
}

CFileTransmissionDlg::CFileTransmissionDlg(CDravikDoc& document, LinkLibrary& library, QWidget* parent)
    : CDialog(kFileTransmissionTemplate, parent), m_document(document), m_library(library)
{
    OnClicked(IDC_TRANS_DOWNLOAD, [this] { showByDirection(); });
    OnClicked(IDC_TRANS_UPLOAD, [this] { showByDirection(); });
    // Keeps m_strFile current while the user types. OnFolderBrowse writes the members back with
    // UpdateData(false), which would otherwise put an older name over the typed one.
    OnNotify(IDC_TRANS_FILE, Notify::Changed, [this] { UpdateData(true); });
    OnClicked(IDC_TRANS_FILE_BROWSE, [this] { OnFileBrowse(); });
    OnClicked(IDC_TRANS_FOLDER_BROWSE, [this] { OnFolderBrowse(); });
    OnClicked(IDC_TRANS_ADD, [this] { OnAdd(); });
    OnClicked(IDC_TRANS_DOWNLOAD_DELETE, [this] { deleteSelected(IDC_TRANS_DOWNLOAD_LIST); });
    OnClicked(IDC_TRANS_UPLOAD_DELETE, [this] { deleteSelected(IDC_TRANS_UPLOAD_LIST); });
    OnClicked(IDC_TRANS_START, [this] { OnStart(); });
}

BOOL CFileTransmissionDlg::OnInitDialog()
{
    for (const char* location : kLocations) GetDlgItem(IDC_TRANS_LOCATION).AddString(location);
    CDialog::OnInitDialog();
    // The wider column holds the path on this machine: the source here, the destination in the
    // upload list.
    GetDlgItem(IDC_TRANS_DOWNLOAD_LIST).InsertColumn(0, "File", 230);
    GetDlgItem(IDC_TRANS_DOWNLOAD_LIST).InsertColumn(1, "Download to.", 150);
    GetDlgItem(IDC_TRANS_UPLOAD_LIST).InsertColumn(0, "File", 150);
    GetDlgItem(IDC_TRANS_UPLOAD_LIST).InsertColumn(1, "Upload to", 230);
    for (int id : {IDC_TRANS_DOWNLOAD_LIST, IDC_TRANS_UPLOAD_LIST})
        if (QTreeWidget* tree = treeOf(GetDlgItem(id))) tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    GetDlgItem(IDC_TRANS_LOCATION).SetCurSel(0);
    // No radio button has been clicked yet, so the first choice of visible controls is made here.
    showByDirection();
    return TRUE;
}

void CFileTransmissionDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Radio(dx, IDC_TRANS_DOWNLOAD, m_nDirection);
    DDX_Text(dx, IDC_TRANS_FILE, m_strFile);
    DDX_Text(dx, IDC_TRANS_UPLOAD_FOLDER, m_strUploadFolder);
}

void CFileTransmissionDlg::showByDirection()
{
    // The click changed only the radio button; without this read m_nDirection would still hold the
    // previous direction.
    UpdateData(true);
    const bool upload = m_nDirection == 1;
    // A file to fetch lies on the terminal, out of reach of this machine's file dialog, so its
    // name is typed instead.
    GetDlgItem(IDC_TRANS_FILE_BROWSE).ShowWindow(!upload);
    for (int id : {IDC_TRANS_UPLOAD_LABEL, IDC_TRANS_UPLOAD_FOLDER, IDC_TRANS_FOLDER_BROWSE})
        GetDlgItem(id).ShowWindow(upload);
}

void CFileTransmissionDlg::OnFileBrowse()
{
    platform::ui::FileDialogRequest request;
    request.defaultExtension = "*.*";
    request.filter = "All File (*.*)|*.*||";
    const std::optional<std::string> chosen = platform::ui::GetFileName(request);
    if (!chosen) return;
    // Only the name is checked, since the folder does not go to the terminal. A cancelled or
    // refused choice leaves the field as it was.
    const CString problem = TransmissionFileNameProblem(lastPart(CString(*chosen)));
    if (!problem.IsEmpty()) {
        AfxMessageBox(problem, MB_OK | MB_ICONWARNING);
        return;
    }
    m_strFile = *chosen;
    UpdateData(false);
}

void CFileTransmissionDlg::OnFolderBrowse()
{
    CFolderDialog picker;
    if (picker.DoModal() != IDOK) return;
    m_strUploadFolder = picker.GetSelectedPath();
    UpdateData(false);
}

void CFileTransmissionDlg::appendRow(int listId, const CString& first, const CString& second)
{
    CDlgItem list = GetDlgItem(listId);
    const int row = list.AddString(first);
    list.SetItemText(row, 1, second);
}

void CFileTransmissionDlg::OnAdd()
{
    UpdateData(true);
    if (m_strFile.IsEmpty()) return;
    // Read straight from the control because DoDataExchange does not cover the location; the box
    // is editable, so this may be a typed folder.
    CString location = GetDlgItem(IDC_TRANS_LOCATION).GetWindowText();
    // "D:\Lookup" becomes "D:\Lookup\" while "C:\" stays as it is, so the file name can simply be
    // appended. An empty location becomes a single backslash.
    if (location.IsEmpty() || location.str().back() != '\\') location += "\\";
    if (m_nDirection == 1) {
        // A row without a folder would have nowhere to put the file.
        if (m_strUploadFolder.IsEmpty()) {
            AfxMessageBox(link_msg::kNoUploadFolder, MB_OK | MB_ICONWARNING);
            return;
        }
        // With location "C:\Data", file "A.TXT" and folder "/home/work", the row reads
        // "C:\Data\A.TXT" and "/home/work/A.TXT".
        appendRow(IDC_TRANS_UPLOAD_LIST, location + m_strFile, m_strUploadFolder + "/" + m_strFile);
        return;
    }
    std::error_code ec;
    // With the error code argument a missing or unreadable path gives false instead of throwing.
    if (!std::filesystem::is_regular_file(m_strFile.str(), ec)) {
        AfxMessageBox(link_msg::kInvalidFile, MB_OK | MB_ICONWARNING);
        return;
    }
    appendRow(IDC_TRANS_DOWNLOAD_LIST, m_strFile, location + lastPart(m_strFile));
}

void CFileTransmissionDlg::deleteSelected(int listId)
{
    QTreeWidget* tree = treeOf(GetDlgItem(listId));
    if (!tree) return;
    // Runs from the last row up, so that removing one does not shift the rows still to be tested.
    // takeTopLevelItem hands over ownership of the item, hence the delete.
    for (int row = tree->topLevelItemCount() - 1; row >= 0; --row)
        if (tree->topLevelItem(row)->isSelected()) delete tree->takeTopLevelItem(row);
}

void CFileTransmissionDlg::OnStart()
{
    CDlgItem uploads = GetDlgItem(IDC_TRANS_UPLOAD_LIST);
    CDlgItem downloads = GetDlgItem(IDC_TRANS_DOWNLOAD_LIST);
    if (uploads.GetCount() == 0 && downloads.GetCount() == 0) return;

    const CString& portName = m_document.m_strLinkPort;
    const LinkPortChoice port = ChooseTransmissionPort(portName, m_library);
    if (!port.found) {
        CString text;
        text.Format(link_msg::kUsbPortNotFoundFormat, portName.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONWARNING);
        return;
    }
    // Zero means success. Both loops test it before each row, so the first failure ends all
    // remaining transfers, and a failed upload keeps the downloads from starting.
    int result = 0;
    const LinkLibrary::Handle link = m_library.LinkOpen(port.kind, port.number, static_cast<int>(m_document.m_nLinkBaud));
    if (link == 0) {
        result = m_library.LinkLastError();
    } else {
        for (int row = 0; result == 0 && row < uploads.GetCount(); ++row)
            result = m_library.ReceiveFile(link, uploads.GetItemText(row, 0).str(), uploads.GetItemText(row, 1).str());
        const int count = downloads.GetCount();
        // The library is also told the number of files and the 1-based position of this one: for
        // three rows it gets 3 and 1, 3 and 2, then 3 and 3.
        for (int row = 0; result == 0 && row < count; ++row)
            result = m_library.SendFile(link, downloads.GetItemText(row, 0).str(), downloads.GetItemText(row, 1).str(),
                                        count, row + 1);
        // Reached after a failed transfer too, so an opened link is closed on either outcome. The
        // rows stay listed, and another Start transfers them again.
        m_library.LinkClose(link);
    }
    if (result != 0) AfxMessageBox(LinkErrorText(result), MB_OK | MB_ICONWARNING);
}
