// New Object: every kind with the next free number and row, its default caption, cancel at
// either dialog, the tree item named as the editor left it, data objects placed at the
// first gap, the canvas scrolled only from the tree's New, and the New dialog's pictures.
#include "shell_fixture.h"

#include "designer/app/app_messages.h"
#include "designer/app/command_ids.h"
#include "designer/app/free_numbers.h"
#include "designer/app/new_object_dialogs.h"
#include "designer/app/object_editors.h"

namespace {

// Every form editor and both data editors are replaced by stubs that return IDOK at once, so New
// runs to its end and a test swaps in its own editor only where the editor's part matters.
class ShellNewObject : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        OpenFrame();
        ASSERT_EQ(doc->OnOpenDocument(CString(fixturePath())), 1);
        // The table is indexed by form kind, so a later line such as Editors().form[MenuForm] =
        // ... changes one kind and leaves the other stubs in place.
        for (auto& editor : Editors().form) editor = [](CForm&, CDravikDoc&) { return IDOK; };
        Editors().dataFile = [](CDataFile&, CDravikDoc&) { return IDOK; };
        Editors().dataMagic = [](CDataMagic&, CDravikDoc&) { return IDOK; };
    }
    // New items are expected at the end of a form group. The group must have at least one child:
    // with none, the index is -1, child() gives null and the text call would dereference it.
    std::string lastItem(CBracketFrame::Group group)
    {
        QTreeWidgetItem* item = frame->TreePane().GroupItem(group);
        return item->child(item->childCount() - 1)->text(0).toStdString();
    }
};

// The cases share one document and build on each other, so their order matters. Ids 1, 2, 3, 4, 6
// leave 5 free and rows 1, 2, 3, 5, 6 leave 4 free; once the action form has filled both gaps, the
// next kinds get 7, 8, 9 and 10 for id and row alike.
TEST_F(ShellNewObject, EveryFormKindTakesTheNextFreeNumberAndRow)
{
    struct Case {
        int command;
        DWORD kind;
        const char* caption;
        CBracketFrame::Group group;
        DWORD id, row;
    };
    // Fixture forms: ids 1, 2, 3, 4, 6 in rows 1, 2, 3, 5, 6.
    const Case cases[] = {
        {cmd::kNewActionForm, ActionForm, "Action Form", CBracketFrame::ActionFormGroup, 5, 4},
        {cmd::kNewMenuForm, MenuForm, "Menu", CBracketFrame::MenuFormGroup, 7, 7},
        {cmd::kNewTransForm, TransForm, "Trans", CBracketFrame::TransFormGroup, 8, 8},
        {cmd::kNewDataManager, DMForm, "Data Manager", CBracketFrame::DMFormGroup, 9, 9},
        {cmd::kNewOptionMenu, OptionMenuForm, "Option Menu", CBracketFrame::OptionMenuFormGroup, 10, 10},
    };
    for (const auto& c : cases) {
        // Cleared in each round, so the comparison below sees just the caption proposed by this
        // command.
        proposedNames.clear();
        // The answer is queued before the trigger because the name dialog runs inside it. It
        // differs from the proposed caption, which lets the checks tell the proposed name from the
        // accepted one.
        answerNameDialogs({std::string("New ") + c.caption});
        frame->CommandAction(c.command)->trigger();
        EXPECT_EQ(proposedNames, std::vector<std::string>{c.caption});
        // A form goes to the back of the list even when its number fills a gap: form 5 lands
        // behind form 6. Data objects are placed differently, at the gap itself.
        const CForm& added = *doc->m_FormList.back();
        EXPECT_EQ(added.m_nKind, c.kind);
        EXPECT_EQ(added.m_nId, c.id) << c.caption;
        EXPECT_EQ(added.m_nRow, c.row) << c.caption;
        EXPECT_EQ(added.m_nColumn, 1u);
        EXPECT_EQ(added.m_nAltColumn, 2u);
        // The alternate position keeps the same row and differs only in the column, 2 instead of
        // 1.
        EXPECT_EQ(added.m_nAltRow, c.row);
        EXPECT_EQ(added.m_strName, CString(std::string("New ") + c.caption));
        EXPECT_EQ(lastItem(c.group), std::string("New ") + c.caption);
        EXPECT_TRUE(frame->TreePane().GroupItem(c.group)->isExpanded());
    }
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(boxes->texts.empty());
}

