// The project tree pane: building the tree, clicks and the popup menu, finding an item's
// object, and New, Edit and Delete on it.
#include "designer/app/project_tree.h"

#include "designer/app/app_messages.h"
#include "designer/app/command_ids.h"
#include "designer/app/object_popup.h"
#include "designer/app/main_frame.h"
#include "designer/app/object_editors.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_codec.h"

#include <QMouseEvent>

using platform::ui::FromQString;
using platform::ui::ToQString;

namespace {

// Also serves as a key: selectAt tells the start-up item from the groups by comparing its text
// with this label.
constexpr const char* kStartupLabel = "Startup";

// Group labels by CBracketFrame::Group.
constexpr const char* kGroupLabels[] = {"Data File", "Menu Form", "Action Form", "Trans Form", "DM Form",
                                        "Option Menu Form", "Rodu Duvor"};

// A function-local static, so one hook serves all panes. An empty hook means the real menu is
// shown.
CBracketFrame::PopupHook& popupHook()
{
    static CBracketFrame::PopupHook hook;
    return hook;
}

void showEditorMissing(const char* editorName)
{
    CString text;
    text.Format(app_msg::kEditorNotAvailableFormat, editorName);
    AfxMessageBox(text, MB_ICONINFORMATION);
}

}  // namespace

// The base class runs first, so the tree has finished its own handling before the callback, which
// may open an editor. The position is in viewport coordinates, as itemAt expects.
void CProjectTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && onDoubleClick) onDoubleClick(event->position().toPoint());
}

void CProjectTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    QTreeWidget::mousePressEvent(event);
    if (event->button() == Qt::RightButton && onRightButtonDown) onRightButtonDown(event->position().toPoint());
}

// Wires the tree's mouse callbacks to the pane but adds no items; OnInitialUpdate does that. Both
// callbacks first record the item under the pointer, and a click on empty space goes no further.
CBracketFrame::CBracketFrame(CMainFrame& frame, CDravikDoc& doc, QWidget* parent)
    : QWidget(parent), m_frame(frame), m_doc(doc)
{
    m_tree.setParent(this);
    m_tree.setHeaderHidden(true);
    m_tree.setRootIsDecorated(true);
    // The popup opens from the right-button press, so Qt's own context menu handling is turned
    // off.
    m_tree.setContextMenuPolicy(Qt::NoContextMenu);
    m_tree.onDoubleClick = [this](QPoint point) {
        if (selectAt(point)) EditSelected();
    };
    m_tree.onRightButtonDown = [this](QPoint point) {
        if (selectAt(point)) showPopup(point);
    };
}

CBracketFrame::PopupHook CBracketFrame::SetPopupHook(PopupHook hook)
{
    // The old hook is moved out before the slot is overwritten, so a caller can put it back later,
    // even when it was empty.
    PopupHook previous = std::move(popupHook());
    popupHook() = std::move(hook);
    return previous;
}

CBracketFrame::Group CBracketFrame::GroupOfFormKind(DWORD kind)
{
    switch (kind) {
    case MenuForm: return MenuFormGroup;
    case TransForm: return TransFormGroup;
    case DMForm: return DMFormGroup;
    case OptionMenuForm: return OptionMenuFormGroup;
    default: return ActionFormGroup;
    }
}

void CBracketFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Before OnInitialUpdate the tree is not sized; that method sets the first geometry itself.
    if (m_bInitialized == 1) m_tree.setGeometry(rect());
}

// Clears and refills the tree, so it can run again. Children are added in the order of the
// document's lists, and occurrenceOfSelected depends on this to tell objects of the same name
// apart.
void CBracketFrame::OnInitialUpdate()
{
    m_tree.clear();
    // clear() deletes the items, so the old selection pointer would dangle.
    m_hSelectItem = nullptr;
    auto addTop = [this](const char* text) {
        auto* item = new QTreeWidgetItem(QStringList(ToQString(text)));
        m_tree.addTopLevelItem(item);
        return item;
    };
    addTop(kStartupLabel);
    // Top-level order differs from the order the groups are kept in.
    for (Group group : {DataFileGroup, DataMagicGroup, MenuFormGroup, ActionFormGroup, OptionMenuFormGroup,
                        TransFormGroup, DMFormGroup})
        m_hGroups[group] = addTop(kGroupLabels[group]);
    m_bInitialized = 1;
    m_tree.setGeometry(rect());

    auto addChild = [](QTreeWidgetItem* group, const CString& text) {
        group->addChild(new QTreeWidgetItem(QStringList(ToQString(text))));
    };
    // Forms of all kinds share one list and are spread over five groups by kind; data files and
    // Rodu Duvor objects have a list each.
    for (const auto& form : m_doc.m_FormList) addChild(m_hGroups[GroupOfFormKind(form->m_nKind)], form->m_strName);
    for (const auto& file : m_doc.m_DataFileList) addChild(m_hGroups[DataFileGroup], file->m_strCaption);
    for (const auto& magic : m_doc.m_DataMagicList) addChild(m_hGroups[DataMagicGroup], magic->m_strCaption);
    for (Group group : {DataFileGroup, DataMagicGroup, MenuFormGroup, ActionFormGroup, OptionMenuFormGroup,
                        TransFormGroup, DMFormGroup})
        m_hGroups[group]->setExpanded(true);
}

