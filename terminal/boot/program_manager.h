// Run Program: copies the start program to the terminal, lists the programs and runs the chosen one.
#pragma once

#include <string>
#include <string_view>

inline constexpr const char* kProgramFolder = "D:\\Program\\";

struct PROGRAM_ENTRY {
    char text[16] = {};  // name "." extension, zero-ended
    int isBasic = 0;     // 1 bas, 0 bin
};
static_assert(sizeof(PROGRAM_ENTRY) == 20);

void SysMenu_RunProgram();
// The file name after the last '/' or '\' of a PC path.
std::string_view ProgramManager_FileNameOf(std::string_view pcPath);
// 1 once a BASIC program has run from the program manager.
int ProgramManager_ProgramRan();
