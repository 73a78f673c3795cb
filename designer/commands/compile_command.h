// Build > Compile: the program generated into the companion tool's folder, scrambled and
// packed with the font, the extra files, the data files and the Rodu Duvor files into the
// project's download package.
#pragma once

#include "designer/commands/download_package.h"
#include "designer/generator/build_output.h"
#include "designer/generator/generator_parts.h"

class CDravikDoc;

// What the Build commands work on and keep: the main frame's side of them.
struct BuildCommands {
    CDravikDoc& doc;
    BuildHost& host;           // the save before a build and the message boxes
    CBuildOutputDlg& output;   // the Build output window
    GeneratorParts parts = DefaultGeneratorParts();
    CString packagePath = {};  // the package the last compile named; empty before the first
};

inline constexpr const char* kTempProgramName = "Archtmp.tmp";
inline constexpr const char* kPackageExtension = ".prj";

// The project name a compile uses: the document's file name without folder and extension,
// or its title when it has no path.
CString CompileProjectName(const CDravikDoc& doc);

// Assembles the package of a generated program: the program entry (scrambled here), the
// document's m_PackageFiles, then its data files and Rodu Duvor files. Of data and Rodu
// Duvor objects with the same PC path only the last counts, and those whose file cannot
// be opened are left out. Every file is read once; false (with nothing assembled) when a
// listed file cannot be read whole.
bool AssemblePackage(const CDravikDoc& doc, const CString& projectName, std::vector<std::uint8_t> program,
                     DownloadPackage& package);

// The command: 0 when the package was written, 1 when not; a written package is named in
// the last line of the Build output. A generator that stops (0) ends it without a message
// of its own; a package that cannot be made shows "Compile Fail!" and leaves an earlier
// package file as it was. The generator's error count is not looked at.
int OnBuildCompile(BuildCommands& build);
