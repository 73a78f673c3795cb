// The "Exit" plus every form list that Next to and ESC targets are chosen from, and the
// form id a choice stands for.
#pragma once

#include "designer/project/document.h"
#include "platform/ui/dialog.h"

// Fills the list with "Exit" and the forms' captions in document order and selects the form
// numbered formId, or "Exit" when no form has that id.
void FillFormTargetList(CDlgItem list, const CDravikDoc& document, DWORD formId);
// The id of the chosen form; 0 for "Exit" or no choice.
DWORD ChosenFormTarget(const CDlgItem& list, const CDravikDoc& document);
