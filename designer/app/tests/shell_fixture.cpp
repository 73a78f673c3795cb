// The shell test fixture: the fixture project, folders, scripted dialogs and mouse clicks.
#include "shell_fixture.h"

#include "designer/app/command_ids.h"
#include "designer/app/new_object_dialogs.h"
#include "designer/app/object_editors.h"
#include "platform/ui/text_codec.h"
#include "../../../platform/ui/tests/qt_app.h"

#include <QTest>

#include <cstdlib>

namespace {

// Builds a small project on disk and a main window over a document, and lets a test drive them
// with no user present. SetUp prepares the folders, environment, project file and dialog hook;
// OpenFrame comes after it, since the frame needs doc and the folder. The hook draws on the queue
// that answerNameDialogs fills, so the queue must be filled before the command that opens a name
// dialog. TearDown clears the hooks and editors, which are shared by the whole process, and puts
// XDG_RUNTIME_DIR back.
CForm& addForm(CDravikDoc& doc, DWORD id, DWORD kind, const char* name, DWORD row)
{
    auto form = std::make_unique<CForm>(doc);
    form->m_nId = id;
    form->m_nKind = kind;
    form->m_strName = name;
    form->m_nColumn = 1;
    form->m_nRow = row;
    form->m_nAltColumn = 2;
    form->m_nAltRow = row;
    doc.m_FormList.push_back(std::move(form));
    // The list owns the form through a pointer, so the reference stays good when more forms are
    // added; the local form is empty after the move.
    return *doc.m_FormList.back();
}

}  // namespace

void WriteFixtureProject(const std::string& path)
{
    CDravikDoc doc;
    doc.m_nReaderType = 1;
    addForm(doc, 1, MenuForm, "Main", 1).m_nEscForm = 0;
    CForm& first = addForm(doc, 2, ActionForm, "Scan", 2);
    first.m_anItemTarget[0] = 3;
    first.m_Actions[0].m_nKind = 3;  // Lookup
    first.m_Actions[0].m_nLookupFile = 2;
    // It shares its name with form 2, so in this project a name alone does not identify a form.
    CForm& second = addForm(doc, 3, ActionForm, "Scan", 3);
    second.m_Actions[0].m_nDataMagic = 2;
    second.m_Actions[0].m_nDataMagicProfile = 1;
    // Id 5 and row 4 stay unused, so code that fills gaps can be told from code that counts on
    // from the last form.
    addForm(doc, 4, TransForm, "Send", 5);
    addForm(doc, 6, DMForm, "Browse", 6).m_DMFileList = {2};
    // Id 3 is skipped and "Items" occurs twice, so neither position nor caption can stand in for
    // the id.
    for (auto [id, caption] : {std::pair<DWORD, const char*>{1, "Items"}, {2, "Stock"}, {4, "Items"}}) {
        auto file = std::make_unique<CDataFile>();
        file->m_nId = id;
        file->m_strCaption = caption;
        doc.m_DataFileList.push_back(std::move(file));
    }
    auto magic = std::make_unique<CDataMagic>();
    magic->m_nId = 2;
    magic->m_strCaption = "Rules";
    doc.m_DataMagicList.push_back(std::move(magic));
    ASSERT_EQ(doc.SaveWithNameCheck(CString(path)), 1);
}

// Each group comes right before its children, in tree order: a group G with children A and B gives
// G, G/A, G/B. Deeper levels are not read.
std::vector<std::string> TreeTexts(QTreeWidget& tree)
{
    std::vector<std::string> texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree.topLevelItem(i);
        const std::string group = top->text(0).toStdString();
        texts.push_back(group);
        for (int j = 0; j < top->childCount(); ++j) texts.push_back(group + "/" + top->child(j)->text(0).toStdString());
    }
    return texts;
}