// Sets the item, its label and the selection state together, since the commands read all three. On
// a miss the former selection stays as it was.
bool CBracketFrame::selectAt(QPoint point)
{
    QTreeWidgetItem* item = m_tree.itemAt(point);
    if (!item) return false;
    m_hSelectItem = item;
    m_strSelectLabel = FromQString(item->text(0));
    // Only objects have a parent item. Of the top-level items, the label separates Startup from
    // the groups.
    if (item->parent()) m_nSelectState = ObjectSelected;
    else if (m_strSelectLabel == kStartupLabel) m_nSelectState = StartupSelected;
    else m_nSelectState = GroupSelected;
    return true;
}

// Asks for the enabled states after selectAt has recorded the item, then runs the hook or the
// menu.
void CBracketFrame::showPopup(QPoint point)
{
    const bool canNew = IsCommandEnabled(cmd::kTreeNew);
    const bool canEdit = IsCommandEnabled(cmd::kTreeEdit);
    const bool canDelete = IsCommandEnabled(cmd::kTreeDelete);
    int chosen = 0;
    if (popupHook()) {
        chosen = popupHook()(canNew, canEdit, canDelete);
    } else {
        chosen = RunObjectPopup(this, m_tree.viewport()->mapToGlobal(point), canNew, canEdit, canDelete);
    }
    // Checked again because a hook can return a command that is disabled for this selection.
    if (chosen != 0 && IsCommandEnabled(chosen)) OnCommand(chosen);
}

// New needs a group, Delete needs an object, and Edit takes an object or Startup.
bool CBracketFrame::IsCommandEnabled(int id) const
{
    switch (id) {
    case cmd::kTreeNew: return m_nSelectState == GroupSelected;
    case cmd::kTreeEdit: return m_nSelectState != GroupSelected;
    case cmd::kTreeDelete: return m_nSelectState == ObjectSelected;
    default: return false;
    }
}

void CBracketFrame::OnCommand(int id)
{
    switch (id) {
    case cmd::kTreeNew: NewInGroup(); break;
    case cmd::kTreeEdit: EditSelected(); break;
    case cmd::kTreeDelete: DeleteSelected(); break;
    default: break;
    }
}

// Turns the selected group's label into an object code. The texts must match kGroupLabels exactly,
// or the group would fall back to an action form.
void CBracketFrame::NewInGroup()
{
    const std::pair<const char*, int> codes[] = {
        {"Menu Form", MenuForm},       {"Trans Form", TransForm},
        {"DM Form", DMForm},           {"Data File", cmd::kObjectDataFile},
        {"Option Menu Form", OptionMenuForm}, {"Rodu Duvor", cmd::kObjectDataMagic},
    };
    // "Action Form" has no row in the table; it is covered by this default.
    int code = ActionForm;
    for (const auto& [label, value] : codes)
        if (m_strSelectLabel == label) code = value;
    m_frame.NewObjectOfKind(code);
}

// The 1-based place of the selected item among its siblings of the same text: two objects
// may share a name, and the k-th such item stands for the k-th such object.
int CBracketFrame::occurrenceOfSelected() const
{
    QTreeWidgetItem* parent = m_hSelectItem ? m_hSelectItem->parent() : nullptr;
    // Places count from 1, so 0 stands for no selection or a top-level item.
    if (!parent) return 0;
    int occurrence = 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* child = parent->child(i);
        if (child->text(0) == m_hSelectItem->text(0)) ++occurrence;
        if (child == m_hSelectItem) return occurrence;
    }
    return 0;
}

// Finds the object behind the selected item by caption and place. With captions A, B, A and the
// second A selected, remaining starts at 2, drops to 1 at the first A, skips B and reaches 0 at
// the last A.
template <typename List>
typename List::value_type::pointer CBracketFrame::selectedObject(const List& list) const
{
    int remaining = occurrenceOfSelected();
    for (const auto& object : list)
        if (object->m_strCaption == m_strSelectLabel && --remaining == 0) return object.get();
    return nullptr;
}

// Works like selectedObject, but must also compare the kind: the form list mixes all kinds, while
// the place was counted within one group only.
CForm* CBracketFrame::selectedForm() const
{
    if (!m_hSelectItem || !m_hSelectItem->parent()) return nullptr;
    const QTreeWidgetItem* group = m_hSelectItem->parent();
    DWORD kind = ActionForm;
    bool isFormGroup = false;
    // Maps the parent item back to a form kind by trying each kind's group; no match means the
    // item is not a form.
    for (DWORD k = 0; k <= kLastFormKind; ++k)
        if (m_hGroups[GroupOfFormKind(k)] == group) {
            kind = k;
            isFormGroup = true;
        }
    if (!isFormGroup) return nullptr;
    int remaining = occurrenceOfSelected();
    for (const auto& form : m_doc.m_FormList)
        if (form->m_nKind == kind && form->m_strName == m_strSelectLabel && --remaining == 0) return form.get();
    return nullptr;
}

