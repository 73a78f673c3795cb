// Writes the body of a Data Manager form's routine.
#include "designer/generator/form_routine.h"
#include "designer/generator/form_messages.h"

// Not written yet: the browse, edit and delete steps of the form's data files. Until they
// are, the routine ends the program: left as it is, the dispatch loop would call it again
// and again without reading a key.
void WriteDataManagerFormBody(FormContext& fc)
{
    fc.build.ErrorF(genmsg::kFormNotGeneratedFormat, fc.Name().GetString(), "Data Manager");
    fc.out.Line("nFunction% = 0");
}
