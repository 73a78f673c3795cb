// The Menu Setup dialog, opened from the project tree: the caption check, the items'
// actions and targets, the rows the screen leaves for items 9 and 0, ESC, the password
// and the preview.
#include "designer/app/screen_preview.h"
#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/menu_setup_dlg.h"
#include "designer/dialogs/password_setting_dlg.h"
#include "designer_window.h"
#include "form_editors_shell.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Items count from 0 in the code, while the screen numbers them 1 to 9 and then 0. Index 8 is item
// 9 and index 9 is item 0. The control ids of each kind follow each other, so base id plus index
// finds the control.
CDlgItem prompt(CDialog& d, int item) { return d.GetDlgItem(IDC_MENU_PROMPT + item); }
CDlgItem action(CDialog& d, int item) { return d.GetDlgItem(IDC_MENU_ACTION + item); }
CDlgItem target(CDialog& d, int item) { return d.GetDlgItem(IDC_MENU_TARGET + item); }

// A refused caption must leave the dialog open and the form's name unchanged. An accepted one has
// to reach both the form and the project tree.
TEST_F(FormEditorsShell, MenuCaptionTakesLettersDigitsAndBlanksOnly)
{
    CForm& main = formNamed("Main");
    editFromTree("Main", {{kMenuSetupDialogId, [&](CDialog& d) {
        EXPECT_EQ(d.GetWindow()->windowTitle().toStdString(), "Menu Setup");
        EXPECT_EQ(d.GetDlgItem(IDC_MENU_HEAD).GetWindowText(), "Main");
        // Three kinds of text are refused: an underscore, a hyphen, and characters outside ASCII.
        for (const char* refused : {"Main_2", "Main-2", "\xA5\x44\xB3\xE6"}) {
            d.GetDlgItem(IDC_MENU_CAPTION).UserType(refused);
            // The heading follows the box at once, even for a caption that OK is about to refuse.
            EXPECT_EQ(d.GetDlgItem(IDC_MENU_HEAD).GetWindowText(), refused);
            d.GetDlgItem(IDOK).Click();
            EXPECT_FALSE(d.HasEnded()) << refused;
            EXPECT_EQ(main.m_strName, "Main");
        }
        d.GetDlgItem(IDC_MENU_CAPTION).UserType("Main 2");
        d.GetDlgItem(IDOK).Click();
    }}});
    EXPECT_THAT(boxes->texts, ElementsAre(dlg_msg::kCaptionInvalid, dlg_msg::kCaptionInvalid, dlg_msg::kCaptionInvalid));
    EXPECT_EQ(main.m_strName, "Main 2");
    // The tree shows the new name without being reopened, so OK also has to refresh the item.
    EXPECT_EQ(frame->TreePane().GroupItem(CBracketFrame::MenuFormGroup)->child(0)->text(0).toStdString(), "Main 2");
}

