// The pieces of a Menu form's routine.
#pragma once

#include "designer/generator/form_routine.h"

// The password entry before the menu, when the form's password is on.
void WritePasswordBlock(FormContext& fc);

// The system function routines' names, by system function index 0 to 8.
inline constexpr int kSystemFunctions = 9;
inline constexpr const char* kSystemFunctionRoutines[kSystemFunctions] = {
    "FN_DISK_INFO",   "FN_VIRBRATION",  "FN_BL_TIMER",   "FN_KEY_CLICK", "FN_DATE_TIME",
    "FN_SYSTEM_INFO", "FN_REMOTE_LINK", "FN_COM_SETUP", "FN_BT_SETUP",
};
