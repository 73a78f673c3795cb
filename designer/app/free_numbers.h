// Numbers and places for new objects: the smallest free form number and grid row, and the
// number and list position of a new data file or Rodu Duvor object.
#pragma once

#include "designer/project/document.h"

#include <cstddef>

DWORD FreeFormNumber(const CDravikDoc& doc);
DWORD FreeGridRow(const CDravikDoc& doc);

struct FreeSlot {
    DWORD number = 1;
    std::size_t position = 0;  // index in the list (and among the tree group's children)
};

// Walks the list from the first object while the objects hold first, first + 1, ...: the
// first gap takes the new object at its place, else it goes last. A list out of order could
// make the walk stop at a number a later object holds; then the smallest number no object
// holds goes last, so two objects never share a number.
template <typename List>
FreeSlot FreeListSlot(const List& list, DWORD first = 1)
{
    DWORD candidate = first;
    std::size_t index = 0;
    for (; index < list.size() && list[index]->m_nId == candidate; ++index) ++candidate;
    auto holds = [&list](DWORD number) {
        for (const auto& object : list)
            if (object->m_nId == number) return true;
        return false;
    };
    if (!holds(candidate)) return {candidate, index};
    candidate = first;
    while (holds(candidate)) ++candidate;
    return {candidate, list.size()};
}
