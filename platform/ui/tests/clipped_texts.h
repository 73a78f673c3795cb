// The look check of the dialog tests: which texts of a window's controls do not show whole at
// the window's font.
#pragma once

#include <string>
#include <vector>

class QWidget;

enum class ControlsChecked {
    Shown,  // the controls as the window shows them now
    All,    // hidden ones too, as some state of the dialog may show them
};

// Texts of a window's labels, check boxes, radio buttons, buttons, group boxes, drop-down
// items, list headings and list items that do not fit their control, each as "name: text"
// (skip: controls whose texts come from the project or the system). With QV_DIALOG_SHOTS
// set, a picture of the window is saved into that folder as name.png, for a look.
std::vector<std::string> ClippedTexts(QWidget* window, const std::string& name, const std::vector<QWidget*>& skip = {},
                                      ControlsChecked checked = ControlsChecked::Shown);