// Three stored items are inconsistent in different ways, and others are set up by hand. After OK
// the arrays show which leftovers are cleared and which survive.
TEST_F(FormEditorsShell, MenuItemsGetTheirTargetsFromTheirActions)
{
    CForm& main = formNamed("Main");
    // Writing straight to the form creates states that the dialog's own lists would not let a user
    // choose.
    auto stored = [&](int item, DWORD act, DWORD targetId, DWORD setting, const char* text) {
        main.m_anItemAction[item] = act;
        main.m_anItemTarget[item] = targetId;
        main.m_anItemSetting[item] = setting;
        main.m_astrItemPrompt[item] = text;
    };
    stored(2, 0, 4, 3, "Ghost");        // None, with leftovers
    stored(4, 1, 9, 0, "Gone");         // Goto a form that was deleted
    stored(5, 2, 0, 7, "Baud rate");    // a system function the list does not offer
    editFromTree("Main", {{kMenuSetupDialogId, [&](CDialog& d) {
        EXPECT_THAT(ListTexts(action(d, 0)), ElementsAre("None", "Goto", "Setting"));
        EXPECT_FALSE(prompt(d, 0).IsWindowEnabled());
        EXPECT_FALSE(target(d, 0).IsWindowEnabled());

        prompt(d, 0).UserType("Scan");  // refused: the box takes text once the item has an action
        EXPECT_TRUE(prompt(d, 0).GetWindowText().IsEmpty());
        action(d, 0).UserSelect(1);
        prompt(d, 0).UserType("Scan");
        EXPECT_TRUE(prompt(d, 0).IsWindowEnabled());
        // Two forms share the name "Scan", so a target has to be identified by its position and id
        // and not by its text.
        EXPECT_THAT(ListTexts(target(d, 0)), ElementsAre("Main", "Scan", "Scan", "Send", "Browse"));
        // Goto starts without a target, whereas Setting below selects its first entry, "Disk
        // Info.", by itself.
        EXPECT_EQ(target(d, 0).GetCurSel(), -1);

        action(d, 1).UserSelect(2);
        prompt(d, 1).UserType("Disk");
        EXPECT_THAT(ListTexts(target(d, 1)), ElementsAre("Disk Info.", "Vibration", "Backlight timer", "Key click",
                                                         "Date & Time", "System Information"));
        EXPECT_EQ(target(d, 1).GetWindowText(), "Disk Info.");

        action(d, 3).UserSelect(1);
        // Position 3 is stored as form id 4.
        target(d, 3).UserSelect(3);  // "Send"
        prompt(d, 3).UserType("Send");

        EXPECT_EQ(prompt(d, 2).GetWindowText(), "Ghost");
        EXPECT_FALSE(prompt(d, 2).IsWindowEnabled());
        // Neither stored value has an entry to select: form 9 does not exist, and setting 7 lies
        // beyond the six functions in the list.
        EXPECT_EQ(target(d, 4).GetCurSel(), -1);
        EXPECT_EQ(target(d, 5).GetCurSel(), -1);

        auto* preview = static_cast<CMenuSetupDlg&>(d).Preview();
        ASSERT_NE(preview, nullptr);
        // The preview puts the item number and a point in front of the prompt, and it is already
        // up to date before OK.
        EXPECT_EQ(preview->ItemLine(0).m_strText, "1.Scan");
        EXPECT_EQ(preview->ItemLine(1).m_strText, "2.Disk");
        EXPECT_EQ(preview->ItemLine(2).m_strText, "3.");  // None: no prompt, dimmed
        EXPECT_EQ(preview->ItemLine(2).m_nActive, 0);
        d.GetDlgItem(IDOK).Click();
    }}});
    EXPECT_THAT(boxes->texts, IsEmpty());
    const std::array<DWORD, kMenuItems> actions{1, 2, 0, 1, 1, 2, 0, 0, 0, 0};
    // Index 2 had target 4, which is cleared because its action is None. Index 4 keeps Goto but
    // loses the missing form 9, and index 0 never had a target chosen.
    const std::array<DWORD, kMenuItems> targets{0, 0, 0, 4, 0, 0, 0, 0, 0, 0};
    // Setting 3 at index 2 is cleared along with its target. Setting 7 at index 5 stays although
    // the list could not show it, so an unlisted function survives an OK.
    const std::array<DWORD, kMenuItems> settings{0, 0, 0, 0, 0, 7, 0, 0, 0, 0};
    EXPECT_EQ(main.m_anItemAction, actions);
    EXPECT_EQ(main.m_anItemTarget, targets);
    EXPECT_EQ(main.m_anItemSetting, settings);
    EXPECT_EQ(main.m_astrItemPrompt[0], "Scan");
    // The prompt is the one leftover of the None item that is kept.
    EXPECT_EQ(main.m_astrItemPrompt[2], "Ghost");
}

