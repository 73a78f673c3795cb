// The New / Edit / Delete popup menu shared by the project tree and the form canvas.
#include "designer/app/object_popup.h"

#include "designer/app/command_ids.h"

#include <QMenu>

// Builds a three-entry menu on the stack, greys out what the caller disallows and blocks in exec
// until the user picks or dismisses. The picked action is matched by pointer, so its text plays no
// part in the result.
int RunObjectPopup(QWidget* parent, QPoint globalPos, bool canNew, bool canEdit, bool canDelete)
{
    QMenu menu(parent);
    QAction* newAction = menu.addAction("New");
    QAction* editAction = menu.addAction("Edit");
    QAction* deleteAction = menu.addAction("Delete");
    newAction->setEnabled(canNew);
    editAction->setEnabled(canEdit);
    deleteAction->setEnabled(canDelete);
    newAction->setStatusTip("Create New object.");
    editAction->setStatusTip("Edit object.");
    deleteAction->setStatusTip("Delete object");
    QAction* picked = menu.exec(globalPos);
    if (picked == newAction) return cmd::kTreeNew;
    if (picked == editAction) return cmd::kTreeEdit;
    if (picked == deleteAction) return cmd::kTreeDelete;
    // Dismissing the menu makes exec return null, which equals none of the three actions.
    return 0;
}
