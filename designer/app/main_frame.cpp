// The main window: building its menus, toolbar, status bar and panes, dispatching the
// commands, the recent-file list and the save prompt on closing.
#include "designer/app/main_frame.h"

#include "designer/app/about_dialog.h"
#include "designer/app/app_messages.h"
#include "designer/app/command_ids.h"
#include "designer/app/frame_build.h"
#include "designer/commands/link_library.h"
#include "wirlane.h"
#include "designer/project/messages.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_codec.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

using platform::ui::ToQString;

namespace {

// Set by the constructor and cleared by the destructor, so code that holds no reference to the
// window can reach it through Instance().
CMainFrame* g_pMainFrame = nullptr;

constexpr int kTreePaneWidth = 175;
constexpr int kReaderPaneWidth = 120;

// One row of the command table. The texts are never null: addCommand reads the first character of
// shortcut to see whether there is one, so a command without a key has an empty string.
struct CommandInfo {
    int id;
    const char* text;      // menu text
    const char* shortcut;  // empty: none
    const char* prompt;    // status-bar prompt, then the tool tip after '\n'
};

// The texts of the commands, found by id. A new command needs a row here, an addCommand call that
// puts it in a menu or on the window, and a case in OnCommand; without the row its action has an
// empty text and no tips.
constexpr CommandInfo kCommands[] = {
    {cmd::kFileNew, "&New", "Ctrl+N", "Create a new project.\nNew"},
    {cmd::kNewDataFile, "&Data File", "", "Add a data file to the project.\nNew Data File"},
    {cmd::kNewDataMagic, "&Rodu Duvor", "", "Add a Rodu Duvor object to the project.\nNew Rodu Duvor"},
    {cmd::kNewMenuForm, "&Menu", "", "Add a Menu form to the project.\nNew Menu"},
    {cmd::kNewActionForm, "&Form", "", "Add an Action form to the project.\nNew Form"},
    {cmd::kNewOptionMenu, "&Option Menu", "", "Add an Option Menu form to the project.\nNew Option Menu"},
    {cmd::kNewTransForm, "&Transmission", "", "Add a Transmission form to the project.\nNew Transmission"},
    {cmd::kNewDataManager, "Data M&anager", "", "Add a Data Manager form to the project.\nNew Data Manager"},
    {cmd::kFileOpen, "&Open...", "Ctrl+O", "Open an existing project.\nOpen"},
    {cmd::kFileSave, "&Save", "Ctrl+S", "Save the project.\nSave"},
    {cmd::kFileSaveAs, "Save &As...", "", "Save the project under a new name.\nSave As"},
    {cmd::kFilePrint, "&Print", "Ctrl+P", "Print the form canvas.\nPrint"},
    {cmd::kAppExit, "E&xit", "", "Quit the application; prompts to save the project.\nExit"},
    {cmd::kBuildCompile, "&Compile", "", "Build program.\nCompile"},
    {cmd::kBuildSimulator, "&Simulator", "", "Execute simulator program.\nSimulator"},
    {cmd::kCommSetup, "&Setup", "", "Set the link port and baud rate.\nSetup"},
    {cmd::kDownloadProject, "&Download project", "", "Download current project.\nProject download"},
    {cmd::kFileTransmission, "&File Transmission", "", "Send or receive terminal files.\nFile Transmission"},
    {cmd::kTemplateRecord, "&Record", "", "Record forms of the project as a template.\nRecord Template"},
    {cmd::kTemplateInsert, "&Insert", "", "Insert the forms of a template.\nInsert Template"},
    {cmd::kConvertTable, "&Convert Table", "", "Edit the convert tables.\nConvert Table"},
    {cmd::kVariableTable, "&Variable Table", "", "Edit the variables.\nVariable Table"},
    {cmd::kViewToolbar, "&Toolbar", "", "Show or hide the toolbar.\nToggle ToolBar"},
    {cmd::kViewStatusBar, "&Status Bar", "", "Show or hide the status bar.\nToggle StatusBar"},
    {cmd::kHelp, "&Help", "", "Open the help file.\nHelp"},
    {cmd::kAppAbout, "&About Bramblex...", "", "Display program information and version.\nAbout"},
    {cmd::kNextPane, "Next Pane", "F6", "Switch to the next window pane.\nNext Pane"},
    {cmd::kPrevPane, "Previous Pane", "Shift+F6", "Switch back to the previous window pane.\nPrevious Pane"},
};

// Searches the table from the top, so the first row with an id wins. The pointer leads into the
// constant table and stays valid for the whole run; an unknown id gives nullptr.
const CommandInfo* findCommand(int id)
{
    for (const auto& info : kCommands)
        if (info.id == id) return &info;
    return nullptr;
}

}  // namespace