void ShellTest::SetUp()
{
    TestApplication();
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The suite and test name keep tests apart, and leftovers of an earlier run are removed before
    // use.
    m_folder = std::filesystem::path(QV_BINARY_DIR) / "test-tmp" /
               (std::string("shell.") + info->test_suite_name() + "." + info->name());
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder / "Project");
    ::setenv("QV_DOCUMENTS_DIR", (m_folder / "Documents").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (m_folder / "config").c_str(), 1);
    // Stays empty when the variable was unset, so TearDown can tell that from a variable set to an
    // empty string.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) m_previousRuntimeFolder = runtime;
    char runtimeTemplate[] = "/tmp/qv-shell-XXXXXX";  // short: socket paths are limited
    // mkdtemp writes the chosen name over the X's, so the template has to be a writable array.
    ASSERT_NE(::mkdtemp(runtimeTemplate), nullptr);
    m_runtimeFolder = runtimeTemplate;
    ::setenv("XDG_RUNTIME_DIR", m_runtimeFolder.c_str(), 1);
    boxes = std::make_unique<platform::ui::ScriptedMessageBoxes>();
    WriteFixtureProject(fixturePath());
    // A fresh document, apart from the one that wrote the file: a test that wants the fixture
    // project has to open fixturePath().
    doc = std::make_unique<CDravikDoc>();
    CDialog::SetModalHook([this](CDialog& dialog) {
        const int id = dialog.Template().id;
        // Other dialogs, and name dialogs that come when the queue is empty, are cancelled at
        // once, so an unexpected one does not wait for input.
        if ((id != 209 && id != 161) || m_nameAnswers.empty()) {
            dialog.EndDialog(IDCANCEL);
            return;
        }
        proposedNames.push_back(dialog.GetDlgItem(IDC_NEW_NAME).GetWindowText().str());
        auto answer = m_nameAnswers.front();
        // Taken off before the click, so a name dialog opened by that click gets the next answer.
        m_nameAnswers.pop_front();
        // Only nullopt cancels; an empty string is typed and confirmed like a name.
        if (!answer) {
            dialog.GetDlgItem(IDCANCEL).Click();
            return;
        }
        dialog.GetDlgItem(IDC_NEW_NAME).UserType(CString(*answer));
        dialog.GetDlgItem(IDOK).Click();
    });
    CBracketFrame::SetPopupHook({});
}

void ShellTest::TearDown()
{
    // The frame was built on *doc, so it must go before doc.
    frame.reset();
    doc.reset();
    boxes.reset();
    // The hook captured this fixture and must not outlive it.
    CDialog::SetModalHook({});
    CBracketFrame::SetPopupHook({});
    Editors() = ObjectEditors{};
    std::filesystem::remove_all(m_folder);
    // Empty if SetUp stopped before mkdtemp succeeded.
    if (!m_runtimeFolder.empty()) std::filesystem::remove_all(m_runtimeFolder);
    if (m_previousRuntimeFolder) ::setenv("XDG_RUNTIME_DIR", m_previousRuntimeFolder->c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");
}

void ShellTest::OpenFrame()
{
    // Without this, the old frame would still be alive while the new one is built.
    frame.reset();
    frame = std::make_unique<CMainFrame>(
        *doc, MainFrameOptions{(m_folder / "config" / "Bramblex.ini").string(), (m_folder / "program").string()});
    frame->SetSimulatorLink(std::make_unique<FakeSimulatorLink>(simulator));
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
}

void ShellTest::answerNameDialogs(std::deque<std::optional<std::string>> answers) { m_nameAnswers = std::move(answers); }

// The index counts from 0 within the group; past the last child the result is nullptr.
QTreeWidgetItem* ShellTest::child(CBracketFrame::Group group, int index)
{
    QTreeWidgetItem* groupItem = frame->TreePane().GroupItem(group);
    return index < groupItem->childCount() ? groupItem->child(index) : nullptr;
}

void ShellTest::rightClick(QTreeWidgetItem* item)
{
    auto& tree = frame->TreePane().Tree();
    // visualItemRect is in viewport coordinates, so the item is scrolled into view first and the
    // click goes to the viewport.
    tree.scrollToItem(item);
    QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, tree.visualItemRect(item).center());
}

void ShellTest::doubleClick(QTreeWidgetItem* item)
{
    auto& tree = frame->TreePane().Tree();
    tree.scrollToItem(item);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
}

void ShellTest::popupCommand(QTreeWidgetItem* item, int commandId)
{
    // Stays empty if the click brings up no popup, so an older result is not mistaken for this
    // one.
    lastPopup.reset();
    CBracketFrame::SetPopupHook([this, commandId](bool canNew, bool canEdit, bool canDelete) {
        lastPopup = Enabling{canNew, canEdit, canDelete};
        return commandId;
    });
    rightClick(item);
    CBracketFrame::SetPopupHook({});
}
