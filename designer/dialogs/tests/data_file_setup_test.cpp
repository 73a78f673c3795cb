// The Data File Setup dialog as the user opens it: New Object and the tree, the file
// picker, the checks of OK, the five rows over up to 20 fields, and Cancel.
#include "data_dialogs_shell.h"

#include "designer/app/command_ids.h"
#include "designer/dialogs/data_file_setup_dlg.h"
#include "designer/dialogs/dialog_messages.h"
#include "designer/project/work_folder.h"
#include "platform/ui/ui_messages.h"

#include <QScrollBar>

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// The tests reach the dialog through New Object or a double click in the tree, work its controls
// by id, and then look at the document, the tree and the recorded messages.
class DataFileSetup : public DataDialogsShell {
protected:
    static CDlgItem item(CDialog& d, int id) { return d.GetDlgItem(id); }
    // firstId is the control of the top row; the ids of a column follow each other, so firstId +
    // row reaches the others. The texts are those on show, so the result depends on how far the
    // rows are scrolled.
    static std::vector<std::string> column(CDialog& d, int firstId)
    {
        std::vector<std::string> texts;
        for (int row = 0; row < kFieldRows; ++row) texts.push_back(d.GetDlgItem(firstId + row).GetWindowText().str());
        return texts;
    }
    // index is a position in the list and not the data file's number: the file numbered 3 is at
    // position 2 in the first test.
    CDataFile& file(size_t index) { return *doc->m_DataFileList[index]; }
};

