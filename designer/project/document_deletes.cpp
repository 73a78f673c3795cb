// Deleting forms, data files, Rodu Duvor objects and variables, and clearing every
// reference to the deleted number so a later object with that number inherits none.
#include "designer/project/document.h"

#include <algorithm>

namespace {

// Deletes an object by taking it out of its list, then walks the forms, their actions and, for
// variables, the convert tables, setting each matching number to 0. An id that is not found ends
// the deletion before anything changes, so the modified flag is set only after a real removal.
// ClearIndicationReferences differs: it removes nothing from a list and sets the flag in every
// case.
void clearIf(DWORD& reference, DWORD id)
{
    if (reference == id) reference = 0;
}

// Clears a file reference together with the field numbers that belong to it.
template <typename... Fields>
void clearFileIf(DWORD& file, DWORD id, Fields&... fields)
{
    // The field numbers are kept when another file is referenced. Deleting file 2 turns file 2,
    // field 3 into 0 and 0, but leaves file 5, field 3 alone.
    if (file != id) return;
    file = 0;
    ((fields = 0), ...);
}

// Hands ownership of the found item to the caller, or a null pointer when no item has the id. The
// delete methods only test the result, so the object is destroyed as soon as their condition has
// been evaluated.
template <typename List>
auto takeById(List& list, DWORD id)
{
    auto it = std::find_if(list.begin(), list.end(), [id](const auto& item) { return item->m_nId == id; });
    typename List::value_type taken;
    if (it == list.end()) return taken;
    taken = std::move(*it);
    list.erase(it);
    return taken;
}

}  // namespace

int CDravikDoc::DeleteForm(DWORD formId)
{
    auto it = std::find_if(m_FormList.begin(), m_FormList.end(), [formId](const auto& f) { return f->m_nId == formId; });
    if (it == m_FormList.end()) return 0;
    // Refers into the list, so the count that uses it must be finished before the erase destroys
    // the form.
    const CForm& removed = **it;
    // Its place among the forms of its kind and name, which is how the tree finds its item.
    int sameKindAndName = static_cast<int>(std::count_if(m_FormList.begin(), std::next(it), [&](const auto& f) {
        // The counted range includes the removed form itself, so the result is at least 1 and 0
        // stays free for "not found". With menus A, B, A in the list, deleting the last one gives
        // 2.
        return f->m_nKind == removed.m_nKind && f->m_strName == removed.m_strName;
    }));
    m_FormList.erase(it);
    m_bModified = true;

    clearIf(m_nStartForm, formId);
    for (auto& form : m_FormList) {
        clearIf(form->m_nEscForm, formId);
        // What the target numbers mean depends on the form's kind, so they are compared only where
        // they name a form. For the kinds not listed, only the Esc form is cleared.
        switch (form->m_nKind) {
        case ActionForm:
            clearIf(form->m_anItemTarget[0], formId);
            for (auto& action : form->m_Actions) {
                clearIf(action.m_nInvalidLenForm, formId);
                clearIf(action.m_nThenForm, formId);
                clearIf(action.m_nElseForm, formId);
            }
            break;
        case MenuForm:
            // A menu item's target is a form number only when its action is 1. Deleting form 3
            // clears target 3 of such an item, while an item with another action keeps its 3.
            for (int i = 0; i < kMenuItems; ++i)
                if (form->m_anItemAction[i] == 1) clearIf(form->m_anItemTarget[i], formId);
            clearIf(form->m_nPassCorrectForm, formId);
            clearIf(form->m_nPassWrongForm, formId);
            break;
        case OptionMenuForm:
            clearIf(form->m_anItemTarget[0], formId);
            clearIf(form->m_nPassCorrectForm, formId);
            clearIf(form->m_nPassWrongForm, formId);
            break;
        default:
            break;
        }
    }
    return sameKindAndName;
}

