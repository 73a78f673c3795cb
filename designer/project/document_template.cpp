// Importing a template's forms into the project: fresh ids, one free row, and no
// references to objects of the project the forms came from.
#include "designer/project/document.h"
#include "designer/project/template_file.h"

#include <set>

void CDravikDoc::ImportTemplate(const CString& path)
{
    CFile file;
    if (!file.Open(path.str(), CFile::modeRead | CFile::typeBinary)) return;
    CArchive ar(file, CArchive::load);
    ReadTemplate(ar);
}

void CDravikDoc::ReadTemplate(CArchive& ar)
{
    if (!ar.IsLoading()) return;
    FormList imported;
    if (!::ReadTemplate(ar, *this, imported, prompts())) return;

    std::set<DWORD> usedRows, usedIds;
    for (const auto& form : m_FormList) {
        usedRows.insert(form->m_nRow);
        usedIds.insert(form->m_nId);
    }
    DWORD row = 1;
    while (usedRows.count(row)) ++row;

    DWORD column = 1;
    DWORD nextId = 1;
    for (auto& form : imported) {
        while (usedIds.count(nextId)) ++nextId;
        form->m_nId = nextId;
        usedIds.insert(nextId);
        form->m_nColumn = column++;
        form->m_nRow = row;
        form->ClearProjectReferences();
        form->RenderTitle();
        form->DrawPreviewBody();
        m_FormList.push_back(std::move(form));
    }
}
