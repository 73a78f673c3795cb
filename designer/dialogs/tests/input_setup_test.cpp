// The Input Setup dialog as the Form Setup dialog's Advance button opens it: the rules that
// keep its controls consistent, the name checks of OK, the initial value summary.
#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/initial_setting_dlg.h"
#include "designer/dialogs/initial_summary.h"
#include "designer/dialogs/input_setup_dlg.h"
#include "input_dialogs_fixture.h"
#include "platform/ui/ui_messages.h"

#include <QTest>

namespace {

using testing::ElementsAre;

// Two independent rules are walked through here. Bound decides whether the length controls are
// enabled, and the invalid length action decides whether the message box or the form list is
// shown. Changing either one must not lose a value entered earlier, which the checks after OK
// confirm.
TEST_F(InputSetupTest, BoundActionAndMessageRulesEnableAndShowTheirControls)
{
    RunInputSetup([&](CDialog& d) {
        EXPECT_EQ(d.GetWindow()->windowTitle().toStdString(), "Input Setup");
        EXPECT_EQ(d.GetDlgItem(IDC_INPUT_NAME).GetWindowText(), "v2");
        // Streaming the id into the expectation names the failing control, since the loop would
        // otherwise report the same line for all five.
        for (int id : {IDC_MIN_LENGTH, IDC_MAX_LENGTH, IDC_INVALID_LENGTH_ACTION, IDC_LENGTH_MESSAGE_ON, IDC_LENGTH_MESSAGE})
            EXPECT_FALSE(enabled(d, id)) << id;
        // The action shows its text although it is disabled. Enabling and visibility are therefore
        // checked apart: the message tick box is visible here while Bound still keeps it disabled.
        EXPECT_EQ(d.GetDlgItem(IDC_INVALID_LENGTH_ACTION).GetWindowText(), "Re-Input");
        EXPECT_TRUE(shown(d, IDC_LENGTH_MESSAGE_ON));
        EXPECT_FALSE(shown(d, IDC_INVALID_LENGTH_FORM));

        // Bound alone is not enough for the message text. It needs Bound and Show Message, so it
        // stays disabled after this first click and becomes enabled after the second.
        d.GetDlgItem(IDC_BOUND).Click();
        EXPECT_TRUE(enabled(d, IDC_MIN_LENGTH));
        EXPECT_FALSE(enabled(d, IDC_LENGTH_MESSAGE)) << "Show Message is not ticked";
        d.GetDlgItem(IDC_LENGTH_MESSAGE_ON).Click();
        EXPECT_TRUE(enabled(d, IDC_LENGTH_MESSAGE));
        // The text is entered before the action hides its control, so that finding "Too short" in
        // the saved action proves hiding does not clear it.
        d.GetDlgItem(IDC_LENGTH_MESSAGE).UserType("Too short");

        d.GetDlgItem(IDC_INVALID_LENGTH_ACTION).UserSelect(2);  // Goto
        EXPECT_FALSE(shown(d, IDC_LENGTH_MESSAGE_ON));
        EXPECT_FALSE(shown(d, IDC_LENGTH_MESSAGE));
        EXPECT_TRUE(shown(d, IDC_INVALID_LENGTH_FORM));
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_INVALID_LENGTH_FORM)), ElementsAre("Main", "Second"));
        // Switching to Goto picks no form on the user's behalf; the list starts without a
        // selection.
        EXPECT_EQ(d.GetDlgItem(IDC_INVALID_LENGTH_FORM).GetCurSel(), -1);
        // List positions are not form ids: position 1 is "Second", which is saved as form 2.
        d.GetDlgItem(IDC_INVALID_LENGTH_FORM).UserSelect(1);
        d.GetDlgItem(IDC_INVALID_LENGTH_ACTION).UserSelect(0);  // None keeps the chosen form
        EXPECT_FALSE(shown(d, IDC_INVALID_LENGTH_FORM));

