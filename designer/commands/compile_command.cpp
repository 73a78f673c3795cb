// Build > Compile: generation, the program's scramble and the package file.
#include "designer/commands/compile_command.h"

#include "designer/generator/generate_program.h"
#include "designer/generator/program_text.h"
#include "designer/project/document.h"
#include "designer/project/messages.h"
#include "designer/project/whole_file.h"
#include "designer/project/work_folder.h"
#include "platform/os/replace_file.h"

#include <cstdio>

namespace {

// Compiling passes the program through a temporary file: the generator writes it to the companion
// folder, it is read into memory and deleted, then scrambled and joined with the project's other
// files in one in-memory package. Only a fully assembled package reaches the replacement of the
// package file. Each extra or object file gets a terminal path built from a drive, the project
// name and its PC file name. The outcome stays in the shared BuildCommands, whose packagePath the
// download and simulator commands read next.
CString terminalPath(char drive, const CString& projectName, const CString& pcPath)
{
    CString path;
    path.Format("%c:\\%s\\%s", drive, projectName.GetString(), PcFileName(pcPath).GetString());
    return path;
}

// Values other than 0 and 1 all map to E, so an unexpected location still gives a valid drive
// letter.
char dataFileDrive(DWORD location)
{
    if (location == 0) return 'C';
    if (location == 1) return 'D';
    return 'E';
}

// A data or Rodu Duvor object counts unless a later one of its list names the same file.
template <typename List>
bool supersededLater(const List& list, size_t index)
{
    // For the paths a, b, a, index 0 is superseded by index 2, while 1 and 2 stay. The last object
    // thus sets the drive as well.
    for (size_t later = index + 1; later < list.size(); ++later) {
        if (list[later]->m_strPath == list[index]->m_strPath) return true;
    }
    return false;
}

// Adds the objects' files that can be opened; false when one opens but cannot be read.
template <typename List, typename DriveOf>
bool addObjectFiles(const List& list, const CString& projectName, DriveOf driveOf, DownloadPackage& package)
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (supersededLater(list, i)) continue;
        PackageEntry entry{terminalPath(driveOf(*list[i]), projectName, list[i]->m_strPath), {}};
        const FileRead read = ReadWholeFile(list[i]->m_strPath, entry.bytes);
        // A file that cannot be opened is skipped and the package goes on without it; a failed
        // read stops everything, since the entry's bytes would be incomplete.
        if (read == FileRead::CannotOpen) continue;
        if (read == FileRead::CannotRead) return false;
        package.entries.push_back(std::move(entry));
    }
    return true;
}

}  // namespace

CString CompileProjectName(const CDravikDoc& doc)
{
    return doc.GetPathName().IsEmpty() ? doc.GetTitle() : ProjectNameFromPath(doc.GetPathName());
}

bool AssemblePackage(const CDravikDoc& doc, const CString& projectName, std::vector<std::uint8_t> program,
                     DownloadPackage& package)
{
    package = DownloadPackage{};
    package.readerCode = ReaderCode(doc.m_nReaderType, doc.m_bRFModule);
    // The parameter is a copy of its own, so scrambling in place leaves no caller's data changed.
    ScrambleProgramText(program);
    package.entries.push_back({ProgramEntryPath(projectName), std::move(program)});

    // The program copies every extra file: each one must be there.
    for (const CString& path : doc.m_PackageFiles) {
        PackageEntry entry{terminalPath('D', projectName, path), {}};
        if (ReadWholeFile(path, entry.bytes) != FileRead::Ok) return false;
        package.entries.push_back(std::move(entry));
    }
    // Each list is filtered separately, so a data file and a Rodu Duvor file with the same PC path
    // do not supersede each other.
    if (!addObjectFiles(doc.m_DataFileList, projectName,
                        [](const CDataFile& file) { return dataFileDrive(file.m_nLocation); }, package))
        return false;
    return addObjectFiles(doc.m_DataMagicList, projectName, [](const CDataMagic&) { return 'D'; }, package);
}

int OnBuildCompile(BuildCommands& build)
{
    const CString companion(CompanionFolder());
    const CString programPath = companion + "/" + kTempProgramName;
    // A nonzero result does not mean an error-free program; the download and simulator commands
    // test m_nErrorCount themselves.
    if (GenerateProgram(build.doc, programPath, build.host, build.output, build.parts) == 0) return 1;

    const CString projectName = CompileProjectName(build.doc);
    build.packagePath = companion + "/" + projectName + kPackageExtension;

    std::vector<std::uint8_t> program;
    // The outcome is kept instead of returned at once, so that the temporary file is removed on
    // failure too.
    const bool programRead = ReadWholeFile(programPath, program) == FileRead::Ok;
    std::remove(programPath.GetString());

    DownloadPackage package;
    // The order of the conditions matters: no assembly without a complete program, and no
    // replacement without a complete package.
    const bool written =
        programRead && AssemblePackage(build.doc, projectName, std::move(program), package) &&
        platform::ReplaceFile(build.packagePath.str(), [&](CFile& file) {
            const std::vector<std::uint8_t> bytes = WriteDownloadPackage(package);
            file.Write(bytes.data(), bytes.size());
        });
    if (!written) {
        build.host.ShowMessage(msg::kCompileFail);
        return 1;
    }
    CString where;
    where.Format(msg::kPackageWrittenFormat, build.packagePath.GetString());
    build.output.AddLine(where);
    return 0;
}
