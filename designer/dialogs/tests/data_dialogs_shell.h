// The designer's main window over the shell fixture project with this library's editors
// installed, for driving the data object dialogs the way the user opens them.
#pragma once

#include "../../app/tests/shell_fixture.h"

#include <functional>
#include <map>
#include <string>

class DataDialogsShell : public ShellTest {
protected:
    void SetUp() override;

    // Runs action; each dialog it opens whose template id has a driver is driven by it,
    // the others are answered as ShellTest answers them.
    using Drivers = std::map<int, std::function<void(CDialog&)>>;
    void Run(const Drivers& drivers, const std::function<void()>& action);
    void Command(int id, const Drivers& drivers) { Run(drivers, [&] { frame->OnCommand(id); }); }
    // Variables 1 "qty" and 2 "code".
    void AddVariables();
};

// The user clicks into the edit, types text over what it shows and leaves it.
void TypeInto(CDialog& dialog, int id, const char* text);

// Every text of the running dialog shows whole at the default font (ClippedTexts finds
// none); with QV_DIALOG_SHOTS set, the dialog is also saved there as name.png.
void ExpectTextsFit(CDialog& dialog, const std::string& name);
