// Writes the body of an Option Menu form's routine.
#include "designer/generator/form_routine.h"
#include "designer/generator/form_messages.h"

// Not written yet: the password block, the options, their key tests and the data input.
// Until they are, the routine is the frame alone.
void WriteOptionMenuFormBody(FormContext& fc)
{
    fc.build.WarningF(genmsg::kFormNotGeneratedFormat, fc.Name().GetString(), "Option Menu");
}
