// make-bench-project FOLDER: writes the 200-form benchmark project as FOLDER/BENCH.dvp, with
// its data file in FOLDER/Data, for timing bramblex-compile as a whole process.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "bench/bench_project.h"
#include "designer/project/document.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-bench-project FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    CDravikDoc doc;
    FillBenchProject(doc, folder);
    const std::filesystem::path project = folder / "BENCH.dvp";
    if (doc.SaveWithNameCheck(CString(project.string())) != 1) {
        std::fprintf(stderr, "make-bench-project: cannot write %s\n", project.c_str());
        return 1;
    }
    std::printf("%s\n", project.c_str());
    return 0;
}
