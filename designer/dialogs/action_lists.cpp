// The lists the action setup dialogs share.
#include "designer/dialogs/action_lists.h"

#include "designer/dialogs/form_setup_text.h"
#include "designer/dialogs/variable_setup_dlg.h"

#include <algorithm>

// Fills list controls from the document's files, fields, forms and from working variables, and
// turns the chosen item back into the object behind it. Both directions rest on one rule: items
// stand in the same order as the source, so a position is the only link between them. Fill
// functions select the first object with the wanted id, or nothing (-1) when none has it. The
// variable functions work on lists of owned items, which can be copied, replaced or extended apart
// from their source.
bool IsLookupFile(const CDataFile& file) { return file.m_nWorkingFor == 0 || file.m_nWorkingFor == 1; }

bool FillLookupFiles(CDlgItem list, const CDravikDoc& document, DWORD fileId)
{
    list.ResetContent();
    int selection = -1;
    for (const auto& file : document.m_DataFileList) {
        if (!IsLookupFile(*file)) continue;
        const int item = list.AddString(file->m_strCaption);
        // The item number comes from AddString, not from the file's place in the document, because
        // skipped files take no item.
        if (selection < 0 && file->m_nId == fileId) selection = item;
    }
    list.SetCurSel(selection);
    return selection >= 0;
}

const CDataFile* ChosenLookupFile(const CDlgItem& list, const CDravikDoc& document)
{
    // Counts down over lookup files only, with the same filter as FillLookupFiles. With files
    // working for 2, 0 and 1, item 1 skips the first, drops to 0 at the second and returns the
    // third.
    int position = list.GetCurSel();
    if (position < 0) return nullptr;
    for (const auto& file : document.m_DataFileList) {
        if (!IsLookupFile(*file)) continue;
        if (position-- == 0) return file.get();
    }
    return nullptr;
}

// The minimum is taken while still unsigned, so a huge stored count becomes kMaxFields instead of
// a negative int.
int FieldCount(const CDataFile& file) { return static_cast<int>(std::min<DWORD>(file.m_nFieldCount, kMaxFields)); }

CString FieldItemText(const CDataFile& file, int field, bool nameOnlyWhenSet)
{
    // Fields count from 1 and titles from 0. The clamp protects only the array index; the text
    // below shows the number as given.
    const CString& name = file.m_astrFieldTitle[static_cast<size_t>(std::clamp(field, 1, kMaxFields) - 1)];
    CString text;
    if (nameOnlyWhenSet && name.IsEmpty()) text.Format("Field%d", field);
    else text.Format("Field%d-%s", field, name.GetString());
    return text;
}

void FillFields(CDlgItem list, const CDataFile* file, DWORD fieldNo, bool nameOnlyWhenSet)
{
    list.ResetContent();
    const int count = file ? FieldCount(*file) : 0;
    for (int field = 1; field <= count; ++field) list.AddString(FieldItemText(*file, field, nameOnlyWhenSet));
    // Field 3 of 5 selects item 2; field 0 or 6 selects nothing.
    list.SetCurSel(fieldNo >= 1 && static_cast<int>(fieldNo) <= count ? static_cast<int>(fieldNo) - 1 : -1);
}

// Unlike the other fill functions this one does not clear the list, so the caller must reset it
// and add its fixed items first, or the names pile up.
bool FillVariables(CDlgItem list, const WorkingVariables& variables, DWORD variableId)
{
    int selection = -1;
    for (const auto& variable : variables) {
        const int item = list.AddString(variable->m_strName);
        if (selection < 0 && variable->m_nId == variableId) selection = item;
    }
    list.SetCurSel(selection);
    return selection >= 0;
}

const CVariableItem* VariableAtItem(const WorkingVariables& variables, int item, int firstVariableItem)
{
    // With two fixed items ahead of the names, item 2 is variable 0, while items 0 and 1 give a
    // negative position and so no variable.
    const int position = item - firstVariableItem;
    if (item < 0 || position < 0 || static_cast<size_t>(position) >= variables.size()) return nullptr;
    return variables[static_cast<size_t>(position)].get();
}

int VariablePosition(const WorkingVariables& variables, DWORD id)
{
    for (size_t i = 0; i < variables.size(); ++i)
        if (variables[i]->m_nId == id) return static_cast<int>(i);
    return -1;
}

// The list keeps ownership. The pointer survives insertions, since the items live on the heap, but
// not ReplaceVariables or removal of the item.
CVariableItem* WorkingVariableById(const WorkingVariables& variables, DWORD id)
{
    const int position = VariablePosition(variables, id);
    return position < 0 ? nullptr : variables[static_cast<size_t>(position)].get();
}

void FillForms(CDlgItem list, const CDravikDoc& document, DWORD formId)
{
    list.ResetContent();
    int selection = -1;
    for (const auto& form : document.m_FormList) {
        const int item = list.AddString(form->m_strName);
        if (selection < 0 && form->m_nId == formId) selection = item;
    }
    list.SetCurSel(selection);
}

std::optional<DWORD> ChosenForm(const CDlgItem& list, const CDravikDoc& document)
{
    const int item = list.GetCurSel();
    if (item < 0 || static_cast<size_t>(item) >= document.m_FormList.size()) return std::nullopt;
    return document.m_FormList[static_cast<size_t>(item)]->m_nId;
}

WorkingVariables CopyVariables(const WorkingVariables& variables)
{
    WorkingVariables copy;
    for (const auto& variable : variables) {
        auto item = std::make_unique<CVariableItem>();
        item->m_nId = variable->m_nId;
        item->m_nType = variable->m_nType;
        item->m_strName = variable->m_strName;
        copy.push_back(std::move(item));
    }
    return copy;
}

// The copy is complete before the old items are destroyed, so target and source may be the same
// list. Pointers into the old target are invalid afterwards.
void ReplaceVariables(WorkingVariables& target, const WorkingVariables& source) { target = CopyVariables(source); }

std::optional<size_t> AddNewVariable(WorkingVariables& variables)
{
    const DWORD number = NextVariableNumber(variables);
    auto variable = std::make_unique<CVariableItem>();
    variable->m_nId = number;
    variable->m_nType = 0;
    variable->m_strName.Format("m_Var%u", number);
    // The dialog sees the list without the new variable, which is still owned here; any result but
    // IDOK discards it and leaves the list unchanged.
    if (CVariableSetupDlg(*variable, variables).DoModal() != IDOK) return std::nullopt;
    const size_t position = VariableInsertPosition(variables, number);
    // Variables from this position on move up by one, so positions a caller noted earlier may need
    // adjusting.
    variables.insert(variables.begin() + static_cast<std::ptrdiff_t>(position), std::move(variable));
    return position;
}
