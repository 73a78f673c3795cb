// Writes the body of an Option Menu form's routine: its checks, the password block, the
// listing and the key dispatch of the With Keypad mode, and the order of the other pieces.
#include "designer/generator/option_menu.h"

#include "designer/generator/action_idioms.h"
#include "designer/generator/form_messages.h"
#include "designer/generator/key_test.h"
#include "designer/generator/menu_form.h"
#include "designer/project/screen_cells.h"

#include <algorithm>

namespace {

// Maps the variable's type number to its BASIC suffix. Types other than 1 and 2 count as strings,
// the same split WriteOptionValue makes.
const char* suffixOf(const CVariableItem& variable)
{
    if (variable.m_nType == 1) return "%";
    if (variable.m_nType == 2) return "!";
    return "$";
}

// A field of the reference data file that the form names and that the file lacks would
// stop the program at its first read.
bool checkField(const OptionMenu& menu, DWORD field, const char* which)
{
    // Field 0 means the form names none, so it passes. Otherwise menu.file is dereferenced and
    // must already be set.
    if (field == 0 || IsFileField(*menu.file, field)) return true;
    menu.fc.build.ErrorF(genmsg::kOptionFieldFormat, menu.fc.Name().GetString(), which, field);
    return false;
}

// Type1 shows the first L keyed options, the two-column formats all of them.
void chooseOptions(OptionMenu& menu)
{
    const CForm& form = menu.Form();
    // Any key value outside 1 to 10 leaves the option out. The lists hold option indices in
    // ascending order, not the keys.
    for (int i = 0; i < kMenuItems; ++i)
        if (form.m_anOptionKey[i] >= 1 && form.m_anOptionKey[i] <= 10) menu.keyed.push_back(i);
    menu.answered = menu.keyed;
    // Options cut here lose their key branch too, since writeKeyDispatch walks answered: with 7
    // rows and 9 keyed options the last two cannot be picked. The keyed list stays whole.
    if (form.m_nMenuFormat == OptionType1 && static_cast<int>(menu.answered.size()) > menu.optionRows)
        menu.answered.resize(static_cast<size_t>(menu.optionRows));
}

// The texts are known while generating, so each row is laid out here and written as one finished
// literal.
void writeDefinedKeypadListing(const OptionMenu& menu)
{
    FormContext& fc = menu.fc;
    const CForm& form = menu.Form();
    const int entries = menu.Entries(form.m_OptionPromptList);
    // An option past the end of the prompt list gets an empty text and still shows its digit.
    auto prompt = [&](int i) { return i < entries ? form.m_OptionPromptList[i] : CString(); };
    if (form.m_nMenuFormat == OptionType1) {
        int row = 1;
        for (int i : menu.answered) {
            const CString shown = OptionRowPrompt(menu, i, prompt(i));
            fc.out.LineF("PRINTTEXTBLOCK(1, 0, %d, \"%d.%s\", 0)", row++, menu.Digit(i), fc.Literal(shown).GetString());
        }
        return;
    }
    // Any other format lists nothing, though the key dispatch written afterwards still answers its
    // keys.
    if (form.m_nMenuFormat != OptionType2 && form.m_nMenuFormat != OptionType3) return;
    std::vector<CString> lines(kMenuItems);
    const int keyed = static_cast<int>(menu.keyed.size());
    for (int n = 0; n < keyed; ++n) {
        const int i = menu.keyed[n];
        CString cell;
        cell.Format("%d.%s", menu.Digit(i), fc.CutToCells(prompt(i), menu.textWidth - kRowMarkCells).GetString());
        while (cell.GetLength() < menu.textWidth) cell += " ";
        int line = n / 2;
        if (form.m_nMenuFormat == OptionType2) line = keyed < 3 ? n : n % menu.HalfRows();
        lines[line] += cell;
    }
    // Printing starts at row j + 1 because row 0 belongs to the prompt line.
    for (int j = 0; j < menu.optionRows && j < kMenuItems; ++j)
        if (!lines[j].IsEmpty()) fc.out.LineF("PRINTTEXTBLOCK(1, 0, %d, \"%s\", 0)", j + 1, fc.Literal(lines[j]).GetString());
}

// Overwrites Temp1$, which held the pressed key, so it must come after the dispatch has added that
// key to Temp2$.
void writeReferValue(const OptionMenu& menu, int i)
{
    FormContext& fc = menu.fc;
    const CForm& form = menu.Form();
    // A refer field needs the file's records: with defined texts it is taken as none.
    if (menu.FromFile() && form.m_nOptionReferField != 0) {
        fc.out.LineF("Temp1$ = DBMS_GET_DATA$(1, %d, %u)", i + 1, form.m_nOptionReferField);
        WriteOptionTrim(menu);
    } else if (i < menu.Entries(form.m_OptionReferList)) {
        fc.out.LineF("Temp1$ = \"%s\"", fc.Literal(form.m_OptionReferList[i]).GetString());
    } else {
        fc.out.Line("Temp1$ = \"\"");
    }
    WriteOptionValue(menu, "Temp1$");
}

// Writes a polling loop in which Temp1% is the run flag, Temp1$ the key and Temp2$ the prompt row.
// With file texts it also relies on Temp2% holding the record count, which
// WriteOptionKeypadFileListing sets, so that listing must be written first.
void writeKeyDispatch(const OptionMenu& menu)
{
    FormContext& fc = menu.fc;
    const CForm& form = menu.Form();
    fc.out.Line("Temp1% = 1");
    WriteOptionPromptLine(menu);
    fc.out.Line("PRINTTEXTBLOCK(1, 0, 0, Temp2$, 0)");
    fc.out.Line("WHILE Temp1% = 1");
    bool first = true;
    // The first call writes the key read; later ones write a bare "ELSE " that joins the next IF
    // into one chain. With no answered options the ESC test simply becomes the first link.
    auto chain = [&] {
        if (first)
            fc.out.Line("Temp1$ = INKEY$");
        else
            fc.out.Raw("ELSE ");
        first = false;
    };
    for (int i : menu.answered) {
        chain();
        fc.out.LineF("IF %s THEN", KeyTestCondition(menu.Digit(i)).c_str());
        // A key whose record is past the file's last picks nothing.
        if (menu.FromFile()) fc.out.LineF("IF Temp2%% >= %d THEN", i + 1);
        fc.out.Line("Temp2$ = Temp2$ + Temp1$");
        fc.out.Line("PRINTTEXTBLOCK(1, 0, 0, Temp2$, 0)");
        // Clearing the flag ends the WHILE at its next test.
        fc.out.Line("Temp1% = 0");
        WriteOptionNextForm(menu);
        if (form.m_bOptionRefer)
            writeReferValue(menu, i);
        else
            WriteOptionDigitValue(menu, menu.Digit(i));
        // Closes the record check before the next "ELSE ", which would otherwise attach to that
        // check instead of the key chain.
        if (menu.FromFile()) fc.out.Line("END IF");
    }
    chain();
    fc.out.Line("IF ASC(Temp1$) = 27 THEN");
    fc.out.Line("Temp1% = 0");
    fc.out.LineF("nFunction%% = %u", form.m_nEscForm);
    // An ESC target of 0 is allowed and only warned about; nFunction% = 0 is still written.
    if (form.m_nEscForm == 0) fc.build.WarningF(genmsg::kEscToExitFormat, fc.Name().GetString());
    // This single END IF closes the whole chain of key tests.
    fc.out.Line("END IF");
    fc.out.Line("WEND");
}

}  // namespace

