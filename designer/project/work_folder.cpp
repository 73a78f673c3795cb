// Paths of the designer's work folders.
#include "designer/project/work_folder.h"

#include "platform/os/documents.h"

std::string WorkFolder() { return platform::DocumentsFolder() + "/Bramblex"; }
std::string ProjectFolder() { return WorkFolder() + "/Project"; }
std::string TemplateFolder() { return WorkFolder() + "/Template"; }
