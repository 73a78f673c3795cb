// The pieces of program text that the writers of Action form actions share: reports aside,
// signals, messages, branches and their jumps, printing and the data file open.
#pragma once

#include "designer/generator/form_context.h"

// The action writers' result: whether the action was written to its end, so that its tail
// follows, or an error report ended it.
enum class ActionResult { Written, Stopped };

// --- Action tails -------------------------------------------------------------------
// The screen after action n is what it shows now.
void WriteShownTail(FormContext& fc, int n);
// The screen after action n is the one after action n - 1.
void WriteCarriedTail(FormContext& fc, int n);

// --- Signals ------------------------------------------------------------------------
// A system error: the project's first indication, beeper, vibrator, LED.
void WriteAlertBlock(FormContext& fc);
// A branch's indication by number (the last of that number; the first indication when
// none has it): LED, vibrator, beeper.
void WriteIndicationBlock(FormContext& fc, DWORD indicationId);
// The project's first indication in the indication block's order: LED, vibrator, beeper.
void WriteFirstIndicationBlock(FormContext& fc);

// --- Messages -----------------------------------------------------------------------
// The message over the screen text, which survives it.
void WriteMessageBlock(FormContext& fc, const CString& message);
// As the message block, for a fixed text of the generator (written as it stands).
void WriteSystemMessageBlock(FormContext& fc, const char* fixedText);
// As the system message block, for a text the program puts together (a BASIC expression).
void WriteSystemMessageExpression(FormContext& fc, const char* expression);
// Bad data: the alert, "Invalid search data!", and the program ends.
void WriteExitMessageBlock(FormContext& fc);

// --- Branches -----------------------------------------------------------------------
// One branch of an action: the THEN branch holds when the action's condition holds.
struct Branch {
    DWORD mode = 0;  // 0 Continue, 1 Goto, 2 Re-Action
    DWORD form = 0;
    DWORD action = 1;
    BOOL indication = FALSE;
    DWORD indicationId = 0;
    BOOL message = FALSE;
    CString messageText;
    BOOL reserveDisplay = TRUE;
};
enum BranchMode : DWORD { BranchContinue = 0, BranchGoto = 1, BranchReAction = 2 };
Branch ThenBranch(const CFormAction& action);
Branch ElseBranch(const CFormAction& action);

// Indication, message, then the jump by mode. gotoFailFormat is the action's error text
// for a Goto target that names no form (form name, n). Stopped after an error report.
ActionResult WriteBranch(FormContext& fc, int n, const Branch& branch, const char* gotoFailFormat);
// Leaves the routine for the form.
ActionResult WriteGotoForm(FormContext& fc, int n, DWORD target, const char* failFormat);
// Re-prints the screen as action target found it and jumps to its label.
ActionResult WriteGotoAction(FormContext& fc, int n, DWORD target, bool reserveDisplay);
// Whether target is an action 1 to 20, which alone carry labels; else an error report.
bool CheckReActionTarget(FormContext& fc, int n, DWORD target);
// WriteGotoAction after its CLS, for a checked target: the screen text the jump leaves
// for action target, printed, and the jump.
void WriteReActionJump(FormContext& fc, int n, int target, bool reserveDisplay);

// --- Printing -----------------------------------------------------------------------
// Y%, BlockID%, MaxLine% and MaxLineChar% for printing into text block 1.
void WritePrintLinePreamble(FormContext& fc);
// Qel_Print$ = Temp1$ (of length Temp1%) followed by a field, printed in parts of at most
// 2048 characters.
void WriteFieldJoin(FormContext& fc, DWORD file, DWORD field);
// The same for the value in Temp2$; the caller closes the block with "END IF".
void WriteValueJoin(FormContext& fc);
// A screen printed to its last row starts again empty.
void WriteScreenFullCheck(FormContext& fc);
// The hold of a shown text after its print: a key (mode 1) or a pause of mode x 100 less
// pauseLess milliseconds (mode 3 and up). None when the print already waited on a full last
// page, which it cleared.
void WriteShownHold(FormContext& fc, DWORD mode, unsigned long long pauseLess);

// --- Linking ports ------------------------------------------------------------------
// port is 1 to 4: the action's m_nLinkPort (0 to 3, as the project reader keeps it) + 1.

// Temp1% = the port's state: opened here when it connects on each transmission, else what
// its open at program start gave.
void WritePortOpenLine(FormContext& fc, int port);
// The ELSE branches of the IF on the open's result, a message for each failure, and the
// IF's end.
void WritePortResultChain(FormContext& fc, int port);
// Closes a port that the action opened itself.
void WritePortClose(FormContext& fc, int port);

// --- Values -------------------------------------------------------------------------
// A project variable in an expression: as text (STR$ of a number) and as a number (VALR of
// a text, which takes "2.0" as the integer target's 2).
CString VariableAsText(const CVariableItem& variable);
CString VariableAsNumber(const CVariableItem& variable);

// --- Data files ---------------------------------------------------------------------
// Whether field is one of the file's fields, 1 to its field count; 0 is "none".
bool IsFileField(const CDataFile& file, DWORD field);
// Opens the data file as database handle 1; Temp1% 1 opened, 5 not found.
void WriteDataFileOpen(FormContext& fc, const CDataFile& file);
// Closes the IF that follows a data file open: the messages of a file that did not open,
// each after the line firstOnFailure when one is given.
void WriteOpenResultChain(FormContext& fc, const CDataFile& file, const char* firstOnFailure = nullptr);
// Ends the program with "Invalid search data!" when the last lookup of the file found no
// record, before its field buffers are used.
void WriteSearchGuard(FormContext& fc, DWORD file);
// Temp1$ brought to a field of the length: cut, or filled on the side the file's align fills.
void WriteFieldFill(FormContext& fc, const CDataFile& file, DWORD length);
// The drive letter of the file's terminal location: C, D or E.
char DataFileDrive(const CDataFile& file);
// The trim that undoes the field fill of the file's alignment.
const char* FieldTrimFunction(const CDataFile& file);
