// The indication selectors that the action dialogs share, in a small dialog with the two
// selectors of a two-branch action: opening on stored numbers, "New...", "..." renaming in
// both lists, the option that enables "...", and writing the list back.
#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/error_indication_dlg.h"
#include "designer/dialogs/indication_selectors.h"
#include "designer_window.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Checks that two indication lists over one working copy stay in step, using a host dialog made
// for these tests. The fixture puts indications 1 and 3 in the document, and Run opens the host on
// the pass and fail numbers and plays the given steps while it is up. A choice changes its bound
// number at once, but new or renamed indications stay in the working list until OK writes them to
// the document. A step that opens the nested indication dialog must first set its driver, under id
// 269.
enum { IDC_PASS_LIST = 2000, IDC_PASS_SETUP, IDC_FAIL_LIST, IDC_FAIL_SETUP, IDC_FAIL_OPTION };
constexpr DialogControl kControls[] = {
    {IDC_PASS_LIST, ControlKind::ComboBox, 7, 7, 100, 80},
    {IDC_PASS_SETUP, ControlKind::PushButton, 110, 6, 20, 14, "..."},
    {IDC_FAIL_OPTION, ControlKind::CheckBox, 7, 24, 60, 10, "Indication"},
    {IDC_FAIL_LIST, ControlKind::ComboBox, 7, 37, 100, 80},
    {IDC_FAIL_SETUP, ControlKind::PushButton, 110, 36, 20, 14, "..."},
    {IDOK, ControlKind::DefPushButton, 7, 60, 50, 14, "OK"},
};
constexpr DialogTemplate kTemplate{990, "Two branches", 140, 80, kControls};

// A host as the action dialogs are: selectors declared and bound in the constructor, opened
// with the dialog, the list written back on OK.
class TwoBranchDlg : public CDialog {
public:
    TwoBranchDlg(CDravikDoc& document, DWORD& pass, DWORD& fail) : CDialog(kTemplate), document(document), selectors(*this, document)
    {
        // The bound variables change while the dialog is still open, and the tests read them
        // between clicks, so both must outlive the dialog.
        selectors.Add(IDC_PASS_LIST, IDC_PASS_SETUP, pass);
        selectors.Add(IDC_FAIL_LIST, IDC_FAIL_SETUP, fail);
        for (auto& handler : selectors.Handlers()) OnNotify(handler.id, handler.code, handler.run);
        OnClicked(IDC_FAIL_OPTION, [this] {
            selectors.SetOptionOn(IDC_FAIL_LIST, GetDlgItem(IDC_FAIL_OPTION).GetCheck() != 0);
        });
    }
    CIndicationSelectors& Selectors() { return selectors; }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        selectors.Open();
        // Has to agree with the check box, which starts unticked; the first test expects the fail
        // button to stay disabled until that box is clicked.
        selectors.SetOptionOn(IDC_FAIL_LIST, false);
        return TRUE;
    }
    void OnOK() override
    {
        // Cancel does not pass through here, so whatever was added or renamed in the dialog is
        // dropped with it.
        selectors.WriteBack(document);
        EndDialog(IDOK);
    }

private:
    CDravikDoc& document;
    CIndicationSelectors selectors;
};

class IndicationSelectors : public DesignerWindowTest {
protected:
    void SetUp() override
    {
        DesignerWindowTest::SetUp();
        // Numbers 1 and 3 leave a gap, which tells the first free number, 2, from one past the
        // highest, 4.
        for (auto [id, caption] : {std::pair<DWORD, const char*>{1, "One"}, {3, "Three"}}) {
            auto indication = std::make_unique<CIndication>(DefaultIndication());
            indication->m_nId = id;
            indication->m_strCaption = caption;
            doc->m_IndicationList.push_back(std::move(indication));
        }
    }
    int Run(const std::function<void(TwoBranchDlg&)>& steps)
    {
        TwoBranchDlg dialog(*doc, pass, fail);
        onDialog[990] = [&](CDialog&) { steps(dialog); };
        return dialog.DoModal();
    }
    std::vector<DWORD> ids() const
    {
        std::vector<DWORD> numbers;
        for (const auto& indication : doc->m_IndicationList) numbers.push_back(indication->m_nId);
        return numbers;
    }
    DWORD pass = 3;
    DWORD fail = 7;  // no indication has it
};

