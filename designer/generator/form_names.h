// The build's warning about form names that the "Next to" lists cannot tell apart.
#pragma once

#include "designer/generator/build_context.h"

// Warns once for every name that two or more forms of one kind share, and once for every
// form without a name; the forms are named by kind and id.
void WarnAmbiguousFormNames(const BuildContext& ctx);
