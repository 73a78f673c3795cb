// The Convert Table dialog: the tree of tables, renaming, adding and removing tables and
// their entries, and writing the tables back.
#include "designer/dialogs/convert_table_dlg.h"

#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/form_working_copy.h"
#include "platform/ui/text_codec.h"

#include <QTreeWidget>

#include <algorithm>

using platform::ui::ToQString;

namespace {

// Edits private copies of the used convert tables and writes them back to the source slots only on
// OK. The tree's children under the root and m_Tables run in the same order, and so do the entry
// rows and m_EntryList, so each change must be made on both sides. Selecting a tree item sets
// m_hCurrent and m_pCurrent, on which the caption, remove and entry handlers act; both are null
// while the root or nothing is selected.
constexpr DialogControl kConvertTableControls[] = {
    {IDC_TABLE_TREE, ControlKind::ListControl, 7, 7, 80, 140},
    {IDC_TABLE_ADD, ControlKind::PushButton, 7, 151, 20, 14, "+"},
    {IDC_TABLE_REMOVE, ControlKind::PushButton, 31, 151, 20, 14, "-"},
    {IDC_STATIC, ControlKind::Static, 94, 9, 30, 8, "Caption:"},
    {IDC_TABLE_CAPTION, ControlKind::Edit, 127, 7, 120, 12, "", CS_DISABLED},
    {IDC_TABLE_ENTRIES, ControlKind::ListControl, 94, 25, 180, 122},
    {IDC_ENTRY_NEW, ControlKind::PushButton, 94, 151, 40, 14, "New"},
    {IDC_ENTRY_DELETE, ControlKind::PushButton, 138, 151, 40, 14, "Delete"},
    {IDOK, ControlKind::DefPushButton, 170, 172, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 224, 172, 50, 14, "Cancel"},
};
constexpr DialogTemplate kConvertTableTemplate{150, "Convert Table", 281, 193, kConvertTableControls};

constexpr const char* kRootLabel = "Table";
constexpr int kEntryColumnPixels = 150;

}  // namespace

// Given the document, OK changes the project's tables directly; given a form's working copy, it
// changes only that copy's tables.
CConvertTableDlg::CConvertTableDlg(CDravikDoc& document, QWidget* parent)
    : CConvertTableDlg(document.m_ConvertTables, document.m_VariableList, parent)
{
}

CConvertTableDlg::CConvertTableDlg(CFormWorkingCopy& working, QWidget* parent)
    : CConvertTableDlg(working.ConvertTables(), working.Variables(), parent)
{
}

CConvertTableDlg::CConvertTableDlg(ConvertTableSlots& source, const VariableList& variables, QWidget* parent)
    : CDialog(kConvertTableTemplate, parent), m_pSlots(&source), m_pVariables(&variables)
{
    for (const CConvertTable& slot : source) {
        // Unused slots are dropped here, so a place in m_Tables is not a slot number: with slots 0
        // and 2 in use, slot 2 becomes table 1.
        if (!slot.m_bUsed) continue;
        auto copy = std::make_unique<CConvertTable>();
        copy->m_nId = slot.m_nId;
        copy->m_strName = slot.m_strName;
        copy->m_bUsed = slot.m_bUsed;
        copy->m_EntryList = slot.m_EntryList;
        // Each table is held by pointer, so m_pCurrent stays valid when adding a table makes the
        // vector grow.
        m_Tables.push_back(std::move(copy));
    }

    OnNotify(IDC_TABLE_CAPTION, Notify::Changed, [this] { OnChangeCaption(); });
    OnClicked(IDC_TABLE_ADD, [this] { OnAddTable(); });
    OnClicked(IDC_TABLE_REMOVE, [this] { OnRemoveTable(); });
    OnClicked(IDC_ENTRY_NEW, [this] { OnNewEntry(); });
    OnNotify(IDC_TABLE_ENTRIES, Notify::DblClk, [this] { OnEditEntry(); });
    OnClicked(IDC_ENTRY_DELETE, [this] { OnDeleteEntry(); });
}

int CConvertTableDlg::DoModal()
{
    const int result = CDialog::DoModal();
    // The window took the tree and its items with it.
    m_pTree = nullptr;
    m_hRoot = m_hCurrent = nullptr;
    // OnOK has destroyed the tables by now, so this pointer must not outlive the run either.
    m_pCurrent = nullptr;
    return result;
}

