// Actions of each kind set up through their dialogs, opened from the project tree and the
// Form Setup dialog, give the golden fixtures' programs: what the dialogs own is cleared in a
// fixture project and entered again as the user does. Each dialog's look is checked on the way.
#include "data_dialogs_shell.h"
#include "designer/dialogs/convert_data_dlg.h"
#include "designer/dialogs/data_verify_dlg.h"
#include "designer/dialogs/import_dlg.h"
#include "designer/dialogs/input_data_magic_dlg.h"
#include "designer/dialogs/lookup_advance_dlg.h"
#include "designer/dialogs/operand_setup_dlg.h"
#include "designer/dialogs/record_setup_dlg.h"
#include "designer/dialogs/rf_tag_calling_dlg.h"
#include "designer/dialogs/value_compare_dlg.h"
#include "golden_shell.h"
#include "tests/support/one_rule_file.h"

namespace {

using Drivers = std::map<int, std::function<void(CDialog&)>>;

// Replays a user's setup of actions in the golden fixture projects and compares the compiled
// program with the stored one. Each test opens a fixture, writes the PC data files, resets chosen
// actions with clear, and hands drivers keyed by dialog template id to setUpAndCompile. That
// method adds the Form Setup driver, which opens the setup dialog once per listed action. Since
// one driver then serves several openings, the tests count them in opened to know which action
// they are filling in.
class ActionGolden : public GoldenShell {
protected:
    // Binary mode keeps the CR LF pairs in content exactly as written, whatever the platform's own
    // line ending is.
    void pcFile(const std::string& name, const std::string& content)
    {
        fs::create_directories(documents() / "Data");
        std::ofstream(documents() / "Data" / name, std::ios::binary) << content;
    }
    // The fixture project's usual data files: items on C:, stock on E:.
    void itemsAndStock()
    {
        pcFile("items.txt", "A0001Apple     7   red\r\n");
        pcFile("stock.txt", "A0001   7  1.5\r\n");
    }
    CForm& formNamed(const char* name)
    {
        for (auto& each : doc->m_FormList)
            if (each->m_strName == name) return *each;
        // ADD_FAILURE marks the test failed but does not stop it, so a reference must still be
        // returned; the first form serves, which needs a project with at least one form.
        ADD_FAILURE() << name;
        return *doc->m_FormList.front();
    }
    // Action n of the form back to a fresh action of its kind, keeping what the Form Setup
    // dialog's panel sets (keep copies those fields over).
    CFormAction& clear(const char* formName, int n, const std::function<void(CFormAction&, const CFormAction&)>& keep = {})
    {
        // Callers number actions from 1, so action 2 is element 1 of the form's list.
        CFormAction& action = formNamed(formName).m_Actions[static_cast<size_t>(n - 1)];
        // A copy, not a reference: the next line resets the very object that old was read from,
        // and both the kind and the fields that keep restores come from it.
        const CFormAction old = action;
        action = CFormAction();
        action.m_nKind = old.m_nKind;
        if (keep) keep(action, old);
        return action;
    }
    // Opens the form from the tree, presses Advance (or button) on each action in turn and
    // confirms the Form Setup dialog; then compiles and compares with the golden program.
    void setUpAndCompile(const std::string& fixtureName, const char* formName, std::vector<int> actions, Drivers drivers,
                         int button = IDC_ADVANCE)
    {
        // Entry 142 is set here, so one passed in by the caller would be replaced. The lambda
        // refers to the parameters actions and button, and is therefore good only during this
        // call.
        drivers[142] = [&](CDialog& d) {
            for (int n : actions) {
                SelectTreeItem(static_cast<CFormSetupDlg&>(d), n);
                d.GetDlgItem(button).Click();
            }
            d.GetDlgItem(IDOK).Click();
        };
        editForm(formName, drivers);
        // A refused entry would raise a message box, so an empty list shows that the dialogs took
        // every value.
        EXPECT_TRUE(boxes->texts.empty());
        EXPECT_EQ(program(), goldenProgram(fixtureName)) << fixtureName;
    }
    static void type(CDialog& d, int id, const char* text) { d.GetDlgItem(id).UserType(text); }
    static void select(CDialog& d, int id, int item) { d.GetDlgItem(id).UserSelect(item); }
    static void click(CDialog& d, int id) { d.GetDlgItem(id).Click(); }
    static void message(CDialog& d, const BranchControls& group, const char* text)
    {
        // The message is switched on first and typed second; the click toggles, so this suits a
        // group whose message starts switched off, as after clear.
        click(d, group.messageOn);
        type(d, group.message, text);
    }
    // Starts at 0 in each test, because the framework builds a new fixture object for every one.
    int opened = 0;
};

// Variables of the action fixtures in list order: Code, Count, Price, Place, Name.
TEST_F(ActionGolden, LookupFromItsAdvanceDialog)
{
    openFixture("lookact");
    itemsAndStock();
    // The lookup file belongs to the Form Setup panel and not to the dialog driven below, so it
    // has to survive the reset.
    clear("Find", 2, [](CFormAction& a, const CFormAction& old) { a.m_nLookupFile = old.m_nLookupFile; });
    setUpAndCompile("lookact", "Find", {2}, {{200, [&](CDialog& d) {
        click(d, IDC_LA_ROW_KEY);
        // These lists have two entries ahead of the variables: Code, first in the project, is item
        // 2, and Name, fifth, is item 6.
        select(d, IDC_LA_ROW_VARIABLE, 2);      // Code
        select(d, IDC_LA_ROW_VARIABLE + 1, 6);  // Name
        select(d, IDC_LA_ROW_VARIABLE + 2, 3);  // Count
        select(d, IDC_LA_RECORD_VARIABLE, 5);   // Place
        click(d, kLookupBranches[0].indicationOn);
        message(d, kLookupBranches[0], "Found");
        // Item 2 of the action list is the Re-Action choice, which takes its number from the
        // reAction field.
        select(d, kLookupBranches[1].action, 2);
        type(d, kLookupBranches[1].reAction, "1");
        message(d, kLookupBranches[1], "Not found");
        ExpectTextsFit(d, "lookup-advance-setup");
        click(d, IDOK);
    }}});
}

TEST_F(ActionGolden, OperandsFromTheirSetupDialog)
{
    openFixture("operand");
    itemsAndStock();
    for (int n : {1, 2}) clear("Calc", n);
    setUpAndCompile("operand", "Calc", {1, 2}, {{225, [&](CDialog& d) {
        // The first opening is action 1 with a constant as second operand, the next is action 2
        // with a variable there. The result list has one entry ahead of the variables, so Count is
        // item 2, while the operand lists start straight at Code.
        if (++opened == 1) {
            select(d, IDC_OP_RESULT_LIST, 2);  // Count
            select(d, IDC_OP1_LIST, 0);        // Code
            type(d, IDC_OP2_CONSTANT, "1.5");
            ExpectTextsFit(d, "operand-setup");
        } else {
            select(d, IDC_OP_RESULT_LIST, 3);  // Price
            select(d, IDC_OP1_LIST, 2);
            select(d, IDC_OP_OPERATOR, 1);
            // The second operand's type is chosen before its list is used, because type 1 is what
            // makes that list the source of the value.
            select(d, IDC_OP2_TYPE, 1);
            select(d, IDC_OP2_LIST, 1);        // Count
            ExpectTextsFit(d, "operand-setup-variables");
        }
        click(d, IDOK);
    }}});
}

TEST_F(ActionGolden, DataVerifyFromItsAdvanceDialog)
{
    openFixture("verify");
    itemsAndStock();
    // What is compared is set on the Form Setup panel, so variable, kind and constant are carried
    // over; the range and the two branches are left for the Advance dialog to supply again.
    for (int n : {2, 3})
        clear("Check", n, [](CFormAction& a, const CFormAction& old) {
            a.m_nVerifyVariable = old.m_nVerifyVariable;
            a.m_nVerifyKind = old.m_nVerifyKind;
            a.m_strVerifyConstant = old.m_strVerifyConstant;
        });
    setUpAndCompile("verify", "Check", {2, 3}, {{202, [&](CDialog& d) {
        if (++opened == 1) {
            message(d, kVerifyBranches[0], "Same");
            select(d, kVerifyBranches[1].action, 2);
            type(d, kVerifyBranches[1].reAction, "1");
            message(d, kVerifyBranches[1], "Different");
            ExpectTextsFit(d, "data-verify");
        } else {
            // The second check covers only part of the value, positions 3 to 5, and the range is
            // switched on before its ends are typed.
            click(d, IDC_VERIFY_ASSIGNED);
            type(d, IDC_VERIFY_FROM, "3");
            type(d, IDC_VERIFY_TO, "5");
            click(d, kVerifyBranches[1].indicationOn);
        }
        click(d, IDOK);
    }}});
}

TEST_F(ActionGolden, ValueComparesFromTheirSetupDialog)
{
    openFixture("compare");
    itemsAndStock();
    for (int n : {1, 2}) clear("Compare", n);
    setUpAndCompile("compare", "Compare", {1, 2}, {{227, [&](CDialog& d) {
        // Action 1 compares Count with the constant 10 and gives a message on either outcome.
        // Action 2 compares Price with Count and jumps to a form when the comparison holds.
        if (++opened == 1) {
            select(d, IDC_VC_LIST1, 1);  // Count
            type(d, IDC_VC_CONSTANT, "10");
            message(d, kCompareBranches[0], "Big");
            message(d, kCompareBranches[1], "Small");
            ExpectTextsFit(d, "value-compare");
        } else {
            select(d, IDC_VC_LIST1, 2);  // Price
            select(d, IDC_VC_OPERATOR, 1);
            select(d, IDC_VC_TYPE2, 1);
            select(d, IDC_VC_LIST2, 1);  // Count
            // Item 1 of the action list is the jump to a form; only with it does the form picked
            // on the next line count.
            select(d, kCompareBranches[0].action, 1);
            select(d, kCompareBranches[0].gotoList, 1);  // Done
            click(d, kCompareBranches[1].indicationOn);
            ExpectTextsFit(d, "value-compare-goto");
        }
        click(d, IDOK);
    }}});
}

TEST_F(ActionGolden, RecordsFromTheirAdvanceDialog)
{
    openFixture("record");
    pcFile("log.txt", "C00001   1 ok\r\n");
    pcFile("stock.txt", "A0001   7   1.5\r\n");
    pcFile("codes.txt", "A0001\r\n");
    for (int n : {1, 2}) clear("Write", n, [](CFormAction& a, const CFormAction& old) { a.m_nRecordFile = old.m_nRecordFile; });
    setUpAndCompile("record", "Write", {1, 2}, {{207, [&](CDialog& d) {
        // Action 2 is the overwriting record: it also marks the first two rows as keys and fills a
        // third row. The first two variables are common to both, so they are set after this block.
        const bool overwrite = ++opened == 2;
        if (overwrite) {
            click(d, IDC_RS_ROW_KEY);
            click(d, IDC_RS_ROW_KEY + 1);
            select(d, IDC_RS_ROW_VARIABLE + 2, 3);  // Price
        }
        select(d, IDC_RS_ROW_VARIABLE, 1);      // Code
        select(d, IDC_RS_ROW_VARIABLE + 1, 2);  // Count
        ExpectTextsFit(d, overwrite ? "record-setup-overwrite" : "record-setup");
        click(d, IDOK);
    }}});
}

TEST_F(ActionGolden, OutputConversionsFromTheConvertDataDialog)
{
    openFixture("output");
    pcFile("send.txt", "Code <CODE> x <QTY> say \"hi\"\r\n");
    // The fixture's table slots may include unused ones, so a slot's index is not its row in the
    // list; collecting the used ids in order gives the row.
    std::vector<DWORD> tables;  // the ids the table list shows, in order
    for (const CConvertTable& slot : doc->m_ConvertTables)
        if (slot.m_bUsed) tables.push_back(slot.m_nId);
    // Must be read before the loop below, since clear resets the table of actions 5 and 6, which
    // are elements 4 and 5.
    const std::vector<DWORD> chosen{formNamed("Send").m_Actions[4].m_nConvertTable, formNamed("Send").m_Actions[5].m_nConvertTable};
    for (int n : {5, 6})
        clear("Send", n, [](CFormAction& a, const CFormAction& old) {
            a.m_nLinkPort = old.m_nLinkPort;
            a.m_nOutputSource = old.m_nOutputSource;
            a.m_strOutputFile = old.m_strOutputFile;
        });
    setUpAndCompile("output", "Send", {5, 6}, {{204, [&](CDialog& d) {
        // The counter is read before it is raised, so the first opening takes element 0, the table
        // of action 5, and the second takes element 1, that of action 6.
        const DWORD table = chosen[static_cast<size_t>(opened++)];
        click(d, IDC_CONVERT_DATA);
        // The id's distance from the start is its row; an id that is not in use would give the row
        // just past the last one.
        select(d, IDC_CONVERT_TABLE, static_cast<int>(std::find(tables.begin(), tables.end(), table) - tables.begin()));
        ExpectTextsFit(d, "convert-data-of-output");
        click(d, IDOK);
    }}});
}

TEST_F(ActionGolden, ImportsFromTheirSetupDialog)
{
    openFixture("import");
    // No keep function is passed, so everything but the kind is entered again in the dialog.
    for (int n : {1, 4}) clear("Take", n);
    setUpAndCompile("import", "Take", {1, 4}, {{277, [&](CDialog& d) {
        if (++opened == 1) {
            select(d, IDC_IMPORT_VARIABLE, 1);  // Text
            type(d, IDC_IMPORT_TIMEOUT, "2");
            ExpectTextsFit(d, "import");
        } else {
            select(d, IDC_IMPORT_PORT, 3);
            // Target 1 stores the import in a file, so a file name is typed here where the first
            // action picked a variable.
            select(d, IDC_IMPORT_TARGET, 1);
            type(d, IDC_IMPORT_FILE, "in.txt");
            ExpectTextsFit(d, "import-file");
        }
        click(d, IDOK);
    }}});
}

TEST_F(ActionGolden, RfTagCallsFromTheirSetupDialog)
{
    openFixture("rftag");
    // A line holds a five-character value to search for, then a thirteen-character tag ID: a
    // seven-character head and six more characters.
    pcFile("tags.txt", "10001%$VOSK-00A1B2\r\n");
    pcFile("shelf.txt", "     7001122\r\n     7003344\r\n");
    clear("Call", 3);
    clear("Done", 2);
    // One driver serves both forms. The first text check runs before any choice is made, so on
    // both openings it sees the dialog as a fresh action shows it.
    auto tagSetup = [&](CDialog& d) {
        ExpectTextsFit(d, "rf-tag-calling-assign");
        if (++opened == 1) {
            // Call mode 1 finds the tag through a data file, mode 0 lists the tags. It is chosen
            // first, as the file and field lists below belong to it.
            select(d, IDC_RF_TAG_CALL, 1);
            select(d, IDC_RF_VARIABLE, 0);  // Text
            select(d, IDC_RF_DATA_FILE, 0);
            select(d, IDC_RF_SEARCH_FIELD, 0);
            select(d, IDC_RF_ID_FIELD, 1);
            message(d, kRfTagBranches[0], "Called");
            click(d, kRfTagBranches[1].indicationOn);
            message(d, kRfTagBranches[1], "No tag");
            ExpectTextsFit(d, "rf-tag-calling-data-file");
        } else {
            // The five beep lists have consecutive ids: offsets 0 to 2 are Beep 1 to 3, 3 is Stop
            // and 4 is Loop. Alternating items 1 and 2 makes a mix-up of neighbouring lists show
            // in the program.
            for (auto [list, item] : {std::pair{0, 1}, {1, 2}, {2, 1}, {3, 2}, {4, 1}}) select(d, IDC_RF_BEEP1 + list, item);
        }
        click(d, IDOK);
    };
    // The actions sit in two forms, so Call is edited first without compiling; the program can
    // match the golden one only after Done is set up too.
    editForm("Call", {{142, [&](CDialog& d) {
                            SelectTreeItem(static_cast<CFormSetupDlg&>(d), 3);
                            click(d, IDC_ADVANCE);
                            click(d, IDOK);
                        }},
                       {275, tagSetup}});
    setUpAndCompile("rftag", "Done", {2}, {{275, tagSetup}});
    // Guards against a setup dialog that never opened, in which case the driver's steps would have
    // been skipped.
    EXPECT_EQ(opened, 2);
}

TEST_F(ActionGolden, RoduDuvorOfAnInputFromItsSetupDialog)
{
    openFixture("inmagic");
    pcFile("rules.dmf", testsupport::RuleFile({{"Clean", 6, 5}, {"To \"upper\"", 5, 0}}));
    // Only the two fields the setup dialog owns are zeroed, by hand rather than with clear, so the
    // rest of the input action stays as the fixture has it.
    CFormAction& input = formNamed("Scan").m_Actions[0];
    input.m_nDataMagic = 0;
    input.m_nDataMagicProfile = 0;
    setUpAndCompile("inmagic", "Scan", {1}, {{272, [&](CDialog& d) {
        select(d, IDC_IDM_OBJECT, 0);
        select(d, IDC_IDM_PROFILE, 1);
        ExpectTextsFit(d, "input-rodu-duvor-setup");
        // This dialog opens from its own button on the Form Setup panel, so the default Advance
        // button is replaced.
        click(d, IDOK);
    }}}, IDC_DATA_MAGIC_SETUP);
}

}  // namespace
