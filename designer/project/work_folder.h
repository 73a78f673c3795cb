// The designer's work folders in the user's documents: its own folder with Project,
// Template and Simulator, and the companion tool's folder the build writes into.
#pragma once

#include <string>
#include <vector>

// Documents folder followed by "/Bramblex", without a trailing separator.
std::string WorkFolder();
std::string ProjectFolder();
std::string TemplateFolder();
// Where Record actions copy their data files back to on the PC.
std::string SimulatorFolder();
// The companion tool's folder: documents + "/Trellbin"; compiles write the program and the
// download package there.
std::string CompanionFolder();

// Creates every folder above that is missing (a fresh account has none of them). Returns
// one line per folder that could not be made, naming it and why; empty when all are there.
std::vector<std::string> CreateWorkFolders();
