// Starting another program detached from the caller, with its arguments passed as they are.
#pragma once

#include <span>
#include <string>
#include <system_error>

namespace os {

// Starts program (a path; the search path is not consulted) with the arguments, each one
// argument of the new process whatever it holds: no shell sees them. The new process gets
// the caller's environment and current folder, and no open files but standard input, output
// and error. The caller neither waits for it nor has to reap it. Returns an empty error code
// once the program runs, else why it could not be started (not found, not executable, ...).
std::error_code StartDetachedProcess(const std::string& program, std::span<const std::string> arguments);

}  // namespace os
