// File > New Object and the tree's New: a new form, data file or Rodu Duvor object with
// its number, caption and place, through its editor, into the document, tree and canvas.
#include "designer/app/app_messages.h"
#include "designer/app/command_ids.h"
#include "designer/app/free_numbers.h"
#include "designer/app/main_frame.h"
#include "designer/app/new_object_dialogs.h"
#include "designer/app/object_editors.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_codec.h"

#include <QScrollBar>

using platform::ui::ToQString;

namespace {

const char* defaultFormCaption(DWORD kind)
{
    switch (kind) {
    case MenuForm: return "Menu";
    case TransForm: return "Trans";
    case DMForm: return "Data Manager";
    case OptionMenuForm: return "Option Menu";
    default: return "Action Form";
    }
}

// The editor's answer; without an editor the user is told and the defaults stay.
template <typename Editor, typename Object>
int runEditorForNew(const Editor& editor, const char* editorName, Object& object, CDravikDoc& doc)
{
    if (editor) return editor(object, doc);
    CString text;
    text.Format(app_msg::kEditorNotAvailableForNewFormat, editorName);
    AfxMessageBox(text, MB_ICONINFORMATION);
    return IDOK;
}

// The preview of a form its editor has just set up.
void renderNewForm(CForm& form)
{
    switch (form.m_nKind) {
    case ActionForm:
        form.RenderTitle();
        form.BuildPreviewText(PreviewActions, nullptr, CString());
        form.BuildPreviewText(PreviewClearBody, nullptr, CString());
        break;
    case MenuForm:
        form.RenderTitle();
        form.BuildPreviewText(PreviewMenu, nullptr, CString());
        form.BuildPreviewText(PreviewClearBody, nullptr, CString());
        break;
    case OptionMenuForm:
        form.RenderTitle();
        form.BuildPreviewText(PreviewOptionMenu, nullptr, CString());
        break;
    case DMForm: form.BuildPreviewText(PreviewGivenText, nullptr, form.DataManagerPreviewText()); break;
    default: break;  // a Transmission form's preview was built before its editor ran
    }
}

}  // namespace

int CMainFrame::NewForm(DWORD kind)
{
    CNewObjectDlg nameDialog(defaultFormCaption(kind), this);
    if (nameDialog.DoModal() != IDOK) return 0;

    auto form = std::make_unique<CForm>(m_doc);
    form->m_nId = FreeFormNumber(m_doc);
    form->m_nKind = kind;
    form->m_strName = nameDialog.m_strName;
    form->m_nColumn = 1;
    form->m_nRow = FreeGridRow(m_doc);
    form->m_nAltColumn = form->m_nColumn + 1;
    form->m_nAltRow = form->m_nRow;

    if (kind == TransForm) {
        form->RenderTitle();
        form->BuildPreviewText(PreviewGivenText, nullptr, form->TransPreviewText());
    } else if (kind == DMForm) {
        form->RenderTitle();
    }
    if (runEditorForNew(Editors().form[kind], FormEditorName(kind), *form, m_doc) != IDOK) return 0;

    CForm& added = *form;
    m_doc.m_FormList.push_back(std::move(form));
    // The item takes the name the editor left: the tree finds forms by item text.
    QTreeWidgetItem* group = m_pTree->GroupItem(CBracketFrame::GroupOfFormKind(kind));
    group->addChild(new QTreeWidgetItem(QStringList(ToQString(added.m_strName))));
    group->setExpanded(true);
    renderNewForm(added);

    m_doc.SetModifiedFlag();
    m_pView->InvalidateCell(added.m_nColumn, added.m_nRow);
    return 1;
}

namespace {

// Puts a new data file or Rodu Duvor object at its place in the list and in the group.
template <typename Object>
void addAtFreeSlot(CDravikDoc& doc, std::vector<std::unique_ptr<Object>>& list, QTreeWidgetItem* group,
                   const char* caption, const char* editorName,
                   const std::function<int(Object&, CDravikDoc&)>& editor)
{
    const FreeSlot slot = FreeListSlot(list);
    auto object = std::make_unique<Object>();
    object->m_nId = slot.number;
    object->m_strCaption = caption;
    if (runEditorForNew(editor, editorName, *object, doc) != IDOK) return;

    const std::size_t position = std::min(slot.position, list.size());
    const CString text = object->m_strCaption;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), std::move(object));
    group->insertChild(std::min(static_cast<int>(position), group->childCount()),
                       new QTreeWidgetItem(QStringList(ToQString(text))));
    group->setExpanded(true);
    doc.SetModifiedFlag();
}

}  // namespace

void CMainFrame::OnNewDataFile()
{
    addAtFreeSlot(m_doc, m_doc.m_DataFileList, m_pTree->GroupItem(CBracketFrame::DataFileGroup),
                  app_msg::kNewDataFileCaption, kDataFileEditorName, Editors().dataFile);
}

void CMainFrame::OnNewDataMagic()
{
    addAtFreeSlot(m_doc, m_doc.m_DataMagicList, m_pTree->GroupItem(CBracketFrame::DataMagicGroup),
                  app_msg::kNewDataMagicCaption, kDataMagicEditorName, Editors().dataMagic);
}

void CMainFrame::NewObjectOfKind(int code)
{
    if (code == cmd::kObjectDataMagic) {
        OnNewDataMagic();
        return;
    }
    if (code == cmd::kObjectDataFile) {
        OnNewDataFile();
        return;
    }
    const DWORD kind = (code >= 1 && code <= static_cast<int>(kLastFormKind)) ? static_cast<DWORD>(code) : ActionForm;
    if (NewForm(kind) != 1) return;

    // Show the new form when it lies below the visible part of the canvas.
    m_pView->viewport()->update();
    const CForm& added = *m_doc.m_FormList.back();
    const QSize client = m_pView->ClientSize();
    const int bottom = static_cast<int>(added.m_nAltRow) * kCellPixels;
    if (bottom > client.height()) m_pView->ScrollToExtent(client.width(), bottom);
}
