// Test helper: writes one form's routine, or one idiom of it, into memory with a document
// of the test's making, and keeps the Build output lines.
#pragma once

#include "designer/generator/action_idioms.h"
#include "designer/generator/build_output.h"
#include "program_checks.h"

#include <functional>
#include <string>
#include <vector>

namespace gentest {

class FormWriter {
public:
    CDravikDoc doc;
    CBuildOutputLines output;
    DWORD bigFont = 0;

    FormWriter() { doc.m_bStatusBar = TRUE; }

    // The whole routine of the form.
    std::string Routine(CForm& form);
    // What write writes with a context over the form.
    std::string Write(CForm& form, const std::function<void(FormContext&)>& write);
    std::vector<std::string> Reports() const;
};

}  // namespace gentest