// What the document asks of the user interface, answered by the main window's services.
class CMainFrame::Prompts : public DocumentPrompts {
public:
    explicit Prompts(CMainFrame& frame) : m_frame(frame) {}

    int MessageBox(const CString& text, Buttons buttons) override
    {
        // Any request other than ButtonsYesNo becomes a plain OK box with the warning icon.
        return AfxMessageBox(text, buttons == ButtonsYesNo ? MB_YESNO | MB_ICONQUESTION : MB_OK | MB_ICONWARNING);
    }
    std::optional<CString> FileName(const FileDialog& dialog) override
    {
        auto chosen = platform::ui::GetFileName(
            {dialog.save, dialog.defaultExtension.str(), dialog.fileName.str(), dialog.initialFolder.str(), dialog.filter.str()});
        // A cancelled dialog is passed on as an empty optional, which keeps it apart from a chosen
        // name.
        if (!chosen) return std::nullopt;
        return CString(*chosen);
    }
    // This is the full initial update of tree, canvas, character set and title, not the lighter
    // redraw of UpdateAllViewsRendered.
    void UpdateAllViews() override { m_frame.InitialUpdateViews(); }
    void SetReaderPaneText(DWORD readerType) override { m_frame.SetReaderPaneText(readerType); }
    void AddToRecentFileList(const CString& path) override { m_frame.AddToRecentFileList(path); }

private:
    CMainFrame& m_frame;
};

// Gives nullptr before the window is constructed and after it is destroyed.
CMainFrame* CMainFrame::Instance() { return g_pMainFrame; }

DocumentPrompts& CMainFrame::documentPrompts() { return *m_pPrompts; }

// The members are initialised in the order of their declaration, and m_options stands before
// m_settings, so the settings path is read from the member after the move. The parameter itself
// has been moved from and must not be used in the body. The document is held by reference and has
// to outlive the window.
CMainFrame::CMainFrame(CDravikDoc& doc, MainFrameOptions options, QWidget* parent)
    : QMainWindow(parent), m_doc(doc), m_options(std::move(options)), m_pPrompts(std::make_unique<Prompts>(*this)),
      m_settings(m_options.settingsPath)
{
    g_pMainFrame = this;
    platform::ui::SetApplicationTitle(app_msg::kApplicationTitle);
    m_pBuild = std::make_unique<FrameBuild>(m_doc, this);
    m_pLinkLibrary = MakeWirlaneLibrary();
    LinkInit(1);
    // The list has to be read before the menus are built, because createMenusAndToolbar already
    // fills the File menu from it.
    m_recentFiles.ReadFrom(m_settings);

    createMenusAndToolbar();
    createStatusBar();

    m_pSplitter = new QSplitter(Qt::Horizontal, this);
    // Tree and canvas are children of the splitter, which is a child of the window, so Qt deletes
    // them and the members are plain pointers.
    m_pTree = new CBracketFrame(*this, m_doc, m_pSplitter);
    m_pView = new CDravikView(m_doc, m_pSplitter);
    m_pSplitter->addWidget(m_pTree);
    m_pSplitter->addWidget(m_pView);
    // With stretch 0 for the tree and 1 for the canvas, widening the window gives the extra width
    // to the canvas.
    m_pSplitter->setStretchFactor(0, 0);
    m_pSplitter->setStretchFactor(1, 1);
    m_pSplitter->setSizes({kTreePaneWidth, 600});
    setCentralWidget(m_pSplitter);
    resize(800, 600);

    // The document gets its prompts only now: their callbacks reach into the tree, the canvas and
    // the reader pane, which must all exist by then.
    m_doc.SetPrompts(m_pPrompts.get());
    InitialUpdateViews();
    SetReaderPaneText(m_doc.m_nReaderType);
}

