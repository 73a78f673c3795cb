// The designer's main window over a golden fixture project, for setting actions up through
// the dialogs as the user does (from the project tree) and compiling the result.
#pragma once

#include "../../app/tests/shell_fixture.h"
#include "designer/dialogs/register_editors.h"
#include "designer/generator/generate_program.h"
#include "designer/project/work_folder.h"
#include "dialog_fixture.h"

#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class GoldenNoSaveHost : public BuildHost {
public:
    int SaveBeforeBuild() override { return 1; }
    void ShowMessage(const CString& text) override { ADD_FAILURE() << text.str(); }
};

// The program of the document as Build > Compile generates it, written into folder.
inline std::string CompiledProgram(CDravikDoc& document, const fs::path& folder)
{
    CreateWorkFolders();
    const fs::path output = folder / "program.bas";
    GoldenNoSaveHost host;
    CBuildOutputLines lines;
    if (GenerateProgram(document, CString(output.string()), host, lines, DefaultGeneratorParts()) != 1)
        for (const CString& line : lines.Texts()) ADD_FAILURE() << line.str();
    return readFile(output);
}

// The golden program at path, its documents folder token replaced by documents.
inline std::string GoldenProgramText(const fs::path& path, const fs::path& documents)
{
    std::string text = readFile(path);
    const std::string placeholder = "<DOCUMENTS>";
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at))
        text.replace(at, placeholder.size(), documents.string());
    return text;
}

class GoldenShell : public ShellTest {
protected:
    fs::path documents() const { return fs::path(folder()) / "Documents"; }
    fs::path fixture(const std::string& name) const { return fs::path(QV_SOURCE_DIR) / "tests" / "fixtures" / name; }

    // The main window over the golden fixture project name.dvp, copied into the work folder.
    void openFixture(const std::string& name)
    {
        RegisterDialogEditors();
        const fs::path projects = documents() / "Bramblex" / "Project";
        fs::create_directories(projects);
        fs::copy_file(fixture(name + ".dvp"), projects / (name + ".dvp"));
        OpenFrame();
        ASSERT_EQ(doc->OnOpenDocument(CString((projects / (name + ".dvp")).string())), 1);
    }
    // Double-clicks the Action form of that name in the tree; dialogs are driven by
    // template id while it is open.
    void editForm(const char* name, std::map<int, std::function<void(CDialog&)>> drivers)
    {
        auto fallback = CDialog::SetModalHook({});
        CDialog::SetModalHook([&](CDialog& dialog) {
            const auto driver = drivers.find(dialog.Template().id);
            if (driver != drivers.end()) driver->second(dialog);
            else ADD_FAILURE() << "unexpected dialog " << dialog.Template().id;
            if (!dialog.HasEnded()) dialog.EndDialog(IDCANCEL);
        });
        QTreeWidgetItem* item = nullptr;
        for (int i = 0; (item = child(CBracketFrame::ActionFormGroup, i)) != nullptr; ++i)
            if (item->text(0) == name) break;
        ASSERT_NE(item, nullptr) << name;
        doubleClick(item);
        CDialog::SetModalHook(fallback);
    }
    CForm& form(size_t index) { return *doc->m_FormList[index]; }
    // The program of the project as Build > Compile generates it.
    std::string program() { return CompiledProgram(*doc, folder()); }
    std::string goldenProgram(const std::string& name) const
    {
        return GoldenProgramText(fixture(name + ".bas"), documents());
    }
};
