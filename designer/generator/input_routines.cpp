// Writes the shared input routines FN_INPUT_B (keypad and reader), FN_INPUT_K (keypad) and
// FN_INPUT_S (reader).
#include "designer/generator/box_geometry.h"
#include "designer/generator/shared_routines.h"

namespace {

// Writes one input routine as a SUB of the terminal program: a box with prompt and value, and a
// loop that polls keys and reader until Enter, an unconfirmed scan or ESC ends it. Each pass of
// the written loop takes a key, lets a barcode replace the value, acts on the key code and redraws
// if something changed. The steps share the program's variables: Temp1% carries the key code,
// Qel_Input$ the value, Input_Pos% the cursor and DataIn% the reason for a redraw. The routine
// kind decides which pieces are written, so the order in Write() is the order of the program.
class InputRoutineWriter {
public:
    InputRoutineWriter(ProgramWriter& out, InputRoutine routine, DWORD bigFont, bool goodReadVibration)
        : m_out(out), m_routine(routine), m_bigFont(bigFont), m_box(BoxFor(bigFont)),
          m_vibration(goodReadVibration)
    {
    }

    void Write()
    {
        head();
        startInput();
        m_out.Line("WHILE Scanning% = 1");
        m_out.Line("Temp1$ = INKEY$");
        m_out.Line("Temp1% = ASC(Temp1$)");
        // Must stand between the key read and keys(): a scan that needs no confirmation puts 13
        // into Temp1%, and keys() then ends the input in the same pass.
        if (reads()) barcode();
        keys();
        if (edits())
            editRedraw();
        else
            readerRedraw();
        m_out.Line("WEND");
        tail();
    }

private:
    bool reads() const { return m_routine != InputRoutine::Keypad; }
    bool edits() const { return m_routine != InputRoutine::Reader; }
    // Only the keypad routine reads the menu password, shown as asterisks.
    bool masks() const { return m_routine == InputRoutine::Keypad; }
    int columns() const { return m_box.innerColumns; }
    int page() const { return m_box.PageCharacters(); }
    // The value as the box shows it.
    const char* shown() const { return masks() ? "Qel_Shown$" : "Qel_Input$"; }

    const char* name() const
    {
        switch (m_routine) {
        case InputRoutine::KeypadAndReader: return "FN_INPUT_B";
        case InputRoutine::Keypad: return "FN_INPUT_K";
        case InputRoutine::Reader: return "FN_INPUT_S";
        }
        // Reached only by a value outside the three cases.
        return "";
    }

    // Masks a copy, so Qel_Input$ keeps the real text for the caller. The copy has the same length
    // ("1234" shows as "****"), so page and cursor arithmetic on Qel_Input$ fits both. It has to
    // be renewed before printing whenever the value has changed.
    void maskValue()
    {
        m_out.Line("Qel_Shown$ = Qel_Input$");
        m_out.Line("IF Qel_Password% = 1 THEN");
        m_out.Line("Qel_Shown$ = STRING$(LEN(Qel_Input$), \"*\")");
        m_out.Line("END IF");
    }

    void head()
    {
        m_out.LineF("SUB %s", name());
        m_out.LineF("Temp1%% = DEFINETEXTBLOCK_COLOR(3,3,2,0,%d,%d,%d,%d)", m_box.frameColumns, m_box.frameRows,
                    m_box.frameX, m_box.frameY);
        m_out.Line("Temp1% = SETTEXTBLOCK(3,1)");
        m_out.LineF("PRINTTEXTBLOCK(3,0,0,\"%s\",0)", InputFrameText(m_bigFont).GetString());
        m_out.LineF("Temp1%% = DEFINETEXTBLOCK_COLOR(2,3,2,0,%d,%d,%d,%d)", m_box.innerColumns, m_box.innerRows,
                    m_box.innerX, m_box.innerY);
        m_out.Line("Temp1% = SETTEXTBLOCK(2,1)");
        m_out.Line("DisplayLine% = 1");
        m_out.Line("Prompt_Len% = LEN(Qel_Prompt$)");
        // Rows the prompt takes, rounded up by whole-number division: with 20 columns, 25
        // characters give (25+19)/20 = 2, and an empty prompt gives 0.
        m_out.LineF("PromptLine%% = (Prompt_Len%%+%d)/%d", columns() - 1, columns());
        m_out.Line("BlockID% = 2");
        m_out.Line("Y% = 0");
        m_out.Line("MaxLine% = 3");
        // Also the row width for placeCursor() and the row moves in editingKeys(), so it must be
        // set before the loop starts.
        m_out.LineF("MaxLineChar%% = %d", columns());
        if (masks()) maskValue();
        m_out.LineF("Qel_Print$ = %s", shown());
        m_out.Line("Y% = GETTEXTBLOCKCUR_Y(2) + 1");
        m_out.Line("GOSUB FN_PrintLine");
    }

