// The program generator: the program of a 200-form project, written as Build > Compile
// writes it (project font, head, dispatch loop, form routines, shared routines).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "bench/bench_project.h"
#include "designer/generator/generate_program.h"
#include "designer/project/document.h"
#include "designer/project/work_folder.h"

namespace {

namespace fs = std::filesystem;

// Times the program generator on a project built once in a temporary folder, with a build host
// that agrees to the save and drops messages so that nothing waits for a user. Each iteration
// generates the same program file again from the same document, and a refused build or a non-zero
// error count ends the benchmark.
class QuietHost : public BuildHost {
public:
    int SaveBeforeBuild() override { return 1; }
    void ShowMessage(const CString&) override {}
};

void BM_CompileTwoHundredForms(benchmark::State& state)
{
    const fs::path root = fs::temp_directory_path() / ("qv-genbench-" + std::to_string(::getpid()));
    const fs::path documents = root / "documents";
    fs::create_directories(documents);
    // Set ahead of CreateWorkFolders and the build, so whatever reads the variable there finds the
    // temporary folder; the 1 replaces a value already set.
    setenv("QV_DOCUMENTS_DIR", documents.c_str(), 1);
    CreateWorkFolders();
    CDravikDoc doc;
    FillBenchProject(doc, documents);
    const CString program((root / "program.bas").string());
    QuietHost host;
    const GeneratorParts parts = DefaultGeneratorParts();
    for (auto _ : state) {
        CBuildOutputLines output;
        const int result = GenerateProgram(doc, program, host, output, parts);
        if (result != 1 || doc.m_nErrorCount != 0) {
            state.SkipWithError("the project did not build cleanly");
            break;
        }
    }
    // The size must be read before the folder is removed.
    state.counters["bytes"] = static_cast<double>(fs::file_size(program.str()));
    fs::remove_all(root);
}
BENCHMARK(BM_CompileTwoHundredForms)->Unit(benchmark::kMillisecond);

}  // namespace
