// The rules a variable's name passes wherever the user names a variable: only letters,
// digits and "_", a name the generated program can declare, and no other variable of the
// same list may carry it.
#pragma once

#include "designer/project/data_objects.h"

#include <memory>
#include <vector>

// The message refusing the name of the variable numbered id, or an empty text. The
// variable itself (same id) is not compared with.
CString VariableNameError(const CString& name, DWORD id, const std::vector<std::unique_ptr<CVariableItem>>& variables);
