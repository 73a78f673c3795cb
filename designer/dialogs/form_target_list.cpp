// The "Exit" plus every form list of the form editors.
#include "designer/dialogs/form_target_list.h"

// Puts "Exit" at item 0 and the forms behind it in document order, so item k stands for form k -
// 1. Reading a choice back relies on that order, so the form list must stay unchanged in between.
void FillFormTargetList(CDlgItem list, const CDravikDoc& document, DWORD formId)
{
    list.ResetContent();
    list.AddString("Exit");
    int selection = 0;
    for (const auto& form : document.m_FormList) {
        const int item = list.AddString(form->m_strName);
        if (selection == 0 && formId != 0 && form->m_nId == formId) selection = item;
    }
    list.SetCurSel(selection);
}

DWORD ChosenFormTarget(const CDlgItem& list, const CDravikDoc& document)
{
    const int selection = list.GetCurSel();
    if (selection < 1 || static_cast<size_t>(selection) > document.m_FormList.size()) return 0;
    return document.m_FormList[static_cast<size_t>(selection - 1)]->m_nId;
}
