// The project tree through real clicks: the popup's enabling, delete and edit reaching the
// k-th object of a shared name, renames following the editor, and editors not there yet.
#include "shell_fixture.h"

#include "designer/app/app_messages.h"
#include "designer/app/command_ids.h"
#include "designer/app/object_editors.h"

#include <QTest>

namespace {

using Group = CBracketFrame::Group;

// No editor is installed here, so a test that needs one sets it, and the others see the message
// for an editor that isn't there.
class ShellProjectTree : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        OpenFrame();
        ASSERT_EQ(doc->OnOpenDocument(CString(fixturePath())), 1);
    }
    // Looks a form up by id because names repeat in the fixture and list positions shift after a
    // delete. Null means there is no such form, which is how a deletion is checked.
    const CForm* form(DWORD id) const
    {
        for (const auto& f : doc->m_FormList)
            if (f->m_nId == id) return f.get();
        return nullptr;
    }
    QTreeWidgetItem* top(int index) { return frame->TreePane().Tree().topLevelItem(index); }
};

TEST_F(ShellProjectTree, PopupCommandsFollowWhatWasClicked)
{
    struct Case {
        const char* what;
        QTreeWidgetItem* item;
        bool canNew, canEdit, canDelete;
    };
    const Case cases[] = {
        {"Startup", top(0), false, true, false},
        {"group", frame->TreePane().GroupItem(CBracketFrame::MenuFormGroup), true, false, false},
        {"object", child(CBracketFrame::DataFileGroup, 0), false, true, true},
    };
    for (const auto& c : cases) {
        // Command 0 picks nothing, so this only opens the popup and records which commands were
        // enabled. Startup can only be edited, a group only offers New, and an object can be
        // edited or deleted.
        popupCommand(c.item, 0);
        ASSERT_TRUE(lastPopup) << c.what;
        EXPECT_EQ(lastPopup->newEnabled, c.canNew) << c.what;
        EXPECT_EQ(lastPopup->editEnabled, c.canEdit) << c.what;
        EXPECT_EQ(lastPopup->deleteEnabled, c.canDelete) << c.what;
    }

    // A right-click beside the items shows no menu and keeps the last selection.
    auto& tree = frame->TreePane().Tree();
    // Cleared so that the popup recorded in the loop can't be taken for a new one.
    lastPopup.reset();
    CBracketFrame::SetPopupHook([this](bool, bool, bool) { lastPopup = Enabling{}; return 0; });
    // Two pixels above the bottom edge of the viewport, below the last item of the tree.
    QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, QPoint(5, tree.viewport()->height() - 2));
    EXPECT_FALSE(lastPopup);
    // The selection still comes from the last case of the loop, the data file.
    EXPECT_EQ(frame->TreePane().SelectionStateValue(), CBracketFrame::ObjectSelected);

    // A disabled command picked anyway does nothing.
    popupCommand(child(CBracketFrame::DataFileGroup, 0), cmd::kTreeNew);
    // New is disabled on an object, so the command has to be refused even when the popup returns
    // it; the three files remain.
    EXPECT_EQ(doc->m_DataFileList.size(), 3u);
}