// Items 9 and 0 need rows the title and the status bar take in one column.
TEST_F(FormEditorsShell, MenuItemsNineAndZeroFollowTitleStatusBarAndFormat)
{
    struct Case {
        BOOL statusBar;
        int format;
        const char* title;
        bool nineOn, zeroOn;
    };
    // In one column, item 9 needs either the title or the status bar to be absent, and item 0
    // needs both to be absent. With formats 1 and 2 both items fit even when title and status bar
    // are present.
    const Case cases[] = {
        {TRUE, 0, "Title", false, false}, {TRUE, 0, "", true, false}, {FALSE, 0, "Title", true, false},
        {FALSE, 0, "", true, true},       {TRUE, 1, "Title", true, true}, {TRUE, 2, "Title", true, true},
    };
    CForm& main = formNamed("Main");
    // Item 9 is given a complete Goto, so each case can check that being disabled does not erase
    // it. The same form runs through all the cases, so a loss in one would show in those after it.
    main.m_anItemAction[8] = 1;
    main.m_anItemTarget[8] = 4;
    main.m_astrItemPrompt[8] = "Nine";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " format " + std::to_string(c.format) + " status bar " + std::to_string(c.statusBar));
        doc->m_bStatusBar = c.statusBar;
        editFromTree("Main", {{kMenuSetupDialogId, [&](CDialog& d) {
            // The title is filled first and then set to the case's own, so the cases with an empty
            // title go through the change from filled to empty.
            d.GetDlgItem(IDC_MENU_TITLE).UserType("Title");
            d.GetDlgItem(IDC_MENU_FORMAT).UserSelect(c.format);
            d.GetDlgItem(IDC_MENU_TITLE).UserType(c.title);
            EXPECT_EQ(action(d, 8).IsWindowEnabled(), c.nineOn);
            EXPECT_EQ(prompt(d, 8).IsWindowEnabled(), c.nineOn);
            EXPECT_EQ(target(d, 8).IsWindowEnabled(), c.nineOn);
            EXPECT_EQ(action(d, 9).IsWindowEnabled(), c.zeroOn);
            EXPECT_FALSE(prompt(d, 9).IsWindowEnabled());  // None
            // The target is still displayed in the cases where its list is disabled.
            EXPECT_EQ(target(d, 8).GetWindowText(), "Send");
            d.GetDlgItem(IDOK).Click();
        }}});
        // A disabled item keeps what it holds.
        EXPECT_EQ(main.m_anItemAction[8], 1u);
        EXPECT_EQ(main.m_anItemTarget[8], 4u);
        EXPECT_EQ(main.m_astrItemPrompt[8], "Nine");
    }
}

