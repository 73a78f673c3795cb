// The RF Tag Calling Setup and Input Rodu Duvor Setup dialogs as the Form Setup dialog opens
// them: the two tag call modes, the tag list and its IDs, a reference file's lines, and the
// Rodu Duvor object, profile and rules of an Input action.
#include "action_dialogs_fixture.h"
#include "designer/dialogs/action_dialog_messages.h"
#include "designer/dialogs/input_data_magic_dlg.h"
#include "designer/dialogs/rf_tag_calling_dlg.h"
#include "designer/dialogs/rf_tag_text.h"
#include "rule_file_builder.h"

#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace {

using testing::ElementsAre;
namespace fs = std::filesystem;

// Works the tag calling and data magic dialogs through Form Setup and checks both what they
// display and what they store in action 1. A CRFTagItem reads as ID format (1 full, 0 partial),
// source (0 fixed, 1 variable), ID text and variable id. The first fixture has helpers to read the
// tag list and to type key by key; the second builds rule files in a temporary folder and adds
// objects that point to them. Both name the folder after the process id, so test processes running
// side by side do not share it.
class RfTagTest : public ActionDialogTest {
protected:
    RfTagTest()
    {
        doc.m_bRFModule = TRUE;
        Prepare(ActionRFTagCalling);
    }
    static std::vector<std::string> rows(CDialog& d)
    {
        std::vector<std::string> texts;
        CDlgItem list = d.GetDlgItem(IDC_RF_TAGS);
        // Each row becomes "first column|second column", so one ElementsAre can check the whole
        // list and its order.
        for (int row = 0; row < list.GetCount(); ++row)
            texts.push_back((list.GetItemText(row, 0) + "|" + list.GetItemText(row, 1)).str());
        return texts;
    }
    static void typeKeys(CDialog& d, int id, const char* keys)
    {
        auto* edit = static_cast<QLineEdit*>(d.GetDlgItem(id).widget());
        edit->clear();
        edit->setFocus();
        // Sent as single key events, so the edit can turn down each character by itself, which the
        // filter tests depend on.
        QTest::keyClicks(edit, keys);
    }
    fs::path folder = fs::temp_directory_path() / ("rftag-" + std::to_string(::getpid()));
};

