// The Rodu Duvor Setup dialog as the user opens it: a rule file's profiles, rules and
// actions shown read-only, the file picker, and the checks of OK.
#include "data_dialogs_shell.h"

#include "designer/app/command_ids.h"
#include "designer/dialogs/data_magic_setup_dlg.h"
#include "designer/dialogs/dialog_messages.h"
#include "include/data_magic_format.h"
#include "rule_file_builder.h"

#include <gmock/gmock.h>

#include <QHeaderView>
#include <QTreeWidget>

#include <cstring>
#include <fstream>

namespace {

using testing::ElementsAre;

// The tests build rule files as bytes, write them into the project folder and let the queued
// picker answer lead the dialog to them. The document keeps only the path and the caption, which
// the checks after the dialog read.
class DataMagicSetup : public DataDialogsShell {
protected:
    std::string writeRuleFile(const std::string& name, const std::string& bytes)
    {
        const std::string path = folder() + "/Project/" + name;
        // Binary mode keeps the bytes exactly as built. The stream is a temporary that closes at
        // the end of this statement, so the file is complete before its path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static CString text(CDialog& d, int id) { return d.GetDlgItem(id).GetWindowText(); }
    // Joins the three columns with bars, so an empty last column still shows: the fifth action of
    // the first test reads "5|---|".
    static std::vector<std::string> actionRows(CDialog& d)
    {
        std::vector<std::string> rows;
        CDlgItem list = d.GetDlgItem(IDC_DM_ACTIONS);
        for (int row = 0; row < list.GetCount(); ++row)
            rows.push_back((list.GetItemText(row, 0) + "|" + list.GetItemText(row, 1) + "|" + list.GetItemText(row, 2)).str());
        return rows;
    }
    CDataMagic& rules() { return *doc->m_DataMagicList[0]; }
};

// The action list's heading row reaches the list's right edge: the untitled third column
// takes the room left, the first two keep their widths.
void ExpectHeadingsSpanTheList(CDialog& d)
{
    auto* list = qobject_cast<QTreeWidget*>(d.GetDlgItem(IDC_DM_ACTIONS).widget());
    ASSERT_NE(list, nullptr);
    d.GetWindow()->grab();  // laid out as shown
    // The header's length is the sum of its columns. Equal to the viewport's width, it leaves
    // neither a gap at the right nor a need to scroll sideways.
    EXPECT_EQ(list->header()->length(), list->viewport()->width());
    EXPECT_EQ(list->columnWidth(0), 40);
    EXPECT_EQ(list->columnWidth(1), 70);
    EXPECT_GE(list->columnWidth(2), 280);
}

TEST_F(DataMagicSetup, ShowsTheChosenFileProfileByProfileAndKeepsItsPath)
{
    // Expected on screen: type 101 as Code 39, length 0 as "none", and the values 1 and 2 as
    // "Start: 2 digit.". The check string has its size given, and its space and its byte B0 are
    // shown as \x20 and \xb0.
    TestRule scan{"Scan", 101, 0, 1, 2, std::string("A \xB0", 3), {}};
    // One action for each form of text. For Paste and Replace the third value picks the source, 0
    // the string and 1 the buffer; for Cut it is the length. Position 0xFFFF reads as End, and
    // kind 9 gives a row of dashes.
    scan.actions = {{dmf::kPaste, 0xFFFF, 0, "-X", ""},
                    {dmf::kReplace, 2, 1, "0", ""},
                    {dmf::kReplace, 1, 0, "a", "b"},
                    {dmf::kCut, 3, 4, "", ""},
                    {9, 0, 0, "", ""}};
    TestRule typed{"Typed", 999, 12, 0, 0, "", {{dmf::kPaste, 5, 1, "", ""}}};
    // Three profiles, so that the first has no previous one, the last no next one, and the middle
    // one shows how a profile without rules looks.
    const std::string path = writeRuleFile("RULES.DMF", RuleFile("QV-42 v2", {{"First", {scan, typed}},
                                                                              {"Empty", {}},
                                                                              {"Last", {{"Bare", 0, 0, 0, 0, "", {}}}}}));
    boxes->fileNames = {path};
    doc->SetModifiedFlag(false);
    // 271 is the template id of this dialog; the double click on the tree item is what opens it.
    Run({{271, [&](CDialog& d) {
        EXPECT_EQ(text(d, IDC_DM_CAPTION), "Rules");
        EXPECT_FALSE(d.GetDlgItem(IDC_DM_RULES).IsWindowEnabled()) << "no file yet";
        d.GetDlgItem(IDC_DM_BROWSE).Click();
        ExpectTextsFit(d, "rodu-duvor-setup");
        ExpectHeadingsSpanTheList(d);
        EXPECT_EQ(text(d, IDC_DM_FILE), ".../Project/RULES.DMF");
        EXPECT_EQ(text(d, IDC_DM_DEVICE), "QV-42 v2xx");
        EXPECT_EQ(text(d, IDC_DM_PROFILE_NAME), "First");
        EXPECT_FALSE(d.GetDlgItem(IDC_DM_PREVIOUS).IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(IDC_DM_NEXT).IsWindowEnabled());
        EXPECT_EQ(d.GetDlgItem(IDC_DM_RULES).GetCount(), 2);
        EXPECT_EQ(text(d, IDC_DM_CODE_TYPE), "Code 39");
        EXPECT_EQ(text(d, IDC_DM_LENGTH), "none");
        EXPECT_EQ(text(d, IDC_DM_CHECK), "A\\x20\\xb0");
        EXPECT_EQ(text(d, IDC_DM_POSITION), "Start: 2 digit.");
        EXPECT_EQ(text(d, IDC_DM_ACTION_SUMMARY), "5 Actions");
        EXPECT_THAT(actionRows(d), ElementsAre("1|Paste|Pos: End, From String: -X",
                                               "2|Replace|Compare: 0, Qty.: 2, From Buffer",
                                               "3|Replace|Compare: a, Qty.: 1, From String: b",
                                               "4|Cut|Pos: 3, Len: 4", "5|---|"));
        // Moves from Scan to Typed within the same profile. Length, position and actions are
        // filled anew, and only the unknown type 999 leaves its text alone.
        d.GetDlgItem(IDC_DM_RULES).UserSelect(1);
        EXPECT_EQ(text(d, IDC_DM_CODE_TYPE), "Code 39") << "an unknown code type leaves the text";
        EXPECT_EQ(text(d, IDC_DM_LENGTH), "12");
        EXPECT_EQ(text(d, IDC_DM_POSITION), "Any");
        EXPECT_EQ(text(d, IDC_DM_ACTION_SUMMARY), "1 Action");
        EXPECT_THAT(actionRows(d), ElementsAre("1|Paste|Pos: 5, From Buffer"));

        d.GetDlgItem(IDC_DM_CAPTION).UserType("Scan rules");  // kept while the profiles change
        d.GetDlgItem(IDC_DM_NEXT).Click();
        // Without rules the list is emptied and disabled, and the actions of the rule shown before
        // must go as well.
        EXPECT_EQ(text(d, IDC_DM_PROFILE_NAME), "Empty");
        EXPECT_FALSE(d.GetDlgItem(IDC_DM_RULES).IsWindowEnabled());
        EXPECT_EQ(d.GetDlgItem(IDC_DM_RULES).GetCount(), 0);
        EXPECT_TRUE(actionRows(d).empty());
        d.GetDlgItem(IDC_DM_NEXT).Click();
        // The last profile has a rule without actions. With it the three forms of the summary are
        // covered: none, one, and a plural from two up, here 5.
        EXPECT_EQ(text(d, IDC_DM_ACTION_SUMMARY), "No Action");
        EXPECT_TRUE(d.GetDlgItem(IDC_DM_PREVIOUS).IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_DM_NEXT).IsWindowEnabled());
        EXPECT_EQ(text(d, IDC_DM_CAPTION), "Scan rules");
        d.GetDlgItem(IDOK).Click();
    }}}, [&] { doubleClick(child(CBracketFrame::DataMagicGroup, 0)); });
    ASSERT_EQ(boxes->fileDialogs.size(), 1u);
    EXPECT_EQ(boxes->fileDialogs[0].title, dlg_msg::kDataMagicDialogTitle);
    EXPECT_EQ(boxes->fileDialogs[0].filter, dlg_msg::kDataMagicFilter);
    // The full path is kept, although the edit shows it as ".../Project/RULES.DMF".
    EXPECT_EQ(rules().m_strPath, path);
    EXPECT_EQ(rules().m_strCaption, "Scan rules");
    EXPECT_EQ(child(CBracketFrame::DataMagicGroup, 0)->text(0).toStdString(), "Scan rules");
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(DataMagicSetup, OkNeedsAFileWithAnEightThreeNameAndTakesAnEmptyCaption)
{
    const std::string path = writeRuleFile("OTHER.DMF", RuleFile("XYZ", {{"Only", {}}}));
    // The first Browse takes the name that is too long and is refused, but still uses up its
    // answer, so the second Browse gets the good path.
    boxes->fileNames = {"/d/LONGRULENAME.DMF", path};
    Run({{271, [&](CDialog& d) {
        d.GetDlgItem(IDC_DM_CAPTION).UserType("");
        d.GetDlgItem(IDOK).Click();
        d.GetDlgItem(IDC_DM_BROWSE).Click();  // refused: nothing changes
        EXPECT_EQ(text(d, IDC_DM_FILE), "");
        // MY R is short enough for the name rule, so the space is the only thing left for OK to
        // refuse.
        TypeInto(d, IDC_DM_FILE, "/d/MY R.DMF");  // typed paths are checked by OK
        d.GetDlgItem(IDOK).Click();
        EXPECT_TRUE(d.IsRunning());
        // The picked file replaces the refused path in the edit, which lets the last OK succeed.
        d.GetDlgItem(IDC_DM_BROWSE).Click();
        EXPECT_EQ(text(d, IDC_DM_DEVICE), "Unknow device");
        d.GetDlgItem(IDOK).Click();
    }}}, [&] { doubleClick(child(CBracketFrame::DataMagicGroup, 0)); });
    // The empty caption adds no message of its own. The three are the OK without a file, the
    // refused pick and the OK over the typed path.
    EXPECT_THAT(boxes->texts,
                ElementsAre(dlg_msg::kDataMagicFileEmpty, dlg_msg::kFileNameAgainstRule, dlg_msg::kFileNameSpace));
    EXPECT_EQ(rules().m_strCaption, "");
    EXPECT_EQ(rules().m_strPath, path);
}

TEST_F(DataMagicSetup, NewObjectCancelledAddsNothing)
{
    // Copied out while the dialog runs, since it can no longer be asked once Command() has
    // returned.
    std::string caption;
    Command(cmd::kNewDataMagic, {{271, [&](CDialog& d) {
        caption = text(d, IDC_DM_CAPTION).str();
        d.GetDlgItem(IDCANCEL).Click();
    }}});
    EXPECT_EQ(caption, "Rodu Duvor");
    // One object in the document and one in the tree, as before the command: a cancelled New
    // Object must leave no trace in either.
    EXPECT_EQ(doc->m_DataMagicList.size(), 1u);
    EXPECT_EQ(frame->TreePane().GroupItem(CBracketFrame::DataMagicGroup)->childCount(), 1);
    EXPECT_THAT(boxes->texts, ElementsAre());
}

}  // namespace
