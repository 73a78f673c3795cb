// The New / Edit / Delete popup menu shared by the project tree and the form canvas.
#pragma once

#include <QPoint>

class QWidget;

// Shows the menu at a global position; returns the chosen command id (cmd::kTreeNew,
// kTreeEdit, kTreeDelete) or 0 when nothing was chosen.
int RunObjectPopup(QWidget* parent, QPoint globalPos, bool canNew, bool canEdit, bool canDelete);
