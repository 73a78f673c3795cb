// The Startup dialog, opened from the project tree: a new project's values, writing back on
// OK only, the options' enabling, the seconds edits, the key pickers with the Key define
// dialog, the supported models, the start form and the error indications.
#include "designer/app/app_messages.h"
#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/error_indication_dlg.h"
#include "designer/dialogs/key_define_dlg.h"
#include "designer/dialogs/reader/startup_dlg.h"
#include "designer/dialogs/reader/system_fonts.h"
#include "designer_window.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/ui_messages.h"

#include <gmock/gmock.h>

#include <QLabel>

#include <algorithm>

namespace {

using testing::ElementsAre;

// Fixture for the tests below. Each test sets up doc, runs steps inside the open dialog and then
// checks doc. Steps are registered in onDialog under the dialog's number: 131 is Startup, 146 Key
// define and 269 the error indication dialog. The messages shown are gathered in boxes->texts, and
// boxes->answers supplies the replies to questions.
class StartupDialog : public DesignerWindowTest {
protected:
    void SetUp() override
    {
        DesignerWindowTest::SetUp();
        // The forms get ids 1 to 3 in list order, so row n of the start form list stands for id n
        // + 1. Tests that pick a row and check m_nStartForm depend on this.
        AddForm(1, MenuForm, "Main");
        AddForm(2, ActionForm, "Scan");
        AddForm(3, ActionForm, "Count");
    }
    // Opens the Startup dialog from the tree and runs steps in it.
    void RunStartup(const std::function<void(CDialog&)>& steps)
    {
        // The window is opened once, on the first call, so a test can change doc beforehand and
        // also run the dialog several times on the same project.
        if (!frame) OpenWindow();
        // The steps must be in place before the dialog opens. Callers read doc and their captured
        // variables right after this returns, so the dialog has to be finished by then.
        onDialog[131] = steps;
        OpenStartupFromTree();
    }
    void AddIndication(DWORD id, const char* caption)
    {
        // Starts from the default's settings, so only the id and caption differ. The entry goes to
        // the end of the list without sorting; callers add ids in rising order, after the
        // default's 0.
        auto indication = std::make_unique<CIndication>(DefaultIndication());
        indication->m_nId = id;
        indication->m_strCaption = caption;
        doc->m_IndicationList.push_back(std::move(indication));
    }
    std::vector<DWORD> IndicationIds() const
    {
        std::vector<DWORD> ids;
        for (const auto& indication : doc->m_IndicationList) ids.push_back(indication->m_nId);
        return ids;
    }
    // Builds the expected message from the same format the program uses, so the tests pin down the
    // bounds and not the wording.
    static std::string range(DWORD low, DWORD high)
    {
        CString text;
        text.Format(platform::ui::msg::kEnterUIntBetweenFormat, low, high);
        return text.str();
    }
};

TEST_F(StartupDialog, ANewProjectOpensWithItsDefaultsAndCancelChangesNothing)
{
    RunStartup([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItem(IDC_ONE_BYTE).GetCheck(), 1);
        EXPECT_EQ(d.GetDlgItem(IDC_SMALL_FONT).GetCheck(), 1);
        EXPECT_FALSE(d.GetDlgItem(IDC_BIG_FONT).IsWindowEnabled());
        // "Times New Roman" in the Western script, or, where it is not installed, a face of that
        // script that is.
        const std::vector<FontEntry>& fonts = SystemFontList();
        const int font = d.GetDlgItem(IDC_FONT_FACE).GetCurSel();
        // These two checks guard the lookups in fonts below. An ASSERT inside the steps leaves
        // only the lambda, so the checks after RunStartup still run.
        ASSERT_GE(font, 0);
        ASSERT_LT(font, static_cast<int>(fonts.size()));
        EXPECT_EQ(fonts[size_t(font)].logFont.lfCharSet, 0);
        if (fontgen::FindLogfont(fonts, FONTINFO{.charSet = 0, .faceName = "Times New Roman"}) >= 0) {
            EXPECT_EQ(FaceNameOf(fonts[size_t(font)]), "Times New Roman");
        }
        EXPECT_EQ(d.GetDlgItem(IDC_FONT_FACE).GetCount(), static_cast<int>(fonts.size()));
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_START_FORM)), ElementsAre("Main", "Scan", "Count"));
        // No row is selected because the new project's start form is 0 and form ids begin at 1.
        EXPECT_EQ(d.GetDlgItem(IDC_START_FORM).GetCurSel(), -1);
        EXPECT_EQ(d.GetDlgItem(IDC_STATUS_BAR).GetCheck(), 1);
        for (int key = 0; key < kProgrammableKeys; ++key) {
            EXPECT_EQ(d.GetDlgItem(IDC_P1 + key).GetCheck(), 0);
            // The control ids of the keys are consecutive, so key 0 is P1 with the value 21, P2
            // has 22, and so on. The values are shown even though the keys are off and their
            // pickers disabled.
            EXPECT_EQ(d.GetDlgItem(IDC_P1_KEY + key).GetWindowText(), CString(std::to_string(21 + key)));
            EXPECT_FALSE(d.GetDlgItem(IDC_P1_KEY + key).IsWindowEnabled());
        }
        EXPECT_EQ(d.GetDlgItem(IDC_AUTO_OFF_SECONDS).GetWindowText(), "30");
        EXPECT_FALSE(d.GetDlgItem(IDC_AUTO_OFF_SECONDS).IsWindowEnabled());
        EXPECT_EQ(d.GetDlgItem(IDC_BACKLIGHT_SECONDS).GetWindowText(), "20");
        EXPECT_FALSE(d.GetDlgItem(IDC_BACKLIGHT_SECONDS).IsWindowEnabled());
        EXPECT_EQ(d.GetDlgItem(IDC_KEY_CLICK_MODE).GetWindowText(), "Disable");
        EXPECT_FALSE(d.GetDlgItem(IDC_KEY_CLICK_MODE).IsWindowEnabled());
        for (int port = 0; port < kLinkingPorts; ++port)
            EXPECT_EQ(d.GetDlgItem(IDC_PORT1_CONNECT + port).GetWindowText(), "Each transmission");
        EXPECT_EQ(d.GetDlgItem(IDC_READER).GetWindowText(), "None");
        EXPECT_EQ(d.GetDlgItem(IDC_RF_MODULE).GetCheck(), 0);
        EXPECT_EQ(d.GetDlgItem(IDC_SUPPORT_TEXT).GetWindowText(), "Support:\r\n  All device");
        EXPECT_FALSE(d.GetDlgItem(IDC_READER_SETUP).IsWindowEnabled());
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_INDICATION_LIST)), ElementsAre("Default"));
        EXPECT_FALSE(d.GetDlgItem(IDC_INDICATION_SETUP).IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_INDICATION_REMOVE).IsWindowEnabled());
        d.GetDlgItem(IDC_INDICATION_LIST).UserSelect(0);
        EXPECT_TRUE(d.GetDlgItem(IDC_INDICATION_SETUP).IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_INDICATION_REMOVE).IsWindowEnabled()) << "the default cannot be removed";
        EXPECT_THAT(ClippedTexts(d.GetWindow(), "startup", {d.GetDlgItem(IDC_FONT_FACE).widget()}), ElementsAre());

        // Three settings are changed so that Cancel has something to discard; the checks after the
        // dialog expect the old values and an unmodified project.
        d.GetDlgItem(IDC_STATUS_BAR).Click();
        d.GetDlgItem(IDC_START_FORM).UserSelect(1);
        d.GetDlgItem(IDC_READER).UserSelect(2);
        d.GetDlgItem(IDCANCEL).Click();
    });
    EXPECT_TRUE(doc->m_bStatusBar);
    EXPECT_EQ(doc->m_nStartForm, 0u);
    EXPECT_EQ(doc->m_nReaderType, 0u);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(StartupDialog, OkWritesEverySettingBackAndTheTreeMarksTheProjectModified)
{
    RunStartup([&](CDialog& d) {
        d.GetDlgItem(IDC_TWO_BYTES).Click();
        // A machine without fonts has an empty list, so nothing is chosen here and the matching
        // check after the dialog is left out too.
        if (d.GetDlgItem(IDC_FONT_FACE).GetCount() > 0) d.GetDlgItem(IDC_FONT_FACE).UserSelect(0);
        d.GetDlgItem(IDC_START_FORM).UserSelect(2);
        d.GetDlgItem(IDC_STATUS_BAR).Click();
        // This is P2. P1 stays off, which shows below that each key is written to its own field,
        // and P2 keeps its preset code 22.
        d.GetDlgItem(IDC_P1 + 1).Click();
        d.GetDlgItem(IDC_AUTO_OFF).Click();
        d.GetDlgItem(IDC_AUTO_OFF_SECONDS).UserType("600");
        d.GetDlgItem(IDC_BACKLIGHT).Click();
        // Zero is the lowest value the backlight takes, while the auto-off time starts at 30.
        d.GetDlgItem(IDC_BACKLIGHT_SECONDS).UserType("0");
        d.GetDlgItem(IDC_KEY_CLICK).Click();
        EXPECT_TRUE(d.GetDlgItem(IDC_KEY_CLICK_MODE).IsWindowEnabled());
        d.GetDlgItem(IDC_KEY_CLICK_MODE).UserSelect(1);
        // Only the third port changes to the first choice; the others keep 1, which gives 1, 1, 0,
        // 1 in the document.
        d.GetDlgItem(IDC_PORT1_CONNECT + 2).UserSelect(0);
        d.GetDlgItem(IDC_RF_MODULE).Click();
        d.GetDlgItem(IDC_READER).UserSelect(1);
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(doc->m_nCharWidth, 1u);
    if (!SystemFontList().empty()) {
        EXPECT_EQ(doc->m_strFontFace, FaceNameOf(SystemFontList().front()));
        EXPECT_EQ(doc->m_nFontCharSet, SystemFontList().front().logFont.lfCharSet);
    }
    // Row 2 of the list is the form \"Count\", whose id is 3: the document keeps the id, not the
    // row.
    EXPECT_EQ(doc->m_nStartForm, 3u);
    EXPECT_FALSE(doc->m_bStatusBar);
    EXPECT_FALSE(doc->m_bKeyP1);
    EXPECT_TRUE(doc->m_bKeyP2);
    EXPECT_EQ(doc->m_nKeyP2Code, 22u);
    EXPECT_TRUE(doc->m_bAutoOff);
    EXPECT_EQ(doc->m_nAutoOffSeconds, 600u);
    EXPECT_TRUE(doc->m_bBacklight);
    EXPECT_EQ(doc->m_nBacklightSeconds, 0u);
    EXPECT_TRUE(doc->m_bKeyClick);
    EXPECT_EQ(doc->m_nKeyClickMode, 1u);
    EXPECT_THAT(doc->m_anPortConnect, ElementsAre(1u, 1u, 0u, 1u));
    EXPECT_TRUE(doc->m_bRFModule);
    EXPECT_EQ(doc->m_nReaderType, 1u);
    EXPECT_TRUE(doc->IsModified());
    // The main window's reader pane has to follow the new reader type as soon as OK has written
    // it.
    EXPECT_EQ(frame->ReaderPaneText().toStdString(), app_msg::kReaderCcd1D);
    EXPECT_TRUE(boxes->texts.empty());
}

TEST_F(StartupDialog, AFontOfAnotherScriptSetsTheCodePageOfTextsTypedAfterwards)
{
    // Stays -1 when no installed font has character set 136. It lives outside the steps because
    // the decision to skip is made after the dialog has closed.
    int big5 = -1;
    RunStartup([&](CDialog& d) {
        const std::vector<FontEntry>& fonts = SystemFontList();
        for (size_t i = 0; i < fonts.size() && big5 < 0; ++i)
            if (fonts[i].logFont.lfCharSet == 136) big5 = static_cast<int>(i);
        if (big5 >= 0) d.GetDlgItem(IDC_FONT_FACE).UserSelect(big5);
        d.GetDlgItem(IDOK).Click();
    });
    // The skip returns from the function it stands in, so inside the steps it would leave only the
    // lambda and the checks below would still run.
    if (big5 < 0) GTEST_SKIP() << "no font with Traditional Chinese installed";
    EXPECT_EQ(doc->m_nFontCharSet, 136);
    EXPECT_EQ(platform::ui::TextCharSet(), 136);
    // The text character set is shared by the whole process, so it goes back to Western for the
    // tests that follow.
    platform::ui::SetTextCharSet(0);
}

// A project's face that this machine does not have heads the list as missing and stays on OK;
// choosing an installed one replaces it. A new project takes a face of its script instead.
TEST_F(StartupDialog, AFaceThatIsNotInstalledStaysUnlessTheUserChoosesAnother)
{
    // Having a path is what makes this an existing project. The next test sets the same missing
    // face without a path and expects it to be replaced.
    doc->SetPathName(CString((folder() / "OLD.dvp").string()), false);
    doc->m_strFontFace = "Missing Face";
    doc->m_nFontCharSet = 0;
    const char* const missing = "Missing Face (Western) - not installed";
    RunStartup([&](CDialog& d) {
        // The missing face takes row 0 in addition to the installed fonts, which all move down by
        // one row.
        EXPECT_EQ(d.GetDlgItem(IDC_FONT_FACE).GetCount(), static_cast<int>(SystemFontList().size()) + 1);
        EXPECT_EQ(d.GetDlgItem(IDC_FONT_FACE).GetCurSel(), 0);
        EXPECT_EQ(d.GetDlgItem(IDC_FONT_FACE).GetWindowText(), missing);
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(doc->m_strFontFace, "Missing Face");
    EXPECT_EQ(doc->m_nFontCharSet, 0);
    // The second half picks an installed font, so at least one must exist.
    ASSERT_FALSE(SystemFontList().empty());

    RunStartup([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItem(IDC_FONT_FACE).GetWindowText(), missing);
        // Row 1 is the first installed font because row 0 holds the missing face; hence the
        // comparison with front() below.
        d.GetDlgItem(IDC_FONT_FACE).UserSelect(1);
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(doc->m_strFontFace, FaceNameOf(SystemFontList().front()));
    EXPECT_EQ(doc->m_nFontCharSet, SystemFontList().front().logFont.lfCharSet);
}

TEST_F(StartupDialog, ANewProjectWhoseFaceIsNotInstalledTakesOneOfItsScript)
{
    // Both scripts run on the same document, so face and character set are set again at the start
    // of each pass. A script without an installed font is passed over and does not fail the test.
    for (const BYTE script : {BYTE{0}, BYTE{136}}) {
        doc->m_strFontFace = "Missing Face";
        doc->m_nFontCharSet = script;
        bool installed = false;
        RunStartup([&](CDialog& d) {
            const std::vector<FontEntry>& fonts = SystemFontList();
            installed = std::any_of(fonts.begin(), fonts.end(), [&](const FontEntry& f) { return f.logFont.lfCharSet == script; });
            if (!installed) return;
            // The count equals the installed fonts exactly, so no row was added for the missing
            // face.
            EXPECT_EQ(d.GetDlgItem(IDC_FONT_FACE).GetCount(), static_cast<int>(fonts.size()));
            const int font = d.GetDlgItem(IDC_FONT_FACE).GetCurSel();
            ASSERT_GE(font, 0);
            EXPECT_EQ(fonts[size_t(font)].logFont.lfCharSet, script);
            d.GetDlgItem(IDOK).Click();
        });
        if (!installed) continue;
        EXPECT_NE(doc->m_strFontFace, "Missing Face");
        EXPECT_EQ(doc->m_nFontCharSet, script);
    }
    // A pass with character set 136 may have changed the process-wide text character set; later
    // tests expect Western.
    platform::ui::SetTextCharSet(0);
}

TEST_F(StartupDialog, SecondsEditsComeBackIntoRangeWhenLeftAndRefuseOK)
{
    RunStartup([&](CDialog& d) {
        d.GetDlgItem(IDC_AUTO_OFF).Click();
        d.GetDlgItem(IDC_BACKLIGHT).Click();
        d.GetDlgItem(IDC_AUTO_OFF_SECONDS).UserType("10");
        // Leaving the edit triggers the check: 10 is below 30 and becomes 30. In the same way
        // 70000 in the backlight edit is cut to 65535, and each correction shows its own range
        // message, in that order.
        FocusOut(d.GetDlgItem(IDC_AUTO_OFF_SECONDS));
        EXPECT_EQ(d.GetDlgItem(IDC_AUTO_OFF_SECONDS).GetWindowText(), "30");
        d.GetDlgItem(IDC_BACKLIGHT_SECONDS).UserType("70000");
        FocusOut(d.GetDlgItem(IDC_BACKLIGHT_SECONDS));
        EXPECT_EQ(d.GetDlgItem(IDC_BACKLIGHT_SECONDS).GetWindowText(), "65535");
        EXPECT_THAT(boxes->texts, ElementsAre(range(30, 65535), range(0, 65535)));

        boxes->texts.clear();
        // The test does not leave the edit itself this time, so 70000 is still there when OK is
        // clicked. One message appears and the dialog stays open until 45 is typed.
        d.GetDlgItem(IDC_AUTO_OFF_SECONDS).UserType("70000");
        d.GetDlgItem(IDOK).Click();
        EXPECT_FALSE(d.HasEnded());
        EXPECT_THAT(boxes->texts, ElementsAre(range(30, 65535)));
        d.GetDlgItem(IDC_AUTO_OFF_SECONDS).UserType("45");
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(doc->m_nAutoOffSeconds, 45u);
    // The corrected value is what gets stored, not the 70000 that was typed.
    EXPECT_EQ(doc->m_nBacklightSeconds, 65535u);
}

TEST_F(StartupDialog, KeyPickersTakeTheirKeyFromTheKeyDefineDialog)
{
    // Values the Key define dialog takes for P1's picker: any key of the terminal's table
    // but DEL, and among the programmable keys only P1's own.
    struct Case {
        const char* typed;
        bool accepted;
    };
    // The order matters. Each accepted value stays in the picker and is the starting value of the
    // next case, and 21 is the last one accepted. All refused cases after it, and the checks at
    // the end of the test, therefore expect 21. The values 22 and 23 are refused because they
    // belong to P2 and P3.
    const Case cases[] = {{"13", true},  {"27", true},  {"32", true},  {"126", true}, {"5", true},   {"11", true},
                          {"21", true},  {"0", false},  {"4", false},  {"9", false},  {"10", false}, {"12", false},
                          {"14", false}, {"20", false}, {"22", false}, {"23", false}, {"24", false}, {"26", false},
                          {"28", false}, {"31", false}, {"127", false}, {"x", false}};
    RunStartup([&](CDialog& d) {
        d.GetDlgItem(IDC_P1).Click();
        CDlgItem picker = d.GetDlgItem(IDC_P1_KEY);
        ASSERT_TRUE(picker.IsWindowEnabled());
        for (const Case& c : cases) {
            boxes->texts.clear();
            // Set by the Key define steps, which run during the mouse click below, and read once
            // that dialog is gone.
            bool stayedOpen = false;
            onDialog[146] = [&](CDialog& key) {
                EXPECT_EQ(key.GetDlgItem(IDC_KEY_VALUE).GetWindowText(), picker.GetWindowText());
                key.GetDlgItem(IDC_KEY_VALUE).UserType(c.typed);
                key.GetDlgItem(IDOK).Click();
                stayedOpen = !key.HasEnded();
            };
            const CString before = picker.GetWindowText();
            MouseClick(picker.widget());
            EXPECT_EQ(stayedOpen, !c.accepted) << c.typed;
            EXPECT_EQ(picker.GetWindowText(), c.accepted ? CString(c.typed) : before) << c.typed;
            // Text that is no number gets the general integer message; a number that is not
            // allowed gets the key message. An accepted value must show no message at all.
            const std::string refused = std::string(c.typed) == "x" ? platform::ui::msg::kEnterInteger : dlg_msg::kKeyValueRefused;
            EXPECT_EQ(boxes->texts, c.accepted ? std::vector<std::string>{} : std::vector<std::string>{refused}) << c.typed;
        }
        // P2's picker takes its own value, not P1's.
        d.GetDlgItem(IDC_P1 + 1).Click();
        // Both values are tried in one opening: 21 must leave the dialog open, after which 22 is
        // typed over it and accepted.
        onDialog[146] = [&](CDialog& key) {
            key.GetDlgItem(IDC_KEY_VALUE).UserType("21");
            key.GetDlgItem(IDOK).Click();
            EXPECT_FALSE(key.HasEnded());
            key.GetDlgItem(IDC_KEY_VALUE).UserType("22");
            key.GetDlgItem(IDOK).Click();
        };
        MouseClick(d.GetDlgItem(IDC_P1_KEY + 1).widget());
        EXPECT_EQ(d.GetDlgItem(IDC_P1_KEY + 1).GetWindowText(), "22");
        // Cancel keeps the picker's value.
        onDialog[146] = [&](CDialog& key) {
            key.GetDlgItem(IDC_KEY_VALUE).UserType("65");
            key.GetDlgItem(IDCANCEL).Click();
        };
        MouseClick(picker.widget());
        EXPECT_EQ(picker.GetWindowText(), "21");
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(doc->m_nKeyP1Code, 21u);
    EXPECT_TRUE(doc->m_bKeyP1);
}

TEST_F(StartupDialog, TheKeyDefineDialogShowsTheKeyTable)
{
    RunStartup([&](CDialog& d) {
        d.GetDlgItem(IDC_P1 + 2).Click();
        onDialog[146] = [&](CDialog& key) {
            EXPECT_THAT(ClippedTexts(key.GetWindow(), "key_define"), ElementsAre());
            // A null pixmap would mean that the key table picture failed to load. The cast relies
            // on this control being a QLabel.
            EXPECT_FALSE(static_cast<QLabel*>(key.GetDlgItem(IDC_KEY_TABLE).widget())->pixmap().isNull());
            key.GetDlgItem(IDCANCEL).Click();
        };
        MouseClick(d.GetDlgItem(IDC_P1_KEY + 2).widget());
        d.GetDlgItem(IDCANCEL).Click();
    });
}

TEST_F(StartupDialog, TheSupportedModelsFollowTheReaderAndTheRfModule)
{
    struct Case {
        int reader;
        bool rfModule;
        const char* models;
    };
    // The rows cover every pairing of readers 0 to 2 with the RF module off and on. Reader 2 with
    // the module matches no model and shows \"Not support\".
    const Case cases[] = {{0, false, "  All device"},      {0, true, "  QV-4060"}, {1, false, "  QV-4030/QV-4060"},
                          {1, true, "  QV-4060"},          {2, false, "  QV-4230"}, {2, true, "  Not support"}};
    RunStartup([&](CDialog& d) {
        for (const Case& c : cases) {
            d.GetDlgItem(IDC_READER).UserSelect(c.reader);
            // A click toggles the box, so it is clicked only when its state differs from the one
            // the case wants.
            if (d.GetDlgItem(IDC_RF_MODULE).GetCheck() != int(c.rfModule)) d.GetDlgItem(IDC_RF_MODULE).Click();
            EXPECT_EQ(d.GetDlgItem(IDC_SUPPORT_TEXT).GetWindowText(), CString("Support:\r\n") + c.models) << c.reader;
            // The setup button depends on the reader alone; the RF module has no influence on it.
            EXPECT_EQ(d.GetDlgItem(IDC_READER_SETUP).IsWindowEnabled(), c.reader > 0);
        }
        d.GetDlgItem(IDCANCEL).Click();
    });
}

TEST_F(StartupDialog, AStartFormThatNamesNoFormShowsAsNotSet)
{
    // The fixture's forms are 1 to 3, so 9 matches none of them. The list shows no selection, yet
    // OK must not write that back as 0.
    doc->m_nStartForm = 9;
    RunStartup([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItem(IDC_START_FORM).GetCurSel(), -1);
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(doc->m_nStartForm, 9u) << "kept until the user chooses; the build refuses it";
}

TEST_F(StartupDialog, AddingAnIndicationTakesTheFirstFreeNumberAtItsPlace)
{
    // Together with the default's 0 the used ids are 0, 1 and 3. The first gap is 2, so the new
    // entry is named \"Indication 2\" and goes between \"One\" and \"Three\".
    AddIndication(1, "One");
    AddIndication(3, "Three");
    RunStartup([&](CDialog& d) {
        onDialog[269] = [](CDialog& e) {
            EXPECT_EQ(e.GetDlgItem(IDC_INDICATION_CAPTION).GetWindowText(), "Indication 2");
            EXPECT_EQ(e.GetDlgItem(IDC_INDICATION_LED).GetCheck(), 1);
            EXPECT_EQ(e.GetDlgItem(IDC_INDICATION_VIBRATOR).GetCheck(), 0);
            EXPECT_EQ(e.GetDlgItem(IDC_INDICATION_BEEPER).GetCheck(), 1);
            EXPECT_EQ(e.GetDlgItem(IDC_INDICATION_FREQUENCY).GetWindowText(), "30");
            EXPECT_EQ(e.GetDlgItem(IDC_INDICATION_DURATION).GetWindowText(), "20");
            e.GetDlgItem(IDOK).Click();
        };
        d.GetDlgItem(IDC_INDICATION_ADD).Click();
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_INDICATION_LIST)), ElementsAre("Default", "One", "Indication 2", "Three"));
        EXPECT_EQ(d.GetDlgItem(IDC_INDICATION_LIST).GetCurSel(), 2);
        EXPECT_TRUE(d.GetDlgItem(IDC_INDICATION_REMOVE).IsWindowEnabled());
        // Now 0 to 3: the next goes last; cancelling its dialog adds nothing.
        onDialog[269] = [](CDialog& e) { e.GetDlgItem(IDCANCEL).Click(); };
        d.GetDlgItem(IDC_INDICATION_ADD).Click();
        EXPECT_EQ(d.GetDlgItem(IDC_INDICATION_LIST).GetCount(), 4);
        // The cancelled attempt must not use up a number: 0 to 3 are still the ones taken, so 4 is
        // offered.
        onDialog[269] = [](CDialog& e) {
            EXPECT_EQ(e.GetDlgItem(IDC_INDICATION_CAPTION).GetWindowText(), "Indication 4");
            e.GetDlgItem(IDOK).Click();
        };
        d.GetDlgItem(IDC_INDICATION_ADD).Click();
        EXPECT_EQ(d.GetDlgItem(IDC_INDICATION_LIST).GetText(4), "Indication 4");
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_THAT(IndicationIds(), ElementsAre(0u, 1u, 2u, 3u, 4u));
}

TEST_F(StartupDialog, SetupRenamesTheIndicationInTheList)
{
    AddIndication(1, "One");
    RunStartup([&](CDialog& d) {
        d.GetDlgItem(IDC_INDICATION_LIST).UserSelect(1);
        onDialog[269] = [](CDialog& e) {
            EXPECT_THAT(ClippedTexts(e.GetWindow(), "error_indication"), ElementsAre());
            e.GetDlgItem(IDC_INDICATION_CAPTION).UserType("Wrong item");
            // The vibrator is off in the copied default settings, so one click turns it on.
            e.GetDlgItem(IDC_INDICATION_VIBRATOR).Click();
            e.GetDlgItem(IDOK).Click();
        };
        d.GetDlgItem(IDC_INDICATION_SETUP).Click();
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_INDICATION_LIST)), ElementsAre("Default", "Wrong item"));
        EXPECT_EQ(d.GetDlgItem(IDC_INDICATION_LIST).GetCurSel(), 1);
        d.GetDlgItem(IDOK).Click();
    });
    // The entry at index 1 follows the default, matching row 1 of the list, and is changed only
    // when the Startup dialog itself ends with OK.
    EXPECT_EQ(doc->m_IndicationList[1]->m_strCaption, "Wrong item");
    EXPECT_TRUE(doc->m_IndicationList[1]->m_bVibrator);
}

TEST_F(StartupDialog, RemovingAnIndicationAsksAndItsUsersGoBackToTheDefaultOnOK)
{
    AddIndication(1, "One");
    AddIndication(2, "Two");
    // The first action of \"Scan\" uses both added indications: 2, which gets removed, and 1,
    // which stays. The reference is read again after each run of the dialog.
    CFormAction& action = doc->m_FormList[1]->m_Actions[0];
    action.m_nThenIndicationId = 2;
    action.m_nElseIndicationId = 1;
    // The answer has to be queued before the click, because the question comes up while Remove is
    // being handled. Row 2 is indication 2, as ids and rows agree here.
    auto removeSecondItem = [&](CDialog& d, int answer) {
        d.GetDlgItem(IDC_INDICATION_LIST).UserSelect(2);
        boxes->answers = {answer};
        d.GetDlgItem(IDC_INDICATION_REMOVE).Click();
    };
    RunStartup([&](CDialog& d) {
        removeSecondItem(d, IDNO);
        EXPECT_EQ(d.GetDlgItem(IDC_INDICATION_LIST).GetCount(), 3);
        removeSecondItem(d, IDYES);
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_INDICATION_LIST)), ElementsAre("Default", "One"));
        EXPECT_EQ(d.GetDlgItem(IDC_INDICATION_LIST).GetCurSel(), -1);
        EXPECT_FALSE(d.GetDlgItem(IDC_INDICATION_SETUP).IsWindowEnabled());
        // Cancel after a confirmed removal: the list in the dialog has lost the entry, but the
        // document must keep all three indications and the action its id 2.
        d.GetDlgItem(IDCANCEL).Click();
    });
    EXPECT_THAT(boxes->texts, ElementsAre(dlg_msg::kRemoveIndicationQuestion, dlg_msg::kRemoveIndicationQuestion));
    EXPECT_THAT(IndicationIds(), ElementsAre(0u, 1u, 2u));
    EXPECT_EQ(action.m_nThenIndicationId, 2u);

    RunStartup([&](CDialog& d) {
        removeSecondItem(d, IDYES);
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_THAT(IndicationIds(), ElementsAre(0u, 1u));
    // Only the reference to the removed indication falls back to 0, the default; the one to
    // indication 1 is left alone.
    EXPECT_EQ(action.m_nThenIndicationId, 0u);
    EXPECT_EQ(action.m_nElseIndicationId, 1u);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(StartupDialog, TheErrorIndicationDialogKeepsTheDefaultsCaptionAndChecksItsRanges)
{
    RunStartup([&](CDialog& d) {
        d.GetDlgItem(IDC_INDICATION_LIST).UserSelect(0);
        onDialog[269] = [&](CDialog& e) {
            EXPECT_FALSE(e.GetDlgItem(IDC_INDICATION_CAPTION).IsWindowEnabled());
            // The first click turns the beeper off and must disable both edits. The second turns
            // it on again, so that the range checks below apply to enabled edits.
            e.GetDlgItem(IDC_INDICATION_BEEPER).Click();
            EXPECT_FALSE(e.GetDlgItem(IDC_INDICATION_FREQUENCY).IsWindowEnabled());
            EXPECT_FALSE(e.GetDlgItem(IDC_INDICATION_DURATION).IsWindowEnabled());
            e.GetDlgItem(IDC_INDICATION_BEEPER).Click();
            struct Case {
                const char* frequency;
                const char* duration;
                std::string message;
            };
            // Each case has one bad field, just outside its range or empty, so exactly one message
            // is expected. Frequency runs from 1 to 2700 and duration from 1 to 1000.
            const Case refused[] = {{"0", "20", range(1, 2700)},
                                    {"2701", "20", range(1, 2700)},
                                    {"30", "0", range(1, 1000)},
                                    {"30", "1001", range(1, 1000)},
                                    {"30", "", platform::ui::msg::kEnterInteger}};
            for (const Case& c : refused) {
                boxes->texts.clear();
                e.GetDlgItem(IDC_INDICATION_FREQUENCY).UserType(c.frequency);
                e.GetDlgItem(IDC_INDICATION_DURATION).UserType(c.duration);
                e.GetDlgItem(IDOK).Click();
                EXPECT_FALSE(e.HasEnded()) << c.frequency << " " << c.duration;
                EXPECT_EQ(boxes->texts, std::vector<std::string>{c.message});
            }
            e.GetDlgItem(IDCANCEL).Click();
        };
        d.GetDlgItem(IDC_INDICATION_SETUP).Click();
        // The beeper off keeps frequency and duration as they are; the bounds are taken.
        onDialog[269] = [&](CDialog& e) {
            // Takes the upper bound of one range and the lower bound of the other. Both are typed
            // before the beeper goes off, because that disables the edits.
            e.GetDlgItem(IDC_INDICATION_FREQUENCY).UserType("2700");
            e.GetDlgItem(IDC_INDICATION_DURATION).UserType("1");
            e.GetDlgItem(IDC_INDICATION_BEEPER).Click();
            e.GetDlgItem(IDOK).Click();
        };
        d.GetDlgItem(IDC_INDICATION_SETUP).Click();
        d.GetDlgItem(IDOK).Click();
    });
    // The default is the first entry of the list, and its caption must come through two setups
    // unchanged.
    const CIndication& standard = *doc->m_IndicationList.front();
    EXPECT_EQ(standard.m_strCaption, "Default");
    EXPECT_FALSE(standard.m_bBeeper);
    EXPECT_EQ(standard.m_nFrequency, 2700u);
    EXPECT_EQ(standard.m_nDuration, 1u);
}

}  // namespace