// Both ways out must leave the list, the tree and the modified flag as they were, although the
// editor has already been handed a form by the time it cancels.
TEST_F(ShellNewObject, CancelAtEitherDialogCreatesNothing)
{
    int editorRuns = 0;
    Editors().form[MenuForm] = [&](CForm&, CDravikDoc&) { ++editorRuns; return IDCANCEL; };
    // The first answer, nullopt, cancels the name dialog; the second is accepted, so that run gets
    // as far as the editor, which then cancels.
    answerNameDialogs({std::nullopt, "Kept out"});
    EXPECT_EQ(frame->OnNewMenuForm(), 0);
    EXPECT_EQ(editorRuns, 0) << "no editor after the name dialog was cancelled";
    EXPECT_EQ(frame->OnNewMenuForm(), 0);
    EXPECT_EQ(editorRuns, 1);
    EXPECT_EQ(doc->m_FormList.size(), 5u);
    EXPECT_EQ(frame->TreePane().GroupItem(CBracketFrame::MenuFormGroup)->childCount(), 1);
    EXPECT_FALSE(doc->IsModified());

    // No name answer is queued for a data file, so the editor's result alone decides here. The
    // three files of the fixture must remain.
    Editors().dataFile = [](CDataFile&, CDravikDoc&) { return IDCANCEL; };
    frame->OnNewDataFile();
    EXPECT_EQ(doc->m_DataFileList.size(), 3u);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ShellNewObject, TheTreeItemTakesTheNameTheEditorLeftAndAnEmptyNameStaysEmpty)
{
    // The name changes twice, first to "Typed" in the dialog and then to "Renamed" in the editor.
    // The tree item has to be labelled after the editor returns, or it would show the older name.
    Editors().form[ActionForm] = [](CForm& form, CDravikDoc&) {
        form.m_strName = "Renamed";
        return IDOK;
    };
    answerNameDialogs({"Typed"});
    ASSERT_EQ(frame->OnNewActionForm(), 1);
    EXPECT_EQ(lastItem(CBracketFrame::ActionFormGroup), "Renamed");

    // The renamed form can be found from its item again.
    int edits = 0;
    // Counts only when the form handed over has id 5, the new one, so opening another form would
    // leave the count at 0. IDCANCEL keeps this second visit from changing anything.
    Editors().form[ActionForm] = [&](CForm& form, CDravikDoc&) { edits += form.m_nId == 5; return IDCANCEL; };
    // Index 2 is the new form's item, as the fixture's two action forms come before it.
    doubleClick(child(CBracketFrame::ActionFormGroup, 2));
    EXPECT_EQ(edits, 1);

    // An empty string is an accepted answer, unlike nullopt: the form is created and the default
    // caption is not put back.
    answerNameDialogs({""});
    ASSERT_EQ(frame->OnNewTransForm(), 1);
    EXPECT_EQ(doc->m_FormList.back()->m_strName, "");
    EXPECT_EQ(lastItem(CBracketFrame::TransFormGroup), "");
}

TEST_F(ShellNewObject, DataObjectsFillTheFirstGapInListAndTree)
{
    // Data files 1, 2, 4: the new one is 3, between 2 and 4.
    frame->OnCommand(cmd::kNewDataFile);
    // Asserted, not just expected, because the next lines index the list.
    ASSERT_EQ(doc->m_DataFileList.size(), 4u);
    // Number and place go together: id 3 sits at index 2, and the tree child at index 2 must
    // match, so that list and tree stay in the same order.
    EXPECT_EQ(doc->m_DataFileList[2]->m_nId, 3u);
    EXPECT_EQ(doc->m_DataFileList[2]->m_strCaption, app_msg::kNewDataFileCaption);
    EXPECT_EQ(child(CBracketFrame::DataFileGroup, 2)->text(0).toStdString(), app_msg::kNewDataFileCaption);
    // No gap left: the next goes last as number 5.
    frame->OnCommand(cmd::kNewDataFile);
    EXPECT_EQ(doc->m_DataFileList.back()->m_nId, 5u);
    EXPECT_EQ(frame->TreePane().GroupItem(CBracketFrame::DataFileGroup)->childCount(), 5);
    // Rodu Duvor 2 only: the new one is 1 and goes first.
    Editors().dataMagic = [](CDataMagic& magic, CDravikDoc&) {
        // The item must show this caption, so it too is labelled from the object as the editor
        // left it.
        magic.m_strCaption = "Edited";
        return IDOK;
    };
    frame->OnCommand(cmd::kNewDataMagic);
    EXPECT_EQ(doc->m_DataMagicList[0]->m_nId, 1u);
    EXPECT_EQ(child(CBracketFrame::DataMagicGroup, 0)->text(0).toStdString(), "Edited");
    EXPECT_TRUE(doc->IsModified());
}

// The number is the lowest one not in use and the position is the index to insert at. For {1, 2,
// 4} that gives 3 at index 2; for {1, 3, 5} only the first gap counts, 2 at index 1; an empty list
// gives 1 at index 0.
TEST(FreeListSlot, NumbersAndPlaces)
{
    struct Case {
        std::vector<DWORD> ids;
        DWORD number;
        std::size_t position;
    };
    const Case cases[] = {
        {{}, 1, 0},        {{1, 2, 3}, 4, 3}, {{1, 2, 4}, 3, 2},
        {{2, 3}, 1, 0},    {{1, 3, 2}, 4, 3},  // out of order: 2 is held, so a free number goes last
        {{1, 3, 5}, 2, 1},
    };
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<CDataFile>> list;
        for (DWORD id : c.ids) {
            list.push_back(std::make_unique<CDataFile>());
            list.back()->m_nId = id;
        }
        const FreeSlot slot = FreeListSlot(list);
        // The ids are printed with a failure, since the cases have no names of their own.
        EXPECT_EQ(slot.number, c.number) << ::testing::PrintToString(c.ids);
        EXPECT_EQ(slot.position, c.position) << ::testing::PrintToString(c.ids);
    }
}

