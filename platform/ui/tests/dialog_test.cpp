// The dialog base through real Qt widgets: controls from the table, data exchange,
// handlers by id, validation that keeps the dialog open, radio groups, dialog units.
#include "platform/ui/dialog.h"
#include "platform/ui/message_box_script.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/ui_messages.h"
#include "platform/ui/up_down.h"
#include "qt_app.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Ids count up from 1000 in the order written, so a new one belongs at the end if the others are
// to keep their values.
enum { IDC_NAME = 1000, IDC_COUNT, IDC_FLAG, IDC_KIND_A, IDC_KIND_B, IDC_KIND_C, IDC_SIDE_L, IDC_SIDE_R, IDC_COMBO,
       IDC_LIST, IDC_ADD, IDC_HIDDEN };

// Positions and sizes are in dialog units. CS_GROUP starts a radio group that runs to the next
// CS_GROUP: A, B and C form one, Left and Right the other. The order of the rows therefore
// matters, and the exchange names only the first button of each group.
constexpr DialogControl kControls[] = {
    {IDC_STATIC, ControlKind::Static, 7, 7, 40, 8, "Name:"},
    {IDC_NAME, ControlKind::Edit, 50, 5, 80, 12},
    {IDC_COUNT, ControlKind::Edit, 50, 20, 30, 12},
    {IDC_FLAG, ControlKind::CheckBox, 7, 35, 60, 10, "Flag"},
    {IDC_KIND_A, ControlKind::RadioButton, 7, 50, 40, 10, "A", CS_GROUP},
    {IDC_KIND_B, ControlKind::RadioButton, 7, 60, 40, 10, "B"},
    {IDC_KIND_C, ControlKind::RadioButton, 7, 70, 40, 10, "C"},
    {IDC_SIDE_L, ControlKind::RadioButton, 60, 50, 40, 10, "Left", CS_GROUP},
    {IDC_SIDE_R, ControlKind::RadioButton, 60, 60, 40, 10, "Right"},
    {IDC_COMBO, ControlKind::ComboBox, 7, 85, 80, 60},
    {IDC_LIST, ControlKind::ListBox, 100, 85, 60, 40},
    {IDC_ADD, ControlKind::PushButton, 100, 130, 50, 14, "Add"},
    {IDC_HIDDEN, ControlKind::Static, 7, 130, 50, 8, "hidden", CS_HIDDEN},
    {IDOK, ControlKind::DefPushButton, 60, 150, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 120, 150, 50, 14, "Cancel"},
};
constexpr DialogTemplate kTemplate{900, "Sample", 200, 170, kControls};

// A dialog with one member for each kind of exchange, plus two that record what the handlers did.
// The starting values differ from what empty controls would give, so a test can tell that they
// reached the window.
class SampleDlg : public CDialog {
public:
    SampleDlg() : CDialog(kTemplate)
    {
        // Registered before any window exists; the lambdas look their controls up only when they
        // run.
        OnClicked(IDC_ADD, [this] { GetDlgItem(IDC_LIST).AddString(GetDlgItem(IDC_NAME).GetWindowText()); ++adds; });
        OnNotify(IDC_LIST, Notify::SelChange, [this] { lastSelected = GetDlgItem(IDC_LIST).GetCurSel(); });
    }

