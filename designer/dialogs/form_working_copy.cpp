// The Form Setup dialog's working copies: taken when it opens, written back only on OK.
#include "designer/dialogs/form_working_copy.h"

CFormWorkingCopy::CFormWorkingCopy(const CForm& form, CDravikDoc& document)
    : document(&document), actions(form.m_Actions), convertTables(document.m_ConvertTables)
{
    for (const auto& variable : document.m_VariableList) variables.push_back(std::make_unique<CVariableItem>(*variable));
}

void CFormWorkingCopy::OnIndicationsReplaced() { document->SetModifiedFlag(); }

void CFormWorkingCopy::WriteBack(CForm& form)
{
    // Assignment gives each form action its own copy of the working tag list, or none.
    form.m_Actions = actions;
    document->m_VariableList.clear();
    for (const auto& variable : variables) document->m_VariableList.push_back(std::make_unique<CVariableItem>(*variable));
    document->m_ConvertTables = convertTables;
}

void CFormWorkingCopy::Discard()
{
    variables.clear();
    for (auto& table : convertTables) table.m_EntryList.clear();
}
