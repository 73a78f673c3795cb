// The writers a build calls that other parts of the generator provide, and what the build
// asks of the designer around it. A build works with any of the writers missing: a missing
// writer writes nothing at its place.
#pragma once

#include "designer/generator/build_context.h"
#include "designer/generator/program_writer.h"

#include <functional>

class CForm;

struct GeneratorParts {
    // Builds the project font and lists the files the program copies to the terminal in
    // the document's m_PackageFiles (the font first, then the files Output actions send).
    // Called before the program file is created.
    std::function<void(BuildContext&)> buildProjectFont;
    // The reader configuration block at its place in the program head: the 1D CCD reader
    // (m_nReaderType 1) and the 2D reader (m_nReaderType 2).
    std::function<void(ProgramWriter&, BuildContext&)> ccdReaderBlock;
    std::function<void(ProgramWriter&, BuildContext&)> imagerReaderBlock;
    // One form's routine, "SUB FN_DRAVIK<id>" to "END SUB" (CForm::GenerateCode). It reports
    // through the context and sets m_bPrintLineUsed and m_abSystemSubUsed as it writes.
    std::function<void(CForm&, ProgramWriter&, BuildContext&)> formRoutine;
    // The shared routine(s) of system function 0 to 9, written when its flag is set.
    std::function<void(int function, ProgramWriter&, BuildContext&)> systemRoutine;
};

// The writers the designer builds with.
GeneratorParts DefaultGeneratorParts();

// The designer around a build.
class BuildHost {
public:
    virtual ~BuildHost() = default;
    // Saves the project when it must be: 1 to go on with the build, 0 to stop.
    virtual int SaveBeforeBuild() = 0;
    // A message box with an OK button.
    virtual void ShowMessage(const CString& text) = 0;
};
