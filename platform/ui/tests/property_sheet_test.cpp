// The property sheet through real Qt widgets: pages made on first show, a page that refuses
// to be left, write-back of the shown pages only, Cancel and Escape.
#include "platform/ui/message_box_script.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/ui_messages.h"
#include "qt_app.h"

#include <QKeyEvent>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Drives a two-page sheet through its real widgets without a user. Run builds the sheet over the
// fixture's pages and hands the test's steps to the modal hook, so they act while DoModal is
// running; its return value tells which button ended the sheet. Each page edits a private copy of
// a fixture number and writes it back in OnOK, so firstValue and secondValue show what was
// confirmed.
constexpr int IDC_VALUE = 1000;
constexpr DialogControl kControls[] = {
    {IDC_STATIC, ControlKind::Static, 7, 7, 40, 8, "Value:"},
    {IDC_VALUE, ControlKind::Edit, 50, 5, 40, 12, "", CS_NUMBER},
};
constexpr DialogTemplate kFirst{1, "First", 120, 40, kControls};
constexpr DialogTemplate kSecond{2, "Second", 160, 60, kControls};

// A page over one number 0..9, written back to target on OK.
class NumberPage : public CPropertyPage {
public:
    // The page edits its own copy, taken here; target changes only in OnOK, so a cancelled sheet
    // leaves it as it was.
    NumberPage(const DialogTemplate& pageTemplate, int& target) : CPropertyPage(pageTemplate), value(target), target(target) {}
    int initialisations = 0;

protected:
    BOOL OnInitDialog() override
    {
        ++initialisations;
        return CPropertyPage::OnInitDialog();
    }
    void DoDataExchange(CDataExchange& dx) override
    {
        DDX_Text(dx, IDC_VALUE, value);
        // Judges the number just read, so it has to follow DDX_Text: 9 passes, 12 brings up the
        // range message and keeps the page active.
        DDV_MinMaxInt(dx, value, 0, 9);
    }
    void OnOK() override { target = value; }

private:
    int value;
    int& target;
};

class PropertySheetTest : public ::testing::Test {
protected:
    void SetUp() override { TestApplication(); }
    // The hook holds references to Run's locals and must not outlive the test.
    void TearDown() override { CDialog::SetModalHook({}); }

    int Run(const std::function<void(CPropertySheet&)>& steps)
    {
        CPropertySheet sheet;
        sheet.AddPage(&first);
        sheet.AddPage(&second);
        CDialog::SetModalHook([&](CDialog&) { steps(sheet); });
        return sheet.DoModal();
    }
    // Both pages carry the same control id, so the edit is looked up on its page, not on the
    // sheet.
    CDlgItem Value(CPropertySheet& sheet, int page) { return sheet.GetPage(page)->GetDlgItem(IDC_VALUE); }

    // Declared before the pages, whose constructors read them; members are initialised in this
    // order.
    int firstValue = 1, secondValue = 2;
    NumberPage first{kFirst, firstValue};
    NumberPage second{kSecond, secondValue};
    platform::ui::ScriptedMessageBoxes boxes;
};

TEST_F(PropertySheetTest, PagesAreMadeWhenFirstShownAndOnlyShownPagesWriteBack)
{
    EXPECT_EQ(Run([&](CPropertySheet& sheet) {
                  EXPECT_EQ(sheet.TabControl()->count(), 2);
                  EXPECT_EQ(sheet.TabControl()->tabText(1), "Second");
                  EXPECT_FALSE(sheet.GetDlgItem(ID_APPLY_NOW).IsWindowEnabled());
                  EXPECT_TRUE(first.IsRunning());
                  EXPECT_FALSE(second.IsRunning());
                  EXPECT_EQ(Value(sheet, 0).GetWindowText(), "1");
                  Value(sheet, 0).UserType("7");
                  sheet.GetDlgItem(IDOK).Click();
              }),
              IDOK);
    EXPECT_EQ(firstValue, 7);
    EXPECT_EQ(secondValue, 2);
    EXPECT_EQ(second.initialisations, 0);
}

TEST_F(PropertySheetTest, APageWithABadValueCannotBeLeftNorConfirmed)
{
    CString range;
    range.Format(platform::ui::msg::kEnterIntegerBetweenFormat, 0, 9);
    EXPECT_EQ(Run([&](CPropertySheet& sheet) {
                  ASSERT_TRUE(sheet.SetActivePage(1));
                  Value(sheet, 1).UserType("12");
                  EXPECT_FALSE(sheet.SetActivePage(0));
                  EXPECT_EQ(sheet.GetActiveIndex(), 1);
                  EXPECT_EQ(sheet.TabControl()->currentIndex(), 1);
                  sheet.GetDlgItem(IDOK).Click();
                  EXPECT_FALSE(sheet.HasEnded());
                  Value(sheet, 1).UserType("5");
                  EXPECT_TRUE(sheet.SetActivePage(0));
                  EXPECT_TRUE(sheet.SetActivePage(1));
                  EXPECT_EQ(first.initialisations + second.initialisations, 2) << "each page is made once";
                  sheet.GetDlgItem(IDOK).Click();
              }),
              IDOK);
    // 12 is refused twice, once by SetActivePage(0) and once by OK, so the range message appears
    // twice; 5 passes silently.
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{range.str(), range.str()}));
    EXPECT_EQ(secondValue, 5);
    // The first page was shown and so is written back too, with its untouched 1.
    EXPECT_EQ(firstValue, 1);
}

TEST_F(PropertySheetTest, EnterInAPagePressesTheSheetsOK)
{
    EXPECT_EQ(Run([&](CPropertySheet& sheet) {
                  Value(sheet, 0).UserType("4");
                  sheet.GetWindow()->show();  // Enter finds only a button that is shown
                  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                  QApplication::sendEvent(Value(sheet, 0).widget(), &enter);
              }),
              IDOK);
    EXPECT_EQ(firstValue, 4);
}

TEST_F(PropertySheetTest, CancelAndEscapeInAPageWriteNothing)
{
    EXPECT_EQ(Run([&](CPropertySheet& sheet) {
                  Value(sheet, 0).UserType("8");
                  sheet.GetDlgItem(IDCANCEL).Click();
              }),
              IDCANCEL);
    // The same page objects go into a fresh sheet, so they must be able to run again after the
    // first one has ended.
    EXPECT_EQ(Run([&](CPropertySheet& sheet) {
                  Value(sheet, 0).UserType("8");
                  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                  // Sent to the page's own window, not the sheet's: the key has to reach the sheet
                  // from there for DoModal to return IDCANCEL.
                  QApplication::sendEvent(first.GetWindow(), &escape);
              }),
              IDCANCEL);
    EXPECT_EQ(firstValue, 1);
    EXPECT_FALSE(first.IsRunning()) << "the pages' windows go with the sheet";
}

}  // namespace
