// The designer's work folder in the user's documents and its Project and Template folders.
#pragma once

#include <string>

// Documents folder followed by "/Bramblex", without a trailing separator.
std::string WorkFolder();
std::string ProjectFolder();
std::string TemplateFolder();
