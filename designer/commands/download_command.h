// Communication > Download project: compiles, opens the link on the project's port, checks the
// terminal's model, makes the project's folders and sends every package entry (the program in
// plain text) and then the manifest with the package's header.
#pragma once

#include "designer/commands/compile_command.h"
#include "designer/commands/link_library.h"

#include <string>

// The questions and messages of the link commands.
class LinkPrompts {
public:
    virtual ~LinkPrompts() = default;
    virtual void ShowMessage(const CString& text) = 0;
    // Yes: true.
    virtual bool AskYesNo(const CString& text) = 0;
};

// Whether the model the terminal reports suits a project with this RF module flag and reader
// type; false also where the project is always asked about.
bool ModelSuitsProject(const std::string& model, BOOL rfModule, DWORD readerType);

// The command. A failed compile or a build with errors ends it silently (the Build output
// window shows why); every other failure shows its message through prompts.
void OnDownloadProject(BuildCommands& build, LinkLibrary& library, LinkPrompts& prompts);
