// Input actions: the date and time formats, the guard of the Rodu Duvor result by Cancel%,
// the locked value that Re-Input can not ask again, and the settings refused inside an
// open block, which the golden programs (checked for balanced blocks) can not show.
#include "designer/generator/action_kinds.h"
#include "designer/generator/form_messages.h"
#include "designer/generator/input_blocks.h"
#include "designer/generator/input_messages.h"
#include "form_writer.h"

#include <gtest/gtest.h>

using namespace gentest;

namespace {

// Only for formats that take the form name and the action number; messages with further values are
// formatted in the tests themselves.
std::string report(const char* format, int n)
{
    CString text;
    text.Format(format, "Form1", n);
    return text.str();
}

// Each line ends with CR LF, the last one too, so a starts_with or ends_with check covers the end
// of the last line and cannot match just the beginning of a longer one.
std::string lines(std::initializer_list<const char*> each)
{
    std::string text;
    for (const char* line : each) (text += line) += "\r\n";
    return text;
}

// form and action refer into the document inside writer, so writer has to be declared first. A
// copy would still refer to the document of the original, so each case makes its own InputForm.
struct InputForm {
    FormWriter writer;
    CForm& form = AddForm(writer.doc, 1);
    CFormAction& action = form.m_Actions[0];

    InputForm()
    {
        AddVariable(writer.doc, 1, "Value", 0);
        AddDataFile(writer.doc, 1, "/pc/items.txt", 0, {5, 10});
        action.m_nKind = ActionInput;
        action.m_nInputVariable = 1;
        action.m_nInputSource = 1;
    }
    // The "<tail>" line marks that the action reported Written. Tests look for its absence to see
    // that an action was refused, even when part of its text is already out. Action number 1 is
    // m_Actions[0].
    std::string Action()
    {
        return writer.Write(form, [](FormContext& fc) {
            if (WriteInputAction(fc, 1) == ActionResult::Written) fc.out.Line("<tail>");
        });
    }
    // Same marker for input that goes into a data file field; the test has to set target, file and
    // field first.
    std::string FieldAction()
    {
        return writer.Write(form, [](FormContext& fc) {
            if (WriteFieldInputAction(fc, 1) == ActionResult::Written) fc.out.Line("<tail>");
        });
    }
};

}  // namespace

// The slices show the layout the program relies on: with "ABCDEFGH" in Date$, format 0 starts with
// "EF/GH/ABCD", format 9 with "GH-EF-ABCD" and format 17 with "ABCD.EF.GH". The last two cases use
// the date alone and the time alone.
TEST(InputDateTime, EachKindOfFormatAndOneThatDoesNotExist)
{
    struct Case {
        DWORD format;
        const char* value;
    };
    const Case cases[] = {
        {0, "Qel_Input$ = MID$(Date$,5,2) + \"/\" + MID$(Date$,7,2) + \"/\" + MID$(Date$,1,4) + \" \" + "
            "MID$(Time$,1,2) + \":\" + MID$(Time$,3,2)"},
        {9, "Qel_Input$ = MID$(Date$,7,2) + \"-\" + MID$(Date$,5,2) + \"-\" + MID$(Date$,1,4) + \" \" + "
            "MID$(Time$,1,2) + \":\" + MID$(Time$,3,2) + \":\" + MID$(Time$,5,2)"},
        {17, "Qel_Input$ = MID$(Date$,1,4) + \".\" + MID$(Date$,5,2) + \".\" + MID$(Date$,7,2) + \" \" + "
             "MID$(Time$,1,2) + \":\" + MID$(Time$,3,2) + \":\" + MID$(Time$,5,2)"},
        {23, "Qel_Input$ = MID$(Date$,1,4) + \"-\" + MID$(Date$,5,2) + \"-\" + MID$(Date$,7,2)"},
        {27, "Qel_Input$ = MID$(Time$,1,2) + \":\" + MID$(Time$,3,2)"},
    };
    for (const Case& c : cases) {
        InputForm input;
        input.action.m_nInputSource = 3;
        input.action.m_nDateTimeFormat = c.format;
        // With the value locked, the formatted text goes straight into the variable, so the
        // expected lines follow each other without a key input between them.
        input.action.m_bLockValue = TRUE;
        const std::string text = input.Action();
        EXPECT_TRUE(text.starts_with(lines({"Date$ = DATE$", "Time$ = TIME$", c.value, "Qel_Prompt$ = \"\"",
                                            "V_Value$ = Qel_Input$"})))
            << text;
        EXPECT_TRUE(input.writer.Reports().empty());
    }
    InputForm input;
    input.action.m_nInputSource = 3;
    input.action.m_nDateTimeFormat = 29;  // a damaged project: no such format
    // An unknown format is refused before anything is written: the text is empty, and the one
    // report names the form, the action and the format number.
    EXPECT_EQ(input.Action(), "");
    CString text;
    text.Format(genmsg::kDateTimeFormatFormat, "Form1", 1, 29u);
    EXPECT_EQ(input.writer.Reports(), std::vector<std::string>{text.str()});
}