        // Min. above Max. is the user's choice.
        d.GetDlgItem(IDC_MIN_LENGTH).UserType("9");
        d.GetDlgItem(IDC_MAX_LENGTH).UserType("3");
        // The second click takes Bound off again. OK is then pressed with the length controls
        // disabled, so the saved values show that it also reads disabled controls.
        d.GetDlgItem(IDC_BOUND).Click();
        for (int id : {IDC_MIN_LENGTH, IDC_MAX_LENGTH, IDC_INVALID_LENGTH_ACTION, IDC_INVALID_LENGTH_FORM, IDC_LENGTH_MESSAGE_ON})
            EXPECT_FALSE(enabled(d, id)) << id;
        d.GetDlgItem(IDOK).Click();
    });
    const CFormAction& saved = Action(1);
    EXPECT_FALSE(saved.m_bBound);
    EXPECT_EQ(saved.m_nMinLength, 9u);
    EXPECT_EQ(saved.m_nMaxLength, 3u);
    // None is stored as action 0, yet form 2 stays beside it, so choosing Goto again later can
    // bring the form back.
    EXPECT_EQ(saved.m_nInvalidLenAction, 0u);
    EXPECT_EQ(saved.m_nInvalidLenForm, 2u);
    EXPECT_TRUE(saved.m_bInvalidLenMessage);
    EXPECT_EQ(saved.m_strInvalidLenMessage, "Too short");
    // An empty list of boxes shows that a minimum of 9 with a maximum of 3 was accepted without a
    // message.
    EXPECT_TRUE(boxes.texts.empty());
}

