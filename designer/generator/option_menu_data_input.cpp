// Writes the With Data mode of an Option Menu: the listing of the defined options, and the
// input loop that reads the keypad and the reader, lists the options that begin with the
// entry and picks the one equal to it.
#include "designer/generator/option_menu.h"

#include "designer/generator/action_idioms.h"
#include "designer/project/reader_settings.h"

#include <algorithm>

namespace {

// Writes the part of an Option Menu where the user types or scans a value and the matching options
// are listed below it. WriteOptionInputLoop writes one polling loop: a key or scan changes
// Qel_Input$, DataIn% asks for a redraw with the filtered list, and ENTER runs the pick. Scanning%
// keeps the loop alive, and First% makes the next character start a new entry. Temp1% holds the
// key code through a whole pass and Temp2$ the prompt line through the whole loop, so code written
// inside must leave both alone. Options come from the form's lists or from the records of the
// reference data file.
int rowHeight(const OptionMenu& menu) { return menu.fc.Columns() == 20 ? 16 : 20; }
// The limit for Temp3%, which counts the matches and is also their print row: they fill rows 1 to
// 8 on a 20-column screen, otherwise 1 to 6, below the prompt in row 0.
int listRows(const OptionMenu& menu) { return menu.fc.Columns() == 20 ? 8 : 6; }

// Needed before a shorter entry is printed, so that no characters of a longer one stay behind it.
void clearPromptRow(const OptionMenu& menu) { menu.fc.out.LineF("CLR_RECT(0,0,160,%d)", rowHeight(menu)); }

// The defined options that exist: below the option count, with an entry in the values list.
int definedOptions(const OptionMenu& menu)
{
    const CForm& form = menu.Form();
    return std::min(static_cast<int>(form.m_nOptionCount), menu.Entries(form.m_OptionInputList));
}

CString listEntry(const OptionMenu& menu, const std::vector<CString>& list, int i)
{
    // The prompt and refer lists may be shorter than the values list; a missing entry reads as an
    // empty text.
    return i < menu.Entries(list) ? list[i] : CString();
}

// Temp1$ = a defined text chosen by a counter: "IF <counter> = <first + j> THEN" for each
// entry, "" otherwise.
void writeTextByCounter(const OptionMenu& menu, const char* target, const char* counter, int first,
                        const std::vector<CString>& list, int count)
{
    FormContext& fc = menu.fc;
    for (int j = 0; j < count; ++j) {
        // The raw ELSE joins the next IF into an ELSE IF, so a single END IF closes the whole
        // chain.
        if (j) fc.out.Raw("ELSE ");
        fc.out.LineF("IF %s = %d THEN", counter, first + j);
        fc.out.LineF("%s = \"%s\"", target, fc.Literal(listEntry(menu, list, j)).GetString());
    }
    if (count) fc.out.Line("ELSE");
    // Written even for a count of 0, where it stands alone without IF, so the target never keeps
    // an old text.
    fc.out.LineF("%s = \"\"", target);
    if (count) fc.out.Line("END IF");
}

// The cut happens when the generated program runs, because text read from a record is not known at
// build time.
void writeCutTo(const OptionMenu& menu, const char* text) { menu.fc.WriteRuntimeCut(text, menu.fc.Columns()); }

// A record's row of the filtered list, from its input text in Temp1$.
void writeListedRow(const OptionMenu& menu)
{
    FormContext& fc = menu.fc;
    const CForm& form = menu.Form();
    // Matches on the beginning: entry 1 lists both 1 and 10.
    fc.out.Line("IF INSTR(Temp1$, Qel_Input$) = 1 THEN");
    fc.out.Line("IF LEN(Temp1$) > 0 THEN");
    // The row is built in Temp3$ because Temp1$ is needed again below to fetch the prompt.
    fc.out.Line("Temp3$ = Temp1$ + \".\"");
    fc.out.Line("ELSE");
    fc.out.Line("Temp3$ = \"(Null).\"");
    fc.out.Line("END IF");
    if (form.m_nOptionPromptField != 0) {
        fc.out.LineF("Temp1$ = DBMS_GET_DATA$(1, Temp2%%, %u)", form.m_nOptionPromptField);
        fc.out.LineF("Temp3$ = Temp3$ + %s(Temp1$)", FieldTrimFunction(*menu.file));
    } else {
        // Without a prompt field the record number picks the prompt from the form's list: record 1
        // takes the first entry.
        writeTextByCounter(menu, "Temp1$", "Temp2%", 1, form.m_OptionPromptList, menu.Entries(form.m_OptionPromptList));
        fc.out.Line("Temp3$ = Temp3$ + Temp1$");
    }
    writeCutTo(menu, "Temp3$");
    fc.out.Line("Temp3% = Temp3% + 1");
    fc.out.Line("PRINTTEXTBLOCK(1, 0, Temp3%, Temp3$, 0)");
    fc.out.Line("END IF");
    // Advances for every record, matching or not, while Temp3% counts matches only. The WEND
    // closes the WHILE that writeFilteredList wrote before calling this.
    fc.out.Line("Temp2% = Temp2% + 1");
    fc.out.Line("WEND");
}

void writeFilteredList(const OptionMenu& menu, int fileRecords)
{
    FormContext& fc = menu.fc;
    const CForm& form = menu.Form();
    const int rows = listRows(menu);
    if (!menu.FromFile()) {
        const int count = definedOptions(menu);
        fc.out.Line("Temp2% = 0");
        fc.out.Line("Temp3% = 0");
        // Stops at the last option or when the list area is full, whichever comes first.
        fc.out.LineF("WHILE Temp2%% < %d AND Temp3%% < %d", count, rows);
        for (int j = 0; j < count; ++j) {
            if (j) fc.out.Raw("ELSE ");
            fc.out.LineF("IF Temp2%% = %d THEN", j);
            const CString& input = form.m_OptionInputList[j];
            // The row is cut to the screen when it runs: the prompt is cut here already, where
            // a cut can keep two-byte characters whole.
            const int promptCells = std::max(menu.textWidth - input.GetLength() - 1, 0);
            // The 1 taken off is the dot after the value: with a textWidth of 20 and value A12, 16
            // cells are left for the prompt. A value that fills the width leaves 0, not a negative
            // room.
            const CString prompt = fc.CutToCells(listEntry(menu, form.m_OptionPromptList, j), promptCells);
            fc.out.LineF("Temp3$ = \"%s\"", fc.Literal(input).GetString());
            fc.out.LineF("Temp4$ = \"%s\"", fc.Literal(prompt).GetString());
        }
        if (count) fc.out.Line("ELSE");
        fc.out.Line("Temp3$ = \"\"");
        fc.out.Line("Temp4$ = \"\"");
        if (count) fc.out.Line("END IF");
        // The length test keeps options with an empty value out of this list.
        fc.out.Line("IF INSTR(Temp3$, Qel_Input$) = 1 AND LEN(Temp3$) > 0  THEN");
        fc.out.Line("Temp1$ = Temp3$ + \".\" + Temp4$");
        writeCutTo(menu, "Temp1$");
        fc.out.Line("Temp3% = Temp3% + 1");
        fc.out.Line("PRINTTEXTBLOCK(1, 0, Temp3%, Temp1$, 0)");
        fc.out.Line("END IF");
        fc.out.Line("Temp2% = Temp2% + 1");
        fc.out.Line("WEND");
        return;
    }
    // Records are counted from 1, the defined options above from 0.
    fc.out.Line("Temp2% = 1");
    fc.out.Line("Temp3% = 0");
    if (form.m_nOptionInputField != 0) {
        fc.out.LineF("WHILE Temp2%% <= DBMS_GET_COUNT(1) AND Temp3%% < %d", rows);
        fc.out.LineF("Temp1$ = DBMS_GET_DATA$(1, Temp2%%, %u)", form.m_nOptionInputField);
        WriteOptionTrim(menu);
    } else {
        // Values from the form's list are paired with records by number, so the shorter of the two
        // sets the end: 3 records and 10 entries give records 1 to 3. The record count is the one
        // taken at build time, while the branch above asks the file when the program runs.
        const int count = std::min(fileRecords, menu.Entries(form.m_OptionInputList));
        fc.out.LineF("WHILE Temp2%% <= %d AND Temp3%% < %d", count, rows);
        writeTextByCounter(menu, "Temp1$", "Temp2%", 1, form.m_OptionInputList, count);
    }
    writeListedRow(menu);
}

// The end of every branch that picks an option.
void writePicked(const OptionMenu& menu)
{
    // The input loop switches the cursor on after each redraw, so a pick has to switch it off
    // before the form is left.
    menu.fc.out.Line("CURSOR(0)");
    WriteOptionNextForm(menu);
}

// Whether it wrote an IF chain, which the caller's "ELSE" for no match closes.
bool writePick(const OptionMenu& menu, int fileRecords)
{
    FormContext& fc = menu.fc;
    const CForm& form = menu.Form();
    const bool refer = form.m_bOptionRefer != 0;
    if (!menu.FromFile()) {
        // Unlike the list, a pick needs the whole value to be equal. When two options share a
        // value, the first one wins, as the chain stops there.
        for (int j = 0; j < definedOptions(menu); ++j) {
            if (j) fc.out.Raw("ELSE ");
            fc.out.LineF("IF Qel_Input$ = \"%s\" THEN", fc.Literal(form.m_OptionInputList[j]).GetString());
            if (refer) {
                fc.out.LineF("Temp1$ = \"%s\"", fc.Literal(listEntry(menu, form.m_OptionReferList, j)).GetString());
                WriteOptionValue(menu, "Temp1$");
            } else {
                WriteOptionValue(menu, "Qel_Input$");
            }
            writePicked(menu);
        }
        return definedOptions(menu) > 0;
    }
    const DWORD k = form.m_nOptionInputField;
    const DWORD r = form.m_nOptionReferField;
    if (k != 0) {
        // The entry filled like the field, on the side the file's align fills.
        fc.out.Line("Temp1$ = Qel_Input$");
        // With a field length of 6, entry A12 gets three blanks: before it when the align is not
        // 0, after it otherwise. Field numbers start at 1, hence the k - 1.
        fc.out.LineF("WHILE LEN(Temp1$) < %u", menu.file->m_anFieldLength[k - 1]);
        fc.out.Line(menu.file->m_nFieldAlign != 0 ? "Temp1$ = \" \" + Temp1$" : "Temp1$ = Temp1$ + \" \"");
        fc.out.Line("WEND");
        fc.out.LineF("Temp2%% = DBMS_FIND_RECORD(1, %u, Temp1$)", k);
        // This IF is left open on purpose; WriteOptionInputLoop adds the ELSE for no match and the
        // END IF.
        fc.out.Line("IF Temp2% > 0 THEN");
        if (refer && r != 0) {
            fc.out.LineF("Temp1$ = DBMS_GET_DATA$(1, Temp2%%, %u)", r);
            WriteOptionTrim(menu);
        } else if (refer) {
            writeTextByCounter(menu, "Temp1$", "Temp2%", 1, form.m_OptionReferList, menu.Entries(form.m_OptionReferList));
        }
        // Without a refer value the entry is saved as typed, not the padded key in Temp1$.
        WriteOptionValue(menu, refer ? "Temp1$" : "Qel_Input$");
        writePicked(menu);
        return true;
    }
    const int count = std::min(fileRecords, menu.Entries(form.m_OptionInputList));
    for (int j = 0; j < count; ++j) {
        if (j) fc.out.Raw("ELSE ");
        fc.out.LineF("IF Qel_Input$ = \"%s\" THEN", fc.Literal(form.m_OptionInputList[j]).GetString());
        if (refer && r != 0) {
            // Option j stands for record j + 1, so the record number is fixed at build time and no
            // search is needed.
            fc.out.LineF("Temp1$ = DBMS_GET_DATA$(1, %d, %u)", j + 1, r);
            WriteOptionTrim(menu);
        } else if (refer) {
            fc.out.LineF("Temp1$ = \"%s\"", fc.Literal(listEntry(menu, form.m_OptionReferList, j)).GetString());
        }
        WriteOptionValue(menu, refer ? "Temp1$" : "Qel_Input$");
        writePicked(menu);
    }
    // With no option to compare, no IF was written, and the caller must not write an ELSE.
    return count > 0;
}

}  // namespace