CMainFrame::~CMainFrame()
{
    m_pBuild->OnFrameDestroyed();
    // The document outlives the window, while the prompts object is destroyed with the window's
    // members right after this body. Without the reset the document would keep a dangling pointer.
    m_doc.SetPrompts(nullptr);
    // A window constructed later has put itself in the pointer, and its entry must not be wiped by
    // the end of an earlier one.
    if (g_pMainFrame == this) g_pMainFrame = nullptr;
}

// Builds the action of a command from its table row, routes it to OnCommand and files it in
// m_actions under its id. The window owns the action, with or without a menu.
QAction* CMainFrame::addCommand(QMenu* menu, int id)
{
    const CommandInfo* info = findCommand(id);
    auto* action = new QAction(info ? info->text : "", this);
    if (info && *info->shortcut) action->setShortcut(QKeySequence(info->shortcut));
    if (info) {
        const QString prompt = QString::fromUtf8(info->prompt);
        // The prompt is split at the line break: "Save the project.\nSave" gives the status tip
        // "Save the project." and the tool tip "Save".
        action->setStatusTip(prompt.section('\n', 0, 0));
        action->setToolTip(prompt.section('\n', 1, 1));
    }
    // The id is captured by value, since the action outlives this call. The signal is triggered,
    // not toggled, so changing a check mark from code does not run the command.
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    // An action's shortcut works only while the action belongs to a widget, so one without a menu
    // is added to the window itself.
    if (menu) menu->addAction(action);
    else addAction(action);  // keyboard only
    m_actions[id] = action;
    return action;
}

// Menus come first and the toolbar last, because the toolbar reuses the actions that addCommand
// has stored.
void CMainFrame::createMenusAndToolbar()
{
    m_pFileMenu = menuBar()->addMenu("&File");
    addCommand(m_pFileMenu, cmd::kFileNew);
    QMenu* newObject = m_pFileMenu->addMenu("New O&bject");
    for (int id : {cmd::kNewDataFile, cmd::kNewDataMagic, cmd::kNewMenuForm, cmd::kNewActionForm, cmd::kNewOptionMenu,
                   cmd::kNewTransForm, cmd::kNewDataManager})
        addCommand(newObject, id);
    addCommand(m_pFileMenu, cmd::kFileOpen);
    addCommand(m_pFileMenu, cmd::kFileSave);
    addCommand(m_pFileMenu, cmd::kFileSaveAs);
    m_pFileMenu->addSeparator();
    // The recent files are inserted in front of Exit, so this action has to exist before
    // rebuildRecentFileMenu runs.
    m_pExitAction = addCommand(m_pFileMenu, cmd::kAppExit);
    rebuildRecentFileMenu();

    QMenu* build = menuBar()->addMenu("&Build");
    addCommand(build, cmd::kBuildCompile);
    addCommand(build, cmd::kBuildSimulator);

    QMenu* comm = menuBar()->addMenu("&Communication");
    addCommand(comm, cmd::kCommSetup);
    addCommand(comm, cmd::kDownloadProject);
    addCommand(comm, cmd::kFileTransmission);

    QMenu* tools = menuBar()->addMenu("&Tools");
    QMenu* templates = tools->addMenu("&Template");
    addCommand(templates, cmd::kTemplateRecord);
    addCommand(templates, cmd::kTemplateInsert);
    addCommand(tools, cmd::kConvertTable);

    QMenu* view = menuBar()->addMenu("&View");
    addCommand(view, cmd::kViewToolbar)->setCheckable(true);
    addCommand(view, cmd::kViewStatusBar)->setCheckable(true);
    // Both bars start out shown, so their marks start set. Setting a mark from code does not emit
    // triggered, so neither bar is toggled by it.
    m_actions[cmd::kViewToolbar]->setChecked(true);
    m_actions[cmd::kViewStatusBar]->setChecked(true);
    view->addSeparator();
    addCommand(view, cmd::kVariableTable);

    QMenu* help = menuBar()->addMenu("&Help");
    addCommand(help, cmd::kHelp);
    addCommand(help, cmd::kAppAbout);

    addCommand(nullptr, cmd::kFilePrint);
    addCommand(nullptr, cmd::kNextPane);
    addCommand(nullptr, cmd::kPrevPane);

    m_pToolBar = addToolBar("Standard");
    m_pToolBar->setObjectName("Standard");
    m_pToolBar->setIconSize(QSize(16, 15));
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // An id of 0 stands for a separator; the icon beside it is not used.
    const std::pair<int, QStyle::StandardPixmap> buttons[] = {
        {cmd::kFileNew, QStyle::SP_FileIcon},          {cmd::kFileOpen, QStyle::SP_DialogOpenButton},
        {cmd::kFileSave, QStyle::SP_DialogSaveButton}, {0, QStyle::SP_CustomBase},
        {cmd::kBuildCompile, QStyle::SP_BrowserReload}, {cmd::kBuildSimulator, QStyle::SP_MediaPlay},
        {0, QStyle::SP_CustomBase},                    {cmd::kCommSetup, QStyle::SP_ComputerIcon},
        {cmd::kDownloadProject, QStyle::SP_ArrowDown}, {cmd::kAppAbout, QStyle::SP_MessageBoxInformation},
    };
    for (const auto& [id, icon] : buttons) {
        if (id == 0) {
            m_pToolBar->addSeparator();
            continue;
        }
        // Each id listed above must have gone through addCommand already: for an unknown one the
        // map would insert a null pointer, which the next line would dereference.
        QAction* action = m_actions[id];
        action->setIcon(style()->standardIcon(icon));
        action->setIconText(action->toolTip());
        m_pToolBar->addAction(action);
    }
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The toolbar can be shown or hidden by other ways than the View command, such as Qt's own
    // context menu, so the check mark follows the bar's signal.
    connect(m_pToolBar, &QToolBar::visibilityChanged, this, [this](bool visible) {
        m_actions[cmd::kViewToolbar]->setChecked(visible);
    });
}

