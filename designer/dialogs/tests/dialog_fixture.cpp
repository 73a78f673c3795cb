// The form editor tests' project and driving steps.
#include "dialog_fixture.h"

#include "designer/app/screen_preview.h"
#include "platform/ui/tests/qt_app.h"

#include <QFocusEvent>
#include <QTreeWidget>

// Builds the small project in memory and runs the Form Setup dialog over its first form. RunDialog
// takes over the modal hook for the length of one DoModal: the dialog under test goes to the
// caller's steps, and one that it opens goes to nested. The free functions below are what those
// steps use to reach controls by id and the action tree through Qt.
FormSetupTest::FormSetupTest()
{
    TestApplication();
    auto addForm = [&](DWORD id, const char* name) {
        auto added = std::make_unique<CForm>(doc);
        added->m_nId = id;
        added->m_strName = name;
        doc.m_FormList.push_back(std::move(added));
        // The list holds pointers, so this address stays good as more forms are added.
        return doc.m_FormList.back().get();
    };
    form = addForm(1, "Main");
    addForm(2, "Second");

    auto addFile = [&](DWORD id, const char* caption, DWORD workingFor) {
        auto file = std::make_unique<CDataFile>();
        file->m_nId = id;
        file->m_strCaption = caption;
        file->m_nWorkingFor = workingFor;
        file->m_nFieldCount = 3;
        // Titles are indexed from 0 while actions count fields from 1: index 2 is field 3, "Qty".
        // Index 1 is left without a title.
        file->m_astrFieldTitle[0] = "Code";
        file->m_astrFieldTitle[2] = "Qty";
        doc.m_DataFileList.push_back(std::move(file));
    };
    addFile(1, "Lookup1", 0);
    addFile(2, "Rec", 2);
    addFile(3, "Both", 1);

    // Id 3 is skipped so that ids and positions part: v4 is at position 2.
    for (DWORD id : {1u, 2u, 4u}) {
        auto variable = std::make_unique<CVariableItem>();
        variable->m_nId = id;
        variable->m_strName.Format("v%u", id);
        doc.m_VariableList.push_back(std::move(variable));
    }
}

int FormSetupTest::RunDialog(const std::function<void(CFormSetupDlg&)>& steps)
{
    CFormSetupDlg dialog(*form, doc);
    // The hook is shared by all modal dialogs, so dialogs opened from inside the steps arrive here
    // too and are told apart by address.
    auto previous = CDialog::SetModalHook([&](CDialog& running) {
        if (&running == &dialog) steps(dialog);
        else nested(running);
    });
    const int result = dialog.DoModal();
    // The hook refers to this call's dialog and steps, so the earlier one is put back before they
    // go.
    CDialog::SetModalHook(std::move(previous));
    return result;
}

std::vector<DWORD> FormSetupTest::VariableIds() const
{
    std::vector<DWORD> ids;
    for (const auto& variable : doc.m_VariableList) ids.push_back(variable->m_nId);
    return ids;
}

namespace {

QTreeWidget* treeOf(CFormSetupDlg& dialog) { return static_cast<QTreeWidget*>(dialog.GetDlgItem(IDC_ACTION_TREE).widget()); }

}  // namespace

// The tree has one top item whose children are "Setting" and then the actions, so child n is
// action n. Making it current is what selects it; no mouse click is sent.
void SelectTreeItem(CFormSetupDlg& dialog, int item)
{
    QTreeWidget* tree = treeOf(dialog);
    tree->setCurrentItem(tree->topLevelItem(0)->child(item));
}

CString TreeLabel(CFormSetupDlg& dialog, int item)
{
    return CString(treeOf(dialog)->topLevelItem(0)->child(item)->text(0).toStdString());
}

CString RowLabel(CFormSetupDlg& dialog, int row) { return dialog.GetDlgItem(IDC_ROW_LABEL + row).GetWindowText(); }

CDlgItem RowList(CFormSetupDlg& dialog, int row) { return dialog.GetDlgItem(IDC_ROW_LIST + row); }

// Reads the rows in the order shown, so comparing the result checks order as well as content.
std::vector<std::string> ListTexts(const CDlgItem& list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetCount(); ++i) texts.push_back(list.GetText(i).str());
    return texts;
}

// Only the event is sent, to run what the dialog does on leaving the control; the focus stays
// where it was.
void SendFocusOut(CFormSetupDlg& dialog, int id)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(dialog.GetDlgItem(id).widget(), &event);
}

void SendFocusIn(CFormSetupDlg& dialog, int id)
{
    QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(dialog.GetDlgItem(id).widget(), &event);
}
