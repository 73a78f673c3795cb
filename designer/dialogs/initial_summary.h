// The read-only text of the Input Setup dialogs that says where an Input action's initial
// value comes from, and the texts of data file fields those dialogs list.
#pragma once

#include "designer/generator/form_context.h"  // FindDataFile
#include "designer/project/document.h"

#include <memory>
#include <vector>

using VariableList = std::vector<std::unique_ptr<CVariableItem>>;

// The summary of action's initial value with lines split by CR LF; variables is the Form
// Setup dialog's working list. A kind the summary does not know leaves previous.
CString InitialValueSummary(const CFormAction& action, const CDravikDoc& document, const VariableList& variables,
                            const CString& previous);

// "Field%d", followed by "-" and the field's title when the file gives it one (1-based).
CString FieldText(const CDataFile& file, DWORD fieldNo);

// The first variable of the working list with the number, or none.
const CVariableItem* FindWorkingVariable(const VariableList& variables, DWORD id);

// The summary as a multi-line edit shows it: one LF per line break.
CString SummaryForDisplay(const CString& summary);