void CBracketFrame::invalidateCell(const CForm& form) { m_frame.CanvasView().InvalidateCell(form.m_nColumn, form.m_nRow); }

// Start-up settings, captioned objects and forms take separate paths. The document is marked
// modified only when an editor returns IDOK.
void CBracketFrame::EditSelected()
{
    if (m_nSelectState == StartupSelected) {
        if (Editors().startup) {
            if (Editors().startup(m_doc) == IDOK) {
                m_frame.UpdateAllViewsRendered();
                m_doc.SetModifiedFlag();
            }
        } else {
            showEditorMissing(kStartupEditorName);
        }
        // Runs after a cancelled or missing editor too, so the pane shows the document's current
        // reader type.
        m_frame.SetReaderPaneText(m_doc.m_nReaderType);
        return;
    }
    if (m_nSelectState != ObjectSelected || !m_hSelectItem) return;

    QTreeWidgetItem* group = m_hSelectItem->parent();
    auto editCaptioned = [this](auto* object, const auto& editor, const char* editorName) {
        if (!object) return;
        if (!editor) {
            showEditorMissing(editorName);
            return;
        }
        // A copy, because the editor changes the object in place and the comparison below needs
        // the old caption.
        const CString before = object->m_strCaption;
        const int result = editor(*object, m_doc);
        if (object->m_strCaption != before) m_hSelectItem->setText(0, ToQString(object->m_strCaption));
        if (result == IDOK) m_doc.SetModifiedFlag();
    };
    if (group == m_hGroups[DataFileGroup]) editCaptioned(selectedObject(m_doc.m_DataFileList), Editors().dataFile, kDataFileEditorName);
    else if (group == m_hGroups[DataMagicGroup])
        editCaptioned(selectedObject(m_doc.m_DataMagicList), Editors().dataMagic, kDataMagicEditorName);
    else if (CForm* form = selectedForm()) editForm(*form);
}

void CBracketFrame::editForm(CForm& form)
{
    // A kind beyond the last one uses the action form editor, which also keeps the array index in
    // range.
    const auto& editor = Editors().form[form.m_nKind <= kLastFormKind ? form.m_nKind : ActionForm];
    if (!editor) {
        showEditorMissing(FormEditorName(form.m_nKind));
        return;
    }
    const CString before = form.m_strName;
    const int result = editor(form, m_doc);
    // Action and Menu previews follow the form even when its editor was cancelled.
    if (result == IDOK || form.m_nKind == ActionForm || form.m_nKind == MenuForm) form.RebuildPreview();
    if (form.m_strName != before) m_hSelectItem->setText(0, ToQString(form.m_strName));
    // Done whatever the result, since the preview may have been rebuilt after a cancel.
    invalidateCell(form);
    if (result == IDOK) m_doc.SetModifiedFlag();
}

// Looks up the object while its item is still in the tree, deletes it from the document, then
// removes the item. If no object is found, both stay untouched.
void CBracketFrame::DeleteSelected()
{
    if (m_nSelectState != ObjectSelected || !m_hSelectItem) return;
    QTreeWidgetItem* group = m_hSelectItem->parent();
    if (group == m_hGroups[DataFileGroup]) {
        CDataFile* file = selectedObject(m_doc.m_DataFileList);
        if (!file) return;
        m_doc.DeleteDataFile(file->m_nId);
    } else if (group == m_hGroups[DataMagicGroup]) {
        CDataMagic* magic = selectedObject(m_doc.m_DataMagicList);
        if (!magic) return;
        m_doc.DeleteDataMagic(magic->m_nId);
    } else {
        CForm* form = selectedForm();
        if (!form) return;
        // Must come before DeleteForm, because the cell's column and row are read from the form.
        invalidateCell(*form);
        m_doc.DeleteForm(form->m_nId);
    }
    // Deleting a tree item also detaches it from its group. The pointer is then cleared, so a
    // second Delete or Edit without a new click stops at the null test.
    delete m_hSelectItem;
    m_hSelectItem = nullptr;
    // The deletes mark the document modified, so closing asks to save.
}

void CBracketFrame::RenameFormItem(int kind, const CString& oldName, const CString& newName)
{
    // Rejects negative values before the cast to DWORD would turn them into large ones.
    if (kind < 0 || kind > static_cast<int>(kLastFormKind)) return;
    QTreeWidgetItem* group = m_hGroups[GroupOfFormKind(static_cast<DWORD>(kind))];
    // The group items are null until OnInitialUpdate has run.
    if (!group) return;
    const QString oldText = ToQString(oldName);
    for (int i = 0; i < group->childCount(); ++i) {
        if (group->child(i)->text(0) == oldText) {
            group->child(i)->setText(0, ToQString(newName));
            // Stops at the first match, so further items of the same name keep their text.
            return;
        }
    }
}
