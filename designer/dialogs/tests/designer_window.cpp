// The designer window fixture: a private folder, the editors installed, dialogs driven by
// template id.
#include "designer_window.h"

#include "designer/app/object_editors.h"
#include "designer/dialogs/register_editors.h"
#include "platform/ui/tests/qt_app.h"

#include <QFocusEvent>
#include <QTest>
#include <QTreeWidget>

#include <cstdlib>

// Runs the designer's main window over a project in a private folder and answers its modal dialogs
// from code. SetUp installs a hook that looks up each dialog's template id in onDialog at the
// moment it opens, so a test may add handlers up to then. A test fills doc with AddForm, calls
// OpenWindow, and then clicks its way to a dialog. Ids without a handler are collected, and
// TearDown fails the test for them.
void DesignerWindowTest::SetUp()
{
    TestApplication();
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name make the path, so two tests don't share files.
    m_folder = std::filesystem::path(QV_BINARY_DIR) / "test-tmp" /
               (std::string("dialogs.") + info->test_suite_name() + "." + info->name());
    // Clears what an interrupted run may have left behind.
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    ::setenv("QV_DOCUMENTS_DIR", (m_folder / "Documents").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (m_folder / "config").c_str(), 1);
    boxes = std::make_unique<platform::ui::ScriptedMessageBoxes>();
    doc = std::make_unique<CDravikDoc>();
    RegisterDialogEditors();
    CDialog::SetModalHook([this](CDialog& dialog) {
        const auto handler = onDialog.find(dialog.Template().id);
        if (handler == onDialog.end()) {
            unexpectedDialogs.push_back(dialog.Template().id);
            dialog.EndDialog(IDCANCEL);
            return;
        }
        handler->second(dialog);
        // A handler that left the dialog open cancels it, as a test that forgot would.
        if (!dialog.HasEnded()) dialog.EndDialog(IDCANCEL);
    });
}

void DesignerWindowTest::TearDown()
{
    // The window was built over *doc, so it goes before the document.
    frame.reset();
    doc.reset();
    boxes.reset();
    // The hook captures this fixture and must not outlive it.
    CDialog::SetModalHook({});
    Editors() = ObjectEditors{};
    EXPECT_TRUE(unexpectedDialogs.empty()) << "a dialog opened that the test did not expect: "
                                           << (unexpectedDialogs.empty() ? 0 : unexpectedDialogs.front());
    std::filesystem::remove_all(m_folder);
}

// The row follows the id, so forms with different ids don't share a place. The reference stays
// valid when more forms are added, as the list holds pointers.
CForm& DesignerWindowTest::AddForm(DWORD id, DWORD kind, const char* name)
{
    auto form = std::make_unique<CForm>(*doc);
    form->m_nId = id;
    form->m_nKind = kind;
    form->m_strName = name;
    form->m_nColumn = 1;
    form->m_nRow = id;
    form->m_nAltColumn = 2;
    form->m_nAltRow = id;
    doc->m_FormList.push_back(std::move(form));
    return *doc->m_FormList.back();
}

void DesignerWindowTest::OpenWindow()
{
    frame = std::make_unique<CMainFrame>(
        *doc, MainFrameOptions{(m_folder / "config" / "Bramblex.ini").string(), (m_folder / "program").string()});
    frame->show();
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
}

void DesignerWindowTest::OpenStartupFromTree()
{
    auto& tree = frame->TreePane().Tree();
    QTreeWidgetItem* startup = tree.topLevelItem(0);
    // The click position is taken from the item's place in the viewport, so the item has to be
    // scrolled into view first.
    tree.scrollToItem(startup);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(startup).center());
}

void MouseClick(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// Delivers the event directly, before returning; the keyboard focus itself doesn't move.
void FocusOut(const CDlgItem& item)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(item.widget(), &event);
}