TEST_F(DataFileSetup, NewObjectSetsUpADataFileWithItsFieldsAndPickedFile)
{
    const std::string picked = folder() + "/Project/ITEMS.TXT";
    // The answer is queued before the dialog opens, and the click on Browse takes it in place of a
    // real picker. Several answers are used up in order, one per picker.
    boxes->fileNames = {picked};
    Command(cmd::kNewDataFile, {{134, [&](CDialog& d) {
        ExpectTextsFit(d, "data-file-setup");
        EXPECT_EQ(item(d, IDC_DF_CAPTION).GetWindowText(), "Data File");
        EXPECT_EQ(item(d, IDC_DF_WORKING_FOR).GetWindowText(), "Lookup & Record");
        EXPECT_EQ(item(d, IDC_DF_LOCATION_TEXT).GetWindowText(), "DDR Ram\r\nFiles will be lost if the battery is drained!");
        EXPECT_FALSE(item(d, IDC_DF_ROW_LENGTH).IsWindowEnabled()) << "no fields yet";
        EXPECT_FALSE(item(d, IDC_DF_SCROLL).IsWindowVisible());
        item(d, IDC_DF_CAPTION).UserType("Items 2");
        item(d, IDC_DF_BROWSE).Click();
        // The count comes before the rows, because a row is disabled until there is a field for
        // it, as the check on the first length shows.
        item(d, IDC_DF_FIELD_COUNT).UserType("2");
        item(d, IDC_DF_ROW_LENGTH).UserType("13");
        item(d, IDC_DF_ROW_TITLE).UserType("Code");
        item(d, IDC_DF_ROW_LENGTH + 1).UserType("20");
        item(d, IDC_DF_ROW_KEY + 1).Click();
        item(d, IDC_DF_FIELD_ALIGN).UserSelect(1);
        item(d, IDC_DF_OVERWRITE).Click();
        item(d, IDC_DF_LOCATION).UserSelect(1);
        // The text follows the selection at once, without waiting for OK.
        EXPECT_EQ(item(d, IDC_DF_LOCATION_TEXT).GetWindowText(), "Nand Flash\r\nThe Disk has limited write cycles!");
        item(d, IDOK).Click();
    }}});
    EXPECT_THAT(boxes->texts, ElementsAre()) << "the editor is there now";
    ASSERT_EQ(boxes->fileDialogs.size(), 1u);
    EXPECT_EQ(boxes->fileDialogs[0].title, dlg_msg::kDataFileDialogTitle);
    EXPECT_EQ(boxes->fileDialogs[0].filter, dlg_msg::kDataFileFilter);
    EXPECT_EQ(boxes->fileDialogs[0].initialFolder, folder() + "/Project") << "the project's own folder";
    // The list grows from three to four, and the new file is found at position 2 and not at the
    // end. The tree shows it at the same position.
    ASSERT_EQ(doc->m_DataFileList.size(), 4u);
    const CDataFile& added = file(2);  // the first free number, 3
    EXPECT_EQ(added.m_nId, 3u);
    EXPECT_EQ(added.m_strCaption, "Items 2");
    EXPECT_EQ(added.m_strPath, picked);
    EXPECT_EQ(added.m_nFieldCount, 2u);
    EXPECT_EQ(added.m_anFieldLength[0], 13u);
    EXPECT_EQ(added.m_anFieldLength[1], 20u);
    EXPECT_EQ(added.m_astrFieldTitle[0], "Code");
    // Key fields count from 0, so the key button of the second row gives 1.
    EXPECT_EQ(added.m_nKeyField, 1u);
    EXPECT_EQ(added.m_nFieldAlign, 1u);
    EXPECT_EQ(added.m_nRecordFormat, 1u);
    EXPECT_EQ(added.m_nLocation, 1u);
    EXPECT_EQ(child(CBracketFrame::DataFileGroup, 2)->text(0).toStdString(), "Items 2");
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(DataFileSetup, OkRefusesBadCaptionsAndFileNamesAndKeepsTheDialogOpen)
{
    // Each step: what is typed, then OK; the message it gives.
    struct Step {
        const char* caption;
        const char* path;
        const char* message;
    };
    // Each step breaks one rule and is otherwise valid, so its message shows which check refused
    // it. ABCDEFGHI is nine characters, one too many before the dot, while MY ITEMS is exactly
    // eight and fails for its space alone.
    const Step steps[] = {
        {"", "/d/ITEMS.TXT", dlg_msg::kDataFileCaptionEmpty},
        {"Stock_2", "/d/ITEMS.TXT", dlg_msg::kCaptionInvalid},
        {"Stock 2", "", dlg_msg::kDataFileEmpty},
        {"Stock 2", "/d/ABCDEFGHI.TXT", dlg_msg::kFileNameAgainstRule},
        {"Stock 2", "/d/ABCDEFGHIJKL", dlg_msg::kFileNameAgainstRule},  // the terminal takes 8.3 names only
        {"Stock 2", "/d/ITEMS.TEXT", dlg_msg::kFileNameAgainstRule},
        {"Stock 2", "/d/MY ITEMS.TXT", dlg_msg::kFileNameSpace},
    };
    std::vector<std::string> expected;
    // Gathered over the steps and checked once at the end; a single OK that closes the dialog
    // turns it false for good.
    bool stayedOpen = true;
    doc->SetModifiedFlag(false);
    Run({{134, [&](CDialog& d) {
        for (const Step& step : steps) {
            item(d, IDC_DF_CAPTION).UserType(step.caption);
            // The path goes in with focus events and the caption without, because the file edit
            // shortens what it shows once the focus leaves it.
            TypeInto(d, IDC_DF_FILE, step.path);
            item(d, IDOK).Click();
            // Filled in step order, the order in which the message boxes record their texts, so
            // the two lists can be compared whole.
            expected.push_back(step.message);
            stayedOpen = stayedOpen && d.IsRunning();
        }
        item(d, IDC_DF_CAPTION).UserType("Stock 2");
        TypeInto(d, IDC_DF_FILE, "/data/ab/STOCK01.TXT");
        EXPECT_EQ(item(d, IDC_DF_FILE).GetWindowText(), "/data/ab/STOCK01.TXT") << "20 characters are shown whole";
        // This path is 21 characters, one more than is shown whole. Leading folders give way to
        // "...", and the folder and name at the end stay readable.
        TypeInto(d, IDC_DF_FILE, "/data/shops/STOCK.TXT");
        EXPECT_EQ(item(d, IDC_DF_FILE).GetWindowText(), ".../shops/STOCK.TXT");
        item(d, IDOK).Click();
    }}}, [&] { doubleClick(child(CBracketFrame::DataFileGroup, 1)); });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(boxes->texts, expected);
    EXPECT_EQ(file(1).m_strCaption, "Stock 2");
    // The whole path is stored although the edit showed the shortened one, so the shown text must
    // not be what OK writes.
    EXPECT_EQ(file(1).m_strPath, "/data/shops/STOCK.TXT");
    EXPECT_EQ(child(CBracketFrame::DataFileGroup, 1)->text(0).toStdString(), "Stock 2");
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(DataFileSetup, PickedFilesFollowTheNameRulesAndANewProjectStartsInTheProjectFolder)
{
    // A new project has no data files, which lets the test end on an empty list.
    frame->OnCommand(cmd::kFileNew);
    // One answer for each of the two clicks: the first name has 11 characters before the dot, the
    // second a space.
    boxes->fileNames = {"/d/TOOLONGNAME.TXT", "/d/A B.TXT"};
    Command(cmd::kNewDataFile, {{134, [&](CDialog& d) {
        item(d, IDC_DF_BROWSE).Click();
        item(d, IDC_DF_BROWSE).Click();
        // A picked name is checked at once and not only by OK, so both refusals leave the edit as
        // it was.
        EXPECT_EQ(item(d, IDC_DF_FILE).GetWindowText(), "");
        item(d, IDCANCEL).Click();
    }}});
    EXPECT_EQ(boxes->fileDialogs.at(0).initialFolder, ProjectFolder());
    EXPECT_THAT(boxes->texts, ElementsAre(dlg_msg::kFileNameAgainstRule, dlg_msg::kFileNameSpace));
    EXPECT_TRUE(doc->m_DataFileList.empty()) << "cancelled";
}

TEST_F(DataFileSetup, RowsScrollOverTheFieldsAndTakeLengthsTitlesAndTheKey)
{
    // Set on the object before the dialog opens. Lengths 10 to 17 and titles F1 to F8 differ for
    // each field, so a row's content tells which field it stands for.
    CDataFile& edited = file(0);
    edited.m_strPath = "/d/ITEMS.TXT";
    edited.m_nFieldCount = 8;
    edited.m_nWorkingFor = 0;
    // Counted from 0, so this is field 7, outside the five rows shown at first.
    edited.m_nKeyField = 6;
    for (int i = 0; i < 8; ++i) {
        edited.m_anFieldLength[static_cast<size_t>(i)] = static_cast<DWORD>(10 + i);
        edited.m_astrFieldTitle[static_cast<size_t>(i)].Format("F%d", i + 1);
    }
    Run({{134, [&](CDialog& d) {
        EXPECT_FALSE(item(d, IDC_DF_APPEND).IsWindowEnabled()) << "Lookup Only writes nothing";
        EXPECT_THAT(column(d, IDC_DF_ROW_LABEL), ElementsAre("1.", "2.", "3.", "4.", "5."));
        EXPECT_THAT(column(d, IDC_DF_ROW_LENGTH), ElementsAre("10", "11", "12", "13", "14"));
        EXPECT_EQ(item(d, IDC_DF_ROW_KEY + 4).GetCheck() + item(d, IDC_DF_ROW_KEY).GetCheck(), 0) << "key field 7 is not shown";
        item(d, IDC_DF_WORKING_FOR).UserSelect(2);
        EXPECT_TRUE(item(d, IDC_DF_APPEND).IsWindowEnabled());

        auto* scroll = static_cast<QScrollBar*>(item(d, IDC_DF_SCROLL).widget());
        EXPECT_TRUE(item(d, IDC_DF_SCROLL).IsWindowVisible());
        // Eight fields over five rows allow an offset of 3 at most, so the page step ends there
        // and the rows show fields 4 to 8.
        scroll->triggerAction(QAbstractSlider::SliderPageStepAdd);  // to the last possible row
        EXPECT_THAT(column(d, IDC_DF_ROW_LABEL), ElementsAre("4", "5", "6", "7", "8"));
        EXPECT_THAT(column(d, IDC_DF_ROW_TITLE), ElementsAre("F4", "F5", "F6", "F7", "F8"));
        EXPECT_EQ(item(d, IDC_DF_ROW_KEY + 3).GetCheck(), 1) << "key field 7 in the fourth row";
        // Row 1 at offset 3 is index 4. The key has to be stored by field and not by row, which
        // the check for 4 after OK confirms.
        item(d, IDC_DF_ROW_KEY + 1).Click();  // field 5
        // Row 2 at offset 3 is index 5, whose length was set to 10 + 5 = 15. 300 is refused with a
        // message and the edit goes back to 15.
        item(d, IDC_DF_ROW_LENGTH + 2).UserType("300");
        EXPECT_EQ(item(d, IDC_DF_ROW_LENGTH + 2).GetWindowText(), "15") << "shows the length kept";
        item(d, IDC_DF_ROW_LENGTH + 3).UserType("0");
        item(d, IDC_DF_ROW_TITLE + 4).UserType("Price");

        // 25 is above the limit of 20 and gives the range message. The 3 that follows is taken; it
        // fits the five rows, so the scroll bar goes and the offset returns to 0.
        item(d, IDC_DF_FIELD_COUNT).UserType("25");
        item(d, IDC_DF_FIELD_COUNT).UserType("3");
        EXPECT_FALSE(item(d, IDC_DF_SCROLL).IsWindowVisible());
        EXPECT_THAT(column(d, IDC_DF_ROW_LENGTH), ElementsAre("10", "11", "12", "", "")) << "back at the first field";
        EXPECT_FALSE(item(d, IDC_DF_ROW_TITLE + 3).IsWindowEnabled());
        // The smaller count only hid fields 4 to 8. With 8 again they are back with what was typed
        // before, as the checks on indexes 5 to 7 show.
        item(d, IDC_DF_FIELD_COUNT).UserType("8");
        item(d, IDOK).Click();
    }}}, [&] { doubleClick(child(CBracketFrame::DataFileGroup, 0)); });
    CString rangeMessage;
    rangeMessage.Format(platform::ui::msg::kEnterIntegerBetweenFormat, 0, 20);
    // Exactly two messages, in the order of typing: the length of 300, then the count of 25.
    EXPECT_THAT(boxes->texts, ElementsAre(dlg_msg::kFieldLengthRange, rangeMessage.str()));
    EXPECT_EQ(edited.m_nKeyField, 4u);
    EXPECT_EQ(edited.m_anFieldLength[5], 15u);
    EXPECT_EQ(edited.m_anFieldLength[6], 0u) << "a length of 0 is taken without a message";
    EXPECT_EQ(edited.m_astrFieldTitle[7], "Price");
    EXPECT_EQ(edited.m_nWorkingFor, 2u);
    EXPECT_EQ(edited.m_nFieldCount, 8u);
}

TEST_F(DataFileSetup, CancelWritesNothing)
{
    doc->SetModifiedFlag(false);
    // Touches a text, the field count and a row, so that each kind of edit is shown to stay in the
    // dialog until OK.
    Run({{134, [&](CDialog& d) {
        item(d, IDC_DF_CAPTION).UserType("Other");
        item(d, IDC_DF_FIELD_COUNT).UserType("4");
        item(d, IDC_DF_ROW_LENGTH).UserType("9");
        item(d, IDCANCEL).Click();
    }}}, [&] { doubleClick(child(CBracketFrame::DataFileGroup, 0)); });
    EXPECT_EQ(file(0).m_strCaption, "Items");
    EXPECT_EQ(file(0).m_nFieldCount, 0u);
    EXPECT_EQ(file(0).m_anFieldLength[0], 0u);
    EXPECT_FALSE(doc->IsModified());
}

}  // namespace
