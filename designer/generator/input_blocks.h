// The pieces of program text that the two Input action writers share: the date and time
// value, the initial value, the input step with its Rodu Duvor run, and the result display.
#pragma once

#include "designer/generator/action_idioms.h"

enum InputSource : DWORD { InputFromKeypadAndReader = 0, InputFromKeypad = 1, InputFromReader = 2, InputFromDateTime = 3 };
enum InitialType : DWORD { InitialNone = 0, InitialConstant = 1, InitialLookupFile = 2, InitialVariable = 3 };

// Whether the action's source names one of the four sources; else an error report.
bool CheckInputSource(FormContext& fc, int n, const CFormAction& action);
// An offered value the user may not change: the input routine is not called.
inline bool ValueIsLocked(const CFormAction& action)
{
    return action.m_nInitialType != InitialNone && action.m_bLockValue;
}

// Qel_Input$ from the terminal's date and time in the action's format, and an empty prompt.
// Stopped after an error report (a format that does not exist).
ActionResult WriteDateTimeValue(FormContext& fc, int n, const CFormAction& action);

// Qel_Input$ = the value the input offers. Stopped after an error report.
ActionResult WriteInitialValue(FormContext& fc, int n, const CFormAction& action);
// Qel_Input$ = the number of records of the open file that the action's filter lets
// through. Stopped after an error report.
ActionResult WriteFilteredCount(FormContext& fc, int n, const CFormAction& action, const CDataFile& file);

// The input itself, after the prompt is set: the screen and the input routine's settings,
// the Rodu Duvor profile, the call, the Rodu Duvor result and the way out on ESC.
// Stopped after an error report.
ActionResult WriteInputStep(FormContext& fc, int n, const CFormAction& action);
// Leaves the form for its ESC target when the input was cancelled.
void WriteCancelCheck(FormContext& fc);

// Prints the prompt and the value under the earlier screen text, held by the display setting.
void WriteResultDisplay(FormContext& fc, int n, const CFormAction& action);
// Fills Qel_Print$ with blanks up to the start of a new row of text block 1.
void WriteRowFill(FormContext& fc);

// Rodu Duvor: loading the action's profile, and the result of its run on the value.
ActionResult WriteDataMagicSetUp(FormContext& fc, int n, const CFormAction& action);
void WriteDataMagicCheck(FormContext& fc);
