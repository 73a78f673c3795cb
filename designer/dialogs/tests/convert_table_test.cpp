// The Convert Table and Convert Data dialogs: from Tools > Convert Table over the project,
// and over a Form Setup dialog's working tables.
#include "data_dialogs_shell.h"
#include "dialog_fixture.h"

#include "designer/app/command_ids.h"
#include "designer/dialogs/convert_table_dlg.h"
#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/form_working_copy.h"

#include <QTreeWidget>

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// The cast is unchecked, so IDC_TABLE_TREE has to be backed by a QTreeWidget; another widget there
// would be undefined behaviour, not a failed expectation.
QTreeWidget* treeOf(CDialog& d) { return static_cast<QTreeWidget*>(d.GetDlgItem(IDC_TABLE_TREE).widget()); }

// index is the place among the tables shown under the root item, not a slot of m_ConvertTables:
// with slots 1 and 3 in use, index 1 means the table of slot 3.
void selectTable(CDialog& d, int index) { treeOf(d)->setCurrentItem(treeOf(d)->topLevelItem(0)->child(index)); }

// The names come from the tree and not from the document, so changes that still wait for OK are
// seen too.
std::vector<std::string> tableNames(CDialog& d)
{
    std::vector<std::string> names;
    QTreeWidgetItem* root = treeOf(d)->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i) names.push_back(root->child(i)->text(0).toStdString());
    return names;
}

// One text per row, key=variable name. An entry whose variable number is not in the list keeps its
// row and reads with nothing after the sign, as in "B=".
std::vector<std::string> entryRows(CDialog& d)
{
    std::vector<std::string> rows;
    CDlgItem list = d.GetDlgItem(IDC_TABLE_ENTRIES);
    for (int row = 0; row < list.GetCount(); ++row)
        rows.push_back((list.GetItemText(row, 0) + "=" + list.GetItemText(row, 1)).str());
    return rows;
}

void doubleClickEntry(CDialog& d, int row)
{
    auto* list = static_cast<QTreeWidget*>(d.GetDlgItem(IDC_TABLE_ENTRIES).widget());
    list->setCurrentItem(list->topLevelItem(row));
    // No mouse event is sent, so the signal is emitted by hand. It does not select anything by
    // itself, which is why the row is made current first.
    emit list->itemDoubleClicked(list->topLevelItem(row), 0);
}

// The tests fill slots straight in the document, drive the dialog through Command(), and then
// compare one text per slot. That shows both what the dialog wrote and which slots it left unused.
class ConvertTables : public DataDialogsShell {
protected:
    void SetUp() override
    {
        DataDialogsShell::SetUp();
        AddVariables();
        // Cleared last, so that IsModified() after a command tells of the dialog's doing alone.
        // useSlot() only assigns members and does not call SetModifiedFlag().
        doc->SetModifiedFlag(false);
    }
    // slot is the position in the array and id the number the table carries; the tests choose them
    // apart so that a mix-up shows. slot is not range checked and has to be one of the five, 0 to
    // 4.
    void useSlot(size_t slot, DWORD id, const char* name, std::vector<CConvertEntry> entries = {})
    {
        CConvertTable& table = doc->m_ConvertTables[slot];
        table.m_nId = id;
        table.m_bUsed = TRUE;
        table.m_strName = name;
        table.m_EntryList = std::move(entries);
    }
    std::vector<std::string> slotSummary() const
    {
        std::vector<std::string> summary;
        for (const CConvertTable& table : doc->m_ConvertTables) {
            CString text;
            // The parts are number, used flag, name and entry count: a used table 2 with two
            // entries reads "2:1:Prices:2", an unused slot "0:0::0". Entries are only counted.
            text.Format("%u:%d:%s:%zu", table.m_nId, table.m_bUsed, table.m_strName.GetString(), table.m_EntryList.size());
            summary.push_back(text.str());
        }
        return summary;
    }
};

