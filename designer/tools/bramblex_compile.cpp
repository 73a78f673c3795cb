// bramblex-compile PROJECT.dvp OUTDIR: generates the project's program as Build > Compile
// does, into OUTDIR/<project name>.bas; prints the Build output lines (stdout) and the
// message boxes (stderr) as the build makes them, and exits non-zero when the build had
// errors or wrote no program.
#include "designer/generator/generate_program.h"
#include "designer/project/document.h"
#include "designer/project/work_folder.h"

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

// Each line goes out at once, so on a terminal it stands in order with the messages.
class ConsoleOutput : public CBuildOutputDlg {
public:
    void Clear() override {}
    void AddLine(CString line, BuildLineKind) override
    {
        std::printf("%s\n", line.GetString());
        std::fflush(stdout);
    }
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
    // The build writes the project font into the work folder, as the designer's does.
    for (const std::string& failure : CreateWorkFolders())
        std::fprintf(stderr, "bramblex-compile: cannot create the work folder %s\n", failure.c_str());
    std::error_code error;
    std::filesystem::create_directories(outputFolder, error);
    const std::filesystem::path program =
        std::filesystem::path(outputFolder) / (doc.m_strProjectName.str() + ".bas");

    ConsoleHost host(doc);
    ConsoleOutput output;
    const int result = GenerateProgram(doc, program.string(), host, output, DefaultGeneratorParts());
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
