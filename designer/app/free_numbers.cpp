// The smallest form number and grid row that no form holds.
#include "designer/app/free_numbers.h"

#include <set>

namespace {

template <typename Field>
DWORD smallestFree(const CDravikDoc& doc, Field field)
{
    std::set<DWORD> used;
    for (const auto& form : doc.m_FormList) used.insert(field(*form));
    DWORD candidate = 1;
    while (used.count(candidate)) ++candidate;
    return candidate;
}

}  // namespace

DWORD FreeFormNumber(const CDravikDoc& doc)
{
    return smallestFree(doc, [](const CForm& form) { return form.m_nId; });
}

DWORD FreeGridRow(const CDravikDoc& doc)
{
    return smallestFree(doc, [](const CForm& form) { return form.m_nRow; });
}