TEST_F(ConvertTables, OkMovesTheUsedTablesToTheFirstSlotsKeepingTheirNumbers)
{
    // Slots 0 and 2 stay free, so OK has a gap to close both before and between the tables.
    // Variable 9 is chosen because AddVariables() makes only 1 and 2.
    useSlot(1, 2, "Prices", {{"A", 1}, {"B", 9}});
    useSlot(3, 4, "Units");
    // 150 is the template id under which Run() finds this driver. The driver runs while the
    // command is still being carried out, so the checks after Command() see the final document.
    Command(cmd::kConvertTable, {{150, [&](CDialog& d) {
        ExpectTextsFit(d, "convert-table");
        EXPECT_THAT(tableNames(d), ElementsAre("Prices", "Units"));
        EXPECT_FALSE(d.GetDlgItem(IDC_TABLE_REMOVE).IsWindowEnabled()) << "the root is selected";
        selectTable(d, 0);
        EXPECT_EQ(d.GetDlgItem(IDC_TABLE_CAPTION).GetWindowText(), "Prices");
        EXPECT_THAT(entryRows(d), ElementsAre("A=qty", "B=")) << "no variable numbered 9";
        d.GetDlgItem(IDOK).Click();
    }}});
    // Only the position changes: Prices goes from slot 1 to 0 and stays number 2, Units goes from
    // slot 3 to 1 and stays number 4. The slots they leave read as unused.
    EXPECT_THAT(slotSummary(), ElementsAre("2:1:Prices:2", "4:1:Units:0", "0:0::0", "0:0::0", "0:0::0"));
    // Nothing was edited in the dialog; OK with tables to move is already a change of the project.
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(ConvertTables, TablesAreAddedRenamedAndRemovedWithNumbersOfOneToFive)
{
    // Numbers 2 and 5 are taken, which leaves 1, 3 and 4 for the three tables added below, in that
    // order. The 5 that Units gives up is not used again, as no table is added after its removal.
    useSlot(0, 2, "Prices");
    useSlot(1, 5, "Units");
    Command(cmd::kConvertTable, {{150, [&](CDialog& d) {
        d.GetDlgItem(IDC_TABLE_ADD).Click();  // selected at once
        EXPECT_EQ(d.GetDlgItem(IDC_TABLE_CAPTION).GetWindowText(), "Table1");
        d.GetDlgItem(IDC_TABLE_CAPTION).UserType("Boxes");
        d.GetDlgItem(IDC_TABLE_CAPTION).UserType("");  // refused: the name stays
        d.GetDlgItem(IDC_TABLE_ADD).Click();
        EXPECT_EQ(d.GetDlgItem(IDC_TABLE_CAPTION).GetWindowText(), "Table1") << "no table is named so any more";
        // Table1 is in use again by now, so this one is named Table2. It fills the last of the
        // five slots.
        d.GetDlgItem(IDC_TABLE_ADD).Click();
        EXPECT_FALSE(d.GetDlgItem(IDC_TABLE_ADD).IsWindowEnabled()) << "five tables";
        selectTable(d, 1);  // Units
        d.GetDlgItem(IDC_TABLE_REMOVE).Click();
        // With four tables left Add is possible again. The removal leaves no table selected, so
        // Remove is disabled and the caption empty.
        EXPECT_TRUE(d.GetDlgItem(IDC_TABLE_ADD).IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_TABLE_REMOVE).IsWindowEnabled());
        EXPECT_EQ(d.GetDlgItem(IDC_TABLE_CAPTION).GetWindowText(), "");
        EXPECT_THAT(tableNames(d), ElementsAre("Prices", "Boxes", "Table1", "Table2"));
        d.GetDlgItem(IDOK).Click();
    }}});
    EXPECT_THAT(boxes->texts, ElementsAre(dlg_msg::kEmptyTableCaption));
    // New tables take the numbers no table has, so actions can name them and the project loads again.
    EXPECT_THAT(slotSummary(), ElementsAre("2:1:Prices:0", "1:1:Boxes:0", "3:1:Table1:0", "4:1:Table2:0", "0:0::0"));
}