void CMainFrame::createStatusBar()
{
    m_pReaderPane = new QLabel(this);
    m_pReaderPane->setFixedWidth(kReaderPaneWidth);
    m_pReaderPane->setFrameShape(QFrame::StyledPanel);
    // A permanent widget stays visible while status tips and other temporary messages come and go
    // on the left.
    statusBar()->addPermanentWidget(m_pReaderPane);
    statusBar()->showMessage("Ready");
}

// Drops the old entries and builds new ones from the list. Each entry remembers its position, not
// its path, so this has to run after every change of the list, or an entry would open another
// project than it shows.
void CMainFrame::rebuildRecentFileMenu()
{
    for (QAction* action : m_recentActions) {
        m_pFileMenu->removeAction(action);
        delete action;
    }
    m_recentActions.clear();
    const auto& files = m_recentFiles.Files();
    for (std::size_t i = 0; i < files.size(); ++i) {
        // An & of the path is shown as it is, not taken for a mnemonic.
        const QString path = QString::fromStdString(files[i]).replace('&', "&&");
        // Positions count from 0 and the labels from 1: the first file, i = 0, reads "&1" and its
        // path, with 1 as its mnemonic.
        auto* action = new QAction(QString("&%1 %2").arg(i + 1).arg(path), this);
        action->setStatusTip("Open this project.");
        connect(action, &QAction::triggered, this, [this, i] { OpenRecentFile(i); });
        // Inserting each one directly before Exit keeps the order of the list.
        m_pFileMenu->insertAction(m_pExitAction, action);
        m_recentActions.push_back(action);
    }
    if (!files.empty()) {
        auto* separator = new QAction(this);
        separator->setSeparator(true);
        m_pFileMenu->insertAction(m_pExitAction, separator);
        // The separator is recorded with the entries so that the next rebuild removes it too. An
        // empty list gets no separator.
        m_recentActions.push_back(separator);
    }
}

