// The Form Setup dialog's rules that need no window: labels, list texts, preview lines,
// path display, name checks, new variable numbers and Re-Action renumbering.
#pragma once

#include "designer/project/data_objects.h"
#include "designer/project/form_action.h"
#include "platform/archive/cstring.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

inline constexpr int kDateTimeFormats = 29;
inline constexpr int kPromptLimit = 100;
inline constexpr int kShortPathLimit = 20;

// "Action %d" with the kind's name in brackets ("Action 3(Lookup)").
CString ActionTreeLabel(int actionNumber, DWORD kind);
// The number a tree label stands for: the (at most two) digits from its first digit; 0 without.
int ActionNumberOfLabel(const CString& label);
// The label up to its opening bracket: the name shown above an action's panel.
CString ActionNameOfLabel(const CString& label);

std::span<const char* const> ActionKindNames();
std::span<const char* const> DateTimeFormatTexts();
std::span<const char* const> PauseTexts();
std::span<const char* const> DisplayTimeTexts();

// The line the action puts into the screen preview (empty for kinds without one).
CString ActionPreviewLine(const CFormAction& action);

// A path of at most 20 characters whole; else "..." and the last folder with the file name.
CString ShortPathText(const CString& path);
// The text after the last folder separator; the whole text without one.
CString FileNamePart(const CString& path);
// Form and data file captions: blanks, ASCII digits and ASCII letters only.
bool IsValidCaption(const CString& caption);
// A PC file copied to the terminal (data, Rodu Duvor and output files): the message
// refusing its name, or null. The terminal's FAT drives take 8.3 names only.
const char* TerminalFileNameError(const CString& fileName);

// 1 plus the length of the leading run of ids 1, 2, 3, ... in list order.
DWORD NextVariableNumber(const std::vector<std::unique_ptr<CVariableItem>>& variables);
// The list position for a new variable numbered n: after the (n-1)-th, at the end at most.
size_t VariableInsertPosition(const std::vector<std::unique_ptr<CVariableItem>>& variables, DWORD number);

// Whether the action's outcome branches are in use (and so may name a Re-Action #).
bool UsesOutcomeBranches(const CFormAction& action);
// After actions a and b (1-based) changed places: every Re-Action # naming one names the other.
void SwapReActionNumbers(std::array<CFormAction, kActionsPerForm>& actions, DWORD a, DWORD b);
