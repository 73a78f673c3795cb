// Test helpers: building documents in code, running a build into memory-backed files, and
// checking the block structure of generated program text.
#pragma once

#include "designer/generator/build_output.h"
#include "designer/generator/generate_program.h"
#include "designer/project/document.h"
#include "structure_check.h"

#include <filesystem>
#include <string>
#include <vector>

namespace gentest {

// Adds a form of the kind with the id; returns it.
CForm& AddForm(CDravikDoc& doc, DWORD id, DWORD kind = ActionForm);
CDataFile& AddDataFile(CDravikDoc& doc, DWORD id, const std::string& path, DWORD location = 0,
                       std::vector<DWORD> fieldLengths = {5});
CVariableItem& AddVariable(CDravikDoc& doc, DWORD id, const std::string& name, DWORD type = 0);
// Puts convert table id (1 to 5) to use with the entries, key word and variable number.
CConvertTable& UseConvertTable(CDravikDoc& doc, DWORD id, std::vector<CConvertEntry> entries);

// A host that answers the save with a fixed result and records messages.
class ScriptedHost : public BuildHost {
public:
    int saveResult = 1;
    int saveCalls = 0;
    std::vector<CString> messages;
    int SaveBeforeBuild() override { ++saveCalls; return saveResult; }
    void ShowMessage(const CString& text) override { messages.push_back(text); }
};

// A temporary folder removed at the end of the test.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& Path() const { return m_path; }
    // Writes a file and returns its path.
    std::string File(const std::string& name, const std::string& content = "x") const;

private:
    std::filesystem::path m_path;
};

struct BuildRun {
    int result = 0;
    std::string program;  // empty when no file was written
    CBuildOutputLines output;
};

// Builds the document into a file of a temporary folder and reads it back.
BuildRun Build(CDravikDoc& doc, const GeneratorParts& parts = {}, BuildHost* host = nullptr);

std::vector<std::string> SplitLines(const std::string& text);  // at CR LF
// The text of one routine "SUB <name>" to its "END SUB", both included; empty when absent.
std::string Routine(const std::string& program, const std::string& name);
// How often a line occurs exactly.
int CountLine(const std::string& program, const std::string& line);

}  // namespace gentest
