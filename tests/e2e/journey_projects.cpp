// The journeys' fixture projects.
#include "tests/e2e/journey_projects.h"

#include <initializer_list>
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

// The 2D reader with its scan timeout, trigger mode and first user supplemental changed; one
// form: a Reader input into Code, then Code shown until a key; ESC ends the program.
void BuildReader2D(CDravikDoc& doc, const fs::path&)
{
    enum : DWORD { Code = 1 };
    doc.m_nReaderType = 2;
    doc.m_Reader2D.SetWord(kReader2DScanTimeoutWord, kReader2DScanTimeout);
    doc.m_Reader2D.SetWord(kReader2DTriggerModeWord, kReader2DTriggerMode);
    doc.m_Reader2D.SetWord(kReader2DSupplementalWord, kReader2DSupplemental);
    AddVariable(doc, Code, "Code");
    doc.m_nStartForm = 1;
    CForm& form = Form(doc, 1, ActionForm, "Scan");
    Input(form, 1, FromReader, Code, HoldNone, "Scan:");
    Display(form, 2, ShowVariable, HoldAnyKey, "Code:").m_nDisplayVariable = Code;
    form.m_anItemTarget[0] = 1;
    form.m_nEscForm = 0;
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

CFormAction& Action(CForm& form, int n, DWORD kind)
{
    CFormAction& action = form.m_Actions[n - 1];
    action.m_nKind = kind;
    return action;
}

// The action's Data Unfound (or Compare FALSE, Data Difference) branch: a message, then
// action 1 again.
void ElseMessageAndAgain(CFormAction& action, const char* message)
{
    action.m_bElseMessage = TRUE;
    action.m_strElseMessage = message;
    action.m_nElseMode = BranchAction;
    action.m_nElseAction = 1;
}

// One form, again after each item; ESC in the input ends the program.
CForm& LoopingForm(CDravikDoc& doc, const char* name)
{
    doc.m_nStartForm = 1;
    CForm& form = Form(doc, 1, ActionForm, name);
    form.m_anItemTarget[0] = 1;
    form.m_nEscForm = 0;
    return form;
}

// An input of Code, a Lookup of it in field 1 of items.txt that takes the name into Name and
// the row into Row, or says "Not found" and asks again; then both shown until a key.
void BuildLookupAction(CDravikDoc& doc, const fs::path& documents)
{
    enum : DWORD { Code = 1, Name = 2, Row = 3 };
    AddVariable(doc, Code, "Code");
    AddVariable(doc, Name, "Name");
    AddVariable(doc, Row, "Row", 1);
    ItemsFile(doc, documents);
    CForm& form = LoopingForm(doc, "Item");
    Input(form, 1, FromBoth, Code, HoldNone, "Item:");
    CFormAction& lookup = Action(form, 2, ActionLookup);
    lookup.m_nLookupFile = 1;
    lookup.m_abLookupKey[0] = TRUE;
    lookup.m_anLookupVariable = {Code, Name};
    lookup.m_nLookupPosVariable = Row;
    ElseMessageAndAgain(lookup, "Not found");
    Display(form, 3, ShowVariable, HoldNoDelay, "Name:").m_nDisplayVariable = Name;
    Display(form, 4, ShowVariable, HoldAnyKey, "Row:").m_nDisplayVariable = Row;
}

// Code and Qty typed, then recorded: appended to log.txt, and into stock.txt (Overwrite,
// key field 1) in place of the record of that code; the quantity shown, the form again.
void BuildRecord(CDravikDoc& doc, const fs::path& documents)
{
    enum : DWORD { Code = 1, Qty = 2 };
    AddVariable(doc, Code, "Code");
    AddVariable(doc, Qty, "Qty", 1);
    AddDataFile(doc, 1, gentest::PcFile(documents, kLogFile, ""), 0, {5, 4});
    AddDataFile(doc, 2, gentest::PcFile(documents, kStockFile, "A00015   \r\nB000212  \r\n"), 0, {5, 4})
        .m_nRecordFormat = 1;
    CForm& form = LoopingForm(doc, "Receive");
    Input(form, 1, FromBoth, Code, HoldNone, "Code:");
    Input(form, 2, FromKeypad, Qty, HoldNone, "Qty:");
    for (int n : {3, 4}) {
        CFormAction& record = Action(form, n, ActionRecord);
        record.m_nRecordFile = n == 3 ? 1 : 2;
        record.m_anRecordVariable = {Code, Qty};
    }
    form.m_Actions[3].m_abRecordKey[0] = TRUE;
    Display(form, 5, ShowVariable, HoldNoDelay, "Saved qty:").m_nDisplayVariable = Qty;
    form.m_nEndMode = EndHalfSecond;
}

// An item of stock.txt (Right align) looked up by its code; an amount typed and added to its
// quantity field, written back; the new quantity doubled into Double and shown until a key.
void BuildOperand(CDravikDoc& doc, const fs::path& documents)
{
    enum : DWORD { Code = 1, Amount = 2, Double = 3 };
    enum : DWORD { OperandField = 1, OperandVariable = 1, OperandConstant = 0, Plus = 0, Times = 2 };
    AddVariable(doc, Code, "Code");
    AddVariable(doc, Amount, "Amount", 1);
    AddVariable(doc, Double, "Double", 2);
    AddDataFile(doc, 1, gentest::PcFile(documents, kStockFile, "A0001   5\r\nB0002  12\r\n"), 0, {5, 4})
        .m_nFieldAlign = 1;
    CForm& form = LoopingForm(doc, "Restock");
    Input(form, 1, FromBoth, Code, HoldNone, "Code:");
    CFormAction& lookup = Action(form, 2, ActionLookup);
    lookup.m_nLookupFile = 1;
    lookup.m_abLookupKey[0] = TRUE;
    lookup.m_anLookupVariable[0] = Code;
    ElseMessageAndAgain(lookup, "Not found");
    Input(form, 3, FromKeypad, Amount, HoldNone, "Add:");

    CFormAction& add = Action(form, 4, ActionOperand);
    add.m_nOperand1Kind = OperandField;
    add.m_nOperand1File = 1;
    add.m_nOperand1Field = 2;
    add.m_nOperator = Plus;
    add.m_nOperand2Kind = OperandVariable;
    add.m_nOperand2Variable = Amount;
    add.m_nResultKind = 1;  // the field
    add.m_nResultFile = 1;
    add.m_nResultField = 2;

    CFormAction& twice = Action(form, 5, ActionOperand);
    twice.m_nOperand1Kind = OperandField;
    twice.m_nOperand1File = 1;
    twice.m_nOperand1Field = 2;
    twice.m_nOperator = Times;
    twice.m_nOperand2Kind = OperandConstant;
    twice.m_strOperand2Constant = "2";
    twice.m_nResultVariable = Double;
    Display(form, 6, ShowVariable, HoldAnyKey, "Double:").m_nDisplayVariable = Double;
}

// A count typed and compared with 10: above it "Big", else "Small"; the form again.
void BuildCompare(CDravikDoc& doc, const fs::path&)
{
    enum : DWORD { Count = 1 };
    AddVariable(doc, Count, "Count", 1);
    CForm& form = LoopingForm(doc, "Size");
    Input(form, 1, FromKeypad, Count, HoldNone, "Count:");
    CFormAction& compare = Action(form, 2, ActionValueCompare);
    compare.m_nValue1Variable = Count;
    compare.m_nCompareOperator = 0;  // >
    compare.m_strValue2Constant = "10";
    compare.m_bThenMessage = TRUE;
    compare.m_strThenMessage = "Big";
    compare.m_bElseMessage = TRUE;
    compare.m_strElseMessage = "Small";
}

// A scanned code verified against the constant "OK123": "Same" or "Different"; the form again.
void BuildVerify(CDravikDoc& doc, const fs::path&)
{
    enum : DWORD { Code = 1 };
    AddVariable(doc, Code, "Code");
    CForm& form = LoopingForm(doc, "Check");
    Input(form, 1, FromReader, Code, HoldNone, "Code:");
    CFormAction& verify = Action(form, 2, ActionDataVerify);
    verify.m_nVerifyVariable = Code;
    verify.m_strVerifyConstant = "OK123";
    verify.m_bThenMessage = TRUE;
    verify.m_strThenMessage = "Same";
    verify.m_bElseMessage = TRUE;
    verify.m_strElseMessage = "Different";
}

enum : DWORD { Port1 = 0, Port2 = 1 };
enum : DWORD { FromVariable = 0, FromFile = 1 };

CFormAction& Output(CForm& form, int n, DWORD port)
{
    CFormAction& action = Action(form, n, ActionOutput);
    action.m_nLinkPort = port;
    return action;
}

CFormAction& Import(CForm& form, int n, DWORD port, LONG length, LONG timeout)
{
    CFormAction& action = Action(form, n, ActionImport);
    action.m_nLinkPort = port;
    action.m_nReadLength = length;
    action.m_nTimeout = timeout;
    return action;
}

// Two ports without an interface, each opened by its action: a typed code sent out of port 1,
// then data awaited on port 2 into a variable and into a file; "Done" until a key.
void BuildPortless(CDravikDoc& doc, const fs::path&)
{
    enum : DWORD { Code = 1 };
    AddVariable(doc, Code, "Code");
    CForm& form = LoopingForm(doc, "Portless");
    Input(form, 1, FromKeypad, Code, HoldNone, "Code:");
    Output(form, 2, Port1).m_nOutputVariable = Code;
    Import(form, 3, Port2, -1, 2).m_nOutputVariable = Code;
    CFormAction& intoFile = Import(form, 4, Port2, 10, 2);
    intoFile.m_nOutputSource = FromFile;
    intoFile.m_strOutputFile = kInFile;
    Display(form, 5, ShowText, HoldAnyKey, "Done");
    form.m_anItemTarget[0] = 0;
}

// A typed code and quantity sent out of port 1: the code, send.txt as it is, and send.txt
// rewritten through a table of four entries (the third and fourth work on what the first
// made); "Sent" until a key.
void BuildSendAll(CDravikDoc& doc, const fs::path& documents)
{
    enum : DWORD { Code = 1, Qty = 2 };
    AddVariable(doc, Code, "Code");
    AddVariable(doc, Qty, "Qty", 1);
    const std::string file = gentest::PcFile(documents, kSendFile, kSendText);
    gentest::UseConvertTable(doc, 3, {{"<CODE>", Code}, {"<QTY>", Qty}, {"AB", Code}, {"2B", Qty}});
    CForm& form = LoopingForm(doc, "Send");
    Input(form, 1, FromKeypad, Code, HoldNone, "Code:");
    Input(form, 2, FromKeypad, Qty, HoldNone, "Qty:");
    Output(form, 3, Port1).m_nOutputVariable = Code;
    for (int n : {4, 5}) {
        CFormAction& output = Output(form, n, Port1);
        output.m_nOutputSource = FromFile;
        output.m_strOutputFile = file;
    }
    form.m_Actions[4].m_bConvert = TRUE;
    form.m_Actions[4].m_nConvertTable = 3;
    Display(form, 6, ShowText, HoldAnyKey, "Sent");
    form.m_anItemTarget[0] = 0;
}

// Data awaited on port 1 (opened at program start): text until 3 reads bring nothing, shown;
// 4 bytes into an integer with no timeout, shown; a file until 2 reads bring nothing; "End".
void BuildTakeIn(CDravikDoc& doc, const fs::path&)
{
    enum : DWORD { Text = 1, Count = 2 };
    AddVariable(doc, Text, "Text");
    AddVariable(doc, Count, "Count", 1);
    doc.m_anPortConnect[Port1] = 0;
    CForm& form = LoopingForm(doc, "Take");
    Import(form, 1, Port1, -1, 3).m_nOutputVariable = Text;
    Display(form, 2, ShowVariable, HoldAnyKey, "Text:").m_nDisplayVariable = Text;
    Import(form, 3, Port1, 4, -1).m_nOutputVariable = Count;
    Display(form, 4, ShowVariable, HoldAnyKey, "Count:").m_nDisplayVariable = Count;
    CFormAction& intoFile = Import(form, 5, Port1, -1, 2);
    intoFile.m_nOutputSource = FromFile;
    intoFile.m_strOutputFile = kInFile;
    Display(form, 6, ShowText, HoldAnyKey, "End");
    form.m_anItemTarget[0] = 0;
}

// A typed code's tag called from tags.txt ("Called", or "No tag" and the input again), then
// the tags of every shelf.txt record of the code (on to the form "Done", or "No shelf" and
// the input again); "Done" until a key ends the program.
void BuildTagCall(CDravikDoc& doc, const fs::path& documents)
{
    enum : DWORD { Code = 1 };
    enum : DWORD { PartialId = 0, FullId = 1 };
    AddVariable(doc, Code, "Code");
    doc.m_bRFModule = TRUE;
    AddDataFile(doc, 1, gentest::PcFile(documents, "tags.txt", "11   %$VOSK-00A1B2\r\n22   %$VOSK-00C3D4\r\n"), 1,
                {5, 13});
    AddDataFile(doc, 2, gentest::PcFile(documents, "shelf.txt", "   11000001\r\n   22000002\r\n   11000003\r\n"), 0,
                {5, 6})
        .m_nFieldAlign = 1;
    CForm& form = LoopingForm(doc, "Call");
    Input(form, 1, FromKeypad, Code, HoldNone, "Code:");
    for (int n : {2, 3}) {
        CFormAction& call = Action(form, n, ActionRFTagCalling);
        call.m_nTagCallMode = 1;
        call.m_nTagKeyVariable = Code;
        call.m_nTagFile = n == 2 ? 1 : 2;
        call.m_nTagSearchField = 1;
        call.m_nTagIdField = 2;
    }
    CFormAction& first = form.m_Actions[1];
    first.m_nTagIdFormat = FullId;
    first.m_bThenMessage = TRUE;
    first.m_strThenMessage = "Called";
    ElseMessageAndAgain(first, "No tag");
    CFormAction& every = form.m_Actions[2];
    every.m_nTagIdFormat = PartialId;
    every.m_bMultiTag = TRUE;
    every.m_nThenMode = BranchForm;
    every.m_nThenForm = 2;
    ElseMessageAndAgain(every, "No shelf");
    CForm& done = Form(doc, 2, ActionForm, "Done");
    Display(done, 1, ShowText, HoldAnyKey, "Done");
}

// "Calc", again after each pass: A and B typed (integers), then A + B into the text Sum,
// A * B into the integer Prod and A / B into the text Quot, all three shown, the last
// until a key. ESC in the input of A ends the program.
void BuildArithmetic(CDravikDoc& doc, const fs::path&)
{
    enum : DWORD { A = 1, B = 2, Sum = 3, Prod = 4, Quot = 5 };
    enum : DWORD { OperandVariable = 1, Plus = 0, Times = 2, Divided = 3 };
    AddVariable(doc, A, "A", 1);
    AddVariable(doc, B, "B", 1);
    AddVariable(doc, Sum, "Sum");
    AddVariable(doc, Prod, "Prod", 1);
    AddVariable(doc, Quot, "Quot");
    CForm& form = LoopingForm(doc, "Calc");
    Input(form, 1, FromKeypad, A, HoldNone, "A:");
    Input(form, 2, FromKeypad, B, HoldNone, "B:");
    const std::pair<DWORD, DWORD> operations[] = {{Plus, Sum}, {Times, Prod}, {Divided, Quot}};
    int n = 3;
    for (const auto& [op, result] : operations) {
        CFormAction& operand = Action(form, n++, ActionOperand);
        operand.m_nOperand1Variable = A;
        operand.m_nOperator = op;
        operand.m_nOperand2Kind = OperandVariable;
        operand.m_nOperand2Variable = B;
        operand.m_nResultVariable = result;
    }
    Display(form, 6, ShowVariable, HoldNoDelay, "Sum:").m_nDisplayVariable = Sum;
    Display(form, 7, ShowVariable, HoldNoDelay, "Prod:").m_nDisplayVariable = Prod;
    Display(form, 8, ShowVariable, HoldAnyKey, "Quot:").m_nDisplayVariable = Quot;
}

// Form 1, an Option Menu "With Keypad" that saves into the variable "Shop" (1): options 1, 2,
// ... have the keys 1, 2, ... and the prompts given (none for those past the list).
CForm& ShopOptions(CDravikDoc& doc, const char* name, int keys, std::initializer_list<const char*> prompts, DWORD next)
{
    AddVariable(doc, 1, "Shop");
    doc.m_nStartForm = 1;
    CForm& options = Form(doc, 1, OptionMenuForm, name);
    for (int i = 0; i < keys; ++i) options.m_anOptionKey[static_cast<size_t>(i)] = static_cast<DWORD>(i + 1);
    int i = 0;
    for (const char* prompt : prompts) options.m_OptionPromptList[static_cast<size_t>(i++)] = prompt;
    options.m_nOptionVariable = 1;
    options.m_nOptionInputSource = 0;
    options.m_anItemTarget[0] = next;
    options.m_nEscForm = next;
    return options;
}

// Texts an older designer took whole: the Option Menu "Pick" (With Keypad, one column) with
// a prompt and a first option longer than their rows goes on to the Data Manager "Records",
// which browses items.txt from its first record or by search, both prompts too long for a
// menu row. ESC in the file menu ends the program.
void BuildLongRows(CDravikDoc& doc, const fs::path& documents)
{
    AddDataFile(doc, 1, gentest::PcFile(documents, std::string(kRowItemsFile.name), std::string(kRowItemsFile.text)), 0,
                {5, 10});
    ShopOptions(doc, "Pick", 3, {"North side warehouse A", "South", "West"}, 2).m_strTitle = "Choose the shop to visit";
    CForm& records = Form(doc, 2, DMForm, "Records");
    records.m_DMFileList = {1};
    records.m_nDMFunctions = 1;
    records.m_bBrowseFromHead = records.m_bBrowseSearch = TRUE;
    records.m_strBrowseFromHeadPrompt = "From the first record";
    records.m_strBrowseSearchPrompt = "Search by the item code";
    records.m_nEscForm = 0;
}

// A "2 Bytes" Big5 project: the Option Menu "Cells" lists three options in two columns of
// ten cells, the first prompt "A" and four Big5 characters, which a cut to eight bytes
// would split; key 3 ends the program.
void BuildTwoByteCells(CDravikDoc& doc, const fs::path&)
{
    doc.m_nCharWidth = 1;
    doc.m_strFontFace = "AR PL UMing TW";
    doc.m_nFontCharSet = 136;
    ShopOptions(doc, "Cells", 3, {"A\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4", "East", "West"}, 0).m_nMenuFormat = 1;
}

// The options' texts are the names (field 2) of data file 1's records, and the option picked
// stores its record's code (field 1).
void ListShopsOfFileOne(CForm& options)
{
    options.m_nOptionTextSource = 1;
    options.m_nOptionRefFile = 1;
    options.m_nOptionPromptField = 2;
    options.m_bOptionRefer = TRUE;
    options.m_nOptionReferField = 1;
}

// The same two-column Option Menu listing its options from a Big5 reference file: the first
// record's name is cut in the program, when it runs.
void BuildTwoByteFileCells(CDravikDoc& doc, const fs::path& documents)
{
    doc.m_nCharWidth = 1;
    doc.m_strFontFace = "AR PL UMing TW";
    doc.m_nFontCharSet = 136;
    AddDataFile(doc, 1, gentest::PcFile(documents, std::string(kBig5ShopsFile.name), std::string(kBig5ShopsFile.text)), 0,
                {3, 12});
    CForm& cells = ShopOptions(doc, "Cells", 3, {}, 0);
    cells.m_nMenuFormat = 1;
    ListShopsOfFileOne(cells);
}

// The Option Menu "Shops" offers keys 1 to 4 on the records of a file of two shops and
// saves the code of the shop picked; "Show" shows it until a key, and the program ends.
void BuildFewRecords(CDravikDoc& doc, const fs::path& documents)
{
    AddDataFile(doc, 1, gentest::PcFile(documents, std::string(kTwoShopsFile.name), std::string(kTwoShopsFile.text)), 0,
                {3, 8})
        .m_nFieldAlign = 1;
    CForm& shops = ShopOptions(doc, "Shops", 4, {}, 2);
    shops.m_strTitle = "Shop";
    ListShopsOfFileOne(shops);
    CForm& show = Form(doc, 2, ActionForm, "Show");
    Display(show, 1, ShowVariable, HoldAnyKey, "Shop:").m_nDisplayVariable = 1;
    show.m_nEscForm = 0;
}

}  // namespace