    // Column and row count from 0, and the value starts on the row after the prompt. With 20
    // columns, a one-row prompt and position 45, the column is 5 and the row (2+1) MOD 3 = 0, the
    // top of the second page.
    void placeCursor()
    {
        m_out.Line("InputX% = Input_Pos% MOD MaxLineChar%");
        m_out.Line("InputY% = (Input_Pos%/MaxLineChar% + PromptLine%) MOD 3");
        m_out.Line("LOCATE InputX%, InputY%");
    }

    void startInput()
    {
        if (reads()) {
            m_out.Line("SLEEP_READER(0)");
            m_out.Line("IF AutoScan% = 1 THEN");
            m_out.Line("SIM_SCANKEY_PRESS(1)");
            m_out.Line("END IF");
        }
        // Editing starts behind the last character of the offered value, so typing appends to it.
        if (edits()) {
            m_out.Line("Qel_InputLen% = LEN(Qel_Input$)");
            m_out.Line("Input_Pos% = Qel_InputLen%");
            placeCursor();
        }
        m_out.Line("Scanning% = 1");
        // Tells the redraw what happened: 1 start, scan or Enter, 2 a move back, 3 a deletion, 4 a
        // move forward, 5 a typed character, 0 nothing to draw. Starting at 1 makes the first pass
        // draw prompt and value before a key arrives.
        m_out.Line("DataIn% = 1");
        m_out.Line("Scanned% = 0");
        if (reads()) m_out.Line("BarcodeType% = 0");
        // Passed to DATAMAGIC_RUN$ as the origin of the value: a scan sets 1, a typed character
        // sets 0 again. The other two routines have one origin and pass it as a constant.
        if (m_routine == InputRoutine::KeypadAndReader) m_out.Line("DataFrom% = 0");
    }

    void barcode()
    {
        m_out.Line("IF DECODE <> 0 THEN");
        // A scan replaces the whole value, whatever was typed before and wherever the cursor
        // stood.
        m_out.Line("Qel_Input$ = GET_READER_DATA$(1,2)");
        if (m_routine == InputRoutine::Reader) m_out.Line("DataIn% = 1");
        // The length limit holds only while Qel_Bound% is 1: with Qel_MaxLen% 10, a barcode of 13
        // characters keeps its first 10.
        m_out.Line("IF Qel_Bound% = 1 THEN");
        m_out.Line("IF LEN(Qel_Input$) > Qel_MaxLen% THEN");
        m_out.Line("Qel_Input$ = LEFT$(Qel_Input$, Qel_MaxLen%)");
        m_out.Line("END IF");
        m_out.Line("END IF");
        // 13 is the code keys() takes as Enter. With ReadConfirm% set, the value is only shown and
        // the loop waits for the key.
        m_out.Line("IF ReadConfirm% = 0 THEN");
        m_out.Line("Temp1% = 13");
        m_out.Line("END IF");
        if (m_vibration) m_out.Line("VIBRATOR(1)");
        // The cursor goes to the new end, as the old position could lie beyond a shorter scanned
        // value.
        if (m_routine == InputRoutine::KeypadAndReader) {
            m_out.Line("DataIn% = 1");
            m_out.Line("DataFrom% = 1");
            m_out.Line("Qel_InputLen% = LEN(Qel_Input$)");
            m_out.Line("Input_Pos% = Qel_InputLen%");
        }
        m_out.Line("END IF");
    }