BOOL CConvertTableDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The template only reserves a list control's place; the tree widget takes it over here.
    m_pTree = SubclassDlgItem<QTreeWidget>(IDC_TABLE_TREE);
    m_pTree->setHeaderHidden(true);
    m_pTree->setColumnCount(1);
    m_pTree->setRootIsDecorated(true);
    m_pTree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_hRoot = new QTreeWidgetItem(QStringList(kRootLabel));
    m_pTree->addTopLevelItem(m_hRoot);
    for (const auto& table : m_Tables) m_hRoot->addChild(new QTreeWidgetItem(QStringList(ToQString(table->m_strName))));
    m_pTree->setCurrentItem(m_hRoot);
    m_hRoot->setExpanded(true);
    // Connected after the root is made current, so filling the tree does not run the handler. With
    // the tree as context object the connection ends when the tree is destroyed.
    QObject::connect(m_pTree, &QTreeWidget::currentItemChanged, m_pTree, [this] { OnSelChangedTree(); });

    CDlgItem entries = GetDlgItem(IDC_TABLE_ENTRIES);
    if (auto* list = qobject_cast<QTreeWidget*>(entries.widget())) list->setSelectionMode(QAbstractItemView::SingleSelection);
    entries.InsertColumn(0, "Key Word", kEntryColumnPixels);
    entries.InsertColumn(1, "Convert variable", kEntryColumnPixels);
    enableTableButtons();
    GetDlgItem(IDC_TABLE_REMOVE).EnableWindow(false);  // the root is selected
    return TRUE;
}

void CConvertTableDlg::enableTableButtons()
{
    GetDlgItem(IDC_TABLE_ADD).EnableWindow(m_Tables.size() < kConvertTableSlots);
    GetDlgItem(IDC_TABLE_REMOVE).EnableWindow(!m_Tables.empty());
}

// Actions name their table by number, and a project holding a number above 5 does not
// load again: a new table takes the smallest number no other table has.
DWORD CConvertTableDlg::freeTableNumber() const
{
    // Tables 1 and 3 give 2. With n tables the search ends at n + 1 at the latest, so while a slot
    // is free the number stays within the slot count.
    for (DWORD number = 1;; ++number)
        if (std::none_of(m_Tables.begin(), m_Tables.end(), [number](const auto& t) { return t->m_nId == number; }))
            return number;
}

CString CConvertTableDlg::variableName(DWORD id) const
{
    for (const auto& variable : *m_pVariables)
        if (variable->m_nId == id) return variable->m_strName;
    return {};
}

void CConvertTableDlg::setCaptionText(const CString& text)
{
    // Setting the text can raise the same change notice as typing. The flag makes OnChangeCaption
    // ignore it, so that clearing or loading the caption is not taken for an edit by the user.
    m_bSettingCaption = true;
    GetDlgItem(IDC_TABLE_CAPTION).SetWindowText(text);
    m_bSettingCaption = false;
}

void CConvertTableDlg::addEntryRow(const CConvertEntry& entry)
{
    CDlgItem entries = GetDlgItem(IDC_TABLE_ENTRIES);
    const int row = entries.AddString(entry.m_strKey);
    entries.SetItemText(row, 1, variableName(entry.m_nVariable));
}

void CConvertTableDlg::OnSelChangedTree()
{
    // Cleared first, so that each early return below leaves no table current and the entry and
    // caption handlers do nothing.
    m_hCurrent = nullptr;
    m_pCurrent = nullptr;
    QTreeWidgetItem* selected = m_pTree->currentItem();
    const bool tableSelected = selected && selected != m_hRoot;
    GetDlgItem(IDC_TABLE_CAPTION).EnableWindow(tableSelected);
    GetDlgItem(IDC_TABLE_REMOVE).EnableWindow(!m_Tables.empty() && tableSelected);
    GetDlgItem(IDC_TABLE_ENTRIES).ResetContent();
    if (!tableSelected) {
        setCaptionText({});
        return;
    }
    // The child's index is the table's index, which is why tables and tree items are added and
    // removed in pairs.
    const int position = m_hRoot->indexOfChild(selected);
    if (position < 0 || position >= static_cast<int>(m_Tables.size())) return;
    m_hCurrent = selected;
    m_pCurrent = m_Tables[static_cast<size_t>(position)].get();
    setCaptionText(m_pCurrent->m_strName);
    for (const CConvertEntry& entry : m_pCurrent->m_EntryList) addEntryRow(entry);
}

void CConvertTableDlg::OnChangeCaption()
{
    if (m_bSettingCaption || !m_pCurrent) return;
    const CString caption = GetDlgItem(IDC_TABLE_CAPTION).GetWindowText();
    // An empty caption is reported but not stored: the table and its tree item keep the last text
    // that was not empty, even while the edit stays blank.
    if (caption.IsEmpty()) {
        AfxMessageBox(dlg_msg::kEmptyTableCaption, MB_ICONWARNING);
        return;
    }
    // Each change goes straight into the working copy, so there is no pending caption to save when
    // the selection moves or OK is pressed.
    m_pCurrent->m_strName = caption;
    m_hCurrent->setText(0, ToQString(caption));
}

