// CMainFrame: the designer's main window: menus, toolbar, status bar with the reader pane,
// the splitter with the project tree and the form canvas, and the commands that land here.
#pragma once

#include "designer/app/canvas_view.h"
#include "designer/app/project_tree.h"
#include "designer/project/document.h"
#include "platform/os/settings.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <string>

class CBuildOutputWnd;
class FrameBuild;
class LinkLibrary;
class SimulatorLink;
class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;

struct MainFrameOptions {
    std::string settingsPath;   // the settings file with the recent-file list
    std::string programFolder;  // holds the Help folder
    // Opens a file with the desktop's handler, false when none took it; empty: the desktop's.
    std::function<bool(const std::string& path)> openWithDesktop = {};
};

class CMainFrame : public QMainWindow {
public:
    CMainFrame(CDravikDoc& doc, MainFrameOptions options, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The one main window, while it exists.
    static CMainFrame* Instance();

    CDravikDoc& GetActiveDocument() { return m_doc; }
    CBracketFrame& TreePane() { return *m_pTree; }
    CDravikView& CanvasView() { return *m_pView; }
    QSplitter& Splitter() { return *m_pSplitter; }

    // Runs a menu or toolbar command by its id, as choosing it does.
    void OnCommand(int id);
    QAction* CommandAction(int id) const;

    // Status bar's reader pane, by the project's reader type.
    void SetReaderPaneText(DWORD readerType);
    QString ReaderPaneText() const;

    // The views run their initial update (new or opened project).
    void InitialUpdateViews();
    // The views draw every form again (start-up settings changed).
    void UpdateAllViewsRendered();
    // The canvas's Delete: the form leaves the project and the tree; references to it are
    // cleared and the project is marked modified.
    void DeleteForm(CForm* form);
    // Window title from the document's title.
    void UpdateTitle();

    // Asks whether to save a modified project; false when the user cancelled.
    bool SaveModified();

    void AddToRecentFileList(const CString& path);
    const platform::RecentFileList& RecentFiles() const { return m_recentFiles; }
    void OpenRecentFile(std::size_t index);

    // New Object commands. The form commands give 1 when a form was created.
    int OnNewActionForm() { return NewForm(ActionForm); }
    int OnNewMenuForm() { return NewForm(MenuForm); }
    int OnNewTransForm() { return NewForm(TransForm); }
    int OnNewDataManager() { return NewForm(DMForm); }
    int OnNewOptionMenu() { return NewForm(OptionMenuForm); }
    int NewForm(DWORD kind);
    void OnNewDataFile();
    void OnNewDataMagic();
    // The tree's and canvas' New: a FormKind, 254 Rodu Duvor or 255 data file.
    void NewObjectOfKind(int code);

    // Tools > Template > Record and Insert.
    void OnTemplateRecord();
    void OnTemplateInsert();
    // Tools > Convert Table and View > Variable Table.
    void OnConvertTable();
    void OnVariableTable();

    void OnHelp();
    void OnAppAbout();

    // Build > Compile (0 when the package was written, else 1) and Build > Simulator.
    int OnBuildCompile();
    void OnBuildSimulator();
    CBuildOutputWnd& BuildOutputWindow();
    // Path of the last download package; empty before the first compile.
    CString& PackagePath();
    // Replaces the desktop the Simulator command and the closing frame talk to.
    void SetSimulatorLink(std::unique_ptr<SimulatorLink> link);

    // Communication > Setup, Download project and File Transmission over the link library.
    void OnCommSetup();
    void OnDownloadProject();
    void OnFileTransmission();
    // Replaces the link library the Communication commands use.
    void SetLinkLibrary(std::unique_ptr<LinkLibrary> library);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class Prompts;
    DocumentPrompts& documentPrompts();
    void createMenusAndToolbar();
    void createStatusBar();
    QAction* addCommand(QMenu* menu, int id);
    void rebuildRecentFileMenu();
    void saveSettings();
    void notAvailable(const char* commandName);
    void switchPane(bool forward);

    CDravikDoc& m_doc;
    MainFrameOptions m_options;
    std::unique_ptr<Prompts> m_pPrompts;
    std::unique_ptr<FrameBuild> m_pBuild;
    std::unique_ptr<LinkLibrary> m_pLinkLibrary;
    QSplitter* m_pSplitter = nullptr;
    CBracketFrame* m_pTree = nullptr;
    CDravikView* m_pView = nullptr;
    QToolBar* m_pToolBar = nullptr;
    QLabel* m_pReaderPane = nullptr;
    QMenu* m_pFileMenu = nullptr;
    QAction* m_pExitAction = nullptr;
    std::map<int, QAction*> m_actions;
    std::vector<QAction*> m_recentActions;
    platform::SettingsFile m_settings;
    platform::RecentFileList m_recentFiles;
};