    // Runs only in the Enter branch of keys(), so overwriting Temp1$ and Temp1% disturbs no later
    // key test.
    void dataMagic()
    {
        m_out.Line("IF DataMagic% = 1 THEN");
        switch (m_routine) {
        case InputRoutine::KeypadAndReader:
            m_out.Line("BarcodeType% = GET_READER_CODETYPE");
            m_out.Line("Temp1$ = DATAMAGIC_RUN$(DataMagicProfile$, DataFrom%, BarcodeType%, Qel_Input$)");
            break;
        case InputRoutine::Keypad:
            m_out.Line("Temp1$ = DATAMAGIC_RUN$(DataMagicProfile$, 0, 0, Qel_Input$)");
            break;
        case InputRoutine::Reader:
            m_out.Line("BarcodeType% = GET_READER_CODETYPE");
            m_out.Line("Temp1$ = DATAMAGIC_RUN$(DataMagicProfile$, 1, BarcodeType%, Qel_Input$)");
            break;
        }
        m_out.Line("Temp1% = DATAMAGIC_STA");
        // Any status but 1 keeps the value as entered; the caller reads DATAMAGIC_STA again to
        // report it.
        m_out.Line("IF Temp1% = 1 THEN");
        m_out.Line("Qel_Input$ = Temp1$");
        m_out.Line("END IF");
        m_out.Line("END IF");
    }

    void clampBelow(const char* limit)
    {
        m_out.LineF("IF Input_Pos%% < %s THEN", limit);
        m_out.LineF("Input_Pos%% = %s", limit);
        m_out.Line("END IF");
    }

    // The right part leaves out the character at the cursor, so typing overwrites and deleting
    // closes the gap. "ABCD" at position 1 splits into "A" and "CD"; typing X gives "AXCD".
    void splitAtCursor()
    {
        m_out.Line("InputLeft$ = LEFT$(Qel_Input$, Input_Pos%)");
        m_out.Line("InputRight$ = RIGHT$(Qel_Input$, LEN(Qel_Input$) - Input_Pos% - 1)");
    }

    void keys()
    {
        m_out.Line("IF Temp1% = 13 OR Scanned% = 1 THEN");
        if (edits()) m_out.Line("DataIn% = 1");
        m_out.Line("Scanning% = 0");
        dataMagic();
        // The rule run may have changed the value's length, so length and cursor are taken afresh
        // before the last redraw.
        if (m_routine != InputRoutine::KeypadAndReader) {
            m_out.Line("Qel_InputLen% = LEN(Qel_Input$)");
            m_out.Line("Input_Pos% = Qel_InputLen%");
        }
        // Writes only ELSE IF branches, as typing() does, so both calls must stay between the
        // opening IF and its END IF.
        if (edits()) editingKeys();
        // ESC empties the value, and nothing in the routine sets Cancel% back to 0.
        m_out.Line("ELSE IF Temp1% = 27 THEN");
        m_out.Line("Qel_Input$ = \"\"");
        m_out.Line("Scanning% = 0");
        // Callers leave the form through Cancel%; every routine sets it on ESC.
        m_out.Line("Cancel% = 1");
        if (edits()) typing();
        m_out.Line("END IF");
    }

    void editingKeys()
    {
        m_out.Line("ELSE IF Temp1% = 5 THEN");
        // The cursor is hidden until editRedraw() shows it again, which it does only for a DataIn%
        // above 0. Each branch that hides it therefore has to set DataIn%.
        m_out.Line("CURSOR(0)");
        // A row move that would leave the value is undone, not clamped: with 20 columns, going
        // back from position 12 gives -8, so the cursor returns to 12.
        m_out.Line("Temp2% = Input_Pos%");
        m_out.Line("Input_Pos% = Input_Pos% - MaxLineChar%");
        m_out.Line("IF Input_Pos% < 0 THEN");
        m_out.Line("Input_Pos% = Temp2%");
        m_out.Line("END IF");
        m_out.Line("DataIn% = 2");
        m_out.Line("ELSE IF Temp1% = 6 THEN");
        m_out.Line("CURSOR(0)");
        m_out.Line("Temp2% = Input_Pos%");
        m_out.Line("Input_Pos% = Input_Pos% + MaxLineChar%");
        // The position may equal the length, the place behind the last character where typing
        // appends.
        m_out.Line("IF Input_Pos% > Qel_InputLen% THEN");
        m_out.Line("Input_Pos% = Temp2%");
        m_out.Line("END IF");
        m_out.Line("DataIn% = 4");
        m_out.Line("ELSE IF Temp1% = 7 THEN");
        m_out.Line("CURSOR(0)");
        m_out.Line("Input_Pos% = Input_Pos% - 1");
        clampBelow("0");
        m_out.Line("DataIn% = 2");
        m_out.Line("ELSE IF Temp1% = 8 THEN");
        m_out.Line("CURSOR(0)");
        // Steps back first, so the split drops the character before the old cursor: "ABCD" at
        // position 2 becomes "ACD".
        m_out.Line("Input_Pos% = Input_Pos% - 1");
        clampBelow("0");
        splitAtCursor();
        m_out.Line("Qel_Input$ = InputLeft$ + InputRight$");
        m_out.Line("Qel_InputLen% = LEN(Qel_Input$)");
        m_out.Line("DataIn% = 3");
        m_out.Line("ELSE IF Temp1% = 11 THEN");
        m_out.Line("CURSOR(0)");
        m_out.Line("Input_Pos% = Input_Pos% + 1");
        m_out.Line("IF Input_Pos% > Qel_InputLen% THEN");
        m_out.Line("Input_Pos% = Qel_InputLen%");
        m_out.Line("END IF");
        m_out.Line("DataIn% = 4");
    }