void CConvertTableDlg::OnAddTable()
{
    if (m_Tables.size() >= kConvertTableSlots) return;
    auto table = std::make_unique<CConvertTable>();
    table->m_nId = freeTableNumber();
    table->m_bUsed = TRUE;
    // Fewer tables than slots exist here, so at least one of these names is free. With "Table1"
    // and "Table3" present the new table is "Table2".
    for (int n = 1; n <= kConvertTableSlots; ++n) {
        CString name;
        name.Format("Table%d", n);
        if (std::none_of(m_Tables.begin(), m_Tables.end(), [&](const auto& t) { return t->m_strName == name; })) {
            table->m_strName = name;
            break;
        }
    }
    auto* item = new QTreeWidgetItem(QStringList(ToQString(table->m_strName)));
    // The table must be in m_Tables before its item becomes current, because that runs
    // OnSelChangedTree, which looks the table up by position. The item's text is taken above,
    // before the move empties the pointer.
    m_Tables.push_back(std::move(table));
    m_hRoot->addChild(item);
    m_pTree->setCurrentItem(item);
    enableTableButtons();
}

void CConvertTableDlg::OnRemoveTable()
{
    if (!m_pCurrent) return;
    const auto it = std::find_if(m_Tables.begin(), m_Tables.end(), [this](const auto& t) { return t.get() == m_pCurrent; });
    if (it == m_Tables.end()) return;
    m_Tables.erase(it);
    {
        // Deleting the current item makes the tree pick another and signal it. The signals are
        // held back so that OnSelChangedTree does not run halfway through the removal, and the
        // selection is then cleared.
        const QSignalBlocker blocker(m_pTree);
        delete m_hCurrent;
        m_pTree->setCurrentItem(nullptr);
    }
    // With the signals blocked, the work of OnSelChangedTree is done by hand: both pointers, the
    // rows, the caption and the buttons are reset to the state with no table selected.
    m_hCurrent = nullptr;
    m_pCurrent = nullptr;
    GetDlgItem(IDC_TABLE_ENTRIES).ResetContent();
    setCaptionText({});
    GetDlgItem(IDC_TABLE_CAPTION).EnableWindow(false);
    GetDlgItem(IDC_TABLE_ADD).EnableWindow(m_Tables.size() < kConvertTableSlots);
    GetDlgItem(IDC_TABLE_REMOVE).EnableWindow(false);
}

void CConvertTableDlg::OnNewEntry()
{
    if (!m_pCurrent) return;
    CConvertEntry entry;
    CConvertEntryDlg dialog(entry, *m_pVariables, GetWindow());
    // The entry is still local, so cancelling adds neither a row nor an entry.
    if (dialog.DoModal() != IDOK) return;
    m_pCurrent->m_EntryList.push_back(entry);
    addEntryRow(entry);
}

void CConvertTableDlg::OnEditEntry()
{
    const int row = GetDlgItem(IDC_TABLE_ENTRIES).GetCurSel();
    if (!m_pCurrent || row < 0 || row >= static_cast<int>(m_pCurrent->m_EntryList.size())) return;
    // A reference into the list, so the dialog's OK changes the stored entry itself and only the
    // row's text remains to be updated.
    CConvertEntry& entry = m_pCurrent->m_EntryList[static_cast<size_t>(row)];
    CConvertEntryDlg dialog(entry, *m_pVariables, GetWindow());
    if (dialog.DoModal() != IDOK) return;
    CDlgItem entries = GetDlgItem(IDC_TABLE_ENTRIES);
    entries.SetItemText(row, 0, entry.m_strKey);
    // The listing shows no variable for a number that names none; the edited row agrees.
    entries.SetItemText(row, 1, variableName(entry.m_nVariable));
}

void CConvertTableDlg::OnDeleteEntry()
{
    CDlgItem entries = GetDlgItem(IDC_TABLE_ENTRIES);
    const int row = entries.GetCurSel();
    if (!m_pCurrent || row < 0 || row >= static_cast<int>(m_pCurrent->m_EntryList.size())) return;
    // Entry and row go together; removing only one would shift every later row against its entry.
    m_pCurrent->m_EntryList.erase(m_pCurrent->m_EntryList.begin() + row);
    entries.DeleteString(row);
}

void CConvertTableDlg::OnOK()
{
    size_t slot = 0;
    for (const auto& table : m_Tables) {
        // Tables are packed from slot 0, so the used slots come first after OK. The index stays in
        // range because the constructor copies at most one table per slot and OnAddTable stops at
        // the slot count. Each table keeps its number, so an action that names it by number still
        // finds it in its new slot.
        CConvertTable& target = (*m_pSlots)[slot++];
        target.m_nId = table->m_nId;
        target.m_strName = table->m_strName;
        target.m_bUsed = table->m_bUsed;
        target.m_EntryList = table->m_EntryList;
    }
    // Slots beyond the last table are reset, or removed tables and the old places of moved ones
    // would remain. With two tables left, slots 0 and 1 are written and the rest cleared.
    for (; slot < kConvertTableSlots; ++slot) (*m_pSlots)[slot] = CConvertTable();
    m_Tables.clear();
    EndDialog(IDOK);
}
