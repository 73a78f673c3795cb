// CBramblexApp: the designer's start-up: folders, the one document and main window, and
// the command line with a project file to open.
#pragma once

#include "designer/app/main_frame.h"
#include "designer/project/document.h"

#include <QStringList>

#include <memory>
#include <string>

class CBramblexApp {
public:
    CBramblexApp();
    ~CBramblexApp();

    // Start-up: 0 when the program must end (a named project could not be opened), else 1.
    // arguments are the program's without Qt's own options; the first one after the
    // program names a project to open.
    int InitInstance(const QStringList& arguments, bool show = true);

    const std::string& ProgramFolder() const { return m_strProgramFolder; }
    const std::string& WorkFolderPath() const { return m_strWorkFolder; }
    CDravikDoc& Document() { return m_doc; }
    CMainFrame* MainFrame() { return m_pMainFrame.get(); }

private:
    std::string m_strProgramFolder;
    std::string m_strWorkFolder;
    CDravikDoc m_doc;
    std::unique_ptr<CMainFrame> m_pMainFrame;
};