// Uses find, as the index operator would insert an entry for an unknown id and cannot be used in a
// const method.
QAction* CMainFrame::CommandAction(int id) const
{
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::notAvailable(const char* commandName)
{
    CString text;
    text.Format(app_msg::kCommandNotAvailableFormat, commandName);
    AfxMessageBox(text, MB_ICONINFORMATION);
}

// Menu items, toolbar buttons and shortcuts all end up here. New and Open would discard the
// current project, so they go on only when SaveModified allows it. An id without a case does
// nothing.
void CMainFrame::OnCommand(int id)
{
    switch (id) {
    case cmd::kFileNew:
        if (SaveModified()) m_doc.OnNewDocument();
        break;
    case cmd::kFileOpen:
        if (SaveModified()) m_doc.OnFileOpen();
        break;
    case cmd::kFileSave: m_doc.OnFileSave(); break;
    case cmd::kFileSaveAs: m_doc.OnFileSaveAs(); break;
    // No SaveModified here: close() leads to closeEvent, which asks, and the user would be asked
    // twice.
    case cmd::kAppExit: close(); break;
    case cmd::kNewActionForm: OnNewActionForm(); break;
    case cmd::kNewMenuForm: OnNewMenuForm(); break;
    case cmd::kNewTransForm: OnNewTransForm(); break;
    case cmd::kNewDataManager: OnNewDataManager(); break;
    case cmd::kNewOptionMenu: OnNewOptionMenu(); break;
    case cmd::kNewDataFile: OnNewDataFile(); break;
    case cmd::kNewDataMagic: OnNewDataMagic(); break;
    case cmd::kFilePrint: m_pView->OnFilePrint(); break;
    case cmd::kBuildCompile: OnBuildCompile(); break;
    case cmd::kBuildSimulator: OnBuildSimulator(); break;
    case cmd::kCommSetup: OnCommSetup(); break;
    case cmd::kDownloadProject: OnDownloadProject(); break;
    case cmd::kFileTransmission: OnFileTransmission(); break;
    case cmd::kTemplateRecord: OnTemplateRecord(); break;
    case cmd::kTemplateInsert: OnTemplateInsert(); break;
    case cmd::kConvertTable: OnConvertTable(); break;
    case cmd::kVariableTable: OnVariableTable(); break;
    // The check mark needs no line here, since the toolbar's visibilityChanged signal sets it.
    case cmd::kViewToolbar: m_pToolBar->setVisible(!m_pToolBar->isVisible()); break;
    case cmd::kViewStatusBar:
        statusBar()->setVisible(!statusBar()->isVisible());
        // QStatusBar has no signal for a change of visibility, so the mark is set by hand from the
        // actual state.
        m_actions[cmd::kViewStatusBar]->setChecked(statusBar()->isVisible());
        break;
    case cmd::kHelp: OnHelp(); break;
    case cmd::kAppAbout: OnAppAbout(); break;
    case cmd::kNextPane: switchPane(true); break;
    case cmd::kPrevPane: switchPane(false); break;
    default: break;
    }
}

void CMainFrame::switchPane(bool /*forward*/)
{
    // Two panes: next and previous both go to the other one.
    if (m_pTree->Tree().hasFocus()) m_pView->setFocus();
    else m_pTree->Tree().setFocus();
}

void CMainFrame::SetReaderPaneText(DWORD readerType)
{
    // A reader type outside 0 to 2 leaves the pane blank instead of keeping the text of the
    // previous project.
    const char* text = "";
    switch (readerType) {
    case 0: text = app_msg::kReaderAllDevices; break;
    case 1: text = app_msg::kReaderCcd1D; break;
    case 2: text = app_msg::kReaderCamera2D; break;
    default: break;
    }
    m_pReaderPane->setText(text);
}

QString CMainFrame::ReaderPaneText() const { return m_pReaderPane->text(); }

void CMainFrame::InitialUpdateViews()
{
    // The character set comes first, so that the views are filled under the one of this project
    // and not that of the project before.
    platform::ui::SetTextCharSet(m_doc.m_nFontCharSet);
    m_pTree->OnInitialUpdate();
    m_pView->OnInitialUpdate();
    UpdateTitle();
}

void CMainFrame::UpdateAllViewsRendered()
{
    // The Startup dialog may have chosen a font of another character set: texts typed from
    // now on are kept in its code page.
    platform::ui::SetTextCharSet(m_doc.m_nFontCharSet);
    // Only the canvas is updated; the tree keeps its items and their expansion.
    m_pView->OnUpdate(kHintStartupChanged);
}

// Removes the form from the document first, then its item from the tree. A null form is ignored.
void CMainFrame::DeleteForm(CForm* form)
{
    if (!form) return;
    // Kind and name are copied now, because the form must not be touched once the document has
    // deleted it.
    const DWORD kind = form->m_nKind;
    const QString name = platform::ui::ToQString(form->m_strName);
    // The tree finds a form's item by name: the n-th form of that kind and name is the
    // n-th item of that text in its group.
    int remaining = m_doc.DeleteForm(form->m_nId);
    // A result of 0 means that there is no item to look for, and the tree stays as it is.
    if (remaining == 0) return;
    QTreeWidgetItem* group = m_pTree->GroupItem(CBracketFrame::GroupOfFormKind(kind));
    for (int i = 0; group && i < group->childCount(); ++i) {
        // The count goes down only on a matching name, as && skips the decrement otherwise. With
        // items "A", "B", "A" and a count of 2, the first "A" leaves 1, "B" is passed over and the
        // last "A" reaches 0 and is deleted.
        if (group->child(i)->text(0) == name && --remaining == 0) {
            // Deleting a QTreeWidgetItem also takes it out of its parent. The loop must end here,
            // as the child indexes have shifted.
            delete group->child(i);
            return;
        }
    }
}

void CMainFrame::UpdateTitle()
{
    setWindowTitle(ToQString(m_doc.GetTitle()) + " - " + app_msg::kApplicationTitle);
}

// True means that the caller may go on: nothing was modified, the project was saved, or the user
// declined to save it.
bool CMainFrame::SaveModified()
{
    if (!m_doc.IsModified()) return true;
    CString question;
    // The question names the full path, or the title for a project that has no path yet.
    question.Format(msg::kSaveChangesFormat,
                    (m_doc.GetPathName().IsEmpty() ? m_doc.GetTitle() : m_doc.GetPathName()).GetString());
    switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    // Only a result of 1 counts as saved. With any other the caller stops, so the changes are not
    // lost after the user asked to keep them.
    case IDYES: return m_doc.SaveWithNameCheck(m_doc.GetPathName()) == 1;
    case IDNO: return true;
    default: return false;
    }
}

