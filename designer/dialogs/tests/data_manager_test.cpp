// The Data Manager dialog, opened from the project tree: the working files in id order and
// at most five, the functions with their options and prompts, and what OK and Cancel keep.
#include "designer/dialogs/data_manager_dlg.h"
#include "designer/dialogs/dialog_messages.h"
#include "designer_window.h"
#include "form_editors_shell.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Drives the Data Manager dialog on the form "Browse" and checks both what it shows while open and
// what it leaves in the form. Each test prepares the form's fields, hands editFromTree a handler
// that runs while the dialog is open, and reads the form again once the dialog has closed. The
// fixture brings the project to six data files, one more than the working list takes, so the limit
// can be reached. The lists are driven by position, while the form stores file ids, so position 2
// stands for id 4.
class DataManagerShell : public FormEditorsShell {
protected:
    void SetUp() override
    {
        // The base class fills doc, so it has to run before the data files are renamed and added
        // to.
        FormEditorsShell::SetUp();
        // Data files 1 "Items", 2 "Stock", 4 "Spare", 5 "Five", 7 "Seven", 9 "Nine".
        doc->m_DataFileList[2]->m_strCaption = "Spare";
        // The ids leave gaps, so no position from 2 on equals its id or the id less one: "Nine" is
        // at position 5 and has id 9. Storing positions instead of ids would show in the expected
        // lists.
        for (auto [id, name] : {std::pair<DWORD, const char*>{5, "Five"}, {7, "Seven"}, {9, "Nine"}}) {
            auto file = std::make_unique<CDataFile>();
            file->m_nId = id;
            file->m_strCaption = name;
            doc->m_DataFileList.push_back(std::move(file));
        }
    }
    // Takes a position in the data file list, not an id. The button works on the current
    // selection, so the selection comes first.
    static void add(CDialog& d, int dataFile)
    {
        d.GetDlgItem(IDC_DMGR_DATA_FILES).UserSelect(dataFile);
        d.GetDlgItem(IDC_DMGR_ADD).Click();
    }
    static bool canAdd(CDialog& d) { return d.GetDlgItem(IDC_DMGR_ADD).IsWindowEnabled(); }
};

TEST_F(DataManagerShell, WorkingFilesStayInIdOrderAndAtMostFive)
{
    CForm& browse = formNamed("Browse");
    browse.m_DMFileList.clear();
    editFromTree("Browse", {{kDataManagerDialogId, [&](CDialog& d) {
        EXPECT_EQ(d.GetWindow()->windowTitle().toStdString(), "Data Manager");
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_DMGR_DATA_FILES)), ElementsAre("Items", "Stock", "Spare", "Five", "Seven", "Nine"));
        d.GetDlgItem(IDC_DMGR_ADD).Click();  // nothing chosen: nothing happens
        // Added in the order Spare, Items, Stock (ids 4, 1, 2); the working list still shows them
        // as 1, 2, 4.
        add(d, 2);
        add(d, 0);
        add(d, 1);
        // "Items" is already in the list. This second add is refused with the one message checked
        // after the dialog, and the list stays at three.
        add(d, 0);
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_DMGR_WORKING_FILES)), ElementsAre("Items", "Stock", "Spare"));
        // Id 9 makes four files and leaves the button enabled; id 5 makes five and disables it. Id
        // 5 also has to go in before 9, not at the end.
        add(d, 5);
        EXPECT_TRUE(canAdd(d));
        add(d, 3);
        EXPECT_FALSE(canAdd(d));
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_DMGR_WORKING_FILES)), ElementsAre("Items", "Stock", "Spare", "Five", "Nine"));
        d.GetDlgItem(IDC_DMGR_REMOVE).Click();  // nothing chosen
        // Position 1 of the working list is "Stock", id 2. Its removal leaves 1, 4, 5, 9 and frees
        // a place, which "Seven" then takes, giving 1, 4, 5, 7, 9.
        d.GetDlgItem(IDC_DMGR_WORKING_FILES).UserSelect(1);
        d.GetDlgItem(IDC_DMGR_REMOVE).Click();
        EXPECT_TRUE(canAdd(d));
        add(d, 4);
        EXPECT_FALSE(canAdd(d));
        d.GetDlgItem(IDOK).Click();
    }}});
    // A single message for the whole run: clicking either button with nothing chosen shows none.
    EXPECT_THAT(boxes->texts, ElementsAre(dlg_msg::kDataFileAlreadyAdded));
    EXPECT_EQ(browse.m_DMFileList, (std::vector<DWORD>{1, 4, 5, 7, 9}));

    // Five working files: "-->" starts disabled; Cancel forgets what was removed.
    editFromTree("Browse", {{kDataManagerDialogId, [&](CDialog& d) {
        EXPECT_FALSE(canAdd(d));
        d.GetDlgItem(IDC_DMGR_WORKING_FILES).UserSelect(0);
        d.GetDlgItem(IDC_DMGR_REMOVE).Click();
        EXPECT_TRUE(canAdd(d));
        d.GetDlgItem(IDCANCEL).Click();
    }}});
    EXPECT_EQ(browse.m_DMFileList, (std::vector<DWORD>{1, 4, 5, 7, 9}));
}

