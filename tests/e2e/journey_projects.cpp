// The journeys' fixture projects.
#include "tests/e2e/journey_projects.h"

#include <string_view>

#include "tests/support/one_rule_file.h"

#include "designer/generator/tests/fixture_projects.h"
#include "designer/generator/tests/program_checks.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using gentest::AddDataFile;
using gentest::AddForm;
using gentest::AddVariable;

enum InputSource : DWORD { FromBoth = 0, FromKeypad = 1, FromReader = 2, FromDateTime = 3 };
enum DisplaySource : DWORD { ShowText = 0, ShowField = 1, ShowVariable = 2 };
enum DisplayHold : DWORD { HoldNone = 0, HoldAnyKey = 1, HoldNoDelay = 2 };
enum ItemAction : DWORD { ItemGoto = 1 };
enum Branch : DWORD { BranchOn = 0, BranchForm = 1, BranchAction = 2 };
enum FormEnd : DWORD { EndNone = 0, EndAnyKey = 1, EndHalfSecond = 2 };
constexpr DWORD kYearMonthDay = 23, kHourMinuteSecond = 28;  // "yyyy-mm-dd", "HH:MM:SS"

CForm& Form(CDravikDoc& doc, DWORD id, DWORD kind, const char* name)
{
    CForm& form = AddForm(doc, id, kind);
    form.m_strName = name;
    return form;
}

void MenuItem(CForm& menu, int k, DWORD target, const char* prompt)
{
    menu.m_anItemAction[k - 1] = ItemGoto;
    menu.m_anItemTarget[k - 1] = target;
    menu.m_astrItemPrompt[k - 1] = prompt;
}

CFormAction& Display(CForm& form, int n, DWORD source, DWORD hold, const char* prompt)
{
    CFormAction& action = form.m_Actions[n - 1];
    action.m_nKind = ActionDisplay;
    action.m_nDisplaySource = source;
    action.m_nDisplayMode = hold;
    action.m_strCaption = prompt;
    return action;
}

CFormAction& Input(CForm& form, int n, DWORD source, DWORD variable, DWORD hold, const char* prompt)
{
    CFormAction& action = form.m_Actions[n - 1];
    action.m_nKind = ActionInput;
    action.m_nInputSource = source;
    action.m_nInputVariable = variable;
    action.m_nDisplayMode = hold;
    action.m_strCaption = prompt;
    return action;
}

// An input into field 1 of data file 1, looked up there.
CFormAction& LookedUpInput(CForm& form, int n, const char* prompt)
{
    CFormAction& action = Input(form, n, FromBoth, 0, HoldNone, prompt);
    action.m_nInputTarget = 1;
    action.m_nInputFile = 1;
    action.m_nInputField = 1;
    action.m_bInputLookup = TRUE;
    return action;
}

CDataFile& ItemsFile(CDravikDoc& doc, const fs::path& documents)
{
    return AddDataFile(doc, 1, gentest::PcFile(documents, kItemsFile, "A0001Apple     \r\nB0002Pear      \r\n"), 0,
                       {5, 10});
}

// Menu "Main" (form 1): item 1 goes to the form "Collect" (form 2), ESC ends the program.
// "Collect": a Reader input into Code, a Record action appending Code to scans.txt on C:,
// a Display of what was saved, half a second, then the form again; ESC back to the menu.
void BuildCollect(CDravikDoc& doc, const fs::path& documents)
{
    enum : DWORD { Code = 1 };
    AddVariable(doc, Code, "Code");
    AddDataFile(doc, 1, gentest::PcFile(documents, kScansFile, ""), 0, {13});
    doc.m_nStartForm = 1;

    CForm& menu = Form(doc, 1, MenuForm, "Main");
    menu.m_strTitle = "Stock";
    MenuItem(menu, 1, 2, "Collect");

    CForm& collect = Form(doc, 2, ActionForm, "Collect");
    Input(collect, 1, FromReader, Code, HoldNone, "Scan item:");
    CFormAction& record = collect.m_Actions[1];
    record.m_nKind = ActionRecord;
    record.m_nRecordFile = 1;
    record.m_anRecordVariable[0] = Code;
    Display(collect, 3, ShowVariable, HoldNoDelay, "Saved:").m_nDisplayVariable = Code;
    collect.m_nEndMode = EndHalfSecond;
    collect.m_anItemTarget[0] = 2;
    collect.m_nEscForm = 1;
}

// One form: an input of the item code looked up in items.txt. Found: "Found", then the
// item's name until a key; not found: "Not found" and the input again. ESC ends.
void BuildLookup(CDravikDoc& doc, const fs::path& documents)
{
    ItemsFile(doc, documents);
    doc.m_nStartForm = 1;

    CForm& form = Form(doc, 1, ActionForm, "Lookup");
    CFormAction& item = LookedUpInput(form, 1, "Item \"code\":");
    item.m_bThenMessage = TRUE;
    item.m_strThenMessage = "Found";
    item.m_bElseMessage = TRUE;
    item.m_strElseMessage = "Not found";
    item.m_nElseMode = BranchAction;
    item.m_nElseAction = 1;
    CFormAction& name = Display(form, 2, ShowField, HoldAnyKey, "Name:");
    name.m_nDisplayFile = 1;
    name.m_nDisplayField = 2;
    form.m_anItemTarget[0] = 1;
    form.m_nEscForm = 0;
}

