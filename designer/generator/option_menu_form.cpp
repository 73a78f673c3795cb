// Writes the body of an Option Menu form's routine.
#include "designer/generator/form_routine.h"

// Not written yet: the password block, the options, their key tests and the data input.
// Until they are, the routine is the frame alone.
void WriteOptionMenuFormBody(FormContext&) {}
