// Installs the form and action editors of this library into the designer's editor set.
#pragma once

void RegisterDialogEditors();