TEST_F(IndicationSelectors, OpenOnTheStoredNumbersAndNewMakesTheFirstFreeNumber)
{
    Run([&](TwoBranchDlg& d) {
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_PASS_LIST)), ElementsAre("New...", "Default", "One", "Three"));
        // Rows 0 and 1 are the fixed entries, so One is row 2 and stored number 3 shows as row 3.
        EXPECT_EQ(d.GetDlgItem(IDC_PASS_LIST).GetCurSel(), 3);
        EXPECT_EQ(d.GetDlgItem(IDC_FAIL_LIST).GetCurSel(), 1);
        EXPECT_EQ(fail, 0u) << "a number no indication has becomes the default's";
        EXPECT_TRUE(d.GetDlgItem(IDC_PASS_SETUP).IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_FAIL_SETUP).IsWindowEnabled()) << "its option is not ticked";
        d.GetDlgItem(IDC_FAIL_OPTION).Click();
        EXPECT_TRUE(d.GetDlgItem(IDC_FAIL_SETUP).IsWindowEnabled());

        onDialog[269] = [](CDialog& e) {
            EXPECT_EQ(e.GetDlgItem(IDC_INDICATION_CAPTION).GetWindowText(), "Indication 2");
            e.GetDlgItem(IDOK).Click();
        };
        // Choosing row 0 runs the nested dialog before UserSelect returns, so the driver above has
        // to be in place already.
        d.GetDlgItem(IDC_FAIL_LIST).UserSelect(0);
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_FAIL_LIST)), ElementsAre("New...", "Default", "One", "Indication 2", "Three"));
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_PASS_LIST)), ElementsAre("New...", "Default", "One", "Indication 2", "Three"));
        EXPECT_EQ(d.GetDlgItem(IDC_FAIL_LIST).GetCurSel(), 3);
        EXPECT_EQ(fail, 2u);
        // Indication 2 was inserted before Three and moved it from row 3 to row 4, so the pass
        // choice is checked by its text and not by its row.
        EXPECT_EQ(d.GetDlgItem(IDC_PASS_LIST).GetText(d.GetDlgItem(IDC_PASS_LIST).GetCurSel()), "Three");
        EXPECT_EQ(pass, 3u);

        // Cancelling a new indication does not bring back the earlier choice: pass goes from 3 to
        // the default's 0, and the list keeps its five rows.
        onDialog[269] = [](CDialog& e) { e.GetDlgItem(IDCANCEL).Click(); };
        d.GetDlgItem(IDC_PASS_LIST).UserSelect(0);
        EXPECT_EQ(d.GetDlgItem(IDC_PASS_LIST).GetCurSel(), 1);
        EXPECT_EQ(pass, 0u);
        EXPECT_EQ(d.GetDlgItem(IDC_PASS_LIST).GetCount(), 5);
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_THAT(ids(), ElementsAre(0u, 1u, 2u, 3u));
}

TEST_F(IndicationSelectors, RenamingThroughTheButtonChangesBothListsAndCancelWritesNothing)
{
    Run([&](TwoBranchDlg& d) {
        // Puts both lists on Three, so that one rename has to show in both while each keeps its
        // selection.
        d.GetDlgItem(IDC_FAIL_LIST).UserSelect(3);
        onDialog[269] = [](CDialog& e) {
            e.GetDlgItem(IDC_INDICATION_CAPTION).UserType("Missing");
            e.GetDlgItem(IDOK).Click();
        };
        d.GetDlgItem(IDC_PASS_SETUP).Click();
        EXPECT_EQ(d.GetDlgItem(IDC_PASS_LIST).GetText(3), "Missing");
        EXPECT_EQ(d.GetDlgItem(IDC_FAIL_LIST).GetText(3), "Missing");
        EXPECT_EQ(d.GetDlgItem(IDC_PASS_LIST).GetCurSel(), 3);
        EXPECT_EQ(d.GetDlgItem(IDC_FAIL_LIST).GetCurSel(), 3);
        // The working list has no entry for New..., so row 3 of the combo box is index 2 here.
        EXPECT_EQ(d.Selectors().Working()[2]->m_strCaption, "Missing");
        d.GetDlgItem(IDCANCEL).Click();
    });
    EXPECT_EQ(doc->m_IndicationList[2]->m_strCaption, "Three");
}

}  // namespace