    void typing()
    {
        m_out.Line("ELSE IF Temp1% > 31 AND Temp1% < 128 THEN");
        m_out.Line("CURSOR(0)");
        if (m_routine == InputRoutine::KeypadAndReader) m_out.Line("DataFrom% = 0");
        // Testing the position is enough because typing overwrites: only a character typed at the
        // end makes the value longer. With Qel_MaxLen% 10, position 9 still takes one and position
        // 10 does not.
        m_out.Line("IF Qel_Bound% <> 1 OR Input_Pos% < Qel_MaxLen% THEN");
        splitAtCursor();
        m_out.Line("Qel_Input$ = InputLeft$ + Temp1$ + InputRight$");
        m_out.Line("Input_Pos% = Input_Pos% + 1");
        m_out.Line("Qel_InputLen% = LEN(Qel_Input$)");
        m_out.Line("END IF");
        m_out.Line("DataIn% = 5");
    }

    void capAtPage()
    {
        m_out.LineF("IF Temp2%% > %d THEN", page());
        m_out.LineF("Temp2%% = %d", page());
        m_out.Line("END IF");
    }

    // Steps shared by both redraws: from the page number in Temp1%, print the prompt's and
    // the value's rows of that page.
    void printPage()
    {
        const int w = columns();
        // First row of the page, counted from 1 over prompt and value together: page 1 starts at
        // row 1, page 2 at row 4. With prompt and value both empty the page number is 0, which the
        // next test lifts to row 1.
        m_out.Line("DisplayLine% = Temp1%*3-2");
        m_out.Line("IF DisplayLine% < 1 THEN");
        m_out.Line("DisplayLine% = 1");
        m_out.Line("END IF");
        // The page starts below the prompt, so it holds value text only. With 20 columns and a
        // one-row prompt, page 2 starts at character (4-1-1)*20+1 = 41; a value of 45 characters
        // leaves 5 to print.
        m_out.Line("IF DisplayLine% > PromptLine% THEN");
        m_out.LineF("Temp1%% = (DisplayLine%% - PromptLine%% - 1)*%d + 1", w);
        m_out.Line("Temp2% = LEN(Qel_Input$) - Temp1% + 1");
        capAtPage();
        m_out.LineF("Qel_Print$ = MID$(%s, Temp1%%, Temp2%%)", shown());
        m_out.Line("PRINTTEXTBLOCK(2,0,0,Qel_Print$,0)");
        m_out.Line("ELSE");
        // The part of the prompt not shown on earlier pages: of 70 characters in 20 columns, page
        // 2 shows the last 10.
        m_out.LineF("Temp1%% = Prompt_Len%% - (DisplayLine%% - 1)*%d", w);
        m_out.Line("Qel_Print$ = RIGHT$(Qel_Prompt$,Temp1%)");
        m_out.Line("PRINTTEXTBLOCK(2,0,0,Qel_Print$,0)");
        m_out.LineF("IF (LEN(Qel_Print$) MOD %d) = 0 THEN", w);
        m_out.LineF("Temp1%% = LEN(Qel_Print$)/%d", w);
        m_out.Line("ELSE");
        m_out.LineF("Temp1%% = LEN(Qel_Print$)/%d + 1", w);
        m_out.Line("END IF");
        // The value gets the rows the prompt leaves free. Those 10 characters take one row, so 40
        // characters of the value follow from row 1, counted from 0.
        m_out.LineF("Temp2%% = (3- Temp1%%)*%d", w);
        m_out.LineF("Qel_Print$ = LEFT$(%s, Temp2%%)", shown());
        m_out.Line("PRINTTEXTBLOCK(2,0,Temp1%,Qel_Print$,0)");
        m_out.Line("END IF");
    }

