// What the menus run of the layers above them (the program runner), handed over at start-up.
#pragma once

// Set once by the terminal's start-up before any task starts; an entry left empty does nothing.
struct MenuUpperLayers {
    void (*runProgram)() = nullptr;  // the user menu's Run Program: list, run and clean up after a program
};

void Menu_SetUpperLayers(const MenuUpperLayers& layers);

// The user menu's Run Program item, through the hand-over.
void UserMenu_RunProgram();