TEST_F(ShellProjectTree, DeleteReachesTheSecondObjectOfASharedNameAndClearsItsReferences)
{
    // Two action forms are called "Scan", so the name alone can't tell which one is meant. The
    // item's place among those of the same name decides: the second item stands for form 3.
    popupCommand(child(CBracketFrame::ActionFormGroup, 1), cmd::kTreeDelete);
    ASSERT_EQ(form(3), nullptr) << "the second \"Scan\" is form 3";
    ASSERT_NE(form(2), nullptr);
    // Form 2 pointed to the deleted form; its target goes back to 0 so that no number of a missing
    // form is left behind.
    EXPECT_EQ(form(2)->m_anItemTarget[0], 0u);
    EXPECT_EQ(frame->TreePane().GroupItem(CBracketFrame::ActionFormGroup)->childCount(), 1);
    EXPECT_TRUE(doc->IsModified());

    popupCommand(child(CBracketFrame::DataFileGroup, 1), cmd::kTreeDelete);  // "Stock", number 2
    EXPECT_EQ(doc->m_DataFileList.size(), 2u);
    // A deleted file has to disappear from both kinds of reference: form 6 drops it from its list,
    // and the lookup in form 2 returns to 0.
    EXPECT_TRUE(form(6)->m_DMFileList.empty());
    EXPECT_EQ(form(2)->m_Actions[0].m_nLookupFile, 0u);

    // Index 1 again, but another object: removing "Stock" moved the second "Items" up from index
    // 2.
    popupCommand(child(CBracketFrame::DataFileGroup, 1), cmd::kTreeDelete);  // the second "Items", number 4
    ASSERT_EQ(doc->m_DataFileList.size(), 1u);
    // Both files were called "Items"; id 1 remaining proves that the second one went.
    EXPECT_EQ(doc->m_DataFileList[0]->m_nId, 1u);

    popupCommand(child(CBracketFrame::DataMagicGroup, 0), cmd::kTreeDelete);
    EXPECT_TRUE(doc->m_DataMagicList.empty());
    // Compares the whole tree, so an item removed by mistake would show as well. Group headings
    // stay even when their last object is gone.
    EXPECT_EQ(TreeTexts(frame->TreePane().Tree()),
              (std::vector<std::string>{"Startup", "Data File", "Data File/Items", "Rodu Duvor", "Menu Form",
                                        "Menu Form/Main", "Action Form", "Action Form/Scan", "Option Menu Form",
                                        "Trans Form", "Trans Form/Send", "DM Form", "DM Form/Browse"}));
    EXPECT_TRUE(boxes->texts.empty()) << "deleting asks nothing";
}

TEST_F(ShellProjectTree, EditorRenamesShowInTheTreeAndCancelKeepsTheProject)
{
    // Both editors hold this variable by reference, so changing it later switches them between
    // cancel and OK without installing them again.
    int answer = IDOK;
    std::vector<DWORD> edited;
    Editors().form[ActionForm] = [&](CForm& f, CDravikDoc&) {
        // Recorded before the answer is looked at, so a cancelled edit also shows which form was
        // opened.
        edited.push_back(f.m_nId);
        if (answer == IDOK) f.m_strName = "Count";
        return answer;
    };
    Editors().dataFile = [&](CDataFile& file, CDravikDoc&) {
        if (answer == IDOK) file.m_strCaption = "Prices";
        return answer;
    };

    answer = IDCANCEL;
    doubleClick(child(CBracketFrame::ActionFormGroup, 1));
    EXPECT_EQ(edited, std::vector<DWORD>{3});
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(child(CBracketFrame::ActionFormGroup, 1)->text(0), "Scan");

    answer = IDOK;
    doubleClick(child(CBracketFrame::ActionFormGroup, 1));
    EXPECT_EQ(form(3)->m_strName, "Count");
    // The other "Scan" must keep its name, in the project as well as in the tree.
    EXPECT_EQ(form(2)->m_strName, "Scan");
    EXPECT_EQ(child(CBracketFrame::ActionFormGroup, 1)->text(0), "Count");
    EXPECT_TRUE(doc->IsModified());

    // The same rule for data files, this time through the popup: index 2 is the second "Items",
    // and the first keeps its caption.
    popupCommand(child(CBracketFrame::DataFileGroup, 2), cmd::kTreeEdit);  // the second "Items"
    EXPECT_EQ(doc->m_DataFileList[2]->m_strCaption, "Prices");
    EXPECT_EQ(doc->m_DataFileList[0]->m_strCaption, "Items");
    EXPECT_EQ(child(CBracketFrame::DataFileGroup, 2)->text(0), "Prices");

    // A group double-clicked opens nothing.
    edited.clear();
    doubleClick(frame->TreePane().GroupItem(CBracketFrame::ActionFormGroup));
    EXPECT_TRUE(edited.empty());
    EXPECT_TRUE(boxes->texts.empty());
}

