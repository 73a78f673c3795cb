// The pieces of a Data Manager form's routine.
#pragma once

#include "designer/generator/form_routine.h"

// The function bits of m_nDMFunctions.
enum DataManagerFunction : DWORD { DmBrowse = 1, DmEdit = 2, DmDelete = 4 };

// The browse, edit and delete steps of the set functions, then their record views; written
// inside the routine's step loop, after the open of the chosen file.
void WriteDataManagerSteps(FormContext& fc);