// The first run ends with Cancel and the second with OK. The password dialog is confirmed both
// times, so the difference comes from the menu dialog alone.
TEST_F(FormEditorsShell, MenuEscAndPasswordComeBackOnlyWithOk)
{
    CForm& main = formNamed("Main");
    main.m_nEscForm = 9;  // deleted
    main.m_strPassword = "0000";
    int passwordRuns = 0;
    auto setPassword = [&](const char* text) {
        // The text is captured by value because the parameter is gone when the dialog later calls
        // this lambda. The run counter is shared by reference.
        return [&, text](CDialog& d) {
            ++passwordRuns;
            // On the second run this also proves that "1111" was dropped by the Cancel of the
            // first.
            EXPECT_EQ(d.GetDlgItem(IDC_PASSWORD).GetWindowText(), "0000");
            d.GetDlgItem(IDC_PASSWORD).UserType(text);
            d.GetDlgItem(IDC_PASSWORD_BAD_ACTION).UserSelect(2);
            d.GetDlgItem(IDC_PASSWORD_BAD_TARGET).UserSelect(3);  // "Send"
            d.GetDlgItem(IDOK).Click();
        };
    };
    editFromTree("Main", {{kMenuSetupDialogId, [&](CDialog& d) {
                              EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_MENU_ESC)),
                                          ElementsAre("Exit", "Main", "Scan", "Scan", "Send", "Browse"));
                              // Form 9 does not exist, so the list falls back to "Exit".
                              EXPECT_EQ(d.GetDlgItem(IDC_MENU_ESC).GetCurSel(), 0);
                              EXPECT_FALSE(d.GetDlgItem(IDC_MENU_PASSWORD_SETUP).IsWindowEnabled());
                              d.GetDlgItem(IDC_MENU_PASSWORD).Click();
                              EXPECT_TRUE(d.GetDlgItem(IDC_MENU_PASSWORD_SETUP).IsWindowEnabled());
                              d.GetDlgItem(IDC_MENU_PASSWORD_SETUP).Click();
                              d.GetDlgItem(IDCANCEL).Click();
                          }},
                          {206, setPassword("1111")}});
    EXPECT_EQ(main.m_strPassword, "0000");
    EXPECT_FALSE(main.m_bPassword);
    // Showing "Exit" does not change the stored id by itself. It stays 9 after Cancel and becomes
    // 0 once OK is pressed.
    EXPECT_EQ(main.m_nEscForm, 9u);

    editFromTree("Main", {{kMenuSetupDialogId, [&](CDialog& d) {
                              d.GetDlgItem(IDC_MENU_PASSWORD).Click();
                              d.GetDlgItem(IDC_MENU_PASSWORD_SETUP).Click();
                              d.GetDlgItem(IDOK).Click();
                          }},
                          {206, setPassword("2222")}});
    // The count makes sure that the nested dialog really opened twice; otherwise its checks could
    // be skipped unnoticed.
    EXPECT_EQ(passwordRuns, 2);
    EXPECT_TRUE(main.m_bPassword);
    EXPECT_EQ(main.m_strPassword, "2222");
    EXPECT_EQ(main.m_nPassWrongAction, 2u);
    // Position 3, "Send", is form id 4.
    EXPECT_EQ(main.m_nPassWrongForm, 4u);
    EXPECT_EQ(main.m_nEscForm, 0u);
    EXPECT_TRUE(doc->IsModified());
}

// The preview follows the edits: title, layout, the items' prompts and actions.
TEST_F(FormEditorsShell, MenuPreviewShowsTheMenuAsTheTerminalDrawsIt)
{
    editFromTree("Main", {{kMenuSetupDialogId, [&](CDialog& d) {
        auto& menu = static_cast<CMenuSetupDlg&>(d);
        d.GetDlgItem(IDC_MENU_TITLE).UserType("STOCK");
        d.GetDlgItem(IDC_MENU_FORMAT).UserSelect(1);
        const char* prompts[] = {"Receive", "Count", "", "", "Upload", "Settings"};
        for (int item = 0; item < 6; ++item) {
            // Items 3 and 4 stay at None, so the pictures also cover a gap in the middle of the
            // menu.
            if (!*prompts[item]) continue;
            // The prompt would be refused before the item has an action. The last item gets
            // Setting and the others Goto.
            action(d, item).UserSelect(item == 5 ? 2 : 1);
            prompt(d, item).UserType(prompts[item]);
        }
        ExpectGoldenPreview(menu.Preview()->Picture(), "menu_setup_two_columns");
        // Just the format changes between the two pictures, so the second one shows that the
        // preview is laid out again with the same items.
        d.GetDlgItem(IDC_MENU_FORMAT).UserSelect(0);
        ExpectGoldenPreview(menu.Preview()->Picture(), "menu_setup_one_column");
        // These controls show names that depend on the project, not fixed labels, so they are
        // handed to the check for clipped texts as a list of their own.
        std::vector<QWidget*> projectTexts{d.GetDlgItem(IDC_MENU_HEAD).widget()};
        for (int item = 0; item < kMenuItems; ++item) projectTexts.push_back(target(d, item).widget());
        projectTexts.push_back(d.GetDlgItem(IDC_MENU_ESC).widget());
        EXPECT_THAT(ClippedTexts(d.GetWindow(), "menu-setup", projectTexts), IsEmpty());
        d.GetDlgItem(IDCANCEL).Click();
    }}});
}

}  // namespace
