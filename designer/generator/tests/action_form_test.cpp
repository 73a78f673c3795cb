// The form routine frame, the Action form body with Display actions and the form end, the
// Re-Action labels, and the idioms the action writers share.
#include "designer/generator/form_messages.h"
#include "designer/generator/form_routine.h"
#include "form_writer.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace gentest;

namespace {

// Ends each given line with CR LF, the last one too, so an expected text built here matches whole
// program lines. An empty list gives an empty text.
std::string lines(std::initializer_list<const char*> each)
{
    std::string text;
    for (const char* line : each) (text += line) += "\r\n";
    return text;
}

// Plain substring search that knows nothing of lines: a part has to bring its own "\r\n" to pin
// down where a line ends.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Action n's code: from its head's first line to the next action's head.
std::string actionCode(const std::string& routine, int n)
{
    // The head joins two neighbours: for n = 3 it is "PreLine3$ = AfterLine2$". Form routines
    // write it for empty actions too, so it serves as the border between slots.
    const std::string head = "PreLine" + std::to_string(n) + "$ = AfterLine" + std::to_string(n - 1) + "$\r\n";
    const std::string next = "PreLine" + std::to_string(n + 1) + "$ = AfterLine" + std::to_string(n) + "$\r\n";
    size_t start = routine.find(head);
    if (start == std::string::npos) return {};
    // Searching from start on keeps an equal line earlier in the routine from being taken as the
    // end.
    size_t end = routine.find(next, start);
    // The next head is left out of the slice. When there is none, the slice runs to the end of the
    // routine and takes in the form end as well.
    return routine.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Turns slot n, counted from 1, into a Display action. Source 0 shows the prompt alone, 1 a data
// file field and 2 a variable; the returned reference lets the caller set the file, field or
// variable that goes with it.
CFormAction& display(CForm& form, int n, DWORD source, DWORD mode, const char* prompt = "Hi")
{
    CFormAction& action = form.m_Actions[n - 1];
    action.m_nKind = ActionDisplay;
    action.m_nDisplaySource = source;
    action.m_nDisplayMode = mode;
    action.m_strCaption = prompt;
    return action;
}

}  // namespace

// Kind 9 has no body of its own, so what is left is what surrounds a form body: the text block is
// defined and selected first and released last. The form's number, 6, becomes part of the SUB's
// name.
TEST(FormFrame, AnUnknownKindIsTheFrameAlone)
{
    FormWriter writer;
    CForm& form = AddForm(writer.doc, 6, 9);
    EXPECT_EQ(writer.Routine(form), lines({"SUB FN_DRAVIK6", "Temp1% = DEFINETEXTBLOCK_COLOR(1,3,2,0,20,9,0,0)",
                                           "Temp1% = SETTEXTBLOCK(1, 1)", "RESETTEXTBLOCK(1)", "END SUB"}));
    // The form is left pointing at the build output that the routine was written with.
    EXPECT_EQ(form.m_pLog, &writer.output);
}

// The sixth and seventh numbers are the columns and rows of the text block. The big font gives 16
// by 8 and the small one 20 by 10, and a status bar takes one row, so 8 becomes 7.
TEST(FormFrame, TextBlockOneByFontAndStatusBar)
{
    struct Case {
        DWORD bigFont;
        BOOL statusBar;
        const char* line;
    };
    for (const Case& c : {Case{1, TRUE, "Temp1% = DEFINETEXTBLOCK_COLOR(1,3,2,0,16,7,0,0)"},
                          Case{1, FALSE, "Temp1% = DEFINETEXTBLOCK_COLOR(1,3,2,0,16,8,0,0)"},
                          Case{0, FALSE, "Temp1% = DEFINETEXTBLOCK_COLOR(1,3,2,0,20,10,0,0)"}}) {
        FormWriter writer;
        writer.bigFont = c.bigFont;
        writer.doc.m_bStatusBar = c.statusBar;
        EXPECT_EQ(CountLine(writer.Routine(AddForm(writer.doc, 1, 7)), c.line), 1) << c.line;
    }
}

// A menu body runs inside a WHILE loop. Its WEND has to come before the text block is released, or
// the loop would go on with a block that is gone; CheckBlocks returns an empty text when all
// blocks are closed in order.
TEST(FormFrame, AMenuRoutineEndsWithTheLoopsWend)
{
    FormWriter writer;
    const std::string routine = writer.Routine(AddForm(writer.doc, 2, MenuForm));
    EXPECT_TRUE(routine.ends_with(lines({"END IF", "WEND", "RESETTEXTBLOCK(1)", "END SUB"})));
    EXPECT_EQ(CheckBlocks(routine), "");
}

// Goes through the display settings that show the text: 2 goes on at once, 1 holds until a key is
// pressed, and the higher ones wait (mode - 2) * 100, so 4 gives WAIT(200) and 12 gives
// WAIT(1000).
TEST(DisplayAction, FirstActionWithThePromptAloneByDisplaySetting)
{
    struct Case {
        DWORD mode;
        const char* hold;  // between the print and the screen-full check
    };
    // A print that waited on a full last page has cleared it: no second wait on the empty screen.
    for (const Case& c : {Case{2, ""}, Case{1, "IF Qel_PageWaited% = 0 THEN\r\nWHILE INKEY$ = \"\"\r\nWEND\r\nEND IF\r\n"},
                          Case{4, "IF Qel_PageWaited% = 0 THEN\r\nWAIT(200)\r\nEND IF\r\n"},
                          Case{12, "IF Qel_PageWaited% = 0 THEN\r\nWAIT(1000)\r\nEND IF\r\n"}}) {
        FormWriter writer;
        CForm& form = AddForm(writer.doc, 1);
        display(form, 1, 0, c.mode, "Say \"hi\"");
        // The whole action in order: the line and block values that FN_PrintLine works with, the
        // text with its quotes doubled for a BASIC string, the print, the hold, and the check for
        // a full screen. With MaxLine% = 9 the last row is 8, and reaching it clears both the
        // screen and Qel_Print$.
        const std::string expected = lines({"PreLine1$ = AfterLine0$", "Y% = 0", "BlockID% = 1", "MaxLine% = 9",
                                            "MaxLineChar% = 20", "Qel_Print$ = \"Say \"\"hi\"\"\"",
                                            "GOSUB FN_PrintLine"}) +
                                     c.hold +
                                     lines({"Temp1% = GETTEXTBLOCKCUR_Y(1)", "IF Temp1% = 8 THEN", "Qel_Print$ = \"\"",
                                            "CLS", "END IF", "AfterLine1$ = Qel_Print$"});
        EXPECT_EQ(actionCode(writer.Routine(form), 1), expected) << c.mode;
        // The action calls FN_PrintLine, so it has to mark the document as using it.
        EXPECT_TRUE(writer.doc.m_bPrintLineUsed);
    }
}

// Setting 0 drops the prompt, the print and the hold, but the head, the screen check and the
// AfterLine3$ tail stay, because action 4 starts from AfterLine3$.
TEST(DisplayAction, SettingNoneShowsNothingButKeepsTheFrameOfTheAction)
{
    FormWriter writer;
    CForm& form = AddForm(writer.doc, 1);
    display(form, 3, 2, 0).m_nDisplayVariable = 99;  // not even looked at
    EXPECT_EQ(actionCode(writer.Routine(form), 3),
              lines({"PreLine3$ = AfterLine2$", "Y% = 0", "BlockID% = 1", "MaxLine% = 9", "MaxLineChar% = 20",
                     "Temp1% = GETTEXTBLOCKCUR_Y(1)", "IF Temp1% = 8 THEN", "Qel_Print$ = \"\"", "CLS", "END IF",
                     "AfterLine3$ = Qel_Print$"}));
    // The mark is set even though this action holds no GOSUB FN_PrintLine.
    EXPECT_TRUE(writer.doc.m_bPrintLineUsed);
    // Variable 99 does not exist, so a report here would mean that the source was looked up in
    // spite of setting 0.
    EXPECT_TRUE(writer.Reports().empty());
}

// The variable's type picks the suffix of its name: 0 gives $, 1 gives % and 2 gives !. The two
// number types go through STR$, since the shown text is put together as a string.
TEST(DisplayAction, VariablesByTypeAndTheBreakAwarePrint)
{
    FormWriter writer;
    AddVariable(writer.doc, 1, "Text", 0);
    AddVariable(writer.doc, 2, "Count", 1);
    AddVariable(writer.doc, 3, "Price", 2);
    CForm& form = AddForm(writer.doc, 1);
    display(form, 1, 2, 2, "A:").m_nDisplayVariable = 1;
    display(form, 2, 2, 2, "B:").m_nDisplayVariable = 2;
    display(form, 3, 2, 2, "C:").m_nDisplayVariable = 3;
    const std::string routine = writer.Routine(form);
    EXPECT_TRUE(contains(actionCode(routine, 1), lines({"Temp1% = 2", "Temp1$ = \"A:\"", "Temp2$ = V_Text$"})));
    EXPECT_TRUE(contains(actionCode(routine, 2), "Temp2$ = STR$(V_Count%)\r\n"));
    EXPECT_TRUE(contains(actionCode(routine, 3), "Temp2$ = STR$(V_Price!)\r\n"));
    // A text without a line break goes to FN_PrintLine and one that holds CR LF goes to
    // FN_PrintData. The choice is made when the program runs, because a variable's content is not
    // known when it is written.
    EXPECT_TRUE(contains(actionCode(routine, 3),
                         lines({"END IF", "END IF", "Temp1$ = CHR$(13) + CHR$(10)", "Temp3% = INSTR(Qel_Print$, Temp1$)",
                                "IF Temp3% = 0 THEN", "GOSUB FN_PrintLine", "ELSE", "GOSUB FN_PrintData", "END IF"})));
    EXPECT_EQ(CheckBlocks(routine), "");
}

// The reverse of setting 0: with a setting that shows something, a source that can not be found is
// reported once and the action breaks off there.
TEST(DisplayAction, BadSourcesAreErrorsThatEndTheActionWithoutItsTail)
{
    struct Case {
        DWORD source, file, field, variable;
        const char* format;
    };
    const Case cases[] = {
        {1, 1, 0, 0, genmsg::kDisplayInvalidFieldFormat},  // field "none"
        {1, 1, 3, 0, genmsg::kDisplayInvalidFieldFormat},  // beyond the file's 2 fields
        {1, 4, 1, 0, genmsg::kDisplayInvalidFieldFormat},  // no such file
        {2, 0, 0, 8, genmsg::kInvalidSetupFormat},         // no such variable
        {3, 0, 0, 0, genmsg::kInvalidSetupFormat},         // no such source
    };
    for (const Case& c : cases) {
        FormWriter writer;
        // One file, number 1, with two fields of width 4. That makes field 3 and file 4 the
        // invalid choices in the cases above.
        AddDataFile(writer.doc, 1, "C:\\a.txt", 0, {4, 4});
        CForm& form = AddForm(writer.doc, 1);
        CFormAction& action = display(form, 2, c.source, 2);
        action.m_nDisplayFile = c.file;
        action.m_nDisplayField = c.field;
        action.m_nDisplayVariable = c.variable;
        const std::string code = actionCode(writer.Routine(form), 2);
        CString expected;
        expected.Format(c.format, "Form1", 2);
        EXPECT_EQ(writer.Reports(), std::vector<std::string>{expected.str()}) << c.source << c.field;
        // The slice stops before action 3's head, which itself reads AfterLine2$, so only action
        // 2's own tail could put that name in here.
        EXPECT_FALSE(contains(code, "AfterLine2$")) << code;
        // Field 0 stands for no field and must not end up in the name of a program variable.
        EXPECT_FALSE(contains(code, "_Field0$"));
        EXPECT_EQ(writer.doc.m_nErrorCount, 1u);
    }
}

// Covers how an Action form leaves after its 20 actions. Setting 0 goes to the next form at once,
// 1 waits for a key, and from 2 on the wait is (mode - 1) * 100: 2 gives 100, 11 gives 1000 and 12
// gives 1100. That is one step more than a Display action waits for the same number.
TEST(ActionForm, FormEndBySetting)
{
    struct Case {
        DWORD mode;
        const char* end;
    };
    // In the key case the loop runs until INKEY$ gives a character. Code 27, the ESC key, leads to
    // the ESC form 3 and any other key to the next form 2.
    const Case cases[] = {
        {0, "AfterLine20$ = Qel_Print$\r\nnFunction% = 2\r\nRESETTEXTBLOCK(1)"},
        {2, "AfterLine20$ = Qel_Print$\r\nWAIT(100)\r\nnFunction% = 2\r\n"},
        {11, "AfterLine20$ = Qel_Print$\r\nWAIT(1000)\r\nnFunction% = 2\r\n"},
        {12, "AfterLine20$ = Qel_Print$\r\nWAIT(1100)\r\nnFunction% = 2\r\n"},
        {1, "Temp$ = \"\"\r\nWHILE Temp$ = \"\"\r\nTemp$ = INKEY$\r\nIF ASC(Temp$) = 27 THEN\r\nnFunction% = 3\r\n"
            "ELSE\r\nnFunction% = 2\r\nEND IF\r\nWEND\r\nRESETTEXTBLOCK(1)"},
    };
    for (const Case& c : cases) {
        FormWriter writer;
        // Forms 2 and 3 have to exist, or the targets set below would be reported as missing.
        AddForm(writer.doc, 2);
        AddForm(writer.doc, 3);
        CForm& form = AddForm(writer.doc, 1);
        form.m_nEndMode = c.mode;
        // The next form of an Action form is kept in the first item target.
        form.m_anItemTarget[0] = 2;
        form.m_nEscForm = 3;
        EXPECT_TRUE(contains(writer.Routine(form), c.end)) << c.mode;
        EXPECT_TRUE(writer.Reports().empty());
    }
}

// End setting 1 uses both targets, so both are checked: the next form is reported first, then the
// ESC form. The missing targets must not leave the key loop or its IF open, which CheckBlocks
// confirms.
TEST(ActionForm, NextAndEscTargetsThatNameNoFormAreErrors)
{
    FormWriter writer;
    CForm& form = AddForm(writer.doc, 1);
    form.m_nEndMode = 1;
    form.m_anItemTarget[0] = 4;
    form.m_nEscForm = 5;
    const std::string routine = writer.Routine(form);
    CString next, esc;
    next.Format(genmsg::kNextFormMissingFormat, "Form1", 4u);
    esc.Format(genmsg::kEscFormMissingFormat, "Form1", 5u);
    EXPECT_EQ(writer.Reports(), (std::vector<std::string>{next.str(), esc.str()}));
    EXPECT_EQ(CheckBlocks(routine), "");
}

// The form end keeps its default setting here, which does not lead to the ESC form. A missing ESC
// form therefore counts only when an Input action, which the user can leave with ESC, is on the
// form.
TEST(ActionForm, AnEscTargetOnlyAnInputLeavesForIsCheckedToo)
{
    for (bool withInput : {true, false}) {
        FormWriter writer;
        CForm& form = AddForm(writer.doc, 1);
        form.m_nEscForm = 5;
        if (withInput) {
            // The input gets a variable that exists, so that the ESC form is the one thing left to
            // report.
            AddVariable(writer.doc, 1, "Code", 0);
            form.m_Actions[0].m_nKind = ActionInput;
            form.m_Actions[0].m_nInputSource = 1;
            form.m_Actions[0].m_nInputVariable = 1;
        }
        writer.Routine(form);
        CString esc;
        esc.Format(genmsg::kEscFormMissingFormat, "Form1", 5u);
        std::vector<std::string> expected;
        // Without the input nothing leads to form 5, and the unused number stays unreported.
        if (withInput) expected.push_back(esc.str());
        EXPECT_EQ(writer.Reports(), expected) << withInput;
    }
}

// Action 3's else branch goes to the target action, so the terminal would run through the target
// to action 3 again and again. The warning is due when nothing in that range waits for the user:
// an input that is not locked, a hold for a key, a message or an import is enough to leave it out.
TEST(ActionForm, ReActionBackOverActionsThatNeverWaitIsWarned)
{
    enum Extra { NoExtra, LockValue, KeyHold, LoopMessage };
    struct Case {
        DWORD kind;  // of action 2, inside the range 1 to 3 that action 3 goes back over
        Extra extra;
        DWORD target;
        bool warned;
    };
    const Case cases[] = {
        {ActionNone, NoExtra, 1, true},          {ActionNone, NoExtra, 3, true},  // itself
        {ActionNone, NoExtra, 4, false},         // forward: no loop
        {ActionDisplay, NoExtra, 1, true},       {ActionDisplay, KeyHold, 1, false},
        {ActionInput, NoExtra, 1, false},        {ActionInput, LockValue, 1, true},
        {ActionInput, KeyHold, 1, false},        // locked, but its result waits for a key
        {ActionOperand, NoExtra, 1, true},       {ActionRecord, NoExtra, 1, true},
        {ActionOutput, NoExtra, 1, true},        {ActionRFTagCalling, NoExtra, 1, true},
        {ActionImport, NoExtra, 1, false},       {ActionNone, LoopMessage, 1, false},
        {ActionInput, NoExtra, 3, true},         // the input lies outside the range
    };
    for (const Case& c : cases) {
        FormWriter writer;
        CForm& form = AddForm(writer.doc, 1);
        // The tested action is number 2, except in the last case: there the range is action 3
        // alone, and the input goes to action 1 to lie before it.
        CFormAction& inside = form.m_Actions[c.kind == ActionInput && c.target == 3 ? 0 : 1];
        inside.m_nKind = c.kind;
        if (c.kind == ActionInput) inside.m_nInputSource = 1;
        // A locked initial value is taken without the user, so such an input does not stop the
        // loop by itself. The KeyHold case locks its input as well, to show that the key hold
        // alone makes the difference.
        if (c.extra == LockValue || (c.kind == ActionInput && c.extra == KeyHold)) {
            inside.m_nInitialType = 1;
            inside.m_bLockValue = TRUE;
        }
        // Display setting 1 waits for a key.
        if (c.extra == KeyHold) inside.m_nDisplayMode = 1;
        CFormAction& lookup = form.m_Actions[2];
        lookup.m_nKind = ActionLookup;
        lookup.m_nElseMode = BranchReAction;
        lookup.m_nElseAction = c.target;
        // The message belongs to the branch that jumps back, so it is shown on each round and
        // stops the loop there.
        lookup.m_bElseMessage = c.extra == LoopMessage;
        writer.Routine(form);
        CString warning;
        warning.Format(genmsg::kReActionLoopFormat, "Form1", 3, c.target, c.target, 3);
        const auto reports = writer.Reports();
        // Counts this one text instead of comparing the whole list, because the half-filled
        // actions of these cases may bring reports of their own.
        EXPECT_EQ(std::count(reports.begin(), reports.end(), warning.str()), c.warned ? 1 : 0)
            << "kind " << c.kind << " extra " << c.extra << " target " << c.target;
    }
}

// Tests both limits at their edge. A text may have 2047 characters at most; one shown after other
// text on the screen must also leave room for it, 2048 - 9 * 20 = 1868.
TEST(DisplayAction, TextsTheTerminalCannotHoldWholeAreErrors)
{
    // With the status bar the screen holds 9 rows of 20: the text after it has 2048 - 180.
    CString tooLong, notAfterScreen;
    // The report quotes just the first 20 characters of the text, next to its length and the
    // limit.
    tooLong.Format(genmsg::kTextTooLongFormat, "Form1", 2048, std::string(20, 'a').c_str(), 2047);
    notAfterScreen.Format(genmsg::kShownTextTooLongFormat, "Form1", 2, 1869, 1868);
    struct Case {
        int n, length;
        std::vector<std::string> reports;
    };
    // Action 1 is held to the 2047 alone, while action 2 is held to the smaller limit. Each limit
    // is tried with the last length that fits and the first that does not.
    const Case cases[] = {
        {1, 2047, {}},
        {1, 2048, {tooLong.str()}},
        {2, 1868, {}},
        {2, 1869, {notAfterScreen.str()}},
    };
    for (const Case& c : cases) {
        FormWriter writer;
        CForm& form = AddForm(writer.doc, 1);
        display(form, c.n, 0, 1, std::string(static_cast<size_t>(c.length), 'a').c_str());
        const std::string routine = writer.Routine(form);
        EXPECT_EQ(writer.Reports(), c.reports) << c.n << " " << c.length;
        // An error on the text must still leave the routine's blocks closed.
        EXPECT_EQ(CheckBlocks(routine), "");
    }
}

// The referrers' own code may report its settings or that it is not generated yet: only the
// label warnings count here.
static std::vector<std::string> LabelWarnings(const FormWriter& writer)
{
    std::vector<std::string> warnings;
    // The prefix has to match the messages' own spelling letter for letter, or the list stays
    // empty.
    for (const std::string& report : writer.Reports())
        if (report.starts_with("Waring")) warnings.push_back(report);
    return warnings;
}

// Actions 2 and 5 both jump to the empty action 7. The label may stand in the program only once,
// and the one warning names the first action that refers to it, number 2.
TEST(ActionLabels, TheFirstReferrerWarnsAndLabelsOnce)
{
    FormWriter writer;
    CForm& form = AddForm(writer.doc, 4);
    form.m_strName = "Scan";
    for (int j : {2, 5}) {
        form.m_Actions[j - 1].m_nKind = ActionLookup;
        form.m_Actions[j - 1].m_nThenMode = BranchReAction;
        form.m_Actions[j - 1].m_nThenAction = 7;
    }
    const std::string routine = writer.Routine(form);
    EXPECT_EQ(CountLine(routine, "GOACTION4_7:"), 1);
    // The label comes after the PreLine7$ line on purpose: a jump sets PreLine7$ itself before its
    // GOTO, and a label above that line would let AfterLine6$ overwrite it.
    EXPECT_TRUE(contains(routine, "PreLine7$ = AfterLine6$\r\nGOACTION4_7:\r\nAfterLine7$ = Qel_Print$\r\n"));
    CString warning;
    warning.Format(genmsg::kReActionLookupFoundFormat, "Scan", 7, 2);
    EXPECT_EQ(LabelWarnings(writer), std::vector<std::string>{warning.str()});
}

// Every kind that can branch has its own wording for each branch. An Input takes part only when it
// has both a target and its lookup switched on; with one of the two missing, its branch fields are
// ignored and neither label nor warning is written.
TEST(ActionLabels, WarningsByKindAndBranchAndWhoTakesPart)
{
    struct Case {
        DWORD kind, inputTarget;
        BOOL lookup;
        bool elseBranch;
        const char* warning;  // nullptr: the slot takes no part
    };
    const Case cases[] = {
        {ActionLookup, 0, FALSE, true, genmsg::kReActionLookupFailFormat},
        {ActionRFTagCalling, 0, FALSE, false, genmsg::kReActionLookupFoundFormat},
        {ActionInput, 1, TRUE, true, genmsg::kReActionLookupFailFormat},
        {ActionDataVerify, 0, FALSE, false, genmsg::kReActionVerifyFormat},
        {ActionDataVerify, 0, FALSE, true, genmsg::kReActionVerifyFailFormat},
        {ActionValueCompare, 0, FALSE, false, genmsg::kReActionCompareTrueFormat},
        {ActionValueCompare, 0, FALSE, true, genmsg::kReActionCompareFalseFormat},
        {ActionInput, 1, FALSE, false, nullptr},
        {ActionInput, 0, TRUE, false, nullptr},
        {ActionOperand, 0, FALSE, false, nullptr},
    };
    for (const Case& c : cases) {
        FormWriter writer;
        CForm& form = AddForm(writer.doc, 1);
        // The referrer is action 10 and its target is the empty action 3, so whatever takes part
        // must bring the warning along with the label.
        CFormAction& referrer = form.m_Actions[9];
        referrer.m_nKind = c.kind;
        referrer.m_nInputTarget = c.inputTarget;
        referrer.m_bInputLookup = c.lookup;
        (c.elseBranch ? referrer.m_nElseMode : referrer.m_nThenMode) = BranchReAction;
        (c.elseBranch ? referrer.m_nElseAction : referrer.m_nThenAction) = 3;
        const std::string routine = writer.Routine(form);
        EXPECT_EQ(CountLine(routine, "GOACTION1_3:"), c.warning ? 1 : 0) << c.kind;
        std::vector<std::string> expected;
        if (c.warning) {
            CString text;
            // The action that carries the label comes before the one that refers to it: 3, then
            // 10.
            text.Format(c.warning, "Form1", 3, 10);
            expected.push_back(text.str());
        }
        EXPECT_EQ(LabelWarnings(writer), expected) << c.kind;
    }
}

// The warning is about jumps to an action that does nothing. Here action 6 goes back to a Display
// action, so the label is written without a word.
TEST(ActionLabels, ALabelledActionThatDoesSomethingIsNoWarning)
{
    FormWriter writer;
    CForm& form = AddForm(writer.doc, 1);
    display(form, 2, 0, 2);
    form.m_Actions[5].m_nKind = ActionLookup;
    form.m_Actions[5].m_nElseMode = BranchReAction;
    form.m_Actions[5].m_nElseAction = 2;
    EXPECT_EQ(CountLine(writer.Routine(form), "GOACTION1_2:"), 1);
    EXPECT_TRUE(LabelWarnings(writer).empty());
}

// Action 5 jumps, and the target's PreLine is set to what the screen should show there. Going
// back, or to itself, restores the line left by the action before the target; with reserve display
// the present text is kept, but action 1 always starts from an empty line. Going forward keeps the
// present text, because the actions in between were skipped and have not set their AfterLine.
TEST(GotoAction, TheScreenLineOfTheTargetByDirectionAndReserveDisplay)
{
    struct Case {
        DWORD target;
        bool reserve;
        const char* preLine;
    };
    const Case cases[] = {
        {2, false, "PreLine2$ = AfterLine1$"}, {2, true, "PreLine2$ = Qel_Print$"},
        {1, true, "PreLine1$ = \"\""},         {5, false, "PreLine5$ = AfterLine4$"},
        {8, false, "PreLine8$ = Qel_Print$"},
    };
    for (const Case& c : cases) {
        FormWriter writer;
        CForm& form = AddForm(writer.doc, 3);
        // Write runs the given writer alone, so the text holds the jump without a form routine
        // around it.
        const std::string text =
            writer.Write(form, [&](FormContext& fc) { WriteGotoAction(fc, 5, c.target, c.reserve); });
        const std::string t = std::to_string(c.target);
        // The screen is cleared first and the target's line printed again before the GOTO, so the
        // target finds screen and Qel_Print$ in agreement.
        EXPECT_EQ(text, lines({"CLS", c.preLine}) + "Qel_Print$ = PreLine" + t + "$\r\n" +
                            lines({"Y% = 0", "BlockID% = 1", "MaxLine% = 9", "MaxLineChar% = 20",
                                   "GOSUB FN_PrintLine"}) +
                            "GOTO GOACTION3_" + t + "\r\n")
            << c.preLine;
        EXPECT_TRUE(writer.doc.m_bPrintLineUsed);
    }
}

// A form has actions 1 to 20, so 0 and 21 are the nearest numbers outside on either side.
TEST(GotoAction, ATargetOutsideTheFormsActionsIsAnError)
{
    for (DWORD target : {0u, 21u}) {
        FormWriter writer;
        CForm& form = AddForm(writer.doc, 3);
        // Starts with the opposite value, so that Stopped can only come from the call.
        ActionResult result = ActionResult::Written;
        const std::string text =
            writer.Write(form, [&](FormContext& fc) { result = WriteGotoAction(fc, 5, target, true); });
        EXPECT_EQ(result, ActionResult::Stopped);
        // The range is checked before anything is written: not even the CLS is left behind.
        EXPECT_EQ(text, "");
        CString error;
        error.Format(genmsg::kReActionRangeFormat, "Form3", 5, target);
        EXPECT_EQ(writer.Reports(), std::vector<std::string>{error.str()});
    }
}

TEST(Branch, IndicationMessageThenGotoFormOrItsError)
{
    FormWriter writer;
    CDravikDoc& doc = writer.doc;
    *doc.m_IndicationList.front() = CIndication{};  // the first: the fallback, beeper only
    doc.m_IndicationList.front()->m_bBeeper = TRUE;
    doc.m_IndicationList.front()->m_nFrequency = 1000;
    doc.m_IndicationList.front()->m_nDuration = 5;
    for (DWORD id : {3u, 3u}) {  // two of number 3: the last one counts
        auto indication = std::make_unique<CIndication>();
        indication->m_nId = id;
        doc.m_IndicationList.push_back(std::move(indication));
    }
    // These settings go to the later of the two indications with number 3. The earlier one has
    // none of them, so the LED, vibrator and beep lines show which one was taken.
    doc.m_IndicationList.back()->m_bLED = TRUE;
    doc.m_IndicationList.back()->m_bVibrator = TRUE;
    doc.m_IndicationList.back()->m_bBeeper = TRUE;
    doc.m_IndicationList.back()->m_nFrequency = 2700;
    doc.m_IndicationList.back()->m_nDuration = 10;
    AddForm(doc, 9);
    CForm& form = AddForm(doc, 1);
    Branch branch;
    branch.mode = BranchGoto;
    branch.form = 9;
    branch.indication = TRUE;
    branch.indicationId = 3;
    branch.message = TRUE;
    branch.messageText = "Not \"found\"";
    // The caller supplies the wording of the goto error; WriteBranch fills in the form's name and
    // the action's number.
    const char* fail = "Error -- Form - %s: Action %d would goto fail object!";
    // FN_MESSAGE takes its text from Qel_Print$, so the screen text is saved in Qel_Temp$ and put
    // back afterwards. The jump comes last, since RETURN leaves the routine and nothing after it
    // would run.
    EXPECT_EQ(writer.Write(form, [&](FormContext& fc) { WriteBranch(fc, 4, branch, fail); }),
              lines({"LED(2, 3, 30)", "WAIT(100)", "LED(2, 2, 0)", "VIBRATOR(1)", "BEEP(2700,10,0,0)",
                     "Qel_Temp$ = Qel_Print$", "Qel_Print$ = \"Not \"\"found\"\"\"", "GOSUB FN_MESSAGE",
                     "Qel_Print$ = Qel_Temp$", "nFunction% = 9", "RESETTEXTBLOCK(1)", "RETURN"}));

    branch.indicationId = 77;  // none of that number: the first indication
    branch.message = FALSE;
    branch.form = 8;
    ActionResult result = ActionResult::Written;
    // The indication is written before the target is looked up, so the beep stays in the program
    // although the missing form 8 stops the branch.
    EXPECT_EQ(writer.Write(form, [&](FormContext& fc) { result = WriteBranch(fc, 4, branch, fail); }),
              lines({"BEEP(1000,5,0,0)"}));
    EXPECT_EQ(result, ActionResult::Stopped);
    EXPECT_EQ(writer.Reports(), std::vector<std::string>{"Error -- Form - Form1: Action 4 would goto fail object!"});
}

// The exit message gives its signals as beep, vibrator, LED, the reverse of a branch's order. It
// then returns with nFunction% = 0 and does not release the text block itself.
TEST(Idioms, AlertAndExitMessageUseTheFirstIndicationInTheirOrder)
{
    FormWriter writer;
    CIndication& first = *writer.doc.m_IndicationList.front();
    first.m_bLED = first.m_bVibrator = first.m_bBeeper = TRUE;
    first.m_nFrequency = 440;
    first.m_nDuration = 20;
    CForm& form = AddForm(writer.doc, 1);
    EXPECT_EQ(writer.Write(form, [](FormContext& fc) { WriteExitMessageBlock(fc); }),
              lines({"BEEP(440,20,0,0)", "VIBRATOR(1)", "LED(2, 3, 30)", "WAIT(100)", "LED(2, 2, 0)",
                     "Qel_Print$ = \"Invalid search data!\"", "GOSUB FN_MESSAGE", "nFunction% = 0", "RETURN"}));
    EXPECT_TRUE(writer.doc.m_bPrintLineUsed);
}

// The PC path is cut down to the file's name and placed under the project's folder on E:. The
// field widths go in as a list, followed later by the record length, 5 + 10 + 3 = 18.
TEST(Idioms, DataFileOpenLine)
{
    FormWriter writer;
    writer.doc.m_strProjectName = "SHOP";
    const CDataFile& file = AddDataFile(writer.doc, 2, "/home/u/Data/stock.txt", 2, {5, 10, 3});
    CForm& form = AddForm(writer.doc, 1);
    EXPECT_EQ(writer.Write(form, [&](FormContext& fc) { WriteDataFileOpen(fc, file); }),
              "Temp1% = DBMS_INIT_SEARCH(\"E:\\SHOP\\stock.txt\",1,\"5,10,3\",0,18,3)\r\n");
    EXPECT_STREQ(FieldTrimFunction(file), "TRIM_RIGHT$");  // left aligned: blanks after the text
    // Works on a copy, so the file in the document keeps its alignment. Right aligned text has its
    // blanks in front, hence the trim on the left.
    CDataFile right = file;
    right.m_nFieldAlign = 1;
    EXPECT_STREQ(FieldTrimFunction(right), "TRIM_LEFT$");
}

// A line break inside a BASIC string would split the program line. CR and LF each become one blank
// in the program, which gives the two blanks in "two  lines", and each shows as a question mark in
// the report.
TEST(Idioms, AProjectTextWithALineBreakIsAnErrorAndStaysOnOneLine)
{
    FormWriter writer;
    CForm& form = AddForm(writer.doc, 1);
    form.m_strName = "Bad";
    display(form, 1, 0, 2, "two\r\nlines");
    const std::string routine = writer.Routine(form);
    EXPECT_TRUE(contains(routine, "Qel_Print$ = \"two  lines\"\r\n"));
    EXPECT_EQ(writer.doc.m_nErrorCount, 1u);
    EXPECT_EQ(writer.Reports(),
              std::vector<std::string>{"Error -- Form - Bad: the text \"two??lines\" holds a line break, which a "
                                       "program line can not hold!"});
}

// Without its file a Record action has nothing to open, so it breaks off before the search call
// and writes no tail. A missing field variable costs that one field, and the rest of the record
// goes on.
TEST(RecordAction, ALostFileEndsTheActionALostFieldVariableOnlySkipsItsField)
{
    {
        FormWriter writer;
        CForm& form = AddForm(writer.doc, 1);
        form.m_Actions[1].m_nKind = ActionRecord;
        form.m_Actions[1].m_nRecordFile = 4;
        const std::string code = actionCode(writer.Routine(form), 2);
        CString expected;
        expected.Format(genmsg::kRecordFileFormat, "Form1", 2);
        EXPECT_EQ(writer.Reports(), std::vector<std::string>{expected.str()});
        EXPECT_FALSE(contains(code, "DBMS_INIT_SEARCH")) << code;
        EXPECT_FALSE(contains(code, "AfterLine2$")) << code;
    }
    FormWriter writer;
    AddVariable(writer.doc, 1, "Code", 0);
    // Two fields, so just the first two record variables matter: one that is lost and one that
    // exists.
    AddDataFile(writer.doc, 1, "/pc/log.txt", 0, {4, 4});
    CForm& form = AddForm(writer.doc, 1);
    CFormAction& record = form.m_Actions[0];
    record.m_nKind = ActionRecord;
    record.m_nRecordFile = 1;
    record.m_anRecordVariable[0] = 9;  // lost
    record.m_anRecordVariable[1] = 1;
    const std::string code = actionCode(writer.Routine(form), 1);
    CString expected;
    // The last two numbers are the action and the field, both counted from 1.
    expected.Format(genmsg::kRecordFieldVariableFormat, "Form1", 1, 1);
    EXPECT_EQ(writer.Reports(), std::vector<std::string>{expected.str()});
    // The second field is still written, and the file still backed up.
    EXPECT_TRUE(contains(code, "Temp1$ = V_Code$\r\n")) << code;
    EXPECT_TRUE(contains(code, "DBMS_APPEND_DATA(1, Temp3$)\r\n")) << code;
    EXPECT_TRUE(contains(code, "BACKUPDATAFILETOPC(\"C:\\")) << code;
}