    CString name = "start";
    int count = 3;
    int flag = 1;
    int kind = 1;
    // -1 stands for no button chosen in the group; otherwise the value is the button's position in
    // it, counted from 0.
    int side = -1;
    int combo = 2;
    int adds = 0;
    int lastSelected = -1;

protected:
    BOOL OnInitDialog() override
    {
        // The items go in before the base call, so that index 2 has an entry to select when the
        // members are put into the controls.
        for (const char* item : {"zero", "one", "two"}) GetDlgItem(IDC_COMBO).AddString(item);
        return CDialog::OnInitDialog();
    }
    // Serves both directions, members to controls on opening and back on OK. Each check follows
    // the exchange of its own value, as it judges the member just filled: at most 8 characters for
    // the name, 1 to 20 for the count.
    void DoDataExchange(CDataExchange& dx) override
    {
        DDX_Text(dx, IDC_NAME, name);
        DDV_MaxChars(dx, name, 8);
        DDX_Text(dx, IDC_COUNT, count);
        DDV_MinMaxInt(dx, count, 1, 20);
        DDX_Check(dx, IDC_FLAG, flag);
        DDX_Radio(dx, IDC_KIND_A, kind);
        DDX_Radio(dx, IDC_SIDE_L, side);
        DDX_CBIndex(dx, IDC_COMBO, combo);
    }
};

// Qt widgets need an application object, so SetUp asks for it first. The modal hook is static and
// would outlive its test; TearDown clears it, because a hook may hold references to locals of a
// test that is over.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { TestApplication(); }
    void TearDown() override { CDialog::SetModalHook({}); }
};

TEST_F(DialogTest, MembersShowOnOpenAndComeBackOnOK)
{
    SampleDlg dlg;
    // The hook plays the user: DoModal runs it with the window already filled from the members,
    // and the clicks and typing go through real widgets.
    CDialog::SetModalHook([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItem(IDC_NAME).GetWindowText(), "start");
        EXPECT_EQ(d.GetDlgItem(IDC_COUNT).GetWindowText(), "3");
        EXPECT_EQ(d.GetDlgItem(IDC_FLAG).GetCheck(), 1);
        EXPECT_EQ(d.GetDlgItem(IDC_KIND_B).GetCheck(), 1);
        // side is -1, so neither button of the second group may be checked.
        EXPECT_EQ(d.GetDlgItem(IDC_SIDE_L).GetCheck() + d.GetDlgItem(IDC_SIDE_R).GetCheck(), 0);
        EXPECT_EQ(d.GetDlgItem(IDC_COMBO).GetCurSel(), 2);
        EXPECT_FALSE(d.GetDlgItem(IDC_HIDDEN).IsWindowVisible());
        // An id that is not in the table gives an item that reports itself invalid.
        EXPECT_FALSE(d.GetDlgItem(4242).IsValid());

        d.GetDlgItem(IDC_NAME).UserType("renamed");
        // The spaces are intended: the number has to come back as 12 in spite of them.
        d.GetDlgItem(IDC_COUNT).UserType(" 12 ");
        d.GetDlgItem(IDC_FLAG).Click();
        d.GetDlgItem(IDC_KIND_C).Click();
        d.GetDlgItem(IDC_SIDE_R).Click();
        d.GetDlgItem(IDC_COMBO).UserSelect(0);
        // Radio groups are separate: clicking in one leaves the other alone.
        EXPECT_EQ(d.GetDlgItem(IDC_KIND_C).GetCheck(), 1);
        EXPECT_EQ(d.GetDlgItem(IDC_KIND_B).GetCheck(), 0);
        d.GetDlgItem(IDOK).Click();
    });
    // The members are read after DoModal, once OK has taken the values over. Flag went from 1 to 0
    // by one click; C is position 2 of its group and Right position 1 of the other.
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.name, "renamed");
    EXPECT_EQ(dlg.count, 12);
    EXPECT_EQ(dlg.flag, 0);
    EXPECT_EQ(dlg.kind, 2);
    EXPECT_EQ(dlg.side, 1);
    EXPECT_EQ(dlg.combo, 0);
    EXPECT_FALSE(dlg.IsRunning());
}

