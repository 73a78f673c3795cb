// CFileTransmissionDlg: lists files to send to a terminal ("Download") and to fetch from it
// ("Upload"), and transfers them all through the link library on the project's port.
#pragma once

#include "platform/ui/dialog.h"

class CDravikDoc;
class LinkLibrary;

inline constexpr int IDC_TRANS_DOWNLOAD = 3101;
inline constexpr int IDC_TRANS_UPLOAD = 3102;
inline constexpr int IDC_TRANS_LOCATION = 1210;
inline constexpr int IDC_TRANS_FILE = 1029;
inline constexpr int IDC_TRANS_FILE_BROWSE = 1147;
inline constexpr int IDC_TRANS_UPLOAD_LABEL = 3001;
inline constexpr int IDC_TRANS_UPLOAD_FOLDER = 1103;
inline constexpr int IDC_TRANS_FOLDER_BROWSE = 1501;
inline constexpr int IDC_TRANS_ADD = 1502;
inline constexpr int IDC_TRANS_START = 1503;
inline constexpr int IDC_TRANS_DOWNLOAD_DELETE = 1504;
inline constexpr int IDC_TRANS_UPLOAD_DELETE = 1505;
inline constexpr int IDC_TRANS_DOWNLOAD_LIST = 1600;
inline constexpr int IDC_TRANS_UPLOAD_LIST = 1601;

class CFileTransmissionDlg : public CDialog {
public:
    CFileTransmissionDlg(CDravikDoc& document, LinkLibrary& library, QWidget* parent = nullptr);

    int m_nDirection = 0;  // 0 Download, 1 Upload
    CString m_strFile;
    CString m_strUploadFolder;

    void OnFileBrowse();
    void OnFolderBrowse();
    void OnAdd();
    void OnStart();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void showByDirection();
    void deleteSelected(int listId);
    void appendRow(int listId, const CString& first, const CString& second);

    CDravikDoc& m_document;
    LinkLibrary& m_library;
};

// Whether a file name (without folder) may go to the terminal: an empty text when it may, else
// the message that says why not.
CString TransmissionFileNameProblem(const CString& name);
