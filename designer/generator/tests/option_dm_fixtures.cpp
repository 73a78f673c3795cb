// The fixture projects of the Data Manager and Option Menu forms: each ends in a form that
// shows what the forms before it saved, so that a journey can read it back.
#include "fixture_projects.h"

#include "designer/generator/form_messages.h"
#include "designer/generator/generator_messages.h"
#include "program_checks.h"

namespace gentest {
namespace {

namespace fs = std::filesystem;

CForm& form(CDravikDoc& doc, DWORD id, DWORD kind, const char* name, const char* title = "")
{
    CForm& added = AddForm(doc, id, kind);
    added.m_strName = name;
    added.m_strTitle = title;
    return added;
}

// An Action form showing the variables, each until a key, then the form first.
void showValues(CDravikDoc& doc, DWORD id, std::initializer_list<std::pair<DWORD, const char*>> values, DWORD first)
{
    CForm& show = form(doc, id, ActionForm, "Show");
    int n = 1;
    for (const auto& [variable, caption] : values) {
        CFormAction& action = show.m_Actions[n - 1];
        action.m_nKind = ActionDisplay;
        action.m_nDisplaySource = 2;
        action.m_nDisplayVariable = variable;
        action.m_nDisplayMode = 1;
        action.m_strCaption = caption;
        ++n;
    }
    show.m_nEndMode = 0;
    show.m_anItemTarget[0] = first;
    show.m_nEscForm = first;
}

// Two working files whose key fields differ in length: items.txt on C: keyed by its first
// field of 5, left aligned; prices.txt on D: keyed by its second field of 6, right aligned.
void twoWorkingFiles(CDravikDoc& doc, const fs::path& documents)
{
    AddDataFile(doc, 1, PcFile(documents, "items.txt", "A0001Apple     \r\nB0002Banana    \r\nC0003Cherry    \r\n"), 0,
                {5, 10});
    CDataFile& prices = AddDataFile(doc, 2, PcFile(documents, "prices.txt", "1.50 P0001\r\n2.75 P0002\r\n"), 1, {4, 6});
    prices.m_nKeyField = 1;
    prices.m_nFieldAlign = 1;
}

void dataManagerAll(CDravikDoc& doc, const fs::path& documents)
{
    twoWorkingFiles(doc, documents);
    doc.m_nStartForm = 1;
    CForm& manager = form(doc, 1, DMForm, "Records", "Stock records of the shop");  // cut to 20
    manager.m_DMFileList = {1, 9, 2};  // 9 names no data file: left out of the menu
    manager.m_nDMFunctions = 7;
    manager.m_bBrowseFromHead = manager.m_bBrowseAssigned = manager.m_bBrowseSearch = TRUE;
    manager.m_bEditAssigned = manager.m_bEditSearch = TRUE;
    manager.m_bDeleteAssigned = manager.m_bDeleteSearch = manager.m_bDeleteAll = TRUE;
    manager.m_strDeleteAllPrompt = "Empty file";
}

// One function each: Browse alone starts at the file menu; two forms with one loop each.
void dataManagerParts(CDravikDoc& doc, const fs::path& documents)
{
    twoWorkingFiles(doc, documents);
    doc.m_nStartForm = 1;
    CForm& browse = form(doc, 1, DMForm, "Browse");
    browse.m_DMFileList = {2};
    browse.m_nDMFunctions = 1;
    browse.m_bBrowseFromHead = browse.m_bBrowseSearch = TRUE;
    browse.m_nEscForm = 2;
    CForm& change = form(doc, 2, DMForm, "Change");
    change.m_DMFileList = {1};
    change.m_nDMFunctions = 6;
    change.m_bEditSearch = TRUE;
    change.m_bDeleteAssigned = change.m_bDeleteAll = TRUE;
    change.m_nEscForm = 0;
}

// With Keypad, defined options in the three layouts: a string, an integer with refer
// values and a float; keys 1, 3 and 0 on the first.
void optionKeys(CDravikDoc& doc, const fs::path&)
{
    AddVariable(doc, 1, "Shop", 0);
    AddVariable(doc, 2, "Count", 1);
    AddVariable(doc, 3, "Rate", 2);
    doc.m_nStartForm = 1;
    CForm& one = form(doc, 1, OptionMenuForm, "Shops", "Shop");
    one.m_anOptionKey = {1, 0, 3, 0, 0, 0, 0, 0, 0, 10};
    one.m_OptionPromptList[0] = "North";
    one.m_OptionPromptList[2] = "South";
    one.m_OptionPromptList[9] = "Head office";
    one.m_nOptionVariable = 1;
    one.m_anItemTarget[0] = 2;
    one.m_nEscForm = 0;  // warned: ESC ends the program
    one.m_nOptionInputSource = 0;
    CForm& two = form(doc, 2, OptionMenuForm, "Counts", "Count");
    two.m_nMenuFormat = 1;
    two.m_anOptionKey = {1, 2, 3, 4, 5, 0, 0, 0, 0, 0};
    for (int i = 0; i < 5; ++i) {
        two.m_OptionPromptList[i] = CString("Count ") + CString(std::to_string(i + 1).c_str());
        two.m_OptionReferList[i] = CString(std::to_string((i + 1) * 12).c_str());
    }
    two.m_bOptionRefer = TRUE;
    two.m_nOptionVariable = 2;
    two.m_anItemTarget[0] = 3;
    two.m_nEscForm = 1;
    two.m_nOptionInputSource = 0;
    CForm& three = form(doc, 3, OptionMenuForm, "Rates");
    three.m_nMenuFormat = 2;
    three.m_anOptionKey = {1, 2, 3, 4, 5, 0, 0, 0, 0, 0};
    for (int i = 0; i < 5; ++i) three.m_OptionPromptList[i] = CString("Rate ") + CString(std::to_string(i + 1).c_str());
    three.m_nOptionVariable = 3;
    three.m_anItemTarget[0] = 4;
    three.m_nEscForm = 2;
    showValues(doc, 4, {{1, "Shop:"}, {2, "Count:"}, {3, "Rate:"}}, 1);
}

// A reference data file of shops, right aligned: code (3) and name (8).
void shopFile(CDravikDoc& doc, const fs::path& documents)
{
    CDataFile& shops =
        AddDataFile(doc, 1, PcFile(documents, "shops.txt", "N01   North\r\nS02   South\r\nW03    West\r\n"), 0, {3, 8});
    shops.m_nFieldAlign = 1;
}

// Options from the reference file: keypad listing with names and codes saved; data input by
// the code field, and by defined texts per record.
void optionFile(CDravikDoc& doc, const fs::path& documents)
{
    shopFile(doc, documents);
    AddVariable(doc, 1, "Shop", 0);
    AddVariable(doc, 2, "Name", 0);
    AddVariable(doc, 3, "Number", 1);
    doc.m_nReaderType = 1;
    doc.m_nStartForm = 1;
    CForm& keys = form(doc, 1, OptionMenuForm, "By key", "Shop");
    keys.m_nOptionTextSource = 1;
    keys.m_nOptionRefFile = 1;
    keys.m_anOptionKey = {1, 2, 3, 0, 0, 0, 0, 0, 0, 0};
    keys.m_nOptionPromptField = 2;
    keys.m_bOptionRefer = TRUE;
    keys.m_nOptionReferField = 1;
    keys.m_nOptionVariable = 1;
    keys.m_anItemTarget[0] = 2;
    keys.m_nEscForm = 0;
    keys.m_nOptionInputSource = 0;
    CForm& code = form(doc, 2, OptionMenuForm, "By code", "Code");
    code.m_nOptionSelect = 1;
    code.m_nOptionTextSource = 1;
    code.m_nOptionRefFile = 1;
    code.m_nOptionInputField = 1;
    code.m_nOptionPromptField = 2;
    code.m_bOptionRefer = TRUE;
    code.m_nOptionReferField = 2;
    code.m_nOptionVariable = 2;
    code.m_anItemTarget[0] = 3;
    code.m_nEscForm = 4;
    code.m_nOptionInputSource = 2;
    CForm& texts = form(doc, 3, OptionMenuForm, "By text");
    texts.m_nOptionSelect = 1;
    texts.m_nOptionTextSource = 1;
    texts.m_nOptionRefFile = 1;
    texts.m_OptionInputList[0] = "11";
    texts.m_OptionInputList[1] = "22";
    texts.m_OptionInputList[2] = "33";
    texts.m_OptionPromptList[0] = "first";
    texts.m_OptionPromptList[1] = "second";
    texts.m_bOptionRefer = TRUE;
    texts.m_OptionReferList[1] = "200";
    texts.m_nOptionVariable = 3;
    texts.m_anItemTarget[0] = 4;
    texts.m_nEscForm = 4;
    texts.m_nOptionInputSource = 0;
    showValues(doc, 4, {{1, "Shop:"}, {2, "Name:"}, {3, "Number:"}}, 1);
}

// With Data and defined options: keypad and reader with a 1D vibration, keypad alone with
// refer values into an integer, the reader alone.
void optionData(CDravikDoc& doc, const fs::path&)
{
    AddVariable(doc, 1, "Code", 0);
    AddVariable(doc, 2, "Amount", 1);
    doc.m_nReaderType = 1;
    doc.m_nStartForm = 1;
    CForm& both = form(doc, 1, OptionMenuForm, "Both", "Item code");
    both.m_nOptionSelect = 1;
    both.m_nOptionCount = 3;
    both.m_OptionInputList[0] = "A1";
    both.m_OptionInputList[1] = "A2";
    both.m_OptionInputList[2] = "B1";
    both.m_OptionPromptList[0] = "Apple";
    both.m_OptionPromptList[1] = "Apricot";
    both.m_OptionPromptList[2] = "Banana";
    both.m_nOptionVariable = 1;
    both.m_anItemTarget[0] = 2;
    both.m_nEscForm = 0;
    CForm& keypad = form(doc, 2, OptionMenuForm, "Keypad", "Amount");
    keypad.m_nOptionSelect = 1;
    keypad.m_nOptionInputSource = 0;
    keypad.m_nOptionCount = 2;
    keypad.m_OptionInputList[0] = "10";
    keypad.m_OptionInputList[1] = "20";
    keypad.m_bOptionRefer = TRUE;
    keypad.m_OptionReferList[0] = "100";
    keypad.m_OptionReferList[1] = "200";
    keypad.m_nOptionVariable = 2;
    keypad.m_anItemTarget[0] = 3;
    keypad.m_nEscForm = 1;
    CForm& reader = form(doc, 3, OptionMenuForm, "Reader");
    reader.m_nOptionSelect = 1;
    reader.m_nOptionInputSource = 1;
    reader.m_nOptionCount = 1;
    reader.m_OptionInputList[0] = "4006381333931";
    reader.m_nOptionVariable = 1;
    reader.m_anItemTarget[0] = 4;
    reader.m_nEscForm = 2;
    showValues(doc, 4, {{1, "Code:"}, {2, "Amount:"}}, 1);
}

}  // namespace

void AddOptionDmFixtures(std::vector<FixtureProject>& fixtures)
{
    fixtures.push_back({"dmall", dataManagerAll, BuildOutput({}, 0, 0)});
    fixtures.push_back({"dmparts", dataManagerParts, BuildOutput({}, 0, 0)});
    fixtures.push_back({"optkeys", optionKeys, BuildOutput({Line(genmsg::kEscToExitFormat, "Shops")}, 0, 1)});
    fixtures.push_back({"optfile", optionFile, BuildOutput({Line(genmsg::kEscToExitFormat, "By key")}, 0, 1)});
    fixtures.push_back({"optdata", optionData, BuildOutput({}, 0, 0)});
}

}  // namespace gentest