void WriteOptionDefinedDataListing(const OptionMenu& menu)
{
    FormContext& fc = menu.fc;
    const CForm& form = menu.Form();
    int row = 1;
    // Starts at row 1 because row 0 belongs to the prompt, and ends at the last option or the last
    // free row.
    for (int j = 0; j < definedOptions(menu) && row <= menu.optionRows; ++j) {
        const CString value = form.m_OptionInputList[j];
        CString text = value.IsEmpty() ? CString("(Null).") : value + ".";
        text += listEntry(menu, form.m_OptionPromptList, j);
        fc.out.LineF("PRINTTEXTBLOCK(1, 0, %d, \"%s\", 0)", row++, fc.Literal(fc.CutToCells(text, menu.textWidth)).GetString());
    }
}

void WriteOptionInputLoop(const OptionMenu& menu, int fileRecords)
{
    FormContext& fc = menu.fc;
    const CForm& form = menu.Form();
    const DWORD source = form.m_nOptionInputSource;
    const int width = fc.Columns();
    if (source != OptionKeypad) fc.out.Line("SLEEP_READER(0)");
    fc.out.Line("Scanning% = 1");
    // Makes the first pass draw the prompt line and the list before any key is pressed.
    fc.out.Line("DataIn% = 1");
    fc.out.Line("Qel_Input$ = \"\"");
    WriteOptionPromptLine(menu);
    fc.out.Line("PRINTTEXTBLOCK(1, 0, 0, Temp2$, 0)");
    fc.out.Line("First% = 1");
    fc.out.Line("WHILE Scanning% = 1");
    fc.out.Line("Temp1$ = INKEY$");
    fc.out.Line("Temp1% = ASC(Temp1$)");
    if (source != OptionKeypad) {
        // A scan replaces the entry and counts as ENTER.
        fc.out.Line("IF DECODE <> 0 THEN");
        fc.out.Line("Qel_Input$ = GET_READER_DATA$(1,2)");
        clearPromptRow(menu);
        const CDravikDoc& doc = fc.Doc();
        // Decided at build time: the line is written only for reader type 1 with a vibrator
        // setting other than 0.
        if (doc.m_nReaderType == 1 && doc.m_Reader1D.Word(ccd::kSetupVibrator) != 0) fc.out.Line("VIBRATOR(1)");
        // Sends the scan through the ENTER branches below, both the redraw and the pick.
        fc.out.Line("Temp1% = 13");
        fc.out.Line("END IF");
    }
    fc.out.Line("IF Temp1% = 13 THEN");
    fc.out.Line("DataIn% = 1");
    // Assumes a pick; the no match branch further down sets Scanning% back to 1 and so keeps the
    // loop running.
    fc.out.Line("Scanning% = 0");
    // An entry that matched nothing stays on screen, and the next character typed replaces it.
    fc.out.Line("First% = 1");
    // With the reader as the only source, the keypad can still send ENTER and ESC but cannot edit
    // the entry.
    if (source != OptionReader) {
        fc.out.Line("ELSE IF Temp1% = 8 THEN");
        fc.out.Line("Temp2% = LEN(Qel_Input$)");
        fc.out.Line("Temp2% = Temp2% - 1");
        fc.out.Line("Qel_Input$ = LEFT$(Qel_Input$, Temp2%)");
        fc.out.Line("DataIn% = 1");
        clearPromptRow(menu);
        // Accepts codes 32 to 127; control keys other than those tested above do not change the
        // entry.
        fc.out.Line("ELSE IF Temp1% > 31 AND Temp1% < 128 THEN");
        fc.out.Line("IF First% = 1 THEN");
        fc.out.Line("Qel_Input$ = Temp1$");
        clearPromptRow(menu);
        fc.out.Line("ELSE");
        fc.out.Line("Qel_Input$ = Qel_Input$ + Temp1$");
        fc.out.Line("END IF");
        fc.out.Line("DataIn% = 1");
        fc.out.Line("First% = 0");
    }
    fc.out.Line("END IF");
    fc.out.Line("IF DataIn% = 1 THEN");
    fc.out.Line("Qel_Print$ = Temp2$ + Qel_Input$");
    // Only the last row of a long line is shown: at width 20 a length of 45 leaves 5 characters,
    // while 40 gives 0, which is turned into a full row of 20.
    fc.out.LineF("IF LEN(Qel_Print$) > %d THEN", width);
    clearPromptRow(menu);
    // The last row of the line: a full one when the length is a multiple of the width.
    fc.out.LineF("Temp2%% = LEN(Qel_Print$) MOD %d", width);
    fc.out.Line("IF Temp2% = 0 THEN");
    fc.out.LineF("Temp2%% = %d", width);
    fc.out.Line("END IF");
    fc.out.Line("Qel_Print$ = RIGHT$(Qel_Print$, Temp2%)");
    fc.out.Line("END IF");
    fc.out.Line("CURSOR(0)");
    // Clears everything below the prompt row first, so that options which no longer match
    // disappear.
    fc.out.LineF("CLR_RECT(0,%d,160,160)", rowHeight(menu));
    writeFilteredList(menu, fileRecords);
    fc.out.Line("PRINTTEXTBLOCK(1,0,0,Qel_Print$,0)");
    fc.out.Line("SETTEXTBLOCKCUR(1, LEN(Qel_Print$), 0)");
    fc.out.Line("CURSOR(1)");
    // No redraw until a key or scan changes something again.
    fc.out.Line("DataIn% = 0");
    fc.out.Line("END IF");
    // Comes after the redraw, so the entry and its list are already on screen when it is compared.
    fc.out.Line("IF Temp1% = 13 THEN");
    // No match: the loop goes on with the entry shown.
    if (writePick(menu, fileRecords)) {
        fc.out.Line("ELSE");
        fc.out.Line("Scanning% = 1");
        fc.out.Line("END IF");
    } else {
        fc.out.Line("Scanning% = 1");
    }
    // Continues the IF on Temp1% = 13, which is why the pick's own chain must be closed before
    // this line.
    fc.out.Line("ELSE IF Temp1% = 27 THEN");
    fc.out.Line("Scanning% = 0");
    fc.out.Line("Cancel% = 1");
    fc.out.Line("CURSOR(0)");
    // The loop ends with the ESC form in nFunction%; Cancel% tells the code after it that nothing
    // was picked.
    fc.out.LineF("nFunction%% = %u", form.m_nEscForm);
    fc.out.Line("END IF");
    fc.out.Line("WEND");
}