TEST_F(DataManagerShell, FunctionsEnableTheirOptionsWhichKeepTheirValuesWhileOff)
{
    CForm& browse = formNamed("Browse");
    // Set while every function is off, so the dialog shows the option ticked but disabled. Both
    // values must come back unchanged on OK.
    browse.m_bBrowseSearch = TRUE;
    browse.m_strBrowseSearchPrompt = "Find";
    editFromTree("Browse", {{kDataManagerDialogId, [&](CDialog& d) {
        for (int option = 0; option < kDataManagerOptions; ++option) {
            EXPECT_FALSE(d.GetDlgItem(IDC_DMGR_OPTION + option).IsWindowEnabled()) << option;
            EXPECT_FALSE(d.GetDlgItem(IDC_DMGR_PROMPT + option).IsWindowEnabled()) << option;
        }
        EXPECT_EQ(d.GetDlgItem(IDC_DMGR_OPTION + 2).GetCheck(), 1);
        EXPECT_EQ(d.GetDlgItem(IDC_DMGR_PROMPT + 2).GetWindowText(), "Find");
        EXPECT_EQ(d.GetDlgItem(IDC_DMGR_PROMPT + 7).GetWindowText(), "Delete All");
        // Functions are saved as bits by their number: 1 and 2 give 2 + 4 = 6, the value expected
        // in m_nDMFunctions.
        d.GetDlgItem(IDC_DMGR_FUNCTION + 1).Click();
        d.GetDlgItem(IDC_DMGR_FUNCTION + 2).Click();
        EXPECT_FALSE(d.GetDlgItem(IDC_DMGR_OPTION + 0).IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(IDC_DMGR_OPTION + 3).IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(IDC_DMGR_PROMPT + 7).IsWindowEnabled());
        d.GetDlgItem(IDC_DMGR_OPTION + 3).Click();
        d.GetDlgItem(IDC_DMGR_PROMPT + 3).UserType("By number");
        d.GetDlgItem(IDC_DMGR_OPTION + 7).Click();
        d.GetDlgItem(IDC_DMGR_TITLE).UserType("Stock files");
        d.GetDlgItem(IDC_DMGR_ESC).UserSelect(1);
        // Function 0 is on only while the texts are measured. The second click takes it off again
        // before OK, so its bit is missing from the saved 6.
        d.GetDlgItem(IDC_DMGR_FUNCTION + 0).Click();
        EXPECT_THAT(ClippedTexts(d.GetWindow(), "data-manager",
                                 {d.GetDlgItem(IDC_DMGR_ESC).widget(), d.GetDlgItem(IDC_DMGR_DATA_FILES).widget(),
                                  d.GetDlgItem(IDC_DMGR_WORKING_FILES).widget()}),
                    IsEmpty());
        d.GetDlgItem(IDC_DMGR_FUNCTION + 0).Click();
        d.GetDlgItem(IDOK).Click();
    }}});
    EXPECT_THAT(boxes->texts, IsEmpty());
    EXPECT_EQ(browse.m_nDMFunctions, 6u);
    EXPECT_TRUE(browse.m_bBrowseSearch);
    EXPECT_EQ(browse.m_strBrowseSearchPrompt, "Find");
    EXPECT_TRUE(browse.m_bEditAssigned);
    EXPECT_EQ(browse.m_strEditAssignedPrompt, "By number");
    EXPECT_FALSE(browse.m_bEditSearch);
    EXPECT_TRUE(browse.m_bDeleteAll);
    EXPECT_EQ(browse.m_strTitle, "Stock files");
    EXPECT_EQ(browse.m_nEscForm, 1u);
    // No step here touches the working list, so OK hands back the file it opened with.
    EXPECT_EQ(browse.m_DMFileList, std::vector<DWORD>{2});
}

// The title is the menus' first row and a prompt an item's row after its number: the edits
// take what the rows show, an older project's longer texts included.
TEST_F(DataManagerShell, TitleAndPromptsKeepToTheirScreenRows)
{
    CForm& browse = formNamed("Browse");
    browse.m_strTitle = "Stock records of the shop";
    editFromTree("Browse", {{kDataManagerDialogId, [&](CDialog& d) {
        // The 25 characters are cut to 20 when the dialog loads them; the form itself gets the
        // short title only with OK.
        EXPECT_EQ(d.GetDlgItem(IDC_DMGR_TITLE).GetWindowText(), "Stock records of the");
        // A prompt is disabled until its function is on, so the function is ticked before typing.
        d.GetDlgItem(IDC_DMGR_FUNCTION).Click();
        TypeInto(d, IDC_DMGR_PROMPT, "From the first record");
        // 18 of the 21 typed characters fit, two fewer than in the title.
        EXPECT_EQ(d.GetDlgItem(IDC_DMGR_PROMPT).GetWindowText(), "From the first rec");
        d.GetDlgItem(IDOK).Click();
    }}});
    EXPECT_EQ(browse.m_strTitle, "Stock records of the");
    EXPECT_EQ(browse.m_strBrowseFromHeadPrompt, "From the first rec");
}

// The caption is checked before any field is written. The title typed here is acceptable in
// itself, yet it must not reach the form when the caption is refused.
TEST_F(DataManagerShell, RefusedCaptionWritesNothing)
{
    CForm& browse = formNamed("Browse");
    editFromTree("Browse", {{kDataManagerDialogId, [&](CDialog& d) {
        d.GetDlgItem(IDC_DMGR_CAPTION).UserType("Browse!");
        d.GetDlgItem(IDC_DMGR_TITLE).UserType("Changed");
        d.GetDlgItem(IDOK).Click();
        // A refused OK leaves the dialog open, so the handler has to cancel it itself.
        EXPECT_FALSE(d.HasEnded());
        d.GetDlgItem(IDCANCEL).Click();
    }}});
    EXPECT_THAT(boxes->texts, ElementsAre(dlg_msg::kCaptionInvalid));
    EXPECT_EQ(browse.m_strName, "Browse");
    EXPECT_TRUE(browse.m_strTitle.IsEmpty());
}

}  // namespace
