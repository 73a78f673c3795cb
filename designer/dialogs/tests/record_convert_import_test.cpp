// The Record Setup, Convert Data and Import dialogs as the Form Setup dialog's Advance
// button opens them: their rows and lists, the checks of OK, and what reaches the action.
#include "action_dialogs_fixture.h"
#include "designer/dialogs/action_dialog_messages.h"
#include "designer/dialogs/convert_data_dlg.h"
#include "designer/dialogs/convert_table_dlg.h"
#include "designer/dialogs/import_dlg.h"
#include "designer/dialogs/record_setup_dlg.h"

#include <QScrollBar>
#include <QTreeWidget>

namespace {

using testing::ElementsAre;

// Opens each action's setup dialog through Form Setup with RunAdvance, works its controls as a
// user would, and then reads the action and project that Form Setup has stored. The number given
// to RunAdvance picks the dialog the steps run in, and an optional map supplies steps for dialogs
// opened from inside it. Refused confirmations leave their text in boxes.texts and the dialog
// open, so such steps must go on to correct the input or cancel. Variable lists hold v1, v2 and
// v4, so an item's position and its variable id differ from the gap at 3 on.
class RecordSetupTest : public ActionDialogTest {
protected:
    // Action 1 records into "Rec" (id 2), now of count fields in the given mode.
    CDataFile& recordFile(int count, DWORD writeMode)
    {
        // File id 2 is list index 1; the index here and the id given to the action below have to
        // name the same file. Callers set further fields of Action(1) only after this call,
        // because the action is prepared here.
        CDataFile& file = *doc.m_DataFileList[1];
        file.m_nFieldCount = static_cast<DWORD>(count);
        file.m_nRecordFormat = writeMode;
        for (int field = 0; field < count; ++field) file.m_astrFieldTitle[static_cast<size_t>(field)].Format("F%d", field + 1);
        Prepare(ActionRecord).m_nRecordFile = 2;
        return file;
    }
    static std::vector<std::string> rowNumbers(CDialog& d)
    {
        std::vector<std::string> numbers;
        // The dialog has five fixed rows whose control ids run on from the first, so a row's
        // control is the base id plus 0 to 4.
        for (int row = 0; row < 5; ++row) numbers.push_back(text(d, IDC_RS_ROW_LABEL + row));
        return numbers;
    }
};

TEST_F(RecordSetupTest, AppendFileOfThreeFieldsOffersBlankAndNoKeys)
{
    recordFile(3, 0);
    Action(1).m_anRecordVariable[1] = 4;
    Action(1).m_anRecordVariable[2] = 9;  // deleted since
    Action(1).m_abRecordKey[0] = TRUE;    // a stale flag: Append files have no keys
    RunAdvance(207, [&](CDialog& d) {
        EXPECT_EQ(d.GetWindow()->windowTitle().toStdString(), "Record Setup");
        EXPECT_EQ(text(d, IDC_RS_WORKING_FOR), "Record Only");
        EXPECT_EQ(text(d, IDC_RS_WRITE_MODE), "Append");
        EXPECT_EQ(text(d, IDC_RS_FIELD_COUNT), "3");
        EXPECT_EQ(text(d, IDC_RS_FIELD_ALIGN), "Left");
        EXPECT_FALSE(shown(d, IDC_RS_SCROLL));
        EXPECT_THAT(rowNumbers(d), ElementsAre("1", "2", "3", "4", "5"));
        for (int row = 0; row < 5; ++row) {
            // Rows past the third field keep their numbers but their lists are disabled. Keys are
            // disabled in every row, whatever flag the action carries.
            EXPECT_EQ(enabled(d, IDC_RS_ROW_VARIABLE + row), row < 3) << row;
            EXPECT_FALSE(enabled(d, IDC_RS_ROW_KEY + row)) << row;
        }
        EXPECT_THAT(items(d, IDC_RS_ROW_VARIABLE), ElementsAre("Blank", "v1", "v2", "v4"));
        // Variable 4 is item 3: item 0 is "Blank" and there is no variable 3.
        EXPECT_EQ(d.GetDlgItem(IDC_RS_ROW_VARIABLE + 1).GetCurSel(), 3);
        EXPECT_EQ(d.GetDlgItem(IDC_RS_ROW_VARIABLE + 2).GetCurSel(), 0) << "a lost variable shows the first item";
        d.GetDlgItem(IDC_RS_ROW_VARIABLE).UserSelect(2);
        d.GetDlgItem(IDC_RS_ROW_VARIABLE + 1).UserSelect(0);
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(Action(1).m_anRecordVariable[0], 2u);
    // Choosing "Blank" stores 0, so a field the user cleared differs from field 3, whose row
    // merely looks blank and keeps the 9.
    EXPECT_EQ(Action(1).m_anRecordVariable[1], 0u);
    EXPECT_EQ(Action(1).m_anRecordVariable[2], 9u) << "kept until chosen again";
}

TEST_F(RecordSetupTest, OverwriteFileScrollsItsRowsAndAsksForKeysWithVariables)
{
    recordFile(12, 1);
    Action(1).m_abRecordKey[10] = TRUE;
    Action(1).m_abRecordKey[15] = TRUE;  // beyond the file: not the user's to change
    RunAdvance(207, [&](CDialog& d) {
        auto* bar = static_cast<QScrollBar*>(d.GetDlgItem(IDC_RS_SCROLL).widget());
        EXPECT_TRUE(shown(d, IDC_RS_SCROLL));
        // Twelve fields over five rows leave 12 - 5 = 7 as the last top position.
        EXPECT_EQ(bar->maximum(), 7);
        EXPECT_THAT(items(d, IDC_RS_ROW_VARIABLE), ElementsAre("Reserve", "v1", "v2", "v4"));
        EXPECT_TRUE(enabled(d, IDC_RS_ROW_KEY + 4));
        d.GetDlgItem(IDC_RS_ROW_KEY + 1).Click();  // field 2
        // Fields 2 and 11 both have a key without a variable at this point, yet only field 2 is
        // reported: the check stops at the first one it finds. The dialog stays open for the steps
        // below.
        d.GetDlgItem(IDOK).Click();                // field 2 has no variable
        d.GetDlgItem(IDC_RS_ROW_VARIABLE + 1).UserSelect(1);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_THAT(rowNumbers(d), ElementsAre("6", "7", "8", "9", "10"));
        // The first page step moved the top from 0 to 5. A second would reach 10 but is held at 7,
        // so the rows show fields 8 to 12.
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_THAT(rowNumbers(d), ElementsAre("8", "9", "10", "11", "12"));
        // Row 3 with the top at 7 is index 10, which is field 11, the one flagged before the
        // dialog opened.
        EXPECT_EQ(d.GetDlgItem(IDC_RS_ROW_KEY + 3).GetCheck(), 1);
        d.GetDlgItem(IDOK).Click();  // field 11 has no variable
        d.GetDlgItem(IDC_RS_ROW_KEY + 3).Click();
        // Row 4 is now index 11, field 12. It gets both key and variable, so that removing the key
        // of field 11 still leaves two valid keys.
        d.GetDlgItem(IDC_RS_ROW_KEY + 4).Click();
        d.GetDlgItem(IDC_RS_ROW_VARIABLE + 4).UserSelect(3);
        d.GetDlgItem(IDOK).Click();
    });
    CString field2, field11;
    field2.Format(dlg_msg::kRecordKeyWithoutVariableFormat, 2);
    field11.Format(dlg_msg::kRecordKeyWithoutVariableFormat, 11);
    // Just two messages: the flag at index 15 lies past the twelve fields and is never checked.
    EXPECT_THAT(boxes.texts, ElementsAre(field2.str(), field11.str()));
    const CFormAction& saved = Action(1);
    EXPECT_TRUE(saved.m_abRecordKey[1]);
    EXPECT_FALSE(saved.m_abRecordKey[10]);
    EXPECT_TRUE(saved.m_abRecordKey[11]);
    EXPECT_EQ(saved.m_anRecordVariable[1], 1u);
    EXPECT_EQ(saved.m_anRecordVariable[11], 4u);
}

TEST_F(RecordSetupTest, OverwriteWithoutKeyIsRefusedAndCancelWritesNothing)
{
    recordFile(3, 1);
    // Were this flag counted, OK would find a key and accept the file, so the message below shows
    // that only the file's own three fields are searched.
    Action(1).m_abRecordKey[7] = TRUE;  // a stale flag beyond the file's fields
    RunAdvance(207, [&](CDialog& d) {
        d.GetDlgItem(IDC_RS_ROW_VARIABLE).UserSelect(1);
        d.GetDlgItem(IDOK).Click();
        d.GetDlgItem(IDCANCEL).Click();
    });
    EXPECT_THAT(boxes.texts, ElementsAre(dlg_msg::kRecordNoKeyField));
    // The variable chosen before the refused OK is lost with Cancel; choices reach the action only
    // when the dialog is accepted.
    EXPECT_EQ(Action(1).m_anRecordVariable[0], 0u);
    EXPECT_TRUE(Action(1).m_abRecordKey[7]);
}

// Starts each test from an output action with its source and file set, so the tests only deal with
// conversion.
class ConvertDataTest : public ActionDialogTest {
protected:
    ConvertDataTest()
    {
        CFormAction& output = Prepare(ActionOutput);
        output.m_nOutputSource = 1;
        output.m_strOutputFile = "/tmp/out.txt";
    }
    void useTable(DWORD id, const char* name)
    {
        // Ids count from 1 and slots from 0. An id of 0 must not be passed, as the unsigned
        // subtraction would wrap round to a huge index.
        CConvertTable& slot = doc.m_ConvertTables[static_cast<size_t>(id - 1)];
        slot.m_nId = id;
        slot.m_bUsed = TRUE;
        slot.m_strName = name;
    }
};

TEST_F(ConvertDataTest, NoTableStoresTheFlagWithTableZero)
{
    RunAdvance(204, [&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItem(IDC_CONVERT_TABLE).GetCount(), 0);
        EXPECT_FALSE(enabled(d, IDC_CONVERT_TABLE));
        EXPECT_FALSE(enabled(d, IDC_CONVERT_TABLES_EDIT));
        d.GetDlgItem(IDC_CONVERT_DATA).Click();
        // Ticking the flag is enough to enable the edit button even while there is no table to
        // choose, so the user can create the first one from here.
        EXPECT_TRUE(enabled(d, IDC_CONVERT_TABLES_EDIT));
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_TRUE(Action(1).m_bConvert);
    // Conversion without a table is accepted; 0 stands for no table, as ids start at 1.
    EXPECT_EQ(Action(1).m_nConvertTable, 0u);
}

TEST_F(ConvertDataTest, TablesEditedThroughTheButtonStayWhenTheDialogIsCancelled)
{
    useTable(1, "Units");
    useTable(2, "Codes");
    Action(1).m_bConvert = TRUE;
    Action(1).m_nConvertTable = 2;
    int edits = 0;
    RunAdvance(204, [&](CDialog& d) {
        EXPECT_THAT(items(d, IDC_CONVERT_TABLE), ElementsAre("Units", "Codes"));
        EXPECT_EQ(d.GetDlgItem(IDC_CONVERT_TABLE).GetCurSel(), 1);
        d.GetDlgItem(IDC_CONVERT_TABLES_EDIT).Click();  // adds a table
        EXPECT_THAT(items(d, IDC_CONVERT_TABLE), ElementsAre("Units", "Codes", "Table1"));
        // The choice survives the refill because "Codes" is still there; when the next edit
        // removes it, the list shows no selection rather than moving to a neighbour.
        EXPECT_EQ(d.GetDlgItem(IDC_CONVERT_TABLE).GetCurSel(), 1);
        d.GetDlgItem(IDC_CONVERT_TABLES_EDIT).Click();  // removes the chosen one
        EXPECT_THAT(items(d, IDC_CONVERT_TABLE), ElementsAre("Units", "Table1"));
        EXPECT_EQ(d.GetDlgItem(IDC_CONVERT_TABLE).GetCurSel(), -1);
        d.GetDlgItem(IDCANCEL).Click();
    }, {{150, [&](CDialog& t) {
        auto* tree = static_cast<QTreeWidget*>(t.GetDlgItem(IDC_TABLE_TREE).widget());
        // The button is clicked twice and the same handler serves both openings; the counter makes
        // the first add a table and the second remove one.
        if (++edits == 1) {
            t.GetDlgItem(IDC_TABLE_ADD).Click();
        } else {
            // The second child of the first top item is "Codes", the table the action uses.
            tree->setCurrentItem(tree->topLevelItem(0)->child(1));
            t.GetDlgItem(IDC_TABLE_REMOVE).Click();
        }
        t.GetDlgItem(IDOK).Click();
    }}});
    EXPECT_EQ(edits, 2);
    EXPECT_EQ(Action(1).m_nConvertTable, 2u) << "cancelled: the action keeps its table";
    // "Table1" was third in the list and ends in the second slot, the place "Codes" had, although
    // Convert Data itself was cancelled.
    EXPECT_EQ(doc.m_ConvertTables[1].m_strName, "Table1") << "the edited tables reach the project with Form Setup";
}

class ImportTest : public ActionDialogTest {
protected:
    ImportTest() { Prepare(ActionImport); }
};

TEST_F(ImportTest, TargetRuleAndLimitsOfOk)
{
    Action(1).m_nOutputVariable = 4;
    RunAdvance(277, [&](CDialog& d) {
        EXPECT_THAT(items(d, IDC_IMPORT_VARIABLE), ElementsAre("New...", "v1", "v2", "v4"));
        EXPECT_EQ(d.GetDlgItem(IDC_IMPORT_VARIABLE).GetCurSel(), 3);
        EXPECT_EQ(text(d, IDC_IMPORT_LENGTH), "-1");
        EXPECT_EQ(text(d, IDC_IMPORT_TIMEOUT), "5");
        EXPECT_FALSE(shown(d, IDC_IMPORT_FILE));
        EXPECT_EQ(text(d, IDC_IMPORT_LENGTH_RANGE), "bytes, -1 ~ 2048");
        d.GetDlgItem(IDC_IMPORT_PORT).UserSelect(2);
        d.GetDlgItem(IDC_IMPORT_LENGTH).UserType("5000");
        d.GetDlgItem(IDC_IMPORT_TIMEOUT).UserType("900");
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(Action(1).m_nLinkPort, 2u);
    // Values above the range are lowered to the limit without a message: 5000 becomes 2048 and 900
    // becomes 600. Values below it are treated differently, see the next test.
    EXPECT_EQ(Action(1).m_nReadLength, 2048);
    EXPECT_EQ(Action(1).m_nTimeout, 600);
    EXPECT_EQ(Action(1).m_nOutputVariable, 4u);
}

TEST_F(ImportTest, FileNamesMustBeShortNamesAndBothMinusOnesAreRefused)
{
    const struct {
        const char* name;
        // With a dot, the part before it may have at most eight characters: "LONGNAME1" and
        // "ABCDEFGHI" have nine and are refused, the second although the whole name is only eleven
        // long. A name of twelve characters without a dot passes.
        bool refused;
    } names[] = {{"DATA1.TXT", false}, {"LONGNAME1.TXT", true}, {"ABCDEFGHI.T", true}, {"ABCDEFGHIJKL", false}};
    for (const auto& each : names) {
        SCOPED_TRACE(each.name);
        // Messages and the action are reset for each name; otherwise a refusal or a stored file
        // name from the round before could satisfy the checks.
        boxes.texts.clear();
        Prepare(ActionImport);
        RunAdvance(277, [&](CDialog& d) {
            d.GetDlgItem(IDC_IMPORT_TARGET).UserSelect(1);
            EXPECT_TRUE(shown(d, IDC_IMPORT_FILE));
            EXPECT_FALSE(shown(d, IDC_IMPORT_VARIABLE));
            EXPECT_EQ(text(d, IDC_IMPORT_TARGET_LABEL), "File:");
            EXPECT_EQ(text(d, IDC_IMPORT_LENGTH_RANGE), "bytes, -1 ~ 2147483647");
            d.GetDlgItem(IDC_IMPORT_FILE).UserType(each.name);
            d.GetDlgItem(IDOK).Click();
            // A refused OK leaves the dialog open, and it has to be cancelled or its modal loop
            // would not end.
            if (!d.HasEnded()) d.GetDlgItem(IDCANCEL).Click();
        });
        if (each.refused) {
            EXPECT_THAT(boxes.texts, ElementsAre(dlg_msg::kImportFileNameFormat));
            EXPECT_EQ(Action(1).m_strOutputFile, "");
        } else {
            EXPECT_TRUE(boxes.texts.empty());
            EXPECT_EQ(Action(1).m_strOutputFile, each.name);
        }
    }
    boxes.texts.clear();
    // The action is not prepared again, so it still carries the file name accepted in the last
    // round. Length and timeout are both too low, yet one message covers them.
    RunAdvance(277, [&](CDialog& d) {
        d.GetDlgItem(IDC_IMPORT_LENGTH).UserType("-7");
        d.GetDlgItem(IDC_IMPORT_TIMEOUT).UserType("-3");
        d.GetDlgItem(IDOK).Click();
        d.GetDlgItem(IDCANCEL).Click();
    });
    EXPECT_THAT(boxes.texts, ElementsAre(dlg_msg::kImportLengthTimeoutInvalid));
}

TEST_F(ImportTest, NewVariableTakesTheFirstFreeNumberAndReachesFormSetupOnlyWithOk)
{
    RunAdvance(277, [&](CDialog& d) {
        d.GetDlgItem(IDC_IMPORT_VARIABLE).UserSelect(0);
        // The new variable fills the gap at 3 and is listed in id order between v2 and v4, which
        // makes it item 3 and moves v4 to item 4.
        EXPECT_THAT(items(d, IDC_IMPORT_VARIABLE), ElementsAre("New...", "v1", "v2", "m_Var3", "v4"));
        EXPECT_EQ(d.GetDlgItem(IDC_IMPORT_VARIABLE).GetCurSel(), 3);
        d.GetDlgItem(IDOK).Click();
    }, {{241, NameVariable()}});
    EXPECT_EQ(Action(1).m_nOutputVariable, 3u);
    EXPECT_THAT(VariableIds(), ElementsAre(1u, 2u, 3u, 4u));

    // Prepared afresh so that the 0 expected below cannot be confused with the 3 stored by the
    // first run.
    Prepare(ActionImport);
    RunAdvance(277, [&](CDialog& d) {
        d.GetDlgItem(IDC_IMPORT_VARIABLE).UserSelect(0);  // cancelled below
        // Cancelling the variable dialog leaves nothing selected, not "New..." itself; OK then
        // stores 0.
        EXPECT_EQ(d.GetDlgItem(IDC_IMPORT_VARIABLE).GetCurSel(), -1);
        d.GetDlgItem(IDOK).Click();
    }, {{241, [](CDialog& v) { v.GetDlgItem(IDCANCEL).Click(); }}});
    EXPECT_EQ(Action(1).m_nOutputVariable, 0u);

    RunAdvance(277, [&](CDialog& d) {
        d.GetDlgItem(IDC_IMPORT_VARIABLE).UserSelect(0);
        d.GetDlgItem(IDCANCEL).Click();
    }, {{241, NameVariable()}});
    // The variable was named and confirmed here, but it is dropped with the cancelled Import
    // dialog; otherwise a fifth id would appear.
    EXPECT_THAT(VariableIds(), ElementsAre(1u, 2u, 3u, 4u)) << "cancelled: nothing new";
}

}  // namespace
