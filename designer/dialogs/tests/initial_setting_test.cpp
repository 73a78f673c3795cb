// The Initial Setting dialog as the Input Setup dialog's "..." opens it: the detail items of
// each type, the detail controls that follow them and what each writes into the action.
#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/initial_setting_dlg.h"
#include "designer/dialogs/input_setup_dlg.h"
#include "designer/dialogs/record_field_setup_dlg.h"
#include "input_dialogs_fixture.h"
#include "platform/ui/ui_messages.h"

namespace {

using testing::ElementsAre;

// Tests how the choices of type and detail decide which controls show, what they list and which
// fields of the action they fill. Each test presets the stored fields of action 1, plays its steps
// in the Initial Setting dialog with the outer dialogs confirmed around it, and then reads the
// same action back. Checks inside the steps see the open dialog, and checks after
// RunInitialSetting see what was kept once every dialog had closed. Message boxes raised on the
// way are collected in boxes.texts and compared in order.
class InitialSettingTest : public InputSetupTest {
protected:
    // Input Setup, "...", the steps in Initial Setting, then OK in Input Setup and Form Setup.
    void RunInitialSetting(const std::function<void(CDialog&)>& steps, DialogDrivers more = {})
    {
        // Replaces any driver the caller passed for 215, so extra drivers should be for other
        // dialogs, such as the binding dialog 217.
        more[215] = steps;
        RunInputSetup(
            [](CDialog& input) {
                // The click returns once the Initial Setting dialog has closed, so the OK that
                // follows confirms an action that already has its result.
                input.GetDlgItem(IDC_INITIAL_SETUP).Click();
                input.GetDlgItem(IDOK).Click();
            },
            std::move(more));
    }
    static std::vector<std::string> details(CDialog& d) { return ListTexts(d.GetDlgItem(IDC_INITIAL_DETAIL)); }
};

TEST_F(InitialSettingTest, LookupFileDetailsListTheirFilesAndComeBackAfterAnotherType)
{
    Action(1).m_nInitialType = 2;
    Action(1).m_nInitialDetail = 1;
    // File numbers are stored, not rows: Lookup1 is 1, Rec is 2 and Both is 3. With Rec filtered
    // out of the list, number 3 has to select the second row.
    Action(1).m_nInitialFile = 3;
    RunInitialSetting([&](CDialog& d) {
        EXPECT_THAT(details(d), ElementsAre("Record #", "Lookup Field Data", "Assigned Field Data"));
        EXPECT_EQ(d.GetDlgItem(IDC_INITIAL_DETAIL).GetCurSel(), 1);
        // A looked-up field reads a lookup file only: "Rec" is Record Only.
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_DETAIL_LIST1)), ElementsAre("Lookup1", "Both"));
        EXPECT_EQ(d.GetDlgItem(IDC_DETAIL_LIST1).GetWindowText(), "Both");
        EXPECT_EQ(d.GetDlgItem(IDC_DETAIL_LABEL2).GetWindowText(), "Field:");
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_DETAIL_LIST2)), ElementsAre("Field1-Code", "Field2", "Field3-Qty"));
        EXPECT_EQ(d.GetDlgItem(IDC_EXTRACT_CHECK).GetWindowText(), "Extract Data");
        EXPECT_FALSE(enabled(d, IDC_EXTRACT_FROM));
        // Picks Field3-Qty, stored as field 3. The later change to Record # hides this list, yet
        // the field and the Extract tick must still be in the saved action.
        d.GetDlgItem(IDC_DETAIL_LIST2).UserSelect(2);
        d.GetDlgItem(IDC_EXTRACT_CHECK).Click();
        EXPECT_TRUE(enabled(d, IDC_EXTRACT_FROM));

        d.GetDlgItem(IDC_INITIAL_DETAIL).UserSelect(0);  // Record #: every file
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_DETAIL_LIST1)), ElementsAre("Lookup1", "Rec", "Both"));
        // One check box serves two settings, Extract Data and Filter Data, depending on the
        // detail. The tick just given to Extract must not carry over to Filter, which is why the
        // setup button is still disabled.
        EXPECT_EQ(d.GetDlgItem(IDC_EXTRACT_CHECK).GetWindowText(), "Filter Data");
        EXPECT_FALSE(shown(d, IDC_DETAIL_LIST2));
        EXPECT_FALSE(enabled(d, IDC_RECORD_SETUP)) << "Filter Data is not ticked";
        // In the unfiltered list row 1 is Rec, so file number 2 is expected at the end.
        d.GetDlgItem(IDC_DETAIL_LIST1).UserSelect(1);
        d.GetDlgItem(IDC_EXTRACT_CHECK).Click();
        EXPECT_TRUE(enabled(d, IDC_RECORD_SETUP));

        // Passes through the constant type and back, to show that detail, file and filter are
        // remembered while their controls are hidden or refilled.
        d.GetDlgItem(IDC_INITIAL_TYPE).UserSelect(1);
        EXPECT_THAT(details(d), ElementsAre("Fixed Data"));
        EXPECT_EQ(d.GetDlgItem(IDC_DETAIL_LABEL1).GetWindowText(), "Constant:");
        EXPECT_FALSE(shown(d, IDC_DETAIL_LIST1));
        EXPECT_FALSE(shown(d, IDC_EXTRACT_CHECK));
        d.GetDlgItem(IDC_INITIAL_TYPE).UserSelect(2);
        EXPECT_EQ(d.GetDlgItem(IDC_INITIAL_DETAIL).GetCurSel(), 0);
        EXPECT_EQ(d.GetDlgItem(IDC_DETAIL_LIST1).GetWindowText(), "Rec");
        EXPECT_EQ(d.GetDlgItem(IDC_EXTRACT_CHECK).GetCheck(), 1);
        d.GetDlgItem(IDOK).Click();
    });
    const CFormAction& saved = Action(1);
    EXPECT_EQ(saved.m_nInitialType, 2u);
    EXPECT_EQ(saved.m_nInitialDetail, 0u);
    EXPECT_EQ(saved.m_nInitialFile, 2u);
    EXPECT_TRUE(saved.m_bFilter);
    EXPECT_EQ(saved.m_nInitialField, 3u);
    EXPECT_TRUE(saved.m_bExtract);
}