// Each case types one bad value, presses OK and expects exactly one message, with the dialog still
// there to be cancelled.
TEST_F(DialogTest, FailedChecksShowTheirMessageAndKeepTheDialogOpen)
{
    struct Case {
        const char* name;
        const char* count;
        std::string message;
    };
    CString between;
    // The limits repeat those in SampleDlg::DoDataExchange and have to change with them.
    between.Format(platform::ui::msg::kEnterIntegerBetweenFormat, 1, 20);
    CString chars;
    chars.Format(platform::ui::msg::kEnterAtMostCharsFormat, 8);
    // An empty field and a number too large for an int get the same message as letters. 21 is one
    // above the range, and "ninechars" has nine characters where eight are allowed.
    const Case cases[] = {
        {"ok", "abc", platform::ui::msg::kEnterInteger},
        {"ok", "", platform::ui::msg::kEnterInteger},
        {"ok", "99999999999999999999", platform::ui::msg::kEnterInteger},
        {"ok", "21", between.str()},
        {"ninechars", "5", chars.str()},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so texts holds only this case's messages. With no answers
        // scripted, the box is answered by the default instead of waiting for a user.
        platform::ui::ScriptedMessageBoxes boxes;
        SampleDlg dlg;
        bool stillOpenAfterOK = false;
        CDialog::SetModalHook([&](CDialog& d) {
            d.GetDlgItem(IDC_NAME).UserType(c.name);
            d.GetDlgItem(IDC_COUNT).UserType(c.count);
            d.GetDlgItem(IDOK).Click();
            // Reached only if the click on OK returns to the hook; Cancel then gives the dialog
            // its result.
            stillOpenAfterOK = true;
            d.GetDlgItem(IDCANCEL).Click();
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.count;
        EXPECT_TRUE(stillOpenAfterOK);
        // The comparison covers the whole list, so a second message after the first failed check
        // would fail the test too.
        EXPECT_EQ(boxes.texts, std::vector<std::string>{c.message}) << c.name << " " << c.count;
    }
}

TEST_F(DialogTest, HandlersRunByIdAndProgramChangesDoNotCountAsUserSelection)
{
    SampleDlg dlg;
    CDialog::SetModalHook([&](CDialog& d) {
        d.GetDlgItem(IDC_NAME).UserType("x");
        d.GetDlgItem(IDC_ADD).Click();
        d.GetDlgItem(IDC_ADD).Click();
        EXPECT_EQ(d.GetDlgItem(IDC_LIST).GetCount(), 2);
        // A selection made by the program runs no SelChange handler, so lastSelected keeps its -1.
        // UserSelect below acts as the user and does run it.
        d.GetDlgItem(IDC_LIST).SetCurSel(1);
        EXPECT_EQ(dlg.lastSelected, -1);
        d.GetDlgItem(IDC_LIST).UserSelect(0);
        EXPECT_EQ(dlg.lastSelected, 0);
        d.GetDlgItem(IDC_ADD).EnableWindow(false);
        d.GetDlgItem(IDC_ADD).Click();  // a disabled button cannot be pressed
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Three clicks, but the last one met a disabled button.
    EXPECT_EQ(dlg.adds, 2);
}

TEST_F(DialogTest, EscapeCancelsAndADialogLeftOpenByTheHookIsCancelled)
{
    SampleDlg dlg;
    // QDialog calls reject when Escape is pressed, so this takes the same way without a key event.
    CDialog::SetModalHook([](CDialog& d) { static_cast<QDialog*>(d.GetWindow())->reject(); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // This hook ends nothing. DoModal must still return, with a cancel, or a forgetful test would
    // hang.
    CDialog::SetModalHook([](CDialog&) {});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Neither cancel may write to the members. The same object is opened twice, which also shows
    // that a dialog can be used again.
    EXPECT_EQ(dlg.name, "start");
}

TEST_F(DialogTest, DialogUnitsFollowTheFontAndTheEnterKeyButtonIsTheDefault)
{
    const QFontMetrics metrics(QApplication::font());
    // The average letter width, rounded: 52 letters divided by 26 give twice the average, and
    // adding 1 before halving rounds up. A total of 364 gives 14, then 15 / 2 = 7.
    const int baseX = (metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
    const QRect rect = DialogUnitsToPixels(8, 16, 40, 8);
    // Four horizontal units make one average width and eight vertical ones make one font height.
    // So x = 8 is 2 widths, y = 16 is 2 heights, 40 across is 10 widths and 8 down is 1 height.
    EXPECT_EQ(rect, QRect(2 * baseX, 2 * metrics.height(), 10 * baseX, metrics.height()));

    SampleDlg dlg;
    CDialog::SetModalHook([&](CDialog& d) {
        EXPECT_EQ(d.GetWindow()->size(), DialogUnitsToPixels(0, 0, 200, 170).size());
        EXPECT_EQ(d.GetDlgItem(IDC_NAME).widget()->geometry(), DialogUnitsToPixels(50, 5, 80, 12));
        EXPECT_TRUE(static_cast<QPushButton*>(d.GetDlgItem(IDOK).widget())->isDefault());
        EXPECT_FALSE(static_cast<QPushButton*>(d.GetDlgItem(IDCANCEL).widget())->isDefault());
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
}

// Create returns at once and no modal hook takes part, so the test drives the dialog directly.
// Closing it either way only hides the window, until DestroyWindow ends it.
TEST_F(DialogTest, AModelessDialogStartsHiddenAndOKOrEscapeOnlyHideIt)
{
    SampleDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_FALSE(dlg.Create()) << "one window per dialog";
    ASSERT_TRUE(dlg.IsRunning());
    EXPECT_FALSE(dlg.GetWindow()->isVisible());
    EXPECT_EQ(dlg.GetDlgItem(IDC_NAME).GetWindowText(), "start") << "initialised like a modal one";

    dlg.GetWindow()->show();
    dlg.GetDlgItem(IDC_ADD).Click();
    dlg.GetDlgItem(IDOK).Click();
    EXPECT_FALSE(dlg.GetWindow()->isVisible());
    // The line added before OK is still in the list, which a rebuilt window would have lost.
    EXPECT_EQ(dlg.GetDlgItem(IDC_LIST).GetCount(), 1) << "hidden, not destroyed";

    dlg.GetWindow()->show();
    static_cast<QDialog*>(dlg.GetWindow())->reject();
    EXPECT_FALSE(dlg.GetWindow()->isVisible());

    dlg.DestroyWindow();
    EXPECT_FALSE(dlg.IsRunning());
    // The dialog object outlives its window; asking it for a control is still allowed and gives an
    // invalid item.
    EXPECT_FALSE(dlg.GetDlgItem(IDC_LIST).IsValid());
}

TEST_F(DialogTest, UpDownArrowsStepTheirBuddyWithinTheRange)
{
    enum { IDC_NUMBER = 2000, IDC_ARROWS, IDC_BAR };
    // Static, because the constexpr template below refers to this table and needs an address that
    // is constant.
    static constexpr DialogControl controls[] = {
        {IDC_NUMBER, ControlKind::Edit, 7, 7, 30, 12},
        {IDC_ARROWS, ControlKind::UpDown, 37, 7, 10, 12},
        {IDC_BAR, ControlKind::Progress, 7, 25, 80, 10},
    };
    static constexpr DialogTemplate numberTemplate{901, "Number", 100, 45, controls};
    CDialog dlg(numberTemplate);
    CDialog::SetModalHook([&](CDialog& d) {
        CDlgItem arrows = d.GetDlgItem(IDC_ARROWS);
        arrows.SetRange(16, 255);
        // One below the top, so the first step reaches 255 and the second has nowhere to go.
        arrows.SetPos(254);
        EXPECT_EQ(d.GetDlgItem(IDC_NUMBER).GetWindowText(), "254");
        auto* upDown = dynamic_cast<UpDownControl*>(arrows.widget());
        ASSERT_NE(upDown, nullptr);
        upDown->Step(1);
        upDown->Step(1);
        EXPECT_EQ(d.GetDlgItem(IDC_NUMBER).GetWindowText(), "255") << "stops at the top";
        // The typed 7 is below the range, so the position reads as 16. With "x" there is no number
        // to read and the position stays at 16.
        d.GetDlgItem(IDC_NUMBER).UserType("7");
        EXPECT_EQ(arrows.GetPos(), 16) << "a typed number is clamped into the range";
        d.GetDlgItem(IDC_NUMBER).UserType("x");
        EXPECT_EQ(arrows.GetPos(), 16) << "no number: the last position";
        // Already at the bottom, the step cannot go lower, but it writes the position back over
        // the "x".
        upDown->Step(-1);
        EXPECT_EQ(d.GetDlgItem(IDC_NUMBER).GetWindowText(), "16");

        CDlgItem bar = d.GetDlgItem(IDC_BAR);
        bar.SetRange(0, 100);
        // The progress bar is driven through the same range and position calls as the arrows.
        bar.SetPos(40);
        EXPECT_EQ(bar.GetPos(), 40);
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
}

// A limited edit counts bytes of the code page: typing at the limit leaves the keys out
// wherever the cursor is, and a text set from the program loses its end.
TEST_F(DialogTest, ALimitedEditTakesWhatFitsInBytesOfTheCodePage)
{
    enum { IDC_TEXT = 2100, IDC_DIGITS };
    static constexpr DialogControl controls[] = {
        {IDC_TEXT, ControlKind::Edit, 7, 7, 80, 12},
        {IDC_DIGITS, ControlKind::Edit, 7, 25, 80, 12, "", CS_NUMBER},
    };
    static constexpr DialogTemplate limitTemplate{902, "Limit", 100, 45, controls};
    CDialog dlg(limitTemplate);
    CDialog::SetModalHook([&](CDialog& d) {
        CDlgItem text = d.GetDlgItem(IDC_TEXT);
        text.SetWindowText("abcdefgh");
        text.LimitText(5);
        EXPECT_EQ(text.GetWindowText(), "abcde") << "the text there is cut as well";
        auto* edit = qobject_cast<QLineEdit*>(text.widget());
        ASSERT_NE(edit, nullptr);
        // The cursor is put inside the text on purpose: the inserted keys must be dropped, not
        // push the "e" off the end.
        edit->setCursorPosition(1);
        edit->insert("XY");
        EXPECT_EQ(text.GetWindowText(), "abcde") << "typing at the limit changes nothing";
        // Removing the "e" leaves four bytes and room for one, so the X of the paste goes in and
        // the Y does not.
        edit->setCursorPosition(5);
        edit->backspace();
        edit->setCursorPosition(1);
        edit->insert("XY");
        EXPECT_EQ(text.GetWindowText(), "aXbcd") << "what fits of a paste goes in";
        // In this character set each pair of A4 bytes is one character. "AB" and two of them need
        // 6 bytes against a limit of 5; a cut at byte 5 would split the second, so it goes as a
        // whole and 4 bytes remain.
        platform::ui::SetTextCharSet(136);
        text.UserType("AB\xA4\xA4\xA4\xA4");
        EXPECT_EQ(text.GetWindowText(), "AB\xA4\xA4") << "a Big5 character takes two bytes and stays whole";
        // The character set is shared state that TearDown does not restore, so it is put back here
        // for the tests that follow.
        platform::ui::SetTextCharSet(0);

        CDlgItem digits = d.GetDlgItem(IDC_DIGITS);
        // Two limits in a row, to show that the later one replaces the earlier: the result below
        // has 2 digits, not 3.
        digits.LimitText(3);
        digits.LimitText(2);
        auto* digitEdit = qobject_cast<QLineEdit*>(digits.widget());
        // The one letter turns the whole paste down; it is not trimmed to the digits that would
        // fit.
        digitEdit->insert("1x2345");
        EXPECT_EQ(digits.GetWindowText(), "") << "the digits-only check still judges first";
        digitEdit->insert("12345");
        EXPECT_EQ(digits.GetWindowText(), "12") << "the last limit holds";
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
}

}  // namespace
