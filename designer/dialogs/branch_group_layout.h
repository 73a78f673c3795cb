// The look of an outcome group in a dialog template: a frame with the action list, its
// label, the Goto list or the Re-Action number with "Reserve display", the indication option
// with its selector and "...", and the message option with its edit; 146 x 112 dialog units.
#pragma once

#include "designer/dialogs/outcome_branches.h"

// ids: a BranchControls; (x, y): the frame's corner; indicationText: the option's caption;
// frameId and actionLabelId: ids of the frame and of the "Action:" label, for a host that
// hides the group.
#define QV_OUTCOME_GROUP(ids, x, y, title, indicationText) \
    QV_OUTCOME_GROUP_IDS(ids, x, y, title, indicationText, IDC_STATIC, IDC_STATIC)
#define QV_OUTCOME_GROUP_IDS(ids, x, y, title, indicationText, frameId, actionLabelId)                     \
    {frameId, ControlKind::GroupBox, x, y, 146, 112, title},                                                 \
    {actionLabelId, ControlKind::Static, (x) + 6, (y) + 14, 30, 8, "Action:"},                                \
    {(ids).action, ControlKind::ComboBox, (x) + 40, (y) + 12, 98, 60},                                       \
    {(ids).label, ControlKind::Static, (x) + 6, (y) + 32, 32, 8, "Goto"},                                     \
    {(ids).gotoList, ControlKind::ComboBox, (x) + 40, (y) + 30, 98, 100},                                    \
    {(ids).reAction, ControlKind::Edit, (x) + 40, (y) + 30, 24, 12, "", CS_NUMBER},                          \
    {(ids).reserveDisplay, ControlKind::CheckBox, (x) + 68, (y) + 31, 74, 10, "Reserve display"},             \
    {(ids).indicationOn, ControlKind::CheckBox, (x) + 6, (y) + 50, 60, 10, indicationText},                   \
    {(ids).selector, ControlKind::ComboBox, (x) + 6, (y) + 63, 104, 100},                                    \
    {(ids).selectorSetup, ControlKind::PushButton, (x) + 114, (y) + 62, 24, 14, "..."},                      \
    {(ids).messageOn, ControlKind::CheckBox, (x) + 6, (y) + 82, 60, 10, "Message"},                           \
    {(ids).message, ControlKind::Edit, (x) + 6, (y) + 95, 132, 12}
