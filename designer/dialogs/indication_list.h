// Working copies of the project's indications: copying them, numbering and placing a new
// one, and putting a confirmed copy back into the project.
#pragma once

#include "designer/app/free_numbers.h"
#include "designer/project/document.h"

#include <memory>
#include <vector>

using IndicationList = std::vector<std::unique_ptr<CIndication>>;

IndicationList CopyIndications(const IndicationList& list);
// A new indication's number and list position: the length of the run 0, 1, 2, ... that the
// list starts with, at that place. (A damaged list whose run stops at a number a later
// record holds gives the smallest free number, last.)
FreeSlot NewIndicationSlot(const IndicationList& list);
// "Indication %d" with the LED and the beeper on: 30 Hz for 0.2 s.
std::unique_ptr<CIndication> NewIndication(DWORD number);
// The project's list becomes a copy of working.
void ReplaceProjectIndications(CDravikDoc& document, const IndicationList& working);