TEST_F(ShellNewObject, FormNumbersAreSharedByAllKinds)
{
    // A separate document, so the fixture's forms don't count towards the free numbers and rows.
    CDravikDoc fresh;
    auto add = [&](DWORD id, DWORD kind, DWORD row) {
        fresh.m_FormList.push_back(std::make_unique<CForm>(fresh));
        fresh.m_FormList.back()->m_nId = id;
        fresh.m_FormList.back()->m_nKind = kind;
        fresh.m_FormList.back()->m_nRow = row;
    };
    add(1, MenuForm, 1);
    add(2, ActionForm, 3);
    // Ids 1 and 2 belong to different kinds, yet the next number is 3. Rows 1 and 3 are taken, so
    // row 2 is free.
    EXPECT_EQ(FreeFormNumber(fresh), 3u);
    EXPECT_EQ(FreeGridRow(fresh), 2u);
    // Id 4 leaves 3 as the lowest free number, while row 2 closes the gap and moves the free row
    // to 4. The rows now stand in the list as 1, 3, 2, so list order must not matter.
    add(4, DMForm, 2);
    EXPECT_EQ(FreeFormNumber(fresh), 3u);
    EXPECT_EQ(FreeGridRow(fresh), 4u);
}

TEST_F(ShellNewObject, OnlyTheTreesNewScrollsTheCanvasToANewFormBelowIt)
{
    frame->resize(600, 300);
    const int clientHeight = frame->CanvasView().ClientSize().height();
    // Guards the test itself: in a view seven rows high, row 7 would already fit and the extent
    // would have no need to grow.
    ASSERT_LT(clientHeight, 7 * kCellPixels);
    answerNameDialogs({"From menu", "From tree"});
    // Taken after the resize and before the first New, so a later difference can come only from
    // creating a form.
    const QSize laidOut = frame->CanvasView().Extent();
    frame->OnCommand(cmd::kNewMenuForm);  // row 4
    EXPECT_EQ(frame->CanvasView().Extent(), laidOut);
    // The menu command has used up row 4, so this form gets row 7, and the extent must grow to
    // exactly the bottom of that row.
    frame->NewObjectOfKind(MenuForm);  // row 7
    EXPECT_EQ(frame->CanvasView().Extent().height(), 7 * kCellPixels);
}

TEST_F(ShellNewObject, WithoutAnEditorTheUserIsToldAndTheDefaultsStay)
{
    // Empties every editor slot, the stubs from SetUp included. New must still succeed and return
    // 1, keeping the typed name and the free number.
    Editors() = ObjectEditors{};
    answerNameDialogs({"Plain"});
    ASSERT_EQ(frame->OnNewOptionMenu(), 1);
    frame->OnNewDataFile();
    CString formText, fileText;
    formText.Format(app_msg::kEditorNotAvailableForNewFormat, "Option Menu Setup");
    fileText.Format(app_msg::kEditorNotAvailableForNewFormat, kDataFileEditorName);
    // Exactly one message for each object, in the order of creation.
    EXPECT_EQ(boxes->texts, (std::vector<std::string>{formText.str(), fileText.str()}));
    EXPECT_EQ(doc->m_FormList.back()->m_strName, "Plain");
    EXPECT_EQ(doc->m_DataFileList[2]->m_nId, 3u);
}

TEST_F(ShellNewObject, NewFormDialogShowsThePictureOfTheChosenKind)
{
    CNewFormDlg dialog;
    std::vector<int> visibleBefore, visibleAfter;
    // The hook plays the user while DoModal runs, so it has to be set beforehand and must press OK
    // itself to end the dialog.
    CDialog::SetModalHook([&](CDialog& d) {
        // Gathers every visible picture instead of checking one, so a second picture left showing
        // would fail the test as well.
        for (int i = 0; i < 5; ++i)
            if (d.GetDlgItem(IDC_KIND_PICTURE + i).IsWindowVisible()) visibleBefore.push_back(i);
        EXPECT_EQ(d.GetDlgItem(IDC_KIND_ACTION).GetCheck(), 1);
        d.GetDlgItem(IDC_KIND_ACTION + 3).Click();  // "DM Form"
        for (int i = 0; i < 5; ++i)
            if (d.GetDlgItem(IDC_KIND_PICTURE + i).IsWindowVisible()) visibleAfter.push_back(i);
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(visibleBefore, std::vector<int>{0});
    EXPECT_EQ(visibleAfter, std::vector<int>{3});
    // The result is the offset of the chosen button from the first one, the same 3 that picks the
    // picture.
    EXPECT_EQ(dialog.m_nKind, 3);
}

}  // namespace