// The expression must be a BASIC string; numeric variables convert it when the program runs.
void WriteOptionValue(const OptionMenu& menu, const char* expression)
{
    const char* name = menu.variable.m_strName.GetString();
    if (menu.variable.m_nType == 1)
        menu.fc.out.LineF("V_%s%% = VAL(%s)", name, expression);
    else if (menu.variable.m_nType == 2)
        menu.fc.out.LineF("V_%s! = VALR(%s)", name, expression);
    else
        menu.fc.out.LineF("V_%s$ = %s", name, expression);
}

// The digit is known while generating, so no conversion is written: 3 becomes = 3 for a numeric
// variable and = "3" for a string.
void WriteOptionDigitValue(const OptionMenu& menu, int digit)
{
    const char* name = menu.variable.m_strName.GetString();
    if (menu.variable.m_nType == 1 || menu.variable.m_nType == 2)
        menu.fc.out.LineF("V_%s%s = %d", name, suffixOf(menu.variable), digit);
    else
        menu.fc.out.LineF("V_%s$ = \"%d\"", name, digit);
}

// Dereferences menu.file, so it may be called only when the texts come from a file.
void WriteOptionTrim(const OptionMenu& menu)
{
    menu.fc.out.LineF("Temp1$ = %s(Temp1$)", FieldTrimFunction(*menu.file));
}