TEST_F(ShellProjectTree, EditorsNotThereYetSaySoAndChangeNothing)
{
    // Expects exactly one message and then clears the list, so each call checks only the click
    // just before it.
    auto expectMessage = [&](const char* editorName) {
        CString text;
        text.Format(app_msg::kEditorNotAvailableFormat, editorName);
        EXPECT_EQ(boxes->texts, std::vector<std::string>{text.str()});
        boxes->texts.clear();
    };
    doubleClick(child(CBracketFrame::MenuFormGroup, 0));
    expectMessage("Menu Setup");
    doubleClick(child(CBracketFrame::DataMagicGroup, 0));
    expectMessage(kDataMagicEditorName);

    // Puts another reader's text in the pane first; otherwise the check below would pass even if
    // nothing had been refreshed.
    frame->SetReaderPaneText(2);
    doubleClick(top(0));
    expectMessage(kStartupEditorName);
    EXPECT_EQ(frame->ReaderPaneText().toStdString(), app_msg::kReaderCcd1D) << "refreshed from the project";
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ShellProjectTree, StartupEditorRefreshesTheReaderPaneWhateverItsResult)
{
    // The editor changes the reader type and then cancels. The pane follows the document all the
    // same, but only OK marks the project as modified.
    Editors().startup = [](CDravikDoc& d) {
        d.m_nReaderType = 2;
        return IDCANCEL;
    };
    doubleClick(top(0));
    EXPECT_EQ(frame->ReaderPaneText().toStdString(), app_msg::kReaderCamera2D);
    EXPECT_FALSE(doc->IsModified());
    // This editor changes nothing, yet its OK is enough to set the modified flag.
    Editors().startup = [](CDravikDoc&) { return IDOK; };
    popupCommand(top(0), cmd::kTreeEdit);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(ShellProjectTree, RenameFormItemRenamesTheFirstItemOfThatNameInTheKindsGroup)
{
    // Works from kind and old name alone, so of the two "Scan" items only the first is renamed.
    frame->TreePane().RenameFormItem(ActionForm, "Scan", "Count");
    EXPECT_EQ(child(CBracketFrame::ActionFormGroup, 0)->text(0), "Count");
    EXPECT_EQ(child(CBracketFrame::ActionFormGroup, 1)->text(0), "Scan");
    // Neither this call nor the next finds an item to rename: the menu group has no "Scan", and a
    // matching name in another group must not be touched.
    frame->TreePane().RenameFormItem(7, "Scan", "Other");
    frame->TreePane().RenameFormItem(MenuForm, "Scan", "Other");
    EXPECT_EQ(child(CBracketFrame::ActionFormGroup, 1)->text(0), "Scan");
}

TEST_F(ShellProjectTree, NewOnAGroupCreatesAnObjectOfThatGroup)
{
    // Only the form asks for a name; the data object created further down needs no answer.
    answerNameDialogs({"Browse 2"});
    popupCommand(frame->TreePane().GroupItem(CBracketFrame::DMFormGroup), cmd::kTreeNew);
    ASSERT_EQ(doc->m_FormList.size(), 6u);
    // The kind comes from the group that was clicked. The form is created although no editor is
    // installed.
    EXPECT_EQ(doc->m_FormList.back()->m_nKind, DMForm);
    EXPECT_EQ(proposedNames, std::vector<std::string>{"Data Manager"});
    EXPECT_EQ(child(CBracketFrame::DMFormGroup, 1)->text(0), "Browse 2");

    popupCommand(frame->TreePane().GroupItem(CBracketFrame::DataMagicGroup), cmd::kTreeNew);
    ASSERT_EQ(doc->m_DataMagicList.size(), 2u);
    // The existing object has number 2, so the new one goes in front of it in both list and tree.
    EXPECT_EQ(doc->m_DataMagicList[0]->m_nId, 1u) << "number 1 was free: it goes first";
    EXPECT_EQ(child(CBracketFrame::DataMagicGroup, 0)->text(0), "Rodu Duvor");
}

}  // namespace
