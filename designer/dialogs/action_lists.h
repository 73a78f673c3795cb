// The lists the action setup dialogs share: lookup data files, a file's fields, variables
// and forms, and working copies of the Form Setup dialog's variables with their "New..."
// entries.
#pragma once

#include "designer/project/document.h"
#include "platform/ui/dialog.h"

#include <memory>
#include <optional>
#include <vector>

using WorkingVariables = std::vector<std::unique_ptr<CVariableItem>>;

inline constexpr const char* kNewListItem = "New...";
inline constexpr const char* kNoneListItem = "None";

// Data files a lookup may search: Lookup Only and Lookup & Record.
bool IsLookupFile(const CDataFile& file);
// The lookup files' captions, in document order; the one numbered fileId is shown.
bool FillLookupFiles(CDlgItem list, const CDravikDoc& document, DWORD fileId);
// The lookup file the list shows, or none.
const CDataFile* ChosenLookupFile(const CDlgItem& list, const CDravikDoc& document);
// "Field%d-%s", or "Field%d" for a field without a name when nameOnlyWhenSet.
CString FieldItemText(const CDataFile& file, int field, bool nameOnlyWhenSet = true);
// The file's fields (none without a file); field fieldNo is shown, nothing for 0 or beyond.
void FillFields(CDlgItem list, const CDataFile* file, DWORD fieldNo, bool nameOnlyWhenSet = true);
int FieldCount(const CDataFile& file);

// The variables' names after the items already in the list; the one numbered variableId
// is shown (nothing when none has it). The list position of a variable is its item less
// the items before the names.
bool FillVariables(CDlgItem list, const WorkingVariables& variables, DWORD variableId);
// The variable at item - firstVariableItem, or none.
const CVariableItem* VariableAtItem(const WorkingVariables& variables, int item, int firstVariableItem);
// Position in the list of the variable numbered id, or -1.
int VariablePosition(const WorkingVariables& variables, DWORD id);
CVariableItem* WorkingVariableById(const WorkingVariables& variables, DWORD id);

// Every form's caption in document order; the form numbered formId is shown.
void FillForms(CDlgItem list, const CDravikDoc& document, DWORD formId);
// The id of the form the list shows, or none.
std::optional<DWORD> ChosenForm(const CDlgItem& list, const CDravikDoc& document);

WorkingVariables CopyVariables(const WorkingVariables& variables);
// target becomes a copy (id, type, name) of source, in order.
void ReplaceVariables(WorkingVariables& target, const WorkingVariables& source);

// "New..." in a variable list: a String variable numbered after the leading run 1, 2, 3, ...
// and named "m_Var%d", named and typed by the user in the Variable Setup dialog. Confirmed,
// it joins the list at the place its number gives; that position is returned.
std::optional<size_t> AddNewVariable(WorkingVariables& variables);
