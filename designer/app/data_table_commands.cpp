// Tools > Convert Table and View > Variable Table: their dialogs over the project.
#include "designer/app/main_frame.h"
#include "designer/app/object_editors.h"
#include "platform/ui/message_box.h"

void CMainFrame::OnConvertTable()
{
    if (!Editors().convertTable) {
        notAvailable("Convert Table");
        return;
    }
    if (Editors().convertTable(m_doc) == IDOK) m_doc.SetModifiedFlag();
}

void CMainFrame::OnVariableTable()
{
    if (!Editors().variableTable) {
        notAvailable("Variable Table");
        return;
    }
    // Its deletions mark the project modified themselves.
    Editors().variableTable(m_doc);
}