// Every way of closing the window passes through here. Ignoring the event keeps the window open,
// and the settings are written only once closing is certain.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!SaveModified()) {
        event->ignore();
        return;
    }
    saveSettings();
    event->accept();
}

// The list is changed before it is written and shown. The title is refreshed as well, since the
// document may now have another name.
void CMainFrame::AddToRecentFileList(const CString& path)
{
    m_recentFiles.Add(path.str());
    saveSettings();
    rebuildRecentFileMenu();
    UpdateTitle();
}

void CMainFrame::OpenRecentFile(std::size_t index)
{
    // The index is checked first, so an invalid one returns without asking about saving.
    if (index >= m_recentFiles.Files().size() || !SaveModified()) return;
    // A copy, not a reference: while it opens, the document can call AddToRecentFileList through
    // its prompts, which changes the list.
    const std::string path = m_recentFiles.Files()[index];
    if (m_doc.OnOpenDocument(CString(path)) == 0) {
        // Gone or unreadable: the document said why; the entry leaves the list.
        m_recentFiles.Remove(index);
        saveSettings();
        rebuildRecentFileMenu();
    }
}

void CMainFrame::saveSettings()
{
    m_recentFiles.WriteTo(m_settings);
    m_settings.Save();  // a settings file that cannot be written only loses the list
}

int CMainFrame::OnBuildCompile() { return m_pBuild->OnBuildCompile(); }

void CMainFrame::OnBuildSimulator() { m_pBuild->OnBuildSimulator(); }

CBuildOutputWnd& CMainFrame::BuildOutputWindow() { return m_pBuild->OutputWindow(); }

CString& CMainFrame::PackagePath() { return m_pBuild->PackagePath(); }

// The window takes ownership of the link and hands it straight on to the build object.
void CMainFrame::SetSimulatorLink(std::unique_ptr<SimulatorLink> link) { m_pBuild->SetSimulatorLink(std::move(link)); }

void CMainFrame::OnAppAbout()
{
    CAboutDlg about(this);
    about.DoModal();
}