TEST_F(ConvertTables, EntriesAreAddedEditedAndDeletedAndCancelKeepsTheProjectsTables)
{
    useSlot(2, 3, "Prices", {{"EA", 2}});
    const auto before = slotSummary();
    int entryDialogs = 0;
    // One driver serves both openings of the entry dialog and tells them apart by the counter: the
    // first comes from New, the second from the double click on EA.
    auto entryDriver = [&](CDialog& e) {
        ++entryDialogs;
        if (entryDialogs == 1) {
            EXPECT_EQ(e.GetDlgItem(IDC_ENTRY_VARIABLE).GetCurSel(), -1) << "a new entry names no variable";
            ExpectTextsFit(e, "convert-data");
            e.GetDlgItem(IDC_ENTRY_KEY).UserType("PCS");
            e.GetDlgItem(IDC_ENTRY_VARIABLE).UserSelect(0);
            e.GetDlgItem(IDOK).Click();
        } else {
            EXPECT_EQ(e.GetDlgItem(IDC_ENTRY_KEY).GetWindowText(), "EA");
            // The entry holds variable number 2, which is position 1 in the list since positions
            // start at 0. Choosing position 0 below turns it into qty, number 1.
            EXPECT_EQ(e.GetDlgItem(IDC_ENTRY_VARIABLE).GetCurSel(), 1);
            e.GetDlgItem(IDC_ENTRY_KEY).UserType("BOX");
            e.GetDlgItem(IDC_ENTRY_VARIABLE).UserSelect(0);
            e.GetDlgItem(IDOK).Click();
        }
    };
    // Both drivers have to be in the same map, because dialog 153 opens while the driver of dialog
    // 150 is still running.
    Command(cmd::kConvertTable, {{153, entryDriver}, {150, [&](CDialog& d) {
        d.GetDlgItem(IDC_ENTRY_NEW).Click();  // no table chosen: nothing
        selectTable(d, 0);
        d.GetDlgItem(IDC_ENTRY_NEW).Click();
        // The new PCS went behind the old entry, so row 0 is still EA, as the second branch of the
        // driver expects.
        doubleClickEntry(d, 0);
        EXPECT_THAT(entryRows(d), ElementsAre("BOX=qty", "PCS=qty"));
        d.GetDlgItem(IDC_TABLE_ENTRIES).UserSelect(1);
        d.GetDlgItem(IDC_ENTRY_DELETE).Click();
        EXPECT_THAT(entryRows(d), ElementsAre("BOX=qty"));
        d.GetDlgItem(IDCANCEL).Click();
    }}});
    // Two and not three: the New pressed before a table was chosen must not open a dialog.
    EXPECT_EQ(entryDialogs, 2);
    EXPECT_EQ(slotSummary(), before);
    EXPECT_FALSE(doc->IsModified());
}

// Over the working copies of a Form Setup dialog (its Convert Data dialog opens it so).
TEST_F(FormSetupTest, ConvertTableOverFormSetupEditsItsWorkingTables)
{
    doc.m_ConvertTables[0].m_bUsed = TRUE;
    doc.m_ConvertTables[0].m_strName = "Prices";
    // Drives the entry dialog; the hook below hands it any dialog that is not the table dialog
    // itself.
    nested = [](CDialog& entry) {
        entry.GetDlgItem(IDC_ENTRY_KEY).UserType("KG");
        entry.GetDlgItem(IDC_ENTRY_VARIABLE).UserSelect(2);  // v4, of the working list
        entry.GetDlgItem(IDOK).Click();
    };
    // Made after the slot is filled, so that the table dialog finds Prices in the working tables.
    CFormWorkingCopy working(*form, doc);
    CConvertTableDlg dialog(working);
    // The hook tells the dialogs apart by address. It refers to locals of this test, so the
    // previous hook is kept here and put back once DoModal() has returned.
    auto previous = CDialog::SetModalHook([&](CDialog& running) {
        if (&running != &dialog) return nested(running);
        selectTable(dialog, 0);
        dialog.GetDlgItem(IDC_ENTRY_NEW).Click();
        dialog.GetDlgItem(IDOK).Click();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    CDialog::SetModalHook(previous);
    ASSERT_EQ(working.ConvertTables()[0].m_EntryList.size(), 1u);
    // The entry stores the variable's number, 4, and not the list position 2 that was selected.
    EXPECT_EQ(working.ConvertTables()[0].m_EntryList[0].m_nVariable, 4u);
    EXPECT_TRUE(doc.m_ConvertTables[0].m_EntryList.empty()) << "the project's own tables wait for the Form Setup OK";
}

}  // namespace
