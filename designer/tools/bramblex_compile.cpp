// bramblex-compile PROJECT.dvp OUTDIR: generates the project's program as Build > Compile
// does, into OUTDIR/<project name>.bas; prints the Build output lines and exits non-zero
// when the build had errors or wrote no program.
#include "designer/generator/generate_program.h"
#include "designer/project/document.h"

#include <cstdio>
#include <filesystem>

namespace {

// Messages go to stderr; questions are answered No and file dialogs cancelled, so a
// build never stops to ask.
class ConsolePrompts : public DocumentPrompts {
public:
    int MessageBox(const CString& text, Buttons buttons) override
    {
        std::fprintf(stderr, "%s\n", text.GetString());
        return buttons == ButtonsYesNo ? IDNO : IDOK;
    }
    std::optional<CString> FileName(const FileDialog&) override { return std::nullopt; }
};

class ConsoleHost : public BuildHost {
public:
    explicit ConsoleHost(CDravikDoc& doc) : m_doc(doc) {}
    int SaveBeforeBuild() override { return m_doc.SaveBeforeBuild(); }
    void ShowMessage(const CString& text) override { std::fprintf(stderr, "%s\n", text.GetString()); }

private:
    CDravikDoc& m_doc;
};

int run(const char* projectPath, const char* outputFolder)
{
    ConsolePrompts prompts;
    CDravikDoc doc;
    doc.SetPrompts(&prompts);
    if (!doc.OnOpenDocument(projectPath)) {
        std::fprintf(stderr, "bramblex-compile: cannot open the project %s\n", projectPath);
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(outputFolder, error);
    const std::filesystem::path program =
        std::filesystem::path(outputFolder) / (doc.m_strProjectName.str() + ".bas");

    ConsoleHost host(doc);
    CBuildOutputLines output;
    const int result = GenerateProgram(doc, program.string(), host, output, DefaultGeneratorParts());
    for (const BuildLine& line : output.Lines()) std::printf("%s\n", line.text.GetString());
    return result == 1 && doc.m_nErrorCount == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bramblex-compile PROJECT.dvp OUTDIR\n");
        return 2;
    }
    try {
        return run(argv[1], argv[2]);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "bramblex-compile: %s\n", failure.what());
        return 2;
    }
}
