// The pieces of an Option Menu form's routine and what they share: the saved variable, the
// reference data file and the screen values derived from the form.
#pragma once

#include "designer/generator/form_routine.h"

#include <optional>
#include <vector>

struct OptionMenu {
    FormContext& fc;
    const CVariableItem& variable;
    const CDataFile* file = nullptr;  // the reference data file, with that text source
    int optionRows = 0;               // L: the rows below the prompt row
    int textWidth = 0;                // W
    std::vector<int> keyed;           // the options with a key, from 0, in option order
    // The keyed options that the keypad listing shows and the key dispatch answers: one set,
    // so that no shown option is dead and no hidden key picks something.
    std::vector<int> answered;

    const CForm& Form() const { return fc.form; }
    bool FromFile() const { return file != nullptr; }
    // The digit of option i's key (Key 0 is stored as 10).
    int Digit(int i) const { return static_cast<int>(fc.form.m_anOptionKey[i] % 10); }
    // Rows of the keypad listing's two columns: H.
    int HalfRows() const { return (static_cast<int>(keyed.size()) + 1) / 2; }
    // The entries the form's lists hold (10 unless the project is damaged).
    int Entries(const std::vector<CString>& list) const { return static_cast<int>(list.size()); }
};

enum OptionMenuFormat : DWORD { OptionType1 = 0, OptionType2 = 1, OptionType3 = 2 };
enum OptionInputSource : DWORD { OptionKeypad = 0, OptionReader = 1, OptionBoth = 2 };

// The saved variable set from an expression ("Temp1$", "Qel_Input$") or from a key digit.
void WriteOptionValue(const OptionMenu& menu, const char* expression);
void WriteOptionDigitValue(const OptionMenu& menu, int digit);
// Temp1$ without the blanks that fill a field of the reference data file.
void WriteOptionTrim(const OptionMenu& menu);
// The next form after a pick, checked.
void WriteOptionNextForm(const OptionMenu& menu);
// Option i's prompt as its one-column row shows it after "d.": an older project's longer
// prompt is cut, with a warning.
CString OptionRowPrompt(const OptionMenu& menu, int option, const CString& prompt);
// Temp2$ = the prompt line: the prompt and its colon, or nothing.
void WriteOptionPromptLine(const OptionMenu& menu);

// The reference data file's open line and, after what the open guards, the failure branches.
void WriteOptionFileOpen(const OptionMenu& menu);
void WriteOptionFileFailure(const OptionMenu& menu);
// The listings of the reference data file's records, inside the open's IF.
void WriteOptionKeypadFileListing(const OptionMenu& menu);
// N: the records the PC file holds at build time; none after an error report.
std::optional<int> OptionFileRecords(const OptionMenu& menu);
void WriteOptionDataFileListing(const OptionMenu& menu, int fileRecords);
// With Data: the defined listing, then the input loop with its filtered list and its pick.
void WriteOptionDefinedDataListing(const OptionMenu& menu);
void WriteOptionInputLoop(const OptionMenu& menu, int fileRecords);
