// Build > Simulator: closes a running simulator, compiles, writes the program out of the
// package and starts the simulator host on it.
#pragma once

#include "designer/commands/compile_command.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the command needs of the desktop: the simulator's window found by its title, the
// host process, window messages, and the waits between look-ups.
class SimulatorLink {
public:
    virtual ~SimulatorLink() = default;
    // Whether a top-level window with exactly this title exists.
    virtual bool FindWindow(std::string_view title) = 0;
    // Asks the window to close (an ordinary close message); does not wait.
    virtual void CloseWindow(std::string_view title) = 0;
    // Starts program with the arguments, each one argument whatever it holds; false when
    // it could not be started.
    virtual bool StartProcess(const std::string& program, const std::vector<std::string>& arguments) = 0;
    // Sends a message to the window and waits for its answer.
    virtual void SendMessage(std::string_view title, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) = 0;
    virtual void Sleep(int milliseconds) = 0;
};

inline constexpr const char* kSimulatorWindowTitle = "Corvane Simulation";
inline constexpr std::uint32_t kSimulatorStartMessage = 0x8000 + 101;
inline constexpr int kSimulatorWaitStepMs = 1000;
inline constexpr int kSimulatorWaitSteps = 10;
// The host program's file name.
inline constexpr const char* kSimulatorHostName = "qv4xsim";

// <work folder>/Simulator/qv4xsim when that file exists, else qv4xsim beside the running
// designer's executable when that exists, else the work folder's path (which then fails to start).
std::string SimulatorHostPath();
// The program file the host is given: <companion folder>/<project>.bas, the project being
// the package file's name without folder and extension.
CString SimulatorProgramPath(const CString& packagePath);

// Writes the program entry of the package, unscrambled, to programPath; false when the
// package cannot be read, is not whole, has no program entry or the file cannot be written.
// Only the program entry is unscrambled and written, found by its exact terminal path.
bool WriteProgramFromPackage(const CString& packagePath, const CString& programPath);

// The command. Every failure shows its message box through build.host, except a failed
// compile or a build with errors, which the Build output window already shows.
void OnBuildSimulator(BuildCommands& build, SimulatorLink& link);