JourneyProject CollectProject() { return {"collect", BuildCollect}; }
JourneyProject LookupProject() { return {"lookup", BuildLookup}; }
JourneyProject DateTimeProject() { return {"datetime", BuildDateTime}; }
JourneyProject PasswordProject() { return {"password", BuildPassword}; }
JourneyProject FontProject() { return {"fontuse", BuildFont}; }
JourneyProject TwoFormsProject() { return {"twoforms", BuildTwoForms}; }
JourneyProject ReaderProject() { return {"reader1d", BuildReader}; }
JourneyProject Reader2DProject() { return {"reader2d", BuildReader2D}; }
JourneyProject RoduProject() { return {"rodu", BuildRodu}; }
JourneyProject LookupActionProject() { return {"lookitem", BuildLookupAction}; }
JourneyProject RecordProject() { return {"records", BuildRecord}; }
JourneyProject OperandProject() { return {"restock", BuildOperand}; }
JourneyProject CompareProject() { return {"bigsmall", BuildCompare}; }
JourneyProject VerifyProject() { return {"checkcod", BuildVerify}; }
JourneyProject PortlessProject() { return {"portless", BuildPortless}; }
JourneyProject SendAllProject() { return {"sendall", BuildSendAll}; }
JourneyProject TakeInProject() { return {"takein", BuildTakeIn}; }
JourneyProject TagCallProject() { return {"tagcall", BuildTagCall}; }
JourneyProject ArithmeticProject() { return {"calcs", BuildArithmetic}; }
JourneyProject LongRowsProject() { return {"longrows", BuildLongRows}; }
JourneyProject TwoByteCellsProject() { return {"dbcscell", BuildTwoByteCells}; }
JourneyProject FewRecordsProject() { return {"fewshops", BuildFewRecords}; }
JourneyProject TwoByteFileCellsProject() { return {"dbcsfile", BuildTwoByteFileCells}; }

}  // namespace e2e