TEST_F(InitialSettingTest, AFileThatWentAwayIsDroppedOnTheWayBackAndRefusesSetup)
{
    Action(1).m_nInitialType = 2;
    Action(1).m_nInitialFile = 1;
    Action(1).m_bFilter = TRUE;
    RunInitialSetting(
        [&](CDialog& d) {
            d.GetDlgItem(IDC_RECORD_SETUP).Click();  // the binding dialog, cancelled
            // Removes Lookup1 while the dialog is open and still refers to it by number 1. The
            // next file does not take over that number, so the second click gives a message
            // instead of the binding dialog.
            doc.m_DataFileList.erase(doc.m_DataFileList.begin());
            d.GetDlgItem(IDC_RECORD_SETUP).Click();
            // Leaving the type and coming back refills the file list. Number 1 then matches no
            // row, the selection is empty and the stored file becomes 0, which also disables the
            // setup button although Filter is still set.
            d.GetDlgItem(IDC_INITIAL_TYPE).UserSelect(0);
            EXPECT_THAT(details(d), ElementsAre("None"));
            d.GetDlgItem(IDC_INITIAL_TYPE).UserSelect(2);
            EXPECT_EQ(d.GetDlgItem(IDC_DETAIL_LIST1).GetCurSel(), -1);
            EXPECT_FALSE(enabled(d, IDC_RECORD_SETUP));
            d.GetDlgItem(IDOK).Click();
        },
        {{217, [](CDialog& binding) { EXPECT_EQ(binding.GetDlgItem(IDC_RF_CAPTION).GetWindowText(), "Lookup1"); }}});
    EXPECT_THAT(boxes.texts, ElementsAre(dlg_msg::kDataFileInvalid));
    EXPECT_EQ(Action(1).m_nInitialFile, 0u);
}

