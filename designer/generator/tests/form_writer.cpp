// Writes form routines and idioms into memory for the tests.
#include "form_writer.h"

#include "designer/generator/form_routine.h"

namespace gentest {

// Goes through Write, so a whole routine and a single idiom are generated under the same context.
std::string FormWriter::Routine(CForm& form)
{
    return Write(form, [&](FormContext& fc) { GenerateFormRoutine(fc.form, fc.out, fc.build); });
}

std::string FormWriter::Write(CForm& form, const std::function<void(FormContext&)>& write)
{
    CMemFile file;
    ProgramWriter out(file);
    // doc and output are members, so flags set in the document and reported lines outlive the
    // call; reports of successive calls add up.
    BuildContext build{doc, output, bigFont};
    FormContext fc{form, out, build};
    write(fc);
    return std::string(file.bytes().begin(), file.bytes().end());
}

std::vector<std::string> FormWriter::Reports() const
{
    std::vector<std::string> texts;
    for (const BuildLine& line : output.Lines()) texts.push_back(line.text.str());
    return texts;
}

}  // namespace gentest