// The filter follows the type that is selected at the moment of typing. Text that is already in
// the box is not filtered again when the type changes.
TEST_F(InputSetupTest, AnIntegerTakesDigitsOnlyInPrefixAndSuffix)
{
    RunInputSetup([&](CDialog& d) {
        EXPECT_FALSE(enabled(d, IDC_PREFIX));
        d.GetDlgItem(IDC_PREFIX_ON).Click();
        d.GetDlgItem(IDC_SUFFIX_ON).Click();
        EXPECT_TRUE(enabled(d, IDC_PREFIX));
        // The type has to be chosen before the keys are sent. The keys go through QTest::keyClicks
        // because UserType puts the text in without passing the key filter.
        d.GetDlgItem(IDC_INPUT_TYPE).UserSelect(1);
        QTest::keyClicks(d.GetDlgItem(IDC_PREFIX).widget(), "a12");
        QTest::keyClicks(d.GetDlgItem(IDC_SUFFIX).widget(), "-7");
        // From "a12" the letter is dropped and "12" is left. The minus sign of "-7" is dropped in
        // the same way, which leaves the "7" checked at the end.
        EXPECT_EQ(d.GetDlgItem(IDC_PREFIX).GetWindowText(), "12");
        d.GetDlgItem(IDC_INPUT_TYPE).UserSelect(0);
        // With the type back at String the letter passes and lands behind the digits, giving
        // "12x".
        QTest::keyClicks(d.GetDlgItem(IDC_PREFIX).widget(), "x");
        d.GetDlgItem(IDC_SUFFIX_ON).Click();
        EXPECT_FALSE(enabled(d, IDC_SUFFIX));
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_TRUE(Action(1).m_bPrefix);
    EXPECT_EQ(Action(1).m_strPrefix, "12x");
    EXPECT_FALSE(Action(1).m_bSuffix);
    EXPECT_EQ(Action(1).m_strSuffix, "7") << "kept while unticked";
    // The type belongs to the variable, not to the action. Position 1 in the zero-based list is
    // v2, the variable this input stores into.
    EXPECT_EQ(doc.m_VariableList[1]->m_nType, 0u);
}

// The stored state contradicts itself on purpose: the input source rules out Bound, prefix and
// suffix, but all three are set and the variable is not a String. Nothing is changed in the dialog
// except by pressing OK.
TEST_F(InputSetupTest, ADateAndTimeStoresIntoAStringWithoutBoundPrefixOrSuffix)
{
    Action(1).m_nInputSource = 3;
    Action(1).m_bBound = TRUE;
    Action(1).m_bPrefix = TRUE;
    Action(1).m_bSuffix = TRUE;
    doc.m_VariableList[1]->m_nType = 2;
    RunInputSetup([&](CDialog& d) {
        // The minimum length and the prefix text are disabled as well, although their tick boxes
        // were stored as set.
        for (int id : {IDC_INPUT_TYPE, IDC_BOUND, IDC_PREFIX_ON, IDC_SUFFIX_ON, IDC_MIN_LENGTH, IDC_PREFIX})
            EXPECT_FALSE(enabled(d, id)) << id;
        EXPECT_EQ(d.GetDlgItem(IDC_INPUT_TYPE).GetWindowText(), "String");
        d.GetDlgItem(IDOK).Click();
    });
    // OK writes the corrected state back to both places: type 0 goes to the variable and the three
    // flags are cleared in the action.
    EXPECT_EQ(doc.m_VariableList[1]->m_nType, 0u);
    EXPECT_FALSE(Action(1).m_bBound);
    EXPECT_FALSE(Action(1).m_bPrefix);
    EXPECT_FALSE(Action(1).m_bSuffix);
}

// Each refusal keeps the dialog open and writes nothing; "V4" differs from "v4".
TEST_F(InputSetupTest, OkRefusesBadLengthsAndNamesThenRenames)
{
    // OK is clicked five times and four boxes are expected, so the last click must be the one that
    // closes the dialog.
    RunInputSetup([&](CDialog& d) {
        d.GetDlgItem(IDC_BOUND).Click();
        d.GetDlgItem(IDC_MIN_LENGTH).UserType("256");
        d.GetDlgItem(IDC_INPUT_NAME).UserType("a b");  // pasted: the filter sees no typing
        // Both the length and the name are wrong here, but just the range message appears. The
        // lengths are checked before the name, and the first failure ends the check.
        d.GetDlgItem(IDOK).Click();
        // A valid minimum leaves the name as the sole reason for the refusals that follow.
        d.GetDlgItem(IDC_MIN_LENGTH).UserType("0");
        // The names run from refused to accepted: a blank as second character, an empty name, the
        // name of another variable, and "V4", which passes because the comparison respects case.
        for (const char* name : {"a b", "", "v4", "V4"}) {
            d.GetDlgItem(IDC_INPUT_NAME).UserType(name);
            d.GetDlgItem(IDOK).Click();
        }
    });
    CString range;
    // The expected text is built from the dialog's own format with the limits 0 and 255, so 256 is
    // the first value above the range.
    range.Format(platform::ui::msg::kEnterUIntBetweenFormat, 0u, 255u);
    EXPECT_THAT(boxes.texts, ElementsAre(range.str(), "The 2 char.( ) in name is invalid!\r\nModify the name.",
                                         dlg_msg::kVariableNameEmpty, dlg_msg::kVariableNameUsed));
    EXPECT_EQ(doc.m_VariableList[1]->m_strName, "V4");
    EXPECT_EQ(Action(1).m_nMinLength, 0u);
}

// Typing and confirming are two separate checks. The key filter drops characters while typing, and
// the test for used names must leave out the variable being edited.
TEST_F(InputSetupTest, TheTypedNameIsFilteredAndItsOwnNameIsAccepted)
{
    RunInputSetup([&](CDialog& d) {
        // The keys are appended to "v2". The underscore, "x" and "9" pass, while "-" and "$" are
        // dropped, which gives "v2_x9".
        QTest::keyClicks(d.GetDlgItem(IDC_INPUT_NAME).widget(), "_x-$9");
        EXPECT_EQ(d.GetDlgItem(IDC_INPUT_NAME).GetWindowText(), "v2_x9");
        // Going back to "v2" would be refused as a used name if the check compared the variable
        // with itself.
        d.GetDlgItem(IDC_INPUT_NAME).UserType("v2");
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_TRUE(boxes.texts.empty());
}

// The Initial Setting dialog's result is the Input Setup dialog's copy only: cancelling
// Input Setup drops it.
TEST_F(InputSetupTest, AConfirmedInitialValueShowsInTheSummaryAndGoesWithACancel)
{
    // The first callback drives Input Setup. The list after it pairs dialog id 215 with the
    // callback for the nested Initial Setting dialog.
    RunInputSetup(
        [&](CDialog& d) {
            EXPECT_EQ(d.GetDlgItem(IDC_INITIAL_SUMMARY).GetWindowText(), "Not set initial value.");
            // The nested dialog runs and ends within this click, so the next line already sees the
            // new summary.
            d.GetDlgItem(IDC_INITIAL_SETUP).Click();
            EXPECT_EQ(d.GetDlgItem(IDC_INITIAL_SUMMARY).GetWindowText(), "Initial Value:\nConstant: ABC.");
            // The same summary is compared twice because the line breaks differ: the control
            // returns "\n", while InitialSummary keeps "\r\n".
            EXPECT_EQ(static_cast<CInputSetupDlg&>(d).InitialSummary(), "Initial Value:\r\nConstant: ABC.");
            d.GetDlgItem(IDCANCEL).Click();
        },
        {{215, [](CDialog& initial) {
              EXPECT_EQ(initial.GetWindow()->windowTitle().toStdString(), "Initial Setting");
              initial.GetDlgItem(IDC_INITIAL_TYPE).UserSelect(1);
              initial.GetDlgItem(IDC_CONSTANT_EDIT).UserType("ABC");
              initial.GetDlgItem(IDOK).Click();
          }}});
    // The summary had already changed on screen, so these zero and empty values show that the
    // confirmed constant never reached the Form Setup dialog's action.
    EXPECT_EQ(Action(1).m_nInitialType, 0u);
    EXPECT_TRUE(Action(1).m_strInitialText.IsEmpty());
}

// Each row sets just the fields it needs on a fresh action and compares the complete text.
// "previous" is passed as the text to fall back on, and it comes back for a detail or a kind that
// has no wording of its own.
TEST_F(FormSetupTest, InitialValueSummaryOfEachKind)
{
    // Some rows rely on the defaults of a new action: "Extract Data 1 ~ 3" sets the end alone, so
    // the start defaults to 1. The data length row sets m_bExtract too, yet expects no extract
    // line.
    const struct {
        const char* summary;
        std::function<void(CFormAction&)> set;
    } cases[] = {
        {"Not set initial value.", [](CFormAction&) {}},
        {"Initial Value:\r\nConstant: 12.", [](CFormAction& a) { a.m_nInitialType = 1; a.m_strInitialText = "12"; }},
        {"Initial Value:\r\nInvalid Data File", [](CFormAction& a) { a.m_nInitialType = 2; a.m_nInitialFile = 9; }},
        {"Initial Value:\r\nCount Data file-Rec Records.", [](CFormAction& a) { a.m_nInitialType = 2; a.m_nInitialFile = 2; }},
        {"Initial Value:\r\nCount Data file-Rec Records(Filter Data).",
         [](CFormAction& a) { a.m_nInitialType = 2; a.m_nInitialFile = 2; a.m_bFilter = TRUE; }},
        {"Initial Value:\r\nLookup Data file-Lookup1 Field3-Qty.\r\nExtract Data 2 ~ 5.",
         [](CFormAction& a) {
             // Field 3 has a name and reads "Field3-Qty", whereas the next row uses field 2, which
             // has none and reads "Field2". The extract range adds a second line.
             a.m_nInitialType = 2; a.m_nInitialFile = 1; a.m_nInitialDetail = 1; a.m_nInitialField = 3;
             a.m_bExtract = TRUE; a.m_nExtractFrom = 2; a.m_nExtractTo = 5;
         }},
        {"Initial Value:\r\nLookup Data file-Lookup1 Field2.",
         [](CFormAction& a) { a.m_nInitialType = 2; a.m_nInitialFile = 1; a.m_nInitialDetail = 1; a.m_nInitialField = 2; }},
        {"Initial Value:\r\nData file-BothVariable Record:v2,Fixed Field:4",
         [](CFormAction& a) {
             // Record and field are each either fixed or taken from a variable. Here variable 2
             // supplies the record and appears by its name v2, while field 4 is a plain number.
             a.m_nInitialType = 2; a.m_nInitialFile = 3; a.m_nInitialDetail = 2;
             a.m_bRecordFromVariable = TRUE; a.m_nRecordVariable = 2; a.m_nFieldNumber = 4;
         }},
        {"Initial Value:\r\nData file-BothFixed Record:1,Variable Field:Unknow",
         [](CFormAction& a) {
             // The record number is not set, so its default 1 is shown. Variable 3 does not exist
             // in the document, and the field part reads "Unknow" while the rest of the summary
             // stays.
             a.m_nInitialType = 2; a.m_nInitialFile = 3; a.m_nInitialDetail = 2;
             a.m_bFieldFromVariable = TRUE; a.m_nFieldVariable = 3;
         }},
        {"previous", [](CFormAction& a) { a.m_nInitialType = 2; a.m_nInitialFile = 1; a.m_nInitialDetail = 3; }},
        {"Initial Value:\r\nVariable-v4 value.\r\nExtract Data 1 ~ 3.",
         [](CFormAction& a) { a.m_nInitialType = 3; a.m_nInitialVariable = 4; a.m_bExtract = TRUE; a.m_nExtractTo = 3; }},
        {"Initial Value:\r\nVariable-v4 data length.",
         [](CFormAction& a) { a.m_nInitialType = 3; a.m_nInitialVariable = 4; a.m_nVariableDetail = 1; a.m_bExtract = TRUE; }},
        {"Initial Value:\r\nInvalid Variable", [](CFormAction& a) { a.m_nInitialType = 3; a.m_nInitialVariable = 3; }},
        {"previous", [](CFormAction& a) { a.m_nInitialType = 4; }},
    };
    for (const auto& each : cases) {
        // A new action for each row keeps fields set by one row from leaking into the next.
        CFormAction action;
        each.set(action);
        EXPECT_EQ(InitialValueSummary(action, doc, doc.m_VariableList, "previous"), each.summary);
    }
}

}  // namespace
