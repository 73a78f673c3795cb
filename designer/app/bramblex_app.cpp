// Start-up of the designer.
#include "designer/app/bramblex_app.h"

#include "designer/project/work_folder.h"
#include "platform/os/settings.h"

#include <QCoreApplication>
#include <QFile>

#include <filesystem>

CBramblexApp::CBramblexApp()
    : m_strProgramFolder(QCoreApplication::applicationDirPath().toStdString()), m_strWorkFolder(WorkFolder())
{
}

CBramblexApp::~CBramblexApp() = default;

int CBramblexApp::InitInstance(const QStringList& arguments, bool show)
{
    // The work folders the file dialogs start in and the simulator and templates use.
    std::error_code ec;
    for (const std::string& folder : {ProjectFolder(), TemplateFolder(), m_strWorkFolder + "/Simulator"})
        std::filesystem::create_directories(folder, ec);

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
