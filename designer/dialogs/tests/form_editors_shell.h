// The main window over the shell fixture project for the Menu, Option Menu, Data Manager
// and Transmission Form editors: forms are opened where the user opens them, and the
// editors' previews are compared with golden images.
#pragma once

#include "data_dialogs_shell.h"

#include <string>

class PreviewRaster;

class FormEditorsShell : public DataDialogsShell {
protected:
    CForm& formNamed(const char* name);
    // Double-clicks the form's item in the project tree, the dialogs it opens driven.
    void editFromTree(const char* name, const Drivers& drivers);
    // New... of that kind with the name typed; the editor driven by the drivers.
    void newForm(int command, const char* name, const Drivers& drivers);
};

// Compares the picture with golden/<name>.png beside this file; QV_UPDATE_GOLDEN=1 writes
// it instead.
void ExpectGoldenPreview(const PreviewRaster& picture, const std::string& name);