    void editRedraw()
    {
        const int w = columns();
        m_out.Line("IF DataIn% > 0 THEN");
        m_out.Line("CLS");
        // The value may have changed since head() masked it.
        if (masks()) maskValue();
        // the page of the cursor's character after a move or a delete, else of the one
        // before the cursor
        m_out.Line("IF DataIn% = 2 OR DataIn% = 3 OR DataIn% = 4 THEN");
        // With 20 columns, a one-row prompt and position 40, this gives page (1+3+2)/3 = 2, while
        // the other formula gives (1+2+2)/3 = 1.
        m_out.LineF("Temp1%% = (PromptLine%% + (Input_Pos%%+%d)/%d + 2)/3", w, w);
        m_out.Line("ELSE");
        m_out.LineF("Temp1%% = (PromptLine%% + (Input_Pos%%+%d)/%d + 2)/3", w - 1, w);
        m_out.Line("END IF");
        printPage();
        placeCursor();
        // A typed character has filled the last cell of the page, so the cursor wraps to the top
        // left while the full page is still shown. The next page is drawn instead, from the cursor
        // on, and is blank when nothing follows.
        m_out.Line("IF DataIn% = 5 AND InputX% = 0 AND InputY% = 0 THEN");
        m_out.Line("CLS");
        m_out.Line("Temp2% = LEN(Qel_Input$) - Input_Pos%");
        capAtPage();
        m_out.LineF("Qel_Print$ = MID$(%s, Input_Pos%%+1, Temp2%%)", shown());
        m_out.Line("PRINTTEXTBLOCK(2,0,0,Qel_Print$,0)");
        placeCursor();
        m_out.Line("END IF");
        m_out.Line("CURSOR(1)");
        m_out.Line("DataIn% = 0");
        m_out.Line("END IF");
    }

    void readerRedraw()
    {
        const int w = columns();
        m_out.Line("IF DataIn% = 1 THEN");
        m_out.Line("CLS");
        // Shows the page with the end of the value: 20 columns, a one-row prompt and 45 characters
        // give (1+3+2)/3 = 2.
        m_out.LineF("Temp1%% = (PromptLine%% + (LEN(Qel_Input$)+%d)/%d + 2)/3", w - 1, w);
        printPage();
        m_out.Line("CURSOR(1)");
        m_out.Line("DataIn% = 0");
        m_out.Line("END IF");
    }

    void tail()
    {
        // Undoes the reader steps of startInput() in reverse order. AutoScan% is tested again, so
        // it must not change during the input, or the press and its release would not pair up.
        if (reads()) {
            m_out.Line("IF AutoScan% = 1 THEN");
            m_out.Line("SIM_SCANKEY_PRESS(0)");
            m_out.Line("WAIT(200)");
            m_out.Line("END IF");
            m_out.Line("SLEEP_READER(1)");
        }
        if (m_routine == InputRoutine::Reader) m_out.Line("OFF READER(1)");
        m_out.Line("RESETTEXTBLOCK(2)");
        m_out.Line("RESETTEXTBLOCK(3)");
        m_out.Line("END SUB");
        m_out.EmptyLine();
    }

    ProgramWriter& m_out;
    InputRoutine m_routine;
    DWORD m_bigFont;
    // Held by reference, so the geometry BoxFor returns has to outlive the writer.
    const BoxGeometry& m_box;
    bool m_vibration;
};

}  // namespace

void WriteInputRoutine(ProgramWriter& out, InputRoutine routine, DWORD bigFont, bool goodReadVibration)
{
    InputRoutineWriter(out, routine, bigFont, goodReadVibration).Write();
}
