// The Communication menu: Setup, Download project and File Transmission.
#include "designer/app/connect_setup_dlg.h"
#include "designer/app/file_transmission_dlg.h"
#include "designer/app/frame_build.h"
#include "designer/app/main_frame.h"
#include "designer/commands/link_library.h"

// The dialog starts from the document's port and baud rate, and only OK writes them back, so
// Cancel leaves the project unmodified.
void CMainFrame::OnCommSetup()
{
    CConnectSetupDlg dialog(m_doc.m_strLinkPort, m_doc.m_nLinkBaud, *m_pLinkLibrary);
    if (dialog.DoModal() != IDOK) return;
    m_doc.m_strLinkPort = dialog.m_strPortName;
    // The selection counts from 0 and the stored value from 1: the first entry is kept as 1.
    m_doc.m_nLinkBaud = static_cast<DWORD>(dialog.m_nBaudSelection + 1);
    m_doc.SetModifiedFlag();
}

void CMainFrame::OnDownloadProject()
{
    m_pBuild->OnDownloadProject(*m_pLinkLibrary);
}

void CMainFrame::OnFileTransmission()
{
    CFileTransmissionDlg dialog(m_doc, *m_pLinkLibrary);
    dialog.DoModal();
}

// The previous library is destroyed here.
void CMainFrame::SetLinkLibrary(std::unique_ptr<LinkLibrary> library) { m_pLinkLibrary = std::move(library); }