// One form: today's date offered for input, the time taken without one, both shown until a
// key, then the program ends.
void BuildDateTime(CDravikDoc& doc, const fs::path&)
{
    enum : DWORD { Day = 1, Clock = 2 };
    AddVariable(doc, Day, "Day");
    AddVariable(doc, Clock, "Clock");
    doc.m_nStartForm = 1;

    CForm& form = Form(doc, 1, ActionForm, "Stamp");
    Input(form, 1, FromDateTime, Day, HoldNone, "").m_nDateTimeFormat = kYearMonthDay;
    CFormAction& clock = Input(form, 2, FromDateTime, Clock, HoldNone, "");
    clock.m_nDateTimeFormat = kHourMinuteSecond;
    clock.m_bLockValue = TRUE;
    Display(form, 3, ShowVariable, HoldNoDelay, "Date:").m_nDisplayVariable = Day;
    Display(form, 4, ShowVariable, HoldAnyKey, "Time:").m_nDisplayVariable = Clock;
    form.m_nEscForm = 0;
}

// Menu "Main": item 1 goes to the menu "Admin" behind the password "9595" (a wrong one asks
// again, ESC goes back); "Admin" item 1 goes back to "Main". ESC in "Main" ends.
void BuildPassword(CDravikDoc& doc, const fs::path&)
{
    doc.m_nStartForm = 1;
    CForm& main = Form(doc, 1, MenuForm, "Main");
    main.m_strTitle = "Main";
    MenuItem(main, 1, 2, "Admin");

    CForm& admin = Form(doc, 2, MenuForm, "Admin");
    admin.m_strTitle = "Admin menu";
    MenuItem(admin, 1, 1, "Back to main");
    admin.m_bPassword = TRUE;
    admin.m_strPassword = kPassword;
    admin.m_nPassCorrectAction = 0;  // on to the menu
    admin.m_nPassWrongAction = 1;    // ask again
    admin.m_nEscForm = 1;
}

// One form showing a text until a key; the project font is made of the project's texts.
void BuildFont(CDravikDoc& doc, const fs::path&)
{
    doc.m_nStartForm = 1;
    CForm& form = Form(doc, 1, ActionForm, "Greet");
    Display(form, 1, ShowText, HoldAnyKey, "Hello font");
}

// Forms "One" and "Two", each an input looked up in items.txt that says "Not found" and goes
// back to its own action 1 when not found, and shows "<form> done" when found; "One" goes on
// to "Two", which ends the program.
void BuildTwoForms(CDravikDoc& doc, const fs::path& documents)
{
    ItemsFile(doc, documents);
    doc.m_nStartForm = 1;
    struct Setting {
        DWORD id;
        const char* name;
        const char* prompt;
        const char* done;
        DWORD next;
    };
    for (const Setting& s : {Setting{1, "One", "One:", "One done", 2}, Setting{2, "Two", "Two:", "Two done", 0}}) {
        CForm& form = Form(doc, s.id, ActionForm, s.name);
        CFormAction& input = LookedUpInput(form, 1, s.prompt);
        input.m_bElseMessage = TRUE;
        input.m_strElseMessage = "Not found";
        input.m_nElseMode = BranchAction;
        input.m_nElseAction = 1;
        Display(form, 2, ShowText, HoldAnyKey, s.done);
        form.m_anItemTarget[0] = s.next;
        form.m_nEscForm = 0;
    }
}

// The 1D reader with Code 39's maximum length changed; one form showing a text until a key.
void BuildReader(CDravikDoc& doc, const fs::path&)
{
    doc.m_nReaderType = 1;
    doc.m_Reader1D.SetWord(ccd::kCode39 + ccd::kMaxLength, kCode39MaxLength);
    doc.m_nStartForm = 1;
    CForm& form = Form(doc, 1, ActionForm, "Reader");
    Display(form, 1, ShowText, HoldAnyKey, "Reader set");
}

// One form: a Reader input into Code through the Rodu Duvor profile, then Code shown until a
// key; ESC ends the program.
void BuildRodu(CDravikDoc& doc, const fs::path& documents)
{
    enum : DWORD { Code = 1 };
    AddVariable(doc, Code, "Code");
    auto magic = std::make_unique<CDataMagic>();
    magic->m_nId = 1;
    magic->m_strCaption = "Rules";
    magic->m_strPath = gentest::PcFile(documents, kRulesFile, testsupport::OneRuleFile(kRodu, 13, 12));
    doc.m_DataMagicList.push_back(std::move(magic));
    doc.m_nStartForm = 1;

    CForm& form = Form(doc, 1, ActionForm, "Scan");
    CFormAction& scan = Input(form, 1, FromReader, Code, HoldNone, "Scan:");
    scan.m_bDataMagic = TRUE;
    scan.m_nDataMagic = 1;
    scan.m_nDataMagicProfile = 1;
    Display(form, 2, ShowVariable, HoldAnyKey, "Code:").m_nDisplayVariable = Code;
    form.m_anItemTarget[0] = 1;
    form.m_nEscForm = 0;
}

}  // namespace

JourneyProject CollectProject() { return {"collect", BuildCollect}; }
JourneyProject LookupProject() { return {"lookup", BuildLookup}; }
JourneyProject DateTimeProject() { return {"datetime", BuildDateTime}; }
JourneyProject PasswordProject() { return {"password", BuildPassword}; }
JourneyProject FontProject() { return {"fontuse", BuildFont}; }
JourneyProject TwoFormsProject() { return {"twoforms", BuildTwoForms}; }
JourneyProject ReaderProject() { return {"reader1d", BuildReader}; }
JourneyProject RoduProject() { return {"rodu", BuildRodu}; }

}  // namespace e2e