TEST_F(InitialSettingTest, AssignedRecordAndFieldAreFixedNumbersOrVariables)
{
    Action(1).m_nInitialType = 2;
    Action(1).m_nInitialDetail = 2;
    Action(1).m_nInitialFile = 2;
    RunInitialSetting([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItem(IDC_DETAIL_LABEL2).GetWindowText(), "Record #:");
        EXPECT_EQ(d.GetDlgItem(IDC_DETAIL_LABEL3).GetWindowText(), "Field #:");
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_DETAIL_LIST2)), ElementsAre("Fixed", "Variable"));
        EXPECT_EQ(d.GetDlgItem(IDC_RECORD_NUMBER).GetWindowText(), "1");
        EXPECT_FALSE(shown(d, IDC_RECORD_VARIABLE));
        // Key by key: "1", "12", then both deleted.
        const CFormAction& edited = static_cast<CInitialSettingDlg&>(d).action;
        // The number is read after each edit and not just at OK. An emptied box must leave 1
        // stored, not 0.
        for (auto [typed, stored] : {std::pair<const char*, DWORD>{"1", 1}, {"12", 12}, {"1", 1}, {"", 1}}) {
            d.GetDlgItem(IDC_RECORD_NUMBER).UserType(typed);
            EXPECT_EQ(edited.m_nRecordNumber, stored) << typed;
        }
        d.GetDlgItem(IDC_DETAIL_LIST3).UserSelect(1);
        EXPECT_FALSE(shown(d, IDC_FIELD_NUMBER));
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_FIELD_VARIABLE)), ElementsAre("v1", "v2", "v4"));
        EXPECT_EQ(d.GetDlgItem(IDC_FIELD_VARIABLE).GetCurSel(), -1);
        // The list skips from v2 to v4, so row 2 must be stored as variable number 4.
        d.GetDlgItem(IDC_FIELD_VARIABLE).UserSelect(2);
        d.GetDlgItem(IDC_EXTRACT_CHECK).Click();
        // Zero is outside the range 1 to 255 and is refused; the 7 typed next is the value
        // expected in the saved action.
        d.GetDlgItem(IDC_EXTRACT_TO).UserType("0");
        d.GetDlgItem(IDC_EXTRACT_TO).UserType("7");
        d.GetDlgItem(IDC_NO_MORE_MODIFY).Click();
        d.GetDlgItem(IDOK).Click();
    });
    CString range;
    // Built from the same format string as the message itself, so a change of wording does not
    // break the test while a change of the limits does.
    range.Format(platform::ui::msg::kEnterUIntBetweenFormat, 1u, 255u);
    EXPECT_THAT(boxes.texts, ElementsAre(dlg_msg::kInvalidData, range.str()));
    const CFormAction& saved = Action(1);
    EXPECT_EQ(saved.m_nRecordNumber, 1u);
    EXPECT_FALSE(saved.m_bRecordFromVariable);
    EXPECT_TRUE(saved.m_bFieldFromVariable);
    EXPECT_EQ(saved.m_nFieldVariable, 4u);
    EXPECT_TRUE(saved.m_bExtract);
    EXPECT_EQ(saved.m_nExtractTo, 7u);
    EXPECT_TRUE(saved.m_bLockValue);
}

TEST_F(InitialSettingTest, AVariablesLengthHasNoExtractAndKeepsIt)
{
    Action(1).m_nInitialType = 3;
    Action(1).m_nInitialVariable = 4;
    Action(1).m_bExtract = TRUE;
    RunInitialSetting([&](CDialog& d) {
        EXPECT_THAT(details(d), ElementsAre("Value", "Data Length"));
        EXPECT_EQ(d.GetDlgItem(IDC_DETAIL_LABEL1).GetWindowText(), "Variable:");
        EXPECT_EQ(d.GetDlgItem(IDC_DETAIL_LIST1).GetWindowText(), "v4");
        EXPECT_TRUE(shown(d, IDC_EXTRACT_FROM));
        EXPECT_EQ(d.GetDlgItem(IDC_EXTRACT_CHECK).GetCheck(), 1);
        // Data Length hides the extract controls, but the tick set before must survive OK, so that
        // changing back to Value would find it again.
        d.GetDlgItem(IDC_INITIAL_DETAIL).UserSelect(1);
        EXPECT_FALSE(shown(d, IDC_EXTRACT_CHECK));
        EXPECT_FALSE(shown(d, IDC_EXTRACT_FROM));
        d.GetDlgItem(IDC_DETAIL_LIST1).UserSelect(0);
        d.GetDlgItem(IDOK).Click();
    });
    // The detail of a variable has a field of its own, apart from m_nInitialDetail, which the file
    // details use.
    EXPECT_EQ(Action(1).m_nVariableDetail, 1u);
    EXPECT_EQ(Action(1).m_nInitialVariable, 1u);
    EXPECT_TRUE(Action(1).m_bExtract);
}

}  // namespace

namespace {

// Values no list offers (a damaged or foreign project) are shown as no choice and kept.
TEST_F(InitialSettingTest, ChoicesNoListOffersAreKept)
{
    // This value belongs to the Input Setup dialog around the tested one, so its OK is checked for
    // keeping unknown values as well.
    Action(1).m_nInvalidLenAction = 5;
    Action(1).m_nInitialType = 2;
    Action(1).m_nInitialFile = 1;
    Action(1).m_nInitialDetail = 5;
    RunInitialSetting([&](CDialog& d) {
        // The file details have rows 0 to 2, so 5 selects nothing; the empty selection must not be
        // written back over it at OK.
        EXPECT_EQ(d.GetDlgItem(IDC_INITIAL_DETAIL).GetCurSel(), -1);
        EXPECT_TRUE(shown(d, IDC_DETAIL_LIST1));
        EXPECT_FALSE(shown(d, IDC_EXTRACT_CHECK));
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(Action(1).m_nInitialDetail, 5u);
    EXPECT_EQ(Action(1).m_nInitialFile, 1u);
    EXPECT_EQ(Action(1).m_nInvalidLenAction, 5u);
    EXPECT_TRUE(boxes.texts.empty());
}

}  // namespace