TEST(InputDataMagic, TheRunIsJudgedOnlyWhenTheInputWasNotCancelled)
{
    InputForm input;
    input.action.m_bDataMagic = TRUE;
    input.action.m_nDataMagic = 1;
    auto magic = std::make_unique<CDataMagic>();
    magic->m_nId = 1;
    // The path must not exist, because the first half of the test depends on the profile being
    // unreadable.
    magic->m_strPath = "/no/such/rules.dmf";
    input.writer.doc.m_DataMagicList.push_back(std::move(magic));
    // No file to read the profile from: the set-up is written, then the error.
    EXPECT_EQ(CountLine(input.Action(), "<tail>"), 0);
    EXPECT_EQ(input.writer.Reports(), std::vector<std::string>{report(genmsg::kDataMagicProfileFormat, 1)});

    // The result of the run is read only when the input ended with ENT or a scan.
    const std::string text = input.writer.Write(input.form, [](FormContext& fc) { WriteDataMagicCheck(fc); });
    EXPECT_TRUE(text.starts_with(lines({"IF Cancel% = 0 THEN", "Temp1% = DATAMAGIC_STA"})));
    // The last END IF closes the Cancel% guard from the first line, so the whole check, including
    // the line that sets Cancel% to 1, is skipped after a cancelled input.
    EXPECT_TRUE(text.ends_with(lines({"Cancel% = 1", "END IF", "END IF"})));
    EXPECT_EQ(CheckBlocks(text), "");
}

// The length check is written in both cases, but the loop and the key input only for the unlocked
// value. Asking again for a locked value would bring the same text each time, so that setting is
// reported instead.
TEST(InputLength, ALockedValueIsNotAskedAgainButAnUnlockedOneIs)
{
    for (BOOL locked : {FALSE, TRUE}) {
        InputForm input;
        input.action.m_nInitialType = 1;
        input.action.m_strInitialText = "ABC";
        input.action.m_bLockValue = locked;
        input.action.m_bBound = TRUE;
        input.action.m_nMinLength = 1;
        input.action.m_nMaxLength = 2;
        input.action.m_nInvalidLenAction = 1;
        const std::string text = input.Action();
        EXPECT_EQ(CountLine(text, "WHILE ReInput% = 1"), locked ? 0 : 1);
        EXPECT_EQ(CountLine(text, "GOSUB FN_INPUT_K"), locked ? 0 : 1);
        EXPECT_EQ(CountLine(text, "IF Temp1% < 1 OR Temp1% > 2 THEN"), 1);
        EXPECT_EQ(CheckBlocks(text), "");
        EXPECT_EQ(input.writer.Reports(),
                  locked ? std::vector<std::string>{report(genmsg::kLockedReInputFormat, 1)}
                         : std::vector<std::string>{});
    }
}

TEST(InputRefused, SettingsFoundInsideAnOpenBlockEndTheActionWithoutATail)
{
    // Each case points one setting at a form or variable that does not exist; the document has
    // only form 1 and variable 1. The setters capture nothing, so they convert to plain function
    // pointers. A null format selects the length message, which also takes the variable name.
    struct Case {
        const char* what;
        void (*set)(CFormAction&);
        bool field;  // input into a data file field
        const char* format;
    };
    const Case cases[] = {
        {"length goto", [](CFormAction& a) {
             a.m_bBound = TRUE;
             a.m_nInvalidLenAction = 2;
             a.m_nInvalidLenForm = 9;
         }, false, nullptr},
        {"record variable", [](CFormAction& a) {
             a.m_nInitialType = 2;
             a.m_nInitialFile = 1;
             a.m_nInitialDetail = 2;
             a.m_bRecordFromVariable = TRUE;
             a.m_nRecordVariable = 8;
         }, false, genmsg::kInitialRecordVariableFormat},
        {"field variable", [](CFormAction& a) {
             a.m_nInitialType = 2;
             a.m_nInitialFile = 1;
             a.m_nInitialDetail = 2;
             a.m_bFieldFromVariable = TRUE;
             a.m_nFieldVariable = 8;
         }, false, genmsg::kInitialFieldVariableFormat},
        {"found goto", [](CFormAction& a) {
             a.m_bInputLookup = TRUE;
             a.m_nThenMode = 1;
             a.m_nThenForm = 8;
         }, true, genmsg::kFieldInputFoundGotoFormat},
        {"unfound goto", [](CFormAction& a) {
             a.m_bInputLookup = TRUE;
             a.m_nElseMode = 1;
             a.m_nElseForm = 8;
         }, true, genmsg::kFieldInputUnfoundGotoFormat},
    };
    for (const Case& c : cases) {
        InputForm input;
        if (c.field) {
            // Field cases write into field 1 of data file 1, which exists, so the goto set by the
            // case is the only wrong setting.
            input.action.m_nInputTarget = 1;
            input.action.m_nInputFile = 1;
            input.action.m_nInputField = 1;
        }
        // Applied after the common settings, so the case has the last word.
        c.set(input.action);
        const std::string text = c.field ? input.FieldAction() : input.Action();
        EXPECT_EQ(CountLine(text, "<tail>"), 0) << c.what;
        // The flag has to be set in the document although the action was refused.
        EXPECT_TRUE(input.writer.doc.m_bPrintLineUsed) << c.what;
        std::string expected;
        if (c.format) {
            expected = report(c.format, 1);
        } else {
            CString text;
            text.Format(genmsg::kInvalidLenGotoFormat, "Form1", 1, "Value");
            expected = text.str();
        }
        // Comparing the whole list also proves that the refusal is reported once and brings no
        // further errors with it.
        EXPECT_EQ(input.writer.Reports(), std::vector<std::string>{expected}) << c.what;
    }

    // A filter field without its variable names the field.
    InputForm input;
    input.action.m_nInitialType = 2;
    input.action.m_nInitialFile = 1;
    input.action.m_bFilter = TRUE;
    // Index 1 is the second field, and the message counts from 1, so the report expected below
    // names field 2. Its variable is left unset on purpose.
    input.action.m_abFilterField[1] = TRUE;
    EXPECT_EQ(CountLine(input.Action(), "<tail>"), 0);
    CString text;
    text.Format(genmsg::kInitialFilterVariableFormat, "Form1", 1, 2);
    EXPECT_EQ(input.writer.Reports(), std::vector<std::string>{text.str()});
}
