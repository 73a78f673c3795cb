// The Field Input Setup dialog as the Form Setup dialog's Advance button opens it for an
// input into a data file field: the outcome groups' rules, the indications, the initial
// value and what OK and Cancel leave.
#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/error_indication_dlg.h"
#include "designer/dialogs/field_input_setup_dlg.h"
#include "designer/dialogs/initial_setting_dlg.h"
#include "designer/dialogs/input_setup_dlg.h"
#include "input_dialogs_fixture.h"

namespace {

using testing::ElementsAre;

// Tests the Field Input Setup dialog, template 229, reached from Form Setup by way of RunAdvance.
// The fixture makes action 1 an input into field 3 of data file 1; a test adjusts that action,
// drives the dialog, and reads the action again afterwards. The dialog has two alike groups of
// outcome controls: found() is saved in the action's Then fields and unfound() in its Else fields.
class FieldInputSetupTest : public InputSetupTest {
protected:
    FieldInputSetupTest()
    {
        CFormAction& input = Action(1);
        input.m_nInputTarget = 1;
        input.m_nInputFile = 1;
        input.m_nInputField = 3;
    }
    void RunFieldInput(const std::function<void(CDialog&)>& steps, DialogDrivers more = {})
    {
        RunAdvance(229, steps, std::move(more));
    }
    static const BranchControls& found() { return kBranchControls[0]; }
    static const BranchControls& unfound() { return kBranchControls[1]; }
};

// Covers both states of the lookup tick in one run. While it is off, the groups already show their
// stored values but can't be changed, apart from Reserve Display. Once it is on they can be
// edited, and OK saves them.
TEST_F(FieldInputSetupTest, WithoutLookupOnlyReserveDisplayStaysEnabledAndLabelsFollowTheirAction)
{
    Action(1).m_nThenMode = 1;
    // The project has only forms 1 and 2, so the list can't select 7. It opens with no selection,
    // and OK later saves that as 0.
    Action(1).m_nThenForm = 7;  // deleted since
    // Mode 2 goes back to an action by number, so this group shows the number edit with 4 in it
    // where the other shows the form list.
    Action(1).m_nElseMode = 2;
    Action(1).m_nElseAction = 4;
    RunFieldInput([&](CDialog& d) {
        EXPECT_EQ(d.GetWindow()->windowTitle().toStdString(), "Input Setup");
        EXPECT_EQ(d.GetDlgItem(IDC_FIELD_INPUT_FILE).GetWindowText(), "Lookup1");
        EXPECT_EQ(d.GetDlgItem(IDC_FIELD_INPUT_FIELD).GetWindowText(), "Field3-Qty");
        // A single & would mark a shortcut letter; doubled, it shows as one ampersand.
        EXPECT_EQ(d.GetDlgItem(IDC_INPUT_AND_LOOKUP).GetWindowText(), "Input && Lookup");
        for (const BranchControls& group : kBranchControls) {
            for (int id : {group.action, group.gotoList, group.reAction, group.indicationOn, group.selector,
                           group.selectorSetup, group.messageOn, group.message})
                EXPECT_FALSE(enabled(d, id)) << id;
            EXPECT_TRUE(enabled(d, group.reserveDisplay));
        }
        EXPECT_EQ(d.GetDlgItem(found().label).GetWindowText(), "Goto");
        EXPECT_TRUE(shown(d, found().gotoList));
        EXPECT_FALSE(shown(d, found().reAction));
        EXPECT_EQ(d.GetDlgItem(found().gotoList).GetCurSel(), -1);
        EXPECT_EQ(d.GetDlgItem(unfound().label).GetWindowText(), "Action #");
        EXPECT_FALSE(shown(d, unfound().gotoList));
        EXPECT_TRUE(shown(d, unfound().reAction));
        EXPECT_TRUE(shown(d, unfound().reserveDisplay));
        EXPECT_EQ(d.GetDlgItem(unfound().reAction).GetWindowText(), "4");

        d.GetDlgItem(IDC_INPUT_AND_LOOKUP).Click();
        EXPECT_TRUE(enabled(d, found().action));
        EXPECT_FALSE(enabled(d, found().message)) << "Message is not ticked";
        // The message edit is enabled only by its own tick, so that comes before typing.
        d.GetDlgItem(unfound().messageOn).Click();
        d.GetDlgItem(unfound().message).UserType("Not here");
        // Position 0 is mode 0, an outcome without a target, so the label is hidden as well.
        d.GetDlgItem(found().action).UserSelect(0);
        EXPECT_FALSE(shown(d, found().label));
        d.GetDlgItem(unfound().reAction).UserType("21");
        d.GetDlgItem(IDOK).Click();  // refused: 1 to 20
        // The refusal left the dialog open, so the same run can go on with the highest number
        // allowed.
        d.GetDlgItem(unfound().reAction).UserType("20");
        // Reserve Display was on; one click turns it off, and the saved value must follow.
        d.GetDlgItem(unfound().reserveDisplay).Click();
        d.GetDlgItem(IDOK).Click();
    });
    CString range;
    range.Format("Please enter an integer between %d and %d.", 1, 20);
    // Only one message: the second OK went through.
    EXPECT_THAT(boxes.texts, ElementsAre(range.str()));
    const CFormAction& saved = Action(1);
    EXPECT_TRUE(saved.m_bInputLookup);
    EXPECT_EQ(saved.m_nThenMode, 0u);
    EXPECT_EQ(saved.m_nThenForm, 0u) << "no form selected";
    EXPECT_EQ(saved.m_nElseAction, 20u);
    EXPECT_FALSE(saved.m_bElseReserveDisplay);
    EXPECT_TRUE(saved.m_bElseMessage);
    EXPECT_EQ(saved.m_strElseMessage, "Not here");
}

// The same steps run twice on one project, first cancelled and then confirmed. The second run
// again offers exactly "Indication 1" as the new entry, which shows that the cancelled one wasn't
// kept.
TEST_F(FieldInputSetupTest, ANewIndicationShowsInBothSelectorsAndJoinsTheProjectOnOk)
{
    Action(1).m_bInputLookup = TRUE;
    for (int ending : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(ending);
        RunFieldInput(
            [&](CDialog& d) {
                EXPECT_FALSE(enabled(d, found().selector));
                d.GetDlgItem(found().indicationOn).Click();
                EXPECT_TRUE(enabled(d, found().selector));
                EXPECT_TRUE(enabled(d, found().selectorSetup));
                EXPECT_FALSE(enabled(d, unfound().selectorSetup));
                // Choosing this row opens the indication dialog, 269, which the driver below
                // confirms. The new entry then stands at position 2 in both lists but is selected
                // only in the group that asked for it.
                d.GetDlgItem(found().selector).UserSelect(0);  // New...
                EXPECT_THAT(ListTexts(d.GetDlgItem(unfound().selector)), ElementsAre("New...", "Default", "Indication 1"));
                EXPECT_EQ(d.GetDlgItem(found().selector).GetCurSel(), 2);
                d.GetDlgItem(ending).Click();
            },
            {{269, [](CDialog& indication) { indication.GetDlgItem(IDOK).Click(); }}});
    }
    // The default and the one from the confirmed run; a leftover from the cancelled run would make
    // three.
    ASSERT_EQ(doc.m_IndicationList.size(), 2u);
    EXPECT_EQ(doc.m_IndicationList[1]->m_strCaption, "Indication 1");
    EXPECT_TRUE(Action(1).m_bThenIndication);
    EXPECT_EQ(Action(1).m_nThenIndicationId, 1u);
    // The other group only listed the new indication, so it keeps 0.
    EXPECT_EQ(Action(1).m_nElseIndicationId, 0u);
}

// The inner dialog's OK writes to the action at once, so cancelling the outer one doesn't take it
// back. The lookup tick is written only by the outer OK and is lost here.
TEST_F(FieldInputSetupTest, AConfirmedInitialValueStaysWhenTheDialogIsCancelled)
{
    RunFieldInput(
        [&](CDialog& d) {
            EXPECT_EQ(d.GetDlgItem(IDC_INITIAL_SUMMARY).GetWindowText(), "Not set initial value.");
            d.GetDlgItem(IDC_INPUT_AND_LOOKUP).Click();
            d.GetDlgItem(IDC_INITIAL_SETUP).Click();
            EXPECT_EQ(d.GetDlgItem(IDC_INITIAL_SUMMARY).GetWindowText(), "Initial Value:\nVariable-v4 data length.");
            // Returning from the inner dialog refreshes the summary without reloading the other
            // controls.
            EXPECT_EQ(d.GetDlgItem(IDC_INPUT_AND_LOOKUP).GetCheck(), 1) << "the user's ticks stay";
            d.GetDlgItem(IDCANCEL).Click();
        },
        {{215, [](CDialog& initial) {
              initial.GetDlgItem(IDC_INITIAL_TYPE).UserSelect(3);
              // Position 2 in the variable list is v4, as the ids are 1, 2 and 4. The action must
              // store id 4, not the position.
              initial.GetDlgItem(IDC_DETAIL_LIST1).UserSelect(2);
              initial.GetDlgItem(IDC_INITIAL_DETAIL).UserSelect(1);
              initial.GetDlgItem(IDOK).Click();
          }}});
    EXPECT_EQ(Action(1).m_nInitialType, 3u);
    EXPECT_EQ(Action(1).m_nInitialVariable, 4u);
    EXPECT_FALSE(Action(1).m_bInputLookup);
}

TEST_F(FieldInputSetupTest, ADateAndTimeHasNoInitialValue)
{
    Action(1).m_nInputSource = 3;
    RunFieldInput([&](CDialog& d) {
        EXPECT_FALSE(enabled(d, IDC_INITIAL_SETUP));
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_TRUE(boxes.texts.empty());
}

// The data file went away while the Form Setup dialog was open.
TEST_F(FieldInputSetupTest, WithoutItsDataFileTheDialogSaysSoAndStoresNoForm)
{
    Action(1).m_nThenMode = 1;
    Action(1).m_nThenForm = 2;
    // Form Setup is driven directly here, because the file has to vanish after that dialog has
    // opened and before Advance is clicked.
    nested = ById({{229, [](CDialog& d) {
        EXPECT_EQ(d.GetDlgItem(kBranchControls[0].gotoList).GetCount(), 0);
        d.GetDlgItem(IDOK).Click();
    }}});
    RunDialog([&](CFormSetupDlg& dialog) {
        SelectTreeItem(dialog, 1);
        // The first entry is file 1, the one action 1 writes into.
        doc.m_DataFileList.erase(doc.m_DataFileList.begin());
        dialog.GetDlgItem(IDC_ADVANCE).Click();
        // Confirms Form Setup as well, so that the change in its working copy reaches the form's
        // action.
        dialog.GetDlgItem(IDOK).Click();
    });
    EXPECT_THAT(boxes.texts, ElementsAre(dlg_msg::kDataFileInvalid));
    // Form 2 still exists, but the empty list has no selection, and that is saved as 0.
    EXPECT_EQ(Action(1).m_nThenForm, 0u);
}

}  // namespace
