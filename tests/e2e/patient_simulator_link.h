// The designer's desktop for the Simulator command, with its waits for the host's window stretched.
#pragma once

#include "designer/commands/simulator_link_os.h"

namespace e2e {

// Each of the designer's one-second waits for the host's window lasts six: the sanitizer build
// of the host needs about 2.5 s to show its window on a quiet machine (its libraries, the
// runtime's among them, are large to load) and more than the designer's ten seconds beside a full
// parallel test run and another build.
class PatientSimulatorLink : public OsSimulatorLink {
public:
    void Sleep(int milliseconds) override { OsSimulatorLink::Sleep(milliseconds * 6); }
};

}  // namespace e2e
