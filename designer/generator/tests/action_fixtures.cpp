// The fixture projects of the Lookup, Operand, Data Verify and Value Compare actions: every
// kind of operand, value and key, every operator and branch mode, and the settings a build
// refuses.
#include "fixture_projects.h"

#include "designer/generator/form_messages.h"
#include "designer/generator/input_messages.h"
#include "program_checks.h"

namespace gentest {
namespace {

namespace fs = std::filesystem;

enum Variable : DWORD { Code = 1, Count = 2, Price = 3, Place = 4, Name = 5 };
enum BranchMode : DWORD { Continue = 0, Goto = 1, ReAction = 2 };
enum InputSource : DWORD { FromKeypad = 1 };

CForm& form(CDravikDoc& doc, DWORD id, const char* name)
{
    CForm& added = AddForm(doc, id, ActionForm);
    added.m_strName = name;
    return added;
}

CFormAction& action(CForm& form, int n, DWORD kind)
{
    CFormAction& slot = form.m_Actions[n - 1];
    slot.m_nKind = kind;
    return slot;
}

// A variable of each type: Code$, Count%, Price!, and the strings Place$ and Name$.
void variables(CDravikDoc& doc)
{
    AddVariable(doc, Code, "Code", 0);
    AddVariable(doc, Count, "Count", 1);
    AddVariable(doc, Price, "Price", 2);
    AddVariable(doc, Place, "Place", 0);
    AddVariable(doc, Name, "Name", 0);
}

// items.txt on C: (code, name, count, note; Left align) and stock.txt on E: (code, count,
// price; Right align).
void dataFiles(CDravikDoc& doc, const fs::path& documents)
{
    AddDataFile(doc, 1, PcFile(documents, "items.txt", "A0001Apple     7   red\r\n"), 0, {5, 10, 4, 3});
    CDataFile& stock = AddDataFile(doc, 2, PcFile(documents, "stock.txt", "A0001   7  1.5\r\n"), 2, {5, 4, 6});
    stock.m_nFieldAlign = 1;
}

void message(CFormAction& action, bool thenBranch, const char* text)
{
    (thenBranch ? action.m_bThenMessage : action.m_bElseMessage) = TRUE;
    (thenBranch ? action.m_strThenMessage : action.m_strElseMessage) = text;
}

// The form every Goto branch leads to; it ends the program.
void doneForm(CDravikDoc& doc) { form(doc, 2, "Done"); }

CFormAction& codeInput(CForm& form)
{
    CFormAction& input = action(form, 1, ActionInput);
    input.m_nInputSource = FromKeypad;
    input.m_nInputVariable = Code;
    input.m_strCaption = "Code:";
    return input;
}

// One key field from the head, its other fields into a string and an integer variable (the
// last into none) and the position into a string; two key fields from the current position into a Right-aligned
// file on E:, with the position into an integer; three key fields whose fallback is the
// first, the position into a real, and a jump forward on Data Unfound.
void lookupProject(CDravikDoc& doc, const fs::path& documents)
{
    variables(doc);
    dataFiles(doc, documents);
    doc.m_nStartForm = 1;
    CForm& find = form(doc, 1, "Find");
    codeInput(find);

    CFormAction& one = action(find, 2, ActionLookup);
    one.m_nLookupFile = 1;
    one.m_abLookupKey[0] = TRUE;
    one.m_anLookupVariable = {Code, Name, Count};
    one.m_nLookupPosVariable = Place;
    one.m_bThenIndication = TRUE;
    message(one, true, "Found");
    message(one, false, "Not found");
    one.m_nElseMode = ReAction;
    one.m_nElseAction = 1;

    CFormAction& two = action(find, 3, ActionLookup);
    two.m_nLookupFile = 2;
    two.m_nLookupStart = 1;
    two.m_abLookupKey[0] = TRUE;
    two.m_abLookupKey[1] = TRUE;
    two.m_anLookupVariable = {Code, Count, Price};
    two.m_nLookupPosVariable = Count;
    two.m_nThenMode = Goto;
    two.m_nThenForm = 2;

    CFormAction& three = action(find, 4, ActionLookup);
    three.m_nLookupFile = 1;
    three.m_abLookupKey = {TRUE, TRUE, TRUE};
    three.m_anLookupVariable = {Code, Name, Price};
    three.m_nLookupPosVariable = Price;
    three.m_nElseMode = ReAction;
    three.m_nElseAction = 5;
    three.m_bElseReserveDisplay = FALSE;
    CFormAction& shown = action(find, 5, ActionDisplay);
    shown.m_nDisplayMode = 2;
    shown.m_strCaption = "Not in stock";
    doneForm(doc);
}

CFormAction& operand(CForm& form, int n, DWORD kind1, DWORD op, DWORD kind2)
{
    CFormAction& slot = action(form, n, ActionOperand);
    slot.m_nOperand1Kind = kind1;
    slot.m_nOperator = op;
    slot.m_nOperand2Kind = kind2;
    return slot;
}

// Each operator (3 and 7 write "/"), each kind of operand and result: a string plus a
// constant into an integer, a real minus an integer into a real, two fields of two files
// into a string, an integer over a constant into a Right-aligned field on E:, and a field
// with a field of the same file into a Left-aligned field on C:.
void operandProject(CDravikDoc& doc, const fs::path& documents)
{
    variables(doc);
    dataFiles(doc, documents);
    doc.m_nStartForm = 1;
    CForm& calc = form(doc, 1, "Calc");

    CFormAction& add = operand(calc, 1, 0, 0, 0);
    add.m_nOperand1Variable = Code;
    add.m_strOperand2Constant = "1.5";
    add.m_nResultVariable = Count;

    CFormAction& sub = operand(calc, 2, 0, 1, 1);
    sub.m_nOperand1Variable = Price;
    sub.m_nOperand2Variable = Count;
    sub.m_nResultVariable = Price;

    CFormAction& mul = operand(calc, 3, 1, 2, 2);
    mul.m_nOperand1File = 1;
    mul.m_nOperand1Field = 3;
    mul.m_nOperand2File = 2;
    mul.m_nOperand2Field = 3;
    mul.m_nResultVariable = Code;

    CFormAction& div = operand(calc, 4, 0, 3, 0);
    div.m_nOperand1Variable = Count;
    div.m_strOperand2Constant = "3";
    div.m_nResultKind = 1;
    div.m_nResultFile = 2;
    div.m_nResultField = 2;

    CFormAction& same = operand(calc, 5, 1, 7, 2);
    same.m_nOperand1File = 1;
    same.m_nOperand1Field = 3;
    same.m_nOperand2File = 1;
    same.m_nOperand2Field = 3;
    same.m_nResultKind = 1;
    same.m_nResultFile = 1;
    same.m_nResultField = 3;
}

CFormAction& verify(CForm& form, int n, DWORD variable, DWORD kind)
{
    CFormAction& slot = action(form, n, ActionDataVerify);
    slot.m_nVerifyVariable = variable;
    slot.m_nVerifyKind = kind;
    return slot;
}

// A string against a constant holding a quote, characters 3 to 5 of an integer against a
// constant, a real against a string variable, a string against a field, and against the
// empty constant.
void verifyProject(CDravikDoc& doc, const fs::path& documents)
{
    variables(doc);
    dataFiles(doc, documents);
    doc.m_nStartForm = 1;
    CForm& check = form(doc, 1, "Check");
    codeInput(check);

    CFormAction& quoted = verify(check, 2, Code, 0);
    quoted.m_strVerifyConstant = "A\"01";
    message(quoted, true, "Same");
    message(quoted, false, "Different");
    quoted.m_nElseMode = ReAction;
    quoted.m_nElseAction = 1;

    CFormAction& part = verify(check, 3, Count, 0);
    part.m_bVerifyPart = TRUE;
    part.m_nVerifyFrom = 3;
    part.m_nVerifyTo = 5;
    part.m_strVerifyConstant = "12";
    part.m_bElseIndication = TRUE;

    CFormAction& variable = verify(check, 4, Price, 1);
    variable.m_nVerifyVariable2 = Code;
    variable.m_nThenMode = Goto;
    variable.m_nThenForm = 2;
    variable.m_nElseMode = ReAction;
    variable.m_nElseAction = 6;

    verify(check, 5, Code, 2).m_nVerifyFile = 1;
    check.m_Actions[4].m_nVerifyField = 2;
    verify(check, 6, Code, 0);  // the empty constant
    doneForm(doc);
}

CFormAction& compare(CForm& form, int n, DWORD kind1, DWORD op, DWORD kind2)
{
    CFormAction& slot = action(form, n, ActionValueCompare);
    slot.m_nValue1Kind = kind1;
    slot.m_nCompareOperator = op;
    slot.m_nValue2Kind = kind2;
    return slot;
}

// Each operator once: an integer against a constant, a real against an integer, a string
// against a signed constant, a field against a field of another file (two guards), and a
// real against a field; both branches with messages, jumps and indications.
void compareProject(CDravikDoc& doc, const fs::path& documents)
{
    variables(doc);
    dataFiles(doc, documents);
    doc.m_nStartForm = 1;
    CForm& cmp = form(doc, 1, "Compare");

    CFormAction& big = compare(cmp, 1, 0, 0, 0);
    big.m_nValue1Variable = Count;
    big.m_strValue2Constant = "10";
    message(big, true, "Big");
    message(big, false, "Small");

    CFormAction& atLeast = compare(cmp, 2, 0, 1, 1);
    atLeast.m_nValue1Variable = Price;
    atLeast.m_nValue2Variable = Count;
    atLeast.m_nThenMode = Goto;
    atLeast.m_nThenForm = 2;
    atLeast.m_bElseIndication = TRUE;

    CFormAction& below = compare(cmp, 3, 0, 2, 0);
    below.m_nValue1Variable = Code;
    below.m_strValue2Constant = "-2.5";
    below.m_nElseMode = ReAction;
    below.m_nElseAction = 5;

    CFormAction& fields = compare(cmp, 4, 1, 3, 2);
    fields.m_nValue1File = 1;
    fields.m_nValue1Field = 3;
    fields.m_nValue2File = 2;
    fields.m_nValue2Field = 3;

    CFormAction& equal = compare(cmp, 5, 0, 4, 2);
    equal.m_nValue1Variable = Price;
    equal.m_nValue2File = 2;
    equal.m_nValue2Field = 3;
    equal.m_nThenMode = ReAction;
    equal.m_nThenAction = 6;

    compare(cmp, 6, 0, 5, 0).m_nValue1Variable = Count;  // the default constant "0"
    doneForm(doc);
}

// Texts that fill their box exactly: a Display of one whole screen (10 rows of 20, no
// status bar) and a branch message of the message box's 3 rows of 18; each page takes one
// key. Then a last Display ends the program.
void pagesProject(CDravikDoc& doc, const fs::path&)
{
    variables(doc);
    doc.m_bStatusBar = FALSE;
    doc.m_nStartForm = 1;
    CForm& pages = form(doc, 1, "Pages");

    CFormAction& screen = action(pages, 1, ActionDisplay);
    screen.m_nDisplayMode = 1;
    for (int row = 1; row <= 10; ++row) screen.m_strCaption.AppendFormat("Line %02d of the page.", row);

    CFormAction& branch = compare(pages, 2, 0, 0, 0);
    branch.m_nValue1Variable = Count;
    const char* boxFull = "Msg row 1 of threeMsg row 2 of threeMsg row 3 of three";
    message(branch, true, boxFull);
    message(branch, false, boxFull);

    CFormAction& done = action(pages, 3, ActionDisplay);
    done.m_nDisplayMode = 1;
    done.m_strCaption = "Pages done";
}

// Settings the build refuses before an action opens a block: each action of the forms is
// one refusal.
void refusedProject(CDravikDoc& doc, const fs::path& documents)
{
    variables(doc);
    dataFiles(doc, documents);
    doc.m_nStartForm = 1;

    CForm& lookups = form(doc, 1, "Lookups");
    action(lookups, 1, ActionLookup).m_nLookupFile = 9;
    action(lookups, 2, ActionLookup).m_nLookupFile = 1;  // no key field
    CFormAction& record = action(lookups, 3, ActionRecord);  // into an Overwrite file without a key
    record.m_nRecordFile = 2;
    record.m_anRecordVariable[0] = Code;
    doc.m_DataFileList[1]->m_nRecordFormat = 1;

    CForm& operands = form(doc, 2, "Operands");
    operand(operands, 1, 1, 0, 0).m_nOperand1File = 9;
    operand(operands, 2, 1, 0, 0).m_nOperand1File = 1;  // field 0: none chosen
    CFormAction& beyond = operand(operands, 3, 0, 0, 2);
    beyond.m_nOperand2File = 1;
    beyond.m_nOperand2Field = 5;
    operand(operands, 4, 0, 0, 2).m_nOperand2File = 9;
    operand(operands, 5, 0, 0, 5);
    operand(operands, 6, 0, 0, 0).m_nOperand1Variable = 9;
    CFormAction& lost2 = operand(operands, 7, 0, 0, 1);
    lost2.m_nOperand1Variable = Count;
    lost2.m_nOperand2Variable = 9;
    CFormAction& lostResult = operand(operands, 8, 0, 0, 0);
    lostResult.m_nOperand1Variable = Count;
    lostResult.m_nResultVariable = 9;
    CFormAction& resultFile = operand(operands, 9, 0, 0, 0);
    resultFile.m_nOperand1Variable = Count;
    resultFile.m_nResultKind = 1;
    resultFile.m_nResultFile = 9;
    CFormAction& resultField = operand(operands, 10, 0, 0, 0);
    resultField.m_nOperand1Variable = Count;
    resultField.m_nResultKind = 1;
    resultField.m_nResultFile = 2;

    CForm& verifies = form(doc, 3, "Verifies");
    verify(verifies, 1, 9, 0);
    verify(verifies, 2, Code, 1).m_nVerifyVariable2 = 9;
    verify(verifies, 3, Code, 2).m_nVerifyFile = 1;  // field 0
    CFormAction& lostFile = verify(verifies, 4, Code, 2);
    lostFile.m_nVerifyFile = 9;
    lostFile.m_nVerifyField = 1;
    CFormAction& backwards = verify(verifies, 5, Code, 0);
    backwards.m_bVerifyPart = TRUE;
    backwards.m_nVerifyFrom = 5;
    backwards.m_nVerifyTo = 3;
    verify(verifies, 6, Code, 4);

    CForm& compares = form(doc, 4, "Compares");
    compare(compares, 1, 0, 0, 1).m_nValue2Variable = 9;
    compare(compares, 2, 0, 0, 2).m_nValue2File = 9;
    compare(compares, 3, 0, 0, 2).m_nValue2File = 1;  // field 0
    compare(compares, 4, 0, 0, 0).m_nValue1Variable = 9;
    compare(compares, 5, 1, 0, 0).m_nValue1File = 9;
    CFormAction& beyond1 = compare(compares, 6, 1, 0, 0);
    beyond1.m_nValue1File = 2;
    beyond1.m_nValue1Field = 4;
    const char* notNumbers[] = {"", "1+2", "1e5", " 5", "1.2.3", "-", "V_Count%"};
    int n = 7;
    for (const char* text : notNumbers) {
        CFormAction& constant = compare(compares, n++, 0, 0, 0);
        constant.m_nValue1Variable = Count;
        constant.m_strValue2Constant = text;
    }
    compare(compares, n, 0, 6, 0).m_nValue1Variable = Count;
}

}  // namespace

void AddActionFixtures(std::vector<FixtureProject>& fixtures)
{
    fixtures.push_back({"lookact", lookupProject, BuildOutput({}, 0, 0)});
    fixtures.push_back({"operand", operandProject, BuildOutput({}, 0, 0)});
    fixtures.push_back({"verify", verifyProject, BuildOutput({}, 0, 0)});
    fixtures.push_back({"compare", compareProject, BuildOutput({}, 0, 0)});
    fixtures.push_back({"pages", pagesProject, BuildOutput({}, 0, 0)});

    std::vector<std::string> reports = {
        Line(genmsg::kLookupFileFormat, "Lookups", 1),
        Line(genmsg::kLookupNoKeyFormat, "Lookups", 2),
        Line(genmsg::kRecordNoKeyFormat, "Lookups", 3),
        Line(genmsg::kOperand1FileFormat, "Operands", 1),
        Line(genmsg::kOperand1FieldFormat, "Operands", 2),
        Line(genmsg::kOperand2FieldFormat, "Operands", 3),
        Line(genmsg::kOperand2FileFormat, "Operands", 4),
        Line(genmsg::kActionSettingFormat, "Operands", 5, "operand 2 kind", 5u),
        Line(genmsg::kOperand1VariableFormat, "Operands", 6),
        Line(genmsg::kOperand2VariableFormat, "Operands", 7),
        Line(genmsg::kOperandResultVariableFormat, "Operands", 8),
        Line(genmsg::kOperandResultFileFormat, "Operands", 9),
        Line(genmsg::kOperandResultFieldFormat, "Operands", 10),
        Line(genmsg::kVerifyVariableFormat, "Verifies", 1),
        Line(genmsg::kVerifyVariableFormat, "Verifies", 2),
        Line(genmsg::kVerifyFieldFormat, "Verifies", 3),
        Line(genmsg::kVerifyFieldFormat, "Verifies", 4),
        Line(genmsg::kVerifyDigitsFormat, "Verifies", 5, 5u, 3u),
        Line(genmsg::kActionSettingFormat, "Verifies", 6, "verify kind", 4u),
        Line(genmsg::kCompareValue2VariableFormat, "Compares", 1),
        Line(genmsg::kCompareValue2FileFormat, "Compares", 2),
        Line(genmsg::kCompareValue2FieldFormat, "Compares", 3),
        Line(genmsg::kCompareValue1VariableFormat, "Compares", 4),
        Line(genmsg::kCompareValue1FileFormat, "Compares", 5),
        Line(genmsg::kCompareValue1FieldFormat, "Compares", 6),
    };
    int n = 7;
    for (const char* text : {"", "1+2", "1e5", " 5", "1.2.3", "-", "V_Count%"})
        reports.push_back(Line(genmsg::kCompareConstantFormat, "Compares", n++, text));
    reports.push_back(Line(genmsg::kActionSettingFormat, "Compares", n, "compare operator", 6u));
    const int errors = static_cast<int>(reports.size());
    fixtures.push_back({"actrefus", refusedProject, BuildOutput(std::move(reports), errors, 0), 1});
}

}  // namespace gentest
