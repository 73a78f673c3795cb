// The Form Setup dialog's rules that need no window.
#include "designer/dialogs/form_setup_text.h"

#include "designer/dialogs/dialog_messages.h"
#include "designer/generator/program_text.h"

#include <cctype>

namespace {

// Both arrays are indexed by action kind and need an entry for each kind up to kLastActionKind.
// ActionTreeLabel checks only that bound before it indexes the short names.
constexpr const char* kKindNames[] = {
    "None", "Display", "Input", "Lookup", "Operand", "Data Verify", "Record", "Output", "Value Compare",
    "RF Tag Calling", "Import",
};
// The tree's short names, by kind; None has none.
constexpr const char* kKindLabels[] = {
    "", "Display", "Input", "Lookup", "Operand", "Verify", "Record", "Output", "Compare", "RF", "Import",
};
// Indexed by m_nDateTimeFormat. The size is fixed, so raising kDateTimeFormats without adding
// texts would leave null pointers at the end.
constexpr const char* kDateTimeFormatTexts[kDateTimeFormats] = {
    "mm/dd/yyyy HH:MM", "mm/dd/yyyy HH:MM:SS", "dd/mm/yyyy HH:MM", "dd/mm/yyyy HH:MM:SS",
    "yyyy/mm/dd HH:MM", "yyyy/mm/dd HH:MM:SS", "mm-dd-yyyy HH:MM", "mm-dd-yyyy HH:MM:SS",
    "dd-mm-yyyy HH:MM", "dd-mm-yyyy HH:MM:SS", "yyyy-mm-dd HH:MM", "yyyy-mm-dd HH:MM:SS",
    "mm.dd.yyyy HH:MM", "mm.dd.yyyy HH:MM:SS", "dd.mm.yyyy HH:MM", "dd.mm.yyyy HH:MM:SS",
    "yyyy.mm.dd HH:MM", "yyyy.mm.dd HH:MM:SS", "mm/dd/yyyy", "dd/mm/yyyy",
    "yyyy/mm/dd", "mm-dd-yyyy", "dd-mm-yyyy", "yyyy-mm-dd",
    "mm.dd.yyyy", "dd.mm.yyyy", "yyyy.mm.dd", "HH:MM", "HH:MM:SS",
};
constexpr const char* kPauseTexts[] = {
    "None", "Any key resume", "0.5 sec.", "1.0 sec.", "1.5 sec.", "2.0 sec.", "2.5 sec.", "3.0 sec.",
    "3.5 sec.", "4.0 sec.", "4.5 sec.", "5.0 sec.",
};
// Not interchangeable with kPauseTexts: the extra "0.0 sec." shifts the times, so "0.5 sec." is 3
// here and 2 there.
constexpr const char* kDisplayTimeTexts[] = {
    "None", "Any key resume", "0.0 sec.", "0.5 sec.", "1.0 sec.", "1.5 sec.", "2.0 sec.", "2.5 sec.",
    "3.0 sec.", "3.5 sec.", "4.0 sec.", "4.5 sec.", "5.0 sec.",
};

// The branch mode in which m_nThenAction or m_nElseAction names another action of the form.
constexpr DWORD kReActionMode = 2;

// Paths come from the file dialog with the host's separator or as typed on Windows.
int lastSeparator(const CString& text, int before)
{
    // The search starts just below the given position, so passing an earlier result finds a
    // separator further left. Returns -1 if there is none.
    for (int i = before - 1; i >= 0; --i)
        if (text[i] == '\\' || text[i] == '/') return i;
    return -1;
}

void swapNumber(DWORD& number, DWORD a, DWORD b)
{
    // The else is essential: with two separate tests, a number changed from a to b would be
    // changed straight back.
    if (number == a) number = b;
    else if (number == b) number = a;
}

}  // namespace

// Gives "Action 5(Verify)" for a Data Verify action, and plain "Action 5" for none or an unknown
// kind, which must not index the short names.
CString ActionTreeLabel(int actionNumber, DWORD kind)
{
    CString label;
    if (kind == ActionNone || kind > kLastActionKind) label.Format("Action %d", actionNumber);
    else label.Format("Action %d(%s)", actionNumber, kKindLabels[kind]);
    return label;
}

int ActionNumberOfLabel(const CString& label)
{
    const int first = label.FindOneOf("0123456789");
    if (first < 0) return 0;
    int number = 0;
    // Reads at most two digits, enough for 20 actions: "Action 12(Input)" gives 12. A label
    // without digits gives 0, the number that stands for the form itself.
    for (int i = first; i < label.GetLength() && i < first + 2 && std::isdigit(static_cast<unsigned char>(label[i])); ++i)
        number = number * 10 + (label[i] - '0');
    return number;
}

