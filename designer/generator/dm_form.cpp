// Writes the body of a Data Manager form's routine.
#include "designer/generator/form_routine.h"
#include "designer/generator/form_messages.h"

// Not written yet: the browse, edit and delete steps of the form's data files. Until they
// are, the routine is the frame alone and the dispatch loop goes on with the form's id.
void WriteDataManagerFormBody(FormContext& fc)
{
    fc.build.WarningF(genmsg::kFormNotGeneratedFormat, fc.Name().GetString(), "Data Manager");
}