void CDravikDoc::DeleteDataFile(DWORD fileId)
{
    if (!takeById(m_DataFileList, fileId)) return;
    m_bModified = true;
    for (auto& form : m_FormList) {
        // Removes the number instead of zeroing it, so the list gets shorter; repeated entries go
        // too.
        std::erase(form->m_DMFileList, fileId);
        clearFileIf(form->m_nOptionRefFile, fileId, form->m_nOptionInputField, form->m_nOptionPromptField,
                    form->m_nOptionReferField);
        for (auto& a : form->m_Actions) {
            clearFileIf(a.m_nDisplayFile, fileId, a.m_nDisplayField);
            clearFileIf(a.m_nInputFile, fileId, a.m_nInputField);
            clearFileIf(a.m_nInitialFile, fileId, a.m_nInitialField);
            // Written out because the companions are whole arrays, which the scalar helper cannot
            // reset by assigning 0.
            if (a.m_nLookupFile == fileId) {
                a.m_nLookupFile = 0;
                a.m_abLookupKey.fill(FALSE);
                a.m_anLookupVariable.fill(0);
            }
            clearFileIf(a.m_nResultFile, fileId, a.m_nResultField);
            clearFileIf(a.m_nOperand1File, fileId, a.m_nOperand1Field);
            clearFileIf(a.m_nOperand2File, fileId, a.m_nOperand2Field);
            clearFileIf(a.m_nVerifyFile, fileId, a.m_nVerifyField);
            clearIf(a.m_nRecordFile, fileId);
            clearFileIf(a.m_nValue1File, fileId, a.m_nValue1Field);
            clearFileIf(a.m_nValue2File, fileId, a.m_nValue2Field);
            clearFileIf(a.m_nTagFile, fileId, a.m_nTagSearchField, a.m_nTagIdField);
        }
    }
}

void CDravikDoc::DeleteDataMagic(DWORD dataMagicId)
{
    if (!takeById(m_DataMagicList, dataMagicId)) return;
    m_bModified = true;
    // The profile is reset only in actions that used this object.
    for (auto& form : m_FormList)
        for (auto& action : form->m_Actions) clearFileIf(action.m_nDataMagic, dataMagicId, action.m_nDataMagicProfile);
}

void CDravikDoc::DeleteVariable(DWORD variableId)
{
    if (!takeById(m_VariableList, variableId)) return;
    m_bModified = true;
    for (auto& form : m_FormList) {
        clearIf(form->m_nOptionVariable, variableId);
        for (auto& a : form->m_Actions) {
            // Iterating over addresses lets clearIf change the members themselves. A new variable
            // reference in an action must be added here, or it would keep the deleted number.
            for (DWORD* reference :
                 {&a.m_nDisplayVariable, &a.m_nInputVariable, &a.m_nRecordVariable, &a.m_nFieldVariable,
                  &a.m_nInitialVariable, &a.m_nLookupPosVariable, &a.m_nResultVariable, &a.m_nOperand1Variable,
                  &a.m_nOperand2Variable, &a.m_nVerifyVariable, &a.m_nVerifyVariable2, &a.m_nOutputVariable,
                  &a.m_nValue1Variable, &a.m_nValue2Variable, &a.m_nTagKeyVariable})
                clearIf(*reference, variableId);
            // The braced list needs pointers of one type, so an array of a different length needs
            // its own loop.
            for (auto* variables : {&a.m_anFilterVariable, &a.m_anLookupVariable, &a.m_anRecordVariable})
                for (DWORD& reference : *variables) clearIf(reference, variableId);
            // The tag list is optional and may be null. Items whose id source is 0 keep their
            // number even if it equals the deleted id.
            if (a.m_pTagList)
                for (auto& item : *a.m_pTagList)
                    if (item.m_nIdSource != 0) clearIf(item.m_nVariable, variableId);
        }
    }
    // Covers all five slots, used or not. The entry and its key remain; only its variable becomes
    // 0.
    for (auto& table : m_ConvertTables)
        for (auto& entry : table.m_EntryList) clearIf(entry.m_nVariable, variableId);
}

// Writing 0 is enough to switch to the default indication, since DefaultIndication has id 0. The
// indication itself must be removed from the list by the caller.
void CDravikDoc::ClearIndicationReferences(DWORD indicationId)
{
    for (auto& form : m_FormList) {
        for (auto& action : form->m_Actions) {
            clearIf(action.m_nThenIndicationId, indicationId);
            clearIf(action.m_nElseIndicationId, indicationId);
        }
    }
    m_bModified = true;
}
