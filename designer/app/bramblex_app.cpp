// Start-up of the designer.
#include "designer/app/bramblex_app.h"

#include "designer/project/work_folder.h"
#include "platform/os/settings.h"

#include <QCoreApplication>
#include <QFile>

CBramblexApp::CBramblexApp()
    : m_strProgramFolder(QCoreApplication::applicationDirPath().toStdString()), m_strWorkFolder(WorkFolder())
{
}

CBramblexApp::~CBramblexApp() = default;

int CBramblexApp::InitInstance(const QStringList& arguments, bool show)
{
    // The folders the file dialogs start in and every build writes into. One that cannot be
    // made shows up as the error of the first command that writes there.
    CreateWorkFolders();

    m_pMainFrame = std::make_unique<CMainFrame>(
        m_doc, MainFrameOptions{platform::SettingsPath("Bramblex"), m_strProgramFolder});
    if (arguments.size() > 1) {
        if (m_doc.OnOpenDocument(CString(QFile::encodeName(arguments.at(1)).toStdString())) == 0) return 0;
    } else {
        m_doc.OnNewDocument();
    }
    if (show) m_pMainFrame->show();
    return 1;
}