CString OptionRowPrompt(const OptionMenu& menu, int option, const CString& prompt)
{
    CString what;
    // The label counts from 1: index 0 reads "the prompt of option 1".
    what.Format("the prompt of option %d", option + 1);
    return menu.fc.FitToRow(prompt, menu.textWidth - kRowMarkCells, what);
}

// Only fills Temp2$; printing is left to the caller. An empty title gives no colon either.
void WriteOptionPromptLine(const OptionMenu& menu)
{
    FormContext& fc = menu.fc;
    const CString& title = menu.Form().m_strTitle;
    if (title.IsEmpty()) {
        fc.out.Line("Temp2$ = \"\"");
        return;
    }
    // The row holds the prompt, its colon and the key or entry typed after it.
    const CString prompt = fc.FitToRow(title, fc.Columns() - kRowMarkCells, "the prompt");
    fc.out.LineF("Temp2$ = \"%s:\"", fc.Literal(prompt).GetString());
}

void WriteOptionNextForm(const OptionMenu& menu)
{
    // Every option leads to the same form, the one in target slot 0.
    const DWORD next = menu.Form().m_anItemTarget[0];
    menu.fc.out.LineF("nFunction%% = %u", next);
}

void WriteOptionMenuFormBody(FormContext& fc)
{
    const CForm& form = fc.form;
    const CVariableItem* variable = FindVariable(fc.Doc(), form.m_nOptionVariable);
    if (!variable) {
        // Nothing can be written without the variable, since OptionMenu holds it by reference. The
        // target errors below do not return, so one run can report several.
        fc.build.ErrorF(genmsg::kOptionVariableFormat, fc.Name().GetString());
        return;
    }
    if (form.m_bPassword) WritePasswordBlock(fc);
    // Checks of ours: a target that names no form ends the program at the dispatch loop.
    const DWORD next = form.m_anItemTarget[0];
    if (next != 0 && !FindForm(fc.Doc(), next)) fc.build.ErrorF(genmsg::kNextFormMissingFormat, fc.Name().GetString(), next);
    if (form.m_nEscForm != 0 && !FindForm(fc.Doc(), form.m_nEscForm))
        fc.build.ErrorF(genmsg::kEscFormMissingFormat, fc.Name().GetString(), form.m_nEscForm);

    OptionMenu menu{fc, *variable, nullptr, 0, 0, {}, {}};
    const bool withData = form.m_nOptionSelect != 0;
    menu.optionRows = fc.Rows() - 1;
    // The condition covers both tests: data input and Type1 get the full width, other keypad
    // formats half, such as 10 of 20 columns.
    menu.textWidth = withData || form.m_nMenuFormat == OptionType1 ? fc.Columns() : fc.Columns() / 2;
    // Needs optionRows, which bounds the Type1 list.
    chooseOptions(menu);

    if (form.m_nOptionTextSource != 0) {
        menu.file = FindDataFile(fc.Doc(), form.m_nOptionRefFile);
        if (!menu.file) {
            fc.build.ErrorF(genmsg::kOptionRefFileFormat, fc.Name().GetString());
            return;
        }
        // Stops at the first bad field, so one error is reported at a time. The refer field counts
        // only when the option is on.
        const bool fieldsOk = checkField(menu, form.m_nOptionInputField, "input") &&
                              checkField(menu, form.m_nOptionPromptField, "prompt") &&
                              (!form.m_bOptionRefer || checkField(menu, form.m_nOptionReferField, "refer"));
        if (!fieldsOk) return;
        if (withData) {
            // Read before the open is written, so a failure here leaves no unclosed IF behind.
            const std::optional<int> records = OptionFileRecords(menu);
            if (!records) return;
            WriteOptionFileOpen(menu);
            WriteOptionDataFileListing(menu, *records);
            WriteOptionInputLoop(menu, *records);
        } else {
            // The open ends with IF Temp1% = 1 THEN, so the listing, dispatch and close that
            // follow run only when it succeeded.
            WriteOptionFileOpen(menu);
            WriteOptionKeypadFileListing(menu);
            writeKeyDispatch(menu);
        }
        // The records are read only while the open held; a failed open leaves the form.
        fc.out.Line("DBMS_CLOSE_SEARCH(1)");
        WriteOptionFileFailure(menu);
    } else if (withData) {
        WriteOptionDefinedDataListing(menu);
        // There is no file here, so the record count passed is 0.
        WriteOptionInputLoop(menu, 0);
    } else {
        writeDefinedKeypadListing(menu);
        writeKeyDispatch(menu);
    }
    if (form.m_nOptionInputSource != OptionKeypad) fc.out.Line("SLEEP_READER(1)");
}