TEST(RfTagText, PartialIdsArePaddedBehindTheOnePrefix)
{
    EXPECT_EQ(FullTagIdOfPartial("1A2B3C"), "%$VOSK-1A2B3C");
    // The part behind the prefix is filled with zeros on the left up to six digits, so "12AB"
    // becomes "0012AB".
    EXPECT_EQ(FullTagIdOfPartial("12AB"), "%$VOSK-0012AB");
    EXPECT_EQ(PaddedFullTagId("%$VOSK-A1"), "%$VOSK-0000A1");
    EXPECT_EQ(PaddedFullTagId("%$VOSK-000000"), "%$VOSK-000000");
    // A text that does not hold the whole prefix has no ID part to fill and comes back unchanged.
    EXPECT_EQ(PaddedFullTagId("%$VOS"), "%$VOS");
    // The generated program looks for the same prefix in a full ID it reads.
    std::ifstream golden(fs::path(QV_SOURCE_DIR) / "tests" / "fixtures" / "rftag.bas", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. If the file
    // cannot be opened, program is empty and the search below fails the test.
    const std::string program((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
    EXPECT_NE(program.find(std::string("INSTR(Temp2$, \"") + dlg_msg::kRfTagPrefix + "\")"), std::string::npos);
}

TEST_F(RfTagTest, AssignedTagsAreAddedPaddedAndRemovedByTheirRow)
{
    // Two tags but one visible row, so row 0 stands for list index 1. Removal has to go through
    // that mapping.
    Action(1).m_pTagList = std::vector<CRFTagItem>{{1, 1, "", 9}, {0, 0, "%$VOSK-000001", 0}};  // 9 is gone
    RunAdvance(275, [&](CDialog& d) {
        EXPECT_EQ(d.GetWindow()->windowTitle().toStdString(), "RF Tag Calling Setup");
        EXPECT_THAT(rows(d), ElementsAre("Fixed|%$VOSK-000001")) << "a tag whose variable is gone has no row";
        EXPECT_EQ(text(d, IDC_RF_FULL), "%$VOSK-000000");
        EXPECT_TRUE(shown(d, IDC_RF_FULL));
        EXPECT_FALSE(shown(d, IDC_RF_PARTIAL));
        EXPECT_FALSE(shown(d, kRfTagBranches[0].action));
        EXPECT_FALSE(shown(d, IDC_RF_DATA_FILE));
        // Adds the full ID as preset, giving the second row.
        d.GetDlgItem(IDC_RF_ADD).Click();
        d.GetDlgItem(IDC_RF_ID_FORMAT).UserSelect(0);
        EXPECT_TRUE(shown(d, IDC_RF_PREFIX));
        EXPECT_EQ(text(d, IDC_RF_PREFIX), dlg_msg::kRfTagPrefix);
        typeKeys(d, IDC_RF_PARTIAL, "1g2-AB");
        // The g and the dash are refused as they are typed, leaving four characters that are
        // padded only when the tag is added.
        EXPECT_EQ(text(d, IDC_RF_PARTIAL), "12AB");
        d.GetDlgItem(IDC_RF_ADD).Click();
        d.GetDlgItem(IDC_RF_PARTIAL).UserType("");
        d.GetDlgItem(IDC_RF_ADD).Click();  // nothing typed: nothing added
        d.GetDlgItem(IDC_RF_SOURCE).UserSelect(1);
        EXPECT_TRUE(shown(d, IDC_RF_VARIABLE));
        EXPECT_EQ(text(d, IDC_RF_ROW4_LABEL), "Variable:");
        d.GetDlgItem(IDC_RF_ADD).Click();  // no variable chosen
        // This list has no leading "New..." or "Blank", so item 1 is v2.
        d.GetDlgItem(IDC_RF_VARIABLE).UserSelect(1);
        d.GetDlgItem(IDC_RF_ADD).Click();
        EXPECT_THAT(rows(d), ElementsAre("Fixed|%$VOSK-000001", "Fixed|%$VOSK-000000", "Fixed|%$VOSK-0012AB",
                                         "Variable-Partial|v2"));
        d.GetDlgItem(IDC_RF_TAGS).SetCurSel(0);
        // Row 0 is "%$VOSK-000001". Removing list index 0 instead would delete the hidden tag of
        // variable 9, which the check below expects to survive.
        d.GetDlgItem(IDC_RF_REMOVE).Click();
        d.GetDlgItem(IDC_RF_BEEP1 + 1).UserSelect(2);
        d.GetDlgItem(IDC_RF_BEEP1 + 4).UserSelect(1);
        d.GetDlgItem(IDOK).Click();
    });
    const CFormAction& saved = Action(1);
    ASSERT_TRUE(saved.m_pTagList.has_value());
    EXPECT_THAT(*saved.m_pTagList, ElementsAre(CRFTagItem{1, 1, "", 9}, CRFTagItem{1, 0, "%$VOSK-000000", 0},
                                               CRFTagItem{0, 0, "%$VOSK-0012AB", 0}, CRFTagItem{0, 1, "", 2}));
    EXPECT_EQ(saved.m_nTagBeep1, 1u);
    // These lists store the item number plus one: item 2 gives 3 here and item 1 gives 2 for the
    // loop. The first beep was not touched and stays 1.
    EXPECT_EQ(saved.m_nTagBeep2, 3u);
    EXPECT_EQ(saved.m_nTagLoop, 2u);
    // The format list was last set to partial, yet 1 is stored: with a tag list, the format is
    // kept in each tag instead.
    EXPECT_EQ(saved.m_nTagIdFormat, 1u);
}

TEST_F(RfTagTest, FullIdTakesHexDigitsAfterItsHeadOnly)
{
    RunAdvance(275, [&](CDialog& d) {
        typeKeys(d, IDC_RF_FULL, "ab-,xyz9G1");
        // The first seven characters, as many as the prefix has, are taken as typed: "ab-,xyz".
        // From the eighth on only hex digits pass, so 9 and 1 stay and G is dropped.
        EXPECT_EQ(text(d, IDC_RF_FULL), "ab-,xyz91");
        d.GetDlgItem(IDCANCEL).Click();
    });
}

TEST_F(RfTagTest, ReferenceFileShowsItsFirstCompleteLinesAndModesClearEachOther)
{
    fs::create_directories(folder);
    const fs::path tags = folder / "tags.txt";
    std::string lines;
    // Twelve complete records of 3 + 13 characters. The number is taken modulo 10 so that the ID
    // stays 13 characters wide for n = 10 to 12.
    for (int n = 1; n <= 12; ++n) lines += (n % 2 ? "  4" : "AB ") + std::string("%$VOSK-00000") + std::to_string(n % 10) + "\r\n";
    lines += "  7%$VOSK-000007";  // no CR LF: not shown
    std::ofstream(tags, std::ios::binary) << lines;
    CDataFile& file = *doc.m_DataFileList[1];
    file.m_strPath = tags.string();
    file.m_nFieldCount = 2;
    file.m_anFieldLength[0] = 3;
    file.m_anFieldLength[1] = 13;
    file.m_nFieldAlign = 1;
    // An existing tag, to see whether switching to the reference file mode discards it.
    Action(1).m_pTagList = std::vector<CRFTagItem>{{1, 0, "%$VOSK-000001", 0}};
    RunAdvance(275, [&](CDialog& d) {
        d.GetDlgItem(IDC_RF_TAG_CALL).UserSelect(1);
        EXPECT_EQ(text(d, IDC_RF_ROW3_LABEL), "Variable.:");
        EXPECT_EQ(text(d, IDC_RF_ROW4_LABEL), "Ref. Data File:");
        EXPECT_TRUE(shown(d, kRfTagBranches[1].action));
        EXPECT_FALSE(shown(d, IDC_RF_ADD));
        // The search field has no choices until a file is picked, so it is disabled first.
        EXPECT_FALSE(enabled(d, IDC_RF_SEARCH_FIELD));
        d.GetDlgItem(IDC_RF_DATA_FILE).UserSelect(1);
        // Each entry is the field's number and title; the second field has no title, so its entry
        // ends at the dash.
        EXPECT_THAT(items(d, IDC_RF_SEARCH_FIELD), ElementsAre("Field1-Code", "Field2-"));
        EXPECT_EQ(d.GetDlgItem(IDC_RF_TAGS).GetCount(), 0) << "no search field yet";
        d.GetDlgItem(IDC_RF_SEARCH_FIELD).UserSelect(0);
        d.GetDlgItem(IDC_RF_ID_FIELD).UserSelect(1);
        const auto shownRows = rows(d);
        // Nine of the twelve complete lines are listed, so the limit applies before the unfinished
        // last line is reached.
        ASSERT_EQ(shownRows.size(), 9u);
        // The code "  4" loses its leading blanks, while "AB " in the next row keeps its trailing
        // one.
        EXPECT_EQ(shownRows[0], "4|%$VOSK-000001");
        EXPECT_EQ(shownRows[1], "AB |%$VOSK-000002") << "trimmed on the left only";
        d.GetDlgItem(IDC_RF_ID_FORMAT).UserSelect(0);
        d.GetDlgItem(IDC_RF_VARIABLE).UserSelect(2);
        d.GetDlgItem(IDC_RF_MULTI_TAG).Click();
        d.GetDlgItem(kRfTagBranches[1].action).UserSelect(1);
        // The label belongs to the chosen branch action: item 1 turns it into "Goto:" and the form
        // is taken from the list next used.
        EXPECT_EQ(text(d, kRfTagBranches[1].label), "Goto:");
        d.GetDlgItem(kRfTagBranches[1].gotoList).UserSelect(1);
        d.GetDlgItem(IDOK).Click();
    });
    // Removed before the checks, since the ASSERT among them would leave the test early and the
    // folder behind.
    fs::remove_all(folder);
    // A reference, so the checks after the second run read the newly stored values.
    CFormAction& saved = Action(1);
    EXPECT_EQ(saved.m_nTagCallMode, 1u);
    EXPECT_EQ(saved.m_nTagIdFormat, 0u);
    // Variable item 2 is v4, stored by id. File and field numbers count from 1: file item 1 gives
    // 2, and field items 0 and 1 give 1 and 2.
    EXPECT_EQ(saved.m_nTagKeyVariable, 4u);
    EXPECT_EQ(saved.m_nTagFile, 2u);
    EXPECT_EQ(saved.m_nTagSearchField, 1u);
    EXPECT_EQ(saved.m_nTagIdField, 2u);
    EXPECT_TRUE(saved.m_bMultiTag);
    EXPECT_EQ(saved.m_nElseMode, 1u);
    EXPECT_EQ(saved.m_nElseForm, 2u);
    ASSERT_TRUE(saved.m_pTagList.has_value());
    EXPECT_EQ(saved.m_pTagList->size(), 1u) << "Ref. Data File keeps the listed tags";

    RunAdvance(275, [&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItem(IDC_RF_ID_FORMAT).GetCurSel(), 0);
        // Going back to the tag list clears the file, the key variable and the multi tag flag, and
        // sets the ID format back to 1, so nothing of the reference file mode lingers in the
        // action.
        d.GetDlgItem(IDC_RF_TAG_CALL).UserSelect(0);
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(saved.m_nTagCallMode, 0u);
    EXPECT_EQ(saved.m_nTagIdFormat, 1u);
    EXPECT_EQ(saved.m_nTagFile, 0u);
    EXPECT_EQ(saved.m_nTagKeyVariable, 0u);
    EXPECT_FALSE(saved.m_bMultiTag);
}

// Each test gets an input action with data magic switched on and a fresh folder, which the
// destructor removes even when an ASSERT ends the test early.
class InputDataMagicTest : public ActionDialogTest {
protected:
    InputDataMagicTest()
    {
        CFormAction& input = Prepare(ActionInput);
        input.m_nInputVariable = 1;
        input.m_bDataMagic = TRUE;
        fs::create_directories(folder);
    }
    ~InputDataMagicTest() override { fs::remove_all(folder); }
    void addObject(DWORD id, const char* caption, const std::string& fileName)
    {
        auto object = std::make_unique<CDataMagic>();
        object->m_nId = id;
        object->m_strCaption = caption;
        // Only the path is set. The file itself is up to the test, so an object can deliberately
        // point to one that does not exist.
        object->m_strPath = (folder / fileName).string();
        doc.m_DataMagicList.push_back(std::move(object));
    }
    // Opens the dialog from the "..." beside Rodu Duvor, then confirms Form Setup.
    void RunSetup(const std::function<void(CDialog&)>& steps)
    {
        // Must be set before Form Setup runs, as the button click opens the nested dialog at once.
        // Form Setup is confirmed even if the steps cancel the inner dialog, so an unchanged
        // action shows that the inner Cancel worked.
        nested = ById({{272, steps}});
        RunDialog([&](CFormSetupDlg& dialog) {
            SelectTreeItem(dialog, 1);
            dialog.GetDlgItem(IDC_DATA_MAGIC_SETUP).Click();
            dialog.GetDlgItem(IDOK).Click();
        });
    }
    static std::vector<std::string> actionRows(CDialog& d)
    {
        std::vector<std::string> texts;
        CDlgItem list = d.GetDlgItem(IDC_IDM_ACTIONS);
        for (int row = 0; row < list.GetCount(); ++row)
            texts.push_back((list.GetItemText(row, 0) + "|" + list.GetItemText(row, 1) + "|" + list.GetItemText(row, 2)).str());
        return texts;
    }
    fs::path folder = fs::temp_directory_path() / ("inmagic-" + std::to_string(::getpid()));
};

TEST_F(InputDataMagicTest, ShowsTheProfilesRulesOfTheChosenObjectAndStoresTheChoice)
{
    // The check text is given a length of 5 and mixes a tab, plain characters, a blank and a byte
    // above 127, one of each kind the display has to handle.
    TestRule coupon{"Coupon", 380, 0, 1, 3, std::string("\tA1 \xE9", 5), {}};
    coupon.actions = {{dmf::kPaste, 0xFFFF, 1, "", ""}};
    TestRule plain{"Plain", 999, 4, 0, 0, "", {}};
    std::ofstream(folder / "a.dmf", std::ios::binary)
        << RuleFile("QV-40", {{"First", {}}, {"Second", {coupon, plain}}});
    addObject(5, "Broken", "missing.dmf");
    addObject(7, "Rules", "a.dmf");
    // Objects are stored by id and profiles by position counted from 1: id 7 is the second object,
    // and profile 2 is list item 1.
    Action(1).m_nDataMagic = 7;
    Action(1).m_nDataMagicProfile = 2;
    RunSetup([&](CDialog& d) {
        EXPECT_THAT(items(d, IDC_IDM_OBJECT), ElementsAre("Broken", "Rules"));
        EXPECT_THAT(items(d, IDC_IDM_PROFILE), ElementsAre("First", "Second"));
        EXPECT_EQ(d.GetDlgItem(IDC_IDM_PROFILE).GetCurSel(), 1);
        EXPECT_THAT(items(d, IDC_IDM_RULE), ElementsAre("Coupon", "Plain"));
        EXPECT_EQ(text(d, IDC_IDM_CODE_TYPE), "GS1 DataBar Coupon");
        // Letters and digits stay as they are; the tab, the blank and 0xE9 become \x09, \x20 and
        // \xe9, so a blank in the rule is visible.
        EXPECT_EQ(text(d, IDC_IDM_CHECK), "\\x09A1\\x20\\xe9");
        EXPECT_EQ(text(d, IDC_IDM_POSITION), "Start: 3 digit.");
        EXPECT_EQ(text(d, IDC_IDM_LENGTH), "none");
        EXPECT_EQ(text(d, IDC_IDM_ACTION_COUNT), "1 Action");
        // The position 0xFFFF is shown as "End", not as a number.
        EXPECT_THAT(actionRows(d), ElementsAre("1|Paste|Pos: End, From Buffer"));
        d.GetDlgItem(IDC_IDM_RULE).UserSelect(1);
        EXPECT_EQ(text(d, IDC_IDM_CODE_TYPE), "GS1 DataBar Coupon") << "an unknown code type leaves the text";
        EXPECT_EQ(text(d, IDC_IDM_ACTION_COUNT), "No Action");
        EXPECT_TRUE(actionRows(d).empty());
        d.GetDlgItem(IDC_IDM_PROFILE).UserSelect(0);
        // The first profile has no rules, so the list must be emptied rather than keep those of
        // the second.
        EXPECT_EQ(d.GetDlgItem(IDC_IDM_RULE).GetCount(), 0);
        d.GetDlgItem(IDC_IDM_OBJECT).UserSelect(0);  // its file is missing
        EXPECT_EQ(d.GetDlgItem(IDC_IDM_PROFILE).GetCount(), 0);
        d.GetDlgItem(IDOK).Click();
    });
    // One message only: the missing file is reported when its object is chosen, not when the
    // dialog opens and lists it.
    EXPECT_THAT(boxes.texts, ElementsAre(dlg_msg::kDataMagicFileError));
    // The object is stored although its file could not be read; with no profile to select, the
    // former 2 becomes 0.
    EXPECT_EQ(Action(1).m_nDataMagic, 5u);
    EXPECT_EQ(Action(1).m_nDataMagicProfile, 0u);
}

TEST_F(InputDataMagicTest, WithoutAnObjectNothingIsChosenAndCancelKeepsTheAction)
{
    std::ofstream(folder / "a.dmf", std::ios::binary) << RuleFile("QV-40", {{"Only", {}}});
    addObject(7, "Rules", "a.dmf");
    RunSetup([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItem(IDC_IDM_OBJECT).GetCurSel(), -1);
        EXPECT_FALSE(enabled(d, IDC_IDM_PROFILE));
        d.GetDlgItem(IDC_IDM_OBJECT).UserSelect(0);
        // An object is chosen first, so the 0 expected below proves that Cancel discards a real
        // change.
        d.GetDlgItem(IDCANCEL).Click();
    });
    EXPECT_EQ(Action(1).m_nDataMagic, 0u);
    RunSetup([&](CDialog& d) {
        d.GetDlgItem(IDC_IDM_OBJECT).UserSelect(0);
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(Action(1).m_nDataMagic, 7u);
    EXPECT_EQ(Action(1).m_nDataMagicProfile, 0u) << "the stored profile 0 selects none";
}

}  // namespace
