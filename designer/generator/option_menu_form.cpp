// Writes the body of an Option Menu form's routine.
#include "designer/generator/form_routine.h"
#include "designer/generator/form_messages.h"

// Not written yet: the password block, the options, their key tests and the data input.
// Until they are, the routine ends the program: left as it is, the dispatch loop would call
// it again and again without reading a key.
void WriteOptionMenuFormBody(FormContext& fc)
{
    fc.build.ErrorF(genmsg::kFormNotGeneratedFormat, fc.Name().GetString(), "Option Menu");
    fc.out.Line("nFunction% = 0");
}
