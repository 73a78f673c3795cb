// Build > Simulator over the desktop services of SimulatorLink.
#include "designer/commands/simulator_command.h"

#include "designer/project/document.h"
#include "designer/project/messages.h"
#include "designer/project/whole_file.h"
#include "designer/project/work_folder.h"
#include "platform/os/program_folder.h"

#include <filesystem>

namespace {

// Looks the window up at once and after each wait step but the last; true when it is gone.
bool waitUntilClosed(SimulatorLink& link)
{
    for (int step = 0; step < kSimulatorWaitSteps; ++step) {
        if (!link.FindWindow(kSimulatorWindowTitle)) return true;
        link.Sleep(kSimulatorWaitStepMs);
    }
    return false;
}

// Looks the window up at once and after every wait step; true when it is there.
bool waitUntilShown(SimulatorLink& link)
{
    for (int step = 0;; ++step) {
        if (link.FindWindow(kSimulatorWindowTitle)) return true;
        if (step == kSimulatorWaitSteps) return false;
        link.Sleep(kSimulatorWaitStepMs);
    }
}

}  // namespace

bool WriteProgramFromPackage(const CString& packagePath, const CString& programPath)
{
    std::vector<std::uint8_t> bytes;
    DownloadPackage package;
    if (ReadWholeFile(packagePath, bytes) != FileRead::Ok || !ReadDownloadPackage(bytes, package)) return false;
    const PackageEntry* entry = FindProgramEntry(package, ProjectNameFromPath(packagePath));
    if (entry == nullptr) return false;
    std::vector<std::uint8_t> program = entry->bytes;
    UnscrambleProgramText(program);
    return WriteWholeFile(programPath, program);
}

std::string SimulatorHostPath()
{
    const std::string inWorkFolder = SimulatorFolder() + "/" + kSimulatorHostName;
    std::error_code error;
    if (std::filesystem::is_regular_file(inWorkFolder, error)) return inWorkFolder;
    // Installed or built, the host sits beside the designer's own program.
    const std::string programFolder = os::RunningProgramFolder();
    if (!programFolder.empty()) {
        const std::string besideDesigner = programFolder + "/" + kSimulatorHostName;
        if (std::filesystem::is_regular_file(besideDesigner, error)) return besideDesigner;
    }
    // Neither: starting it fails and the command says so.
    return inWorkFolder;
}

CString SimulatorProgramPath(const CString& packagePath)
{
    return CString(CompanionFolder()) + "/" + ProjectNameFromPath(packagePath) + ".bas";
}

void OnBuildSimulator(BuildCommands& build, SimulatorLink& link)
{
    if (link.FindWindow(kSimulatorWindowTitle)) {
        link.CloseWindow(kSimulatorWindowTitle);
        if (!waitUntilClosed(link)) {
            build.host.ShowMessage(msg::kSimulatorCloseFailed);
            return;
        }
    }

    if (OnBuildCompile(build) != 0 || build.doc.m_nErrorCount != 0) return;

    const CString programPath = SimulatorProgramPath(build.packagePath);
    if (!WriteProgramFromPackage(build.packagePath, programPath)) {
        build.host.ShowMessage(msg::kBuildProjectFail);
        return;
    }
    if (!link.StartProcess(SimulatorHostPath(), {programPath.str()})) {
        build.host.ShowMessage(msg::kSimulatorStartFailed);
        return;
    }
    if (!waitUntilShown(link)) {
        build.host.ShowMessage(msg::kSimulatorNoWindow);
        return;
    }
    link.SendMessage(kSimulatorWindowTitle, kSimulatorStartMessage, 0, 0);
}
