// Tools > Template > Record and Insert: the dialogs over the project, and the inserted
// forms into the tree and the canvas.
#include "designer/app/main_frame.h"
#include "designer/app/template_dialogs.h"
#include "platform/ui/text_codec.h"

void CMainFrame::OnTemplateRecord()
{
    CRecordTemplateDlg dialog(m_doc, documentPrompts(), this);
    dialog.DoModal();
}

void CMainFrame::OnTemplateInsert()
{
    CInsertTemplateDlg dialog(m_doc, documentPrompts(), this);
    if (dialog.DoModal() != IDOK) return;
    const std::size_t before = m_doc.m_FormList.size();
    m_doc.ImportTemplate(dialog.m_strPath);
    if (m_doc.m_FormList.size() == before) return;

    for (std::size_t i = before; i < m_doc.m_FormList.size(); ++i) {
        const CForm& form = *m_doc.m_FormList[i];
        QTreeWidgetItem* group = m_pTree->GroupItem(CBracketFrame::GroupOfFormKind(form.m_nKind));
        group->addChild(new QTreeWidgetItem(QStringList(platform::ui::ToQString(form.m_strName))));
        group->setExpanded(true);
    }
    // Inserted forms are part of the saved project: closing must offer to save them.
    m_doc.SetModifiedFlag();
    m_pView->viewport()->update();
    const QSize client = m_pView->ClientSize();
    for (const auto& form : m_doc.m_FormList) {
        const int bottom = static_cast<int>(form->m_nRow) * kCellPixels;
        if (bottom > client.height()) m_pView->ScrollToExtent(client.width(), bottom);
    }
}