CString ActionNameOfLabel(const CString& label)
{
    const int bracket = label.Find('(');
    return bracket < 0 ? label : label.Left(bracket);
}

std::span<const char* const> ActionKindNames() { return kKindNames; }
std::span<const char* const> DateTimeFormatTexts() { return kDateTimeFormatTexts; }
std::span<const char* const> PauseTexts() { return kPauseTexts; }
std::span<const char* const> DisplayTimeTexts() { return kDisplayTimeTexts; }

// The mark after the prompt shows where data will appear: "?" for a value shown from a file or
// variable, "_" for input. Date and time input shows its format instead, or nothing if the number
// is out of range. Other kinds have no preview line.
CString ActionPreviewLine(const CFormAction& action)
{
    if (action.m_nKind == ActionDisplay) return action.m_nDisplaySource == 0 ? action.m_strCaption : action.m_strCaption + "?";
    if (action.m_nKind != ActionInput) return {};
    if (action.m_nInputSource != 3) return action.m_strCaption + "_";
    return action.m_nDateTimeFormat < kDateTimeFormats ? CString(kDateTimeFormatTexts[action.m_nDateTimeFormat]) : CString();
}

CString ShortPathText(const CString& path)
{
    if (path.GetLength() <= kShortPathLimit) return path;
    const int last = lastSeparator(path, path.GetLength());
    // Looks for the separator before the last folder, so a path over the limit keeps that folder
    // and the file name: "C:\jobs\store\out\data.txt" becomes "...\out\data.txt".
    const int folder = last > 0 ? lastSeparator(path, last - 1) : -1;
    return folder < 0 ? "..." + path : "..." + path.Mid(folder);
}

// Without a separator the search gives -1, so Mid starts at 0 and returns the whole text.
CString FileNamePart(const CString& path) { return path.Mid(lastSeparator(path, path.GetLength()) + 1); }

bool IsValidCaption(const CString& caption)
{
    for (char ch : caption.view()) {
        // Bytes from 0x80 up are refused before isalnum, whose answer for them depends on the
        // locale. An empty caption passes.
        const bool ascii = static_cast<unsigned char>(ch) < 0x80;
        if (ch != ' ' && !(ascii && std::isalnum(static_cast<unsigned char>(ch)))) return false;
    }
    return true;
}

// Returns the message to show, or null if the name is acceptable.
const char* TerminalFileNameError(const CString& fileName)
{
    if (!IsShortFileName(fileName.view())) return dlg_msg::kFileNameAgainstRule;
    if (fileName.Find(' ') >= 0) return dlg_msg::kFileNameSpace;
    return nullptr;
}

// Finds the lowest unused number, provided the variables are sorted by id: 1, 2, 4 gives 3, and an
// empty list gives 1.
DWORD NextVariableNumber(const std::vector<std::unique_ptr<CVariableItem>>& variables)
{
    DWORD expected = 1;
    for (const auto& variable : variables) {
        if (variable->m_nId != expected) break;
        ++expected;
    }
    return expected;
}

size_t VariableInsertPosition(const std::vector<std::unique_ptr<CVariableItem>>& variables, DWORD number)
{
    // Keeps that sorting: number 3 goes to index 2, or to the end if fewer variables exist.
    return std::min<size_t>(number == 0 ? 0 : number - 1, variables.size());
}

// Tells whether the action's then and else settings are in effect. For input this takes both a
// lookup field as target and m_bInputLookup.
bool UsesOutcomeBranches(const CFormAction& action)
{
    switch (action.m_nKind) {
    case ActionInput: return action.m_nInputTarget == 1 && action.m_bInputLookup;
    case ActionLookup:
    case ActionDataVerify:
    case ActionValueCompare: return true;
    case ActionRFTagCalling: return action.m_nTagCallMode == 1;
    default: return false;
    }
}

// Keeps branches pointing at the same actions after actions a and b trade numbers: with 3 and 4, a
// branch to 3 now leads to 4 and the reverse. Numbers are changed only where the action uses
// branches and the mode makes the number an action.
void SwapReActionNumbers(std::array<CFormAction, kActionsPerForm>& actions, DWORD a, DWORD b)
{
    for (auto& action : actions) {
        if (!UsesOutcomeBranches(action)) continue;
        if (action.m_nThenMode == kReActionMode) swapNumber(action.m_nThenAction, a, b);
        if (action.m_nElseMode == kReActionMode) swapNumber(action.m_nElseAction, a, b);
    }
}
